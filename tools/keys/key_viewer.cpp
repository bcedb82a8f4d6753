/*
 * Turns input events into numbered log lines and paints them, below three fixed rows, into a
 * screen buffer for the caller to present. Record changes the state: the size, the run of Esc
 * presses, the event count and the log. Draw rebuilds the whole picture from that state, so an
 * event shows only once Draw has run after Record.
 */
#include "key_viewer.h"

#include <algorithm>
#include <string_view>

namespace keys {
namespace {

// Compared as a whole code, so Alt+Esc (0x0100) does not count towards quitting.
constexpr uint16_t EscapeKey = 0x011B;

// Classic text-mode colours: background in the high nibble.
constexpr uint8_t HeaderAttribute = 0x30;  // black on cyan
constexpr uint8_t GlyphAttribute = 0x1F;   // white on blue
constexpr uint8_t RuleAttribute = 0x1E;    // yellow on blue
constexpr uint8_t LogAttribute = 0x17;     // light gray on blue

constexpr int HeaderRow = 0;
constexpr int GlyphRow = 1;
constexpr int RuleRow = 2;
constexpr int FirstLogRow = 3;
// More than any screen shows, so that growing the screen brings older events back.
constexpr size_t KeptLines = 300;

constexpr std::string_view Header = " Kelva key viewer: press keys, click, resize.  Esc three times in a row quits.";
constexpr uint8_t DoubleRule = 0xCD;

// Box drawing, shades, and the glyphs of the control bytes, which a terminal shows only when
// it has the fonts for them.
std::string GlyphLine() {
    std::string line = " CP437: ";
    for (const uint8_t glyph : {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC, 0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9}) {
        line += static_cast<char>(glyph);
    }
    line += ' ';
    for (const uint8_t glyph : {0xB0, 0xB1, 0xB2, 0xDB}) {
        line += static_cast<char>(glyph);
    }
    line += ' ';
    // Byte 0 is left out; 01h to 1Fh follow in order, and 7Fh is added after the loop.
    for (int control = 0x01; control < 0x20; ++control) {
        line += static_cast<char>(control);
    }
    line += '\x7F';
    return line;
}

std::string RuleLine(ScreenSize size) {
    const std::string label = " Screen " + std::to_string(size.Width) + " x " + std::to_string(size.Height) + " ";
    std::string line(3, static_cast<char>(DoubleRule));
    line += label;
    return line;
}

}  // namespace

KeyViewer::KeyViewer(ScreenSize size) : screen_(size.Width, size.Height), size_(size) {}

void KeyViewer::Record(const term::InputEvent& event, ScreenSize size) {
    if (event.Kind == term::EventKind::None) {
        return;
    }
    // The new size is taken before the event is described, so that its log line and the next Draw
    // both use it.
    if (event.Kind == term::EventKind::Resize) {
        size_ = size;
        screen_.Resize(size.Width, size.Height);
    }
    const bool isEscape = event.Kind == term::EventKind::Key && event.KeyCode == EscapeKey;
    // An event of another kind or key ends the run: Esc, Esc, click, Esc leaves it at 1. None has
    // returned above and does not break it.
    escapesInARow_ = isEscape ? escapesInARow_ + 1 : 0;
    log_.push_back(DescribeEvent(++eventCount_, event, size_));
    if (log_.size() > KeptLines) {
        log_.pop_front();
    }
}

void KeyViewer::DrawText(int x, int y, const std::string& text, uint8_t attribute) {
    for (const char character : text) {
        screen_.Put(x++, y, term::Cell{static_cast<uint8_t>(character), attribute});
    }
}

const term::ScreenBuffer& KeyViewer::Draw() {
    screen_.Fill(term::Cell{' ', LogAttribute});
    for (int x = 0; x < size_.Width; ++x) {
        screen_.Put(x, HeaderRow, term::Cell{' ', HeaderAttribute});
        screen_.Put(x, RuleRow, term::Cell{DoubleRule, RuleAttribute});
    }
    DrawText(0, HeaderRow, std::string(Header), HeaderAttribute);
    DrawText(0, GlyphRow, GlyphLine(), GlyphAttribute);
    DrawText(0, RuleRow, RuleLine(size_), RuleAttribute);

    // With 25 rows, 22 are left for the log; if it holds 30 lines, drawing starts at index 8. A
    // height of 3 or less must return before the cast below, which would turn a negative count
    // into a huge one.
    const int logRows = size_.Height - FirstLogRow;
    if (logRows <= 0) {
        return screen_;
    }
    const size_t shown = std::min(log_.size(), static_cast<size_t>(logRows));
    int row = FirstLogRow;
    for (size_t index = log_.size() - shown; index < log_.size(); ++index) {
        DrawText(0, row++, log_[index], LogAttribute);
    }
    return screen_;
}

}  // namespace keys
