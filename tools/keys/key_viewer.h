// The key viewer's screen: a header, a line of CP437 glyphs, the screen size, and the newest
// events at the bottom of a scrolling log.
#pragma once

#include <deque>
#include <string>

#include "event_text.h"
#include "term/input_event.h"
#include "term/screen_buffer.h"

namespace keys {

// Esc pressed this many times in a row ends the viewer; one or two are reported like any key.
constexpr int EscapesToQuit = 3;

class KeyViewer {
public:
    explicit KeyViewer(ScreenSize size);

    // Logs the event; a Resize event also takes the new size.
    void Record(const term::InputEvent& event, ScreenSize size);
    bool IsDone() const { return escapesInARow_ >= EscapesToQuit; }

    const term::ScreenBuffer& Draw();

private:
    void DrawText(int x, int y, const std::string& text, uint8_t attribute);

    term::ScreenBuffer screen_;
    ScreenSize size_;
    std::deque<std::string> log_;
    int eventCount_ = 0;
    int escapesInARow_ = 0;
};

}  // namespace keys
