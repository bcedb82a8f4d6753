#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "term/driver.h"
#include "term/input_decoder.h"
#include "term/mouse_tracker.h"

namespace term {

// A driver without a terminal, for tests: a screen of any size that keeps the last frame,
// and a script of input events. GetEvent never blocks: with an empty script it returns
// EventKind::None at once and records the wait it was asked for (LastWaitMs). Mouse input
// and NowMs go by a clock that only the test moves (AdvanceClock), so double clicks,
// auto-repeat and idle work that falls due behave as on a terminal.
class HeadlessDriver : public Driver {
public:
    explicit HeadlessDriver(int width = 80, int height = 25, ColorDepth colors = ColorDepth::Colors16);

    // Driver
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Present(const ScreenBuffer& screen) override;
    void PresentNotice(std::string_view text) override;
    void SetCursor(int x, int y, CursorShape shape) override;
    ColorDepth Colors() const override { return colors_; }
    InputEvent GetEvent(int timeoutMs) override;
    int64_t NowMs() const override { return clockMs_; }
    void SetMouseSettings(const MouseSettings& settings) override;
    void Suspend() override;
    void Resume() override;
    void SetClipboard(std::string_view text) override { clipboard_ = std::string(text); }

    // Script. Events come out of GetEvent in the order they were pushed.
    void PushEvent(const InputEvent& event);
    void PushKey(uint16_t keyCode, uint8_t shift = 0);
    // Each byte typed as a key (CP437), with the scan code of its key: "\r" is Enter.
    void PushText(std::string_view cp437);
    // Bytes as a terminal sends them (escape sequences, UTF-8, mouse reports, paste), through
    // the real decoder; a lone Esc at the end counts as pressed alone.
    void PushBytes(std::string_view bytes);
    void PushMouseDown(int x, int y, uint8_t button = ButtonLeft, uint8_t shift = 0);
    void PushMouseUp(int x, int y, uint8_t button = ButtonLeft, uint8_t shift = 0);
    void PushMouseMove(int x, int y, uint8_t shift = 0);
    void PushWheel(int x, int y, bool isUp);
    // A click: down and up at the same cell.
    void PushClick(int x, int y, uint8_t button = ButtonLeft);
    // The terminal changes size; Width()/Height() follow when GetEvent returns the Resize.
    void PushResize(int width, int height);
    // Moves the mouse clock; the auto-repeat events that fall due are pushed.
    void AdvanceClock(int64_t ms);
    size_t PendingEvents() const { return script_.size(); }
    void SetColors(ColorDepth colors) { colors_ = colors; }

    // Read-back of the last presented frame (blank before the first).
    const ScreenBuffer& Screen() const { return screen_; }
    uint8_t CharAt(int x, int y) const { return screen_.At(x, y).Char; }
    uint8_t AttrAt(int x, int y) const { return screen_.At(x, y).Attr; }
    // CP437 bytes of a row, or of a rectangle with its rows joined by '\n'.
    std::string RowText(int y) const;
    std::string Text(int x, int y, int width, int height) const;
    // The same as UTF-8 glyphs.
    std::string TextUtf8(int x, int y, int width, int height) const;
    int CursorX() const { return cursorX_; }
    int CursorY() const { return cursorY_; }
    CursorShape Cursor() const { return cursorShape_; }
    int FramesPresented() const { return frames_; }
    // The notice shown in place of the screen, or "" while the screen is shown.
    const std::string& Notice() const { return notice_; }
    // The timeout of the last GetEvent that found the script empty (negative: forever).
    int LastWaitMs() const { return lastWaitMs_; }
    // Cells that differ from the frame before (every cell after Resume, a resize or the first).
    int CellsChangedLastFrame() const { return cellsChanged_; }
    // The text last put on the terminal's clipboard.
    const std::string& Clipboard() const { return clipboard_; }
    bool IsSuspended() const { return isSuspended_; }
    const MouseSettings& Mouse() const { return tracker_.Settings(); }

private:
    void PushMouse(const MouseReport& report);
    void PushDecoded(const std::vector<DecodedInput>& items);

    int width_;
    int height_;
    ColorDepth colors_;
    ScreenBuffer screen_;
    std::string notice_;
    bool forceFull_ = true;
    int frames_ = 0;
    int cellsChanged_ = 0;
    int lastWaitMs_ = 0;
    bool isSuspended_ = false;
    std::string clipboard_;
    int cursorX_ = 0;
    int cursorY_ = 0;
    CursorShape cursorShape_ = CursorShape::Hidden;
    std::deque<InputEvent> script_;
    InputDecoder decoder_;
    MouseTracker tracker_;
    int64_t clockMs_ = 0;
};

}  // namespace term
