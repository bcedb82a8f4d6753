/*
 * Stands in for a terminal by keeping the last frame in memory and replaying a queue of input
 * events. Keys go into the queue directly, raw bytes pass through the decoder first, and mouse
 * reports go through the tracker, which may turn one report into several events or none. GetEvent
 * takes from the front of that queue, and a resize takes effect only there. Presenting compares
 * the new frame with the kept one to count changed cells, unless a notice, a resize or Resume has
 * forced a full redraw.
 */
#include "term/headless_driver.h"

#include <algorithm>

#include "term/cp437.h"

namespace term {

HeadlessDriver::HeadlessDriver(int width, int height, ColorDepth colors)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), colors_(colors), screen_(width_, height_) {}

void HeadlessDriver::PresentNotice(std::string_view text) {
    ++frames_;
    notice_ = std::string(text);
    screen_ = ScreenBuffer(width_, height_);
    cellsChanged_ = width_ * height_;
    forceFull_ = true;
}

void HeadlessDriver::Present(const ScreenBuffer& screen) {
    ++frames_;
    notice_.clear();
    // The terminal shows the top-left part of the buffer that fits, blanks around it.
    ScreenBuffer shown(width_, height_);
    // Both bounds are clipped to the smaller size, so Row is never asked for a row outside either
    // buffer.
    for (int y = 0; y < std::min(height_, screen.Height()); ++y) {
        std::copy(screen.Row(y), screen.Row(y) + std::min(width_, screen.Width()), shown.Row(y));
    }
    // The size test also guards the loop below, which indexes both buffers with the same x and y.
    if (forceFull_ || shown.Width() != screen_.Width() || shown.Height() != screen_.Height()) {
        cellsChanged_ = width_ * height_;
    } else {
        cellsChanged_ = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (!(shown.Row(y)[x] == screen_.Row(y)[x])) ++cellsChanged_;
            }
        }
    }
    forceFull_ = false;
    screen_ = std::move(shown);
}

void HeadlessDriver::SetCursor(int x, int y, CursorShape shape) {
    cursorX_ = x;
    cursorY_ = y;
    cursorShape_ = shape;
}

InputEvent HeadlessDriver::GetEvent(int timeoutMs) {
    if (script_.empty()) {
        lastWaitMs_ = timeoutMs;
        return InputEvent{};
    }
    InputEvent event = script_.front();
    script_.pop_front();
    // The new size applies on delivery, so events queued ahead of the resize are still handled at
    // the old size. Negative sizes become 0 here, while the returned event keeps the values that
    // were pushed.
    if (event.Kind == EventKind::Resize) {
        width_ = std::max(event.X, 0);
        height_ = std::max(event.Y, 0);
        forceFull_ = true;
    }
    return event;
}

void HeadlessDriver::SetMouseSettings(const MouseSettings& settings) { tracker_.SetSettings(settings); }

void HeadlessDriver::Suspend() { isSuspended_ = true; }

void HeadlessDriver::Resume() {
    isSuspended_ = false;
    forceFull_ = true;
    tracker_.Reset();
}

void HeadlessDriver::PushEvent(const InputEvent& event) { script_.push_back(event); }

void HeadlessDriver::PushKey(uint16_t keyCode, uint8_t shift) {
    InputEvent event;
    event.Kind = EventKind::Key;
    event.KeyCode = keyCode;
    event.Shift = shift;
    script_.push_back(event);
}

void HeadlessDriver::PushText(std::string_view cp437) {
    for (char c : cp437) script_.push_back(KeyForByte(static_cast<uint8_t>(c)));
}

void HeadlessDriver::PushDecoded(const std::vector<DecodedInput>& items) {
    for (const DecodedInput& item : items) {
        if (item.IsMouse) {
            PushMouse(item.Mouse);
        } else {
            script_.push_back(item.Key);
        }
    }
}

void HeadlessDriver::PushBytes(std::string_view bytes) {
    std::vector<DecodedInput> items;
    decoder_.Feed(bytes, items);
    // Flushing at once ends any wait for more bytes, so a sequence split over two calls is not
    // joined.
    decoder_.Flush(items);
    PushDecoded(items);
}

// Events are timed by the clock at the moment of pushing, not when GetEvent returns them; advance
// the clock between two presses to keep them from pairing as a double click.
void HeadlessDriver::PushMouse(const MouseReport& report) {
    std::vector<InputEvent> events;
    tracker_.Report(report, clockMs_, events);
    script_.insert(script_.end(), events.begin(), events.end());
}

void HeadlessDriver::PushMouseDown(int x, int y, uint8_t button, uint8_t shift) {
    PushMouse({MouseReport::Action::Press, button, shift, x, y});
}

void HeadlessDriver::PushMouseUp(int x, int y, uint8_t button, uint8_t shift) {
    PushMouse({MouseReport::Action::Release, button, shift, x, y});
}

void HeadlessDriver::PushMouseMove(int x, int y, uint8_t shift) {
    const uint8_t held = tracker_.Buttons();
    // Report the held button as the terminal would (the tracker maps swapped buttons back).
    uint8_t button = 0;
    // Keeps only the lowest set bit, since a report names one button: with right and middle held,
    // 0x06 gives 0x02.
    if (held != 0) button = static_cast<uint8_t>(held & -held);
    if (tracker_.Settings().ButtonsSwapped && (button == ButtonLeft || button == ButtonRight)) {
        button = button == ButtonLeft ? ButtonRight : ButtonLeft;
    }
    PushMouse({MouseReport::Action::Motion, button, shift, x, y});
}

void HeadlessDriver::PushWheel(int x, int y, bool isUp) {
    PushMouse({isUp ? MouseReport::Action::WheelUp : MouseReport::Action::WheelDown, 0, 0, x, y});
}

void HeadlessDriver::PushClick(int x, int y, uint8_t button) {
    PushMouseDown(x, y, button);
    PushMouseUp(x, y, button);
}

void HeadlessDriver::PushResize(int width, int height) {
    InputEvent event;
    event.Kind = EventKind::Resize;
    event.X = width;
    event.Y = height;
    script_.push_back(event);
}

void HeadlessDriver::AdvanceClock(int64_t ms) {
    const int64_t end = clockMs_ + std::max<int64_t>(ms, 0);
    std::vector<InputEvent> events;
    // Step through each repeat that falls due, so that every one is seen.
    while (true) {
        const int64_t wait = tracker_.MsUntilNextTick(clockMs_);
        // A repeat due exactly at the end still fires. With 100 ms to go and a wait of 40, the
        // clock stops at 40 for the tick, then asks again from there.
        if (wait < 0 || clockMs_ + wait > end) break;
        clockMs_ += wait;
        tracker_.Tick(clockMs_, events);
    }
    clockMs_ = end;
    script_.insert(script_.end(), events.begin(), events.end());
}

// Cells outside the screen read as blanks, so each row keeps its full width: 3 by 2 gives 3 + 1 +
// 3 = 7 bytes.
std::string HeadlessDriver::Text(int x, int y, int width, int height) const {
    std::string text;
    for (int row = y; row < y + height; ++row) {
        if (row != y) text += '\n';
        for (int column = x; column < x + width; ++column) text += static_cast<char>(CharAt(column, row));
    }
    return text;
}

std::string HeadlessDriver::RowText(int y) const { return Text(0, y, width_, 1); }

std::string HeadlessDriver::TextUtf8(int x, int y, int width, int height) const {
    std::string text;
    for (int row = y; row < y + height; ++row) {
        if (row != y) text += '\n';
        // Converting row by row keeps the line breaks out of the conversion, because byte 0x0A is
        // also a CP437 glyph.
        text += Cp437ToUtf8(Text(x, row, width, 1));
    }
    return text;
}

}  // namespace term
