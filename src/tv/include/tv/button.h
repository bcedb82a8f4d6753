#pragma once

// A push button: a title with its hot letter, centred (or left-justified) on a face with a
// half-block shadow on the right and below. Pressing it (mouse, Space while focused, its
// hot letter, or Enter when it is the default button) sends its command to the owner, as
// a command event or, with bfBroadcast, as a broadcast. It is disabled while its command
// is disabled.

#include <memory>
#include <string>
#include <string_view>

#include "tv/view.h"

namespace tv {

// Button flags.
constexpr uint8_t bfNormal = 0x00;
constexpr uint8_t bfDefault = 0x01;    // the default button of its dialog (Enter presses it)
constexpr uint8_t bfLeftJust = 0x02;   // title at the left instead of centred
constexpr uint8_t bfBroadcast = 0x04;  // the command goes out as a broadcast to the owner
constexpr uint8_t bfGrabFocus = 0x08;  // a keyboard press also takes the focus

// Shadow characters: the top-right corner, the right side below it, the bottom edge.
constexpr uint8_t ButtonShadowCorner = 0xDC;  // lower half block
constexpr uint8_t ButtonShadowSide = 0xDB;    // full block
constexpr uint8_t ButtonShadowBottom = 0xDF;  // upper half block

class TButton : public TView {
public:
    TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);
    // Stream constructor: the view part, then Title (string), Command (word), Flags and
    // AmDefault (bytes). The disabled state follows the command set at loading.
    explicit TButton(TStream& s);

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    void Draw() override;
    // Draws the face up or pressed (shifted right by one, no shadow).
    void DrawState(bool down);
    // Eight entries into a dialog palette: 1 normal text, 2 default text, 3 selected text,
    // 4 disabled text, 5 normal shortcut, 6 default shortcut, 7 selected shortcut, 8 shadow.
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

    // Takes (or gives back) the default role from the bfDefault button of the owner; a
    // bfDefault button itself keeps its role.
    void MakeDefault(bool enable);
    // Sends the command: cmRecordHistory first (history lists record their input lines),
    // then the command.
    virtual void Press();

    std::string Title;
    uint16_t Command = 0;
    uint8_t Flags = bfNormal;
    // Whether Enter presses this button now.
    bool AmDefault = false;

private:
    void HandleMouse(TEvent& event);
    // Keyboard and Enter presses: the pressed face goes to the terminal at once, the face up
    // back into the screen buffer, then the press. The next frame (after the command ran, or
    // the next idle round) ends the flash; nothing waits for it.
    void PressWithFlash();
};

}  // namespace tv
