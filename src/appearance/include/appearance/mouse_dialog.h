#pragma once

// The mouse options: a dialog that sets the double-click interval, with a field to try it
// out at once, and whether the left and right buttons are swapped. Both settings are the
// framework's own (tv::DoubleDelay, tv::MouseReverse); the framework's mouse handling
// applies them and the options file keeps them.
//
// The appearance module knows the framework and the DOS machine only; the application
// calls it and knows nothing of its inside.

#include <cstdint>
#include <string_view>

#include "tv/dialog.h"
#include "tv/static_text.h"

namespace tv {
class TProgram;
class TScrollBar;
}  // namespace tv

namespace appearance {

// The double-click interval the scroll bar offers, in timer ticks: fast at the left end,
// slow at the right.
constexpr int MouseDelayFast = 1;
constexpr int MouseDelaySlow = 20;

// Bit of the dialog's data word (the check boxes) that swaps the buttons.
constexpr uint16_t MouseReverseBit = 0x0001;

// A line of text to double-click on: each double click, judged with tv::DoubleDelay,
// switches it between its two colours (label normal and label highlighted of a dialog).
// Every mouse press on it is consumed.
class TClickTester : public tv::TStaticText {
public:
    TClickTester(const tv::TRect& bounds, std::string_view text);

    void Draw() override;
    // Entries 7 and 8 of the owner: normal, and after an odd number of double clicks.
    const tv::TPalette& GetPalette() const override;
    void HandleEvent(tv::TEvent& event) override;

    bool Clicked = false;
};

// "Mouse options": the scroll bar sets tv::DoubleDelay as soon as it moves, so the click
// tester works with the new speed while the dialog is open; Cancel puts back the value the
// dialog started with. Data record: the check boxes' word (MouseReverseBit).
class TMouseDialog : public tv::TDialog {
public:
    TMouseDialog();

    void HandleEvent(tv::TEvent& event) override;

    // Owned by the dialog, like every control.
    tv::TScrollBar* MouseScrollBar = nullptr;
    // tv::DoubleDelay when the dialog was built.
    uint16_t OldDelay = 0;
};

// The Mouse options command: runs the dialog on the program's desktop and, on OK, sets
// tv::MouseReverse from the check box. Returns the command that ended the dialog.
uint16_t MouseOptions(tv::TProgram& program);

}  // namespace appearance
