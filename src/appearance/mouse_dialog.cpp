// The mouse options dialog and its click tester.

#include "appearance/mouse_dialog.h"

#include <array>
#include <span>

#include "commands/commands.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/draw_buffer.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace appearance {

using namespace commands;

namespace {

// Dialog entries 7 and 8: label normal and label highlighted.
constexpr std::array<uint8_t, 2> cpClickTester = {0x07, 0x08};

// One page of the scroll bar spans the whole range.
constexpr int MouseDelayPageStep = 20;
constexpr int MouseDelayArrowStep = 1;

}  // namespace

// --- TClickTester.

TClickTester::TClickTester(const tv::TRect& bounds, std::string_view text) : tv::TStaticText(bounds, text) {}

void TClickTester::Draw() {
    const uint8_t color = static_cast<uint8_t>(GetColor(Clicked ? 2 : 1));
    tv::TDrawBuffer line;
    line.MoveChar(0, ' ', color, Size.X);
    line.MoveStr(0, Text, color);
    WriteLine(0, 0, Size.X, 1, line);
}

const tv::TPalette& TClickTester::GetPalette() const {
    static const tv::TPalette palette{std::span<const uint8_t>(cpClickTester)};
    return palette;
}

void TClickTester::HandleEvent(tv::TEvent& event) {
    tv::TStaticText::HandleEvent(event);
    if (event.What != tv::evMouseDown) return;
    if ((event.Mouse.EventFlags & tv::meDoubleClick) != 0) {
        Clicked = !Clicked;
        DrawView();
    }
    ClearEvent(event);
}

// --- TMouseDialog.

TMouseDialog::TMouseDialog() : tv::TDialog(tv::TRect(0, 0, 34, 12), "Mouse options") {
    Options |= tv::ofCentered;

    auto scrollBar = std::make_unique<tv::TScrollBar>(tv::TRect(3, 4, 30, 5));
    scrollBar->SetParams(MouseDelayFast, MouseDelayFast, MouseDelaySlow, MouseDelayPageStep, MouseDelayArrowStep);
    scrollBar->Options |= tv::ofSelectable;
    // Not inserted yet, so this tells nobody and leaves DoubleDelay as it is.
    scrollBar->SetValue(tv::DoubleDelay);
    MouseScrollBar = Insert(std::move(scrollBar));
    Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 2, 21, 3), "~M~ouse double click", MouseScrollBar));
    Insert(std::make_unique<TClickTester>(tv::TRect(3, 3, 30, 4), "Fast       Medium      Slow"));

    auto* reverse =
        Insert(std::make_unique<tv::TCheckBoxes>(tv::TRect(3, 6, 30, 7), tv::TClusterItems{"~R~everse mouse buttons"}));
    reverse->HelpCtx = hcReverseButtons;

    OldDelay = tv::DoubleDelay;

    Insert(std::make_unique<tv::TButton>(tv::TRect(9, 9, 19, 11), "O~K~", tv::cmOK, tv::bfDefault));
    Insert(std::make_unique<tv::TButton>(tv::TRect(21, 9, 31, 11), "Cancel", tv::cmCancel, tv::bfNormal));
    SelectNext(false);
}

void TMouseDialog::HandleEvent(tv::TEvent& event) {
    // Before the dialog ends on it: Cancel by button, Esc or close icon all arrive here.
    if (event.What == tv::evCommand && event.Message.Command == tv::cmCancel) tv::DoubleDelay = OldDelay;
    tv::TDialog::HandleEvent(event);
    if (event.What == tv::evBroadcast && event.Message.Command == tv::cmScrollBarChanged &&
        event.Message.InfoPtr == MouseScrollBar) {
        tv::DoubleDelay = static_cast<uint16_t>(MouseScrollBar->Value);
        ClearEvent(event);
    }
}

// --- The command.

uint16_t MouseOptions(tv::TProgram& program) {
    auto dialog = std::make_unique<TMouseDialog>();
    dialog->HelpCtx = hcMouseOptions;
    uint16_t data = tv::MouseReverse ? MouseReverseBit : 0;
    const uint16_t ended = program.ExecuteDialog(std::move(dialog), &data);
    // A cancelled dialog leaves the word as it was given.
    tv::MouseReverse = (data & MouseReverseBit) != 0;
    return ended;
}

}  // namespace appearance
