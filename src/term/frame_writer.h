// The bytes that bring a terminal from one frame to the next: only the cells that changed,
// the shortest cursor move to each, one attribute sequence per change of attribute. Pure:
// the terminal's strings come from its terminfo entry.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "attribute_style.h"
#include "term/screen_buffer.h"
#include "terminal_caps.h"

namespace term {

class FrameWriter {
public:
    FrameWriter(const terminfo_probe::TerminalCaps& caps, ColorDepth depth);

    // Appends what turns the terminal's picture shown into next (every cell when full) and
    // makes shown equal to next. shown has the terminal's size; next may be smaller (blank
    // beyond it). The attributes and the cursor stay where the frame leaves them. A run of
    // changed cells that ends just before the cell (cursorX, cursorY) is drawn last, so that the
    // cursor is already in place after it (a typed character).
    void Draw(ScreenBuffer& shown, const ScreenBuffer& next, bool full, int cursorX, int cursorY, std::string& out);

    // Moves the cursor to a cell of shown.
    void MoveCursor(const ScreenBuffer& shown, int x, int y, std::string& out);

    // Other output went to the terminal: the next frame starts with a reset and an absolute move.
    void Forget();

    // True when the terminal wraps at the bottom-right cell at once and the driver must switch
    // its automatic margins off (rmam) so that the cell can be drawn.
    bool NeedsMarginsOff() const { return needsMarginsOff_; }

private:
    struct Glyph {
        std::array<char, 4> Bytes{};
        uint8_t Length = 0;
    };

    void MoveTo(const ScreenBuffer& shown, int x, int y, std::string& out);
    std::string AbsoluteMove(int x, int y) const;
    void SetPen(const AttributeStyle& style, std::string& out);
    void Print(const Cell& cell, int width, std::string& out);
    void DrawCell(const ScreenBuffer& shown, int x, int y, std::string& out);
    void AppendAnsiPen(const AttributeStyle& style, std::string& out);
    void AppendStringPen(const AttributeStyle& style, std::string& out);

    terminfo_probe::TerminalCaps caps_;
    std::array<Glyph, 256> glyphs_{};
    std::array<AttributeStyle, 256> styles_{};
    bool isAnsiCup_ = false;
    bool isAnsiPen_ = false;  // one combined SGR sequence can carry every change
    std::array<std::string, 16> foregroundParams_{};
    std::array<std::string, 16> backgroundParams_{};
    std::string boldParam_, reverseParam_, underlineParam_;
    bool autoMargin_ = false;
    bool eatsNewline_ = false;
    bool needsMarginsOff_ = false;

    std::optional<AttributeStyle> pen_;  // none: unknown, the next change starts with sgr0
    bool isCursorKnown_ = false;
    bool isWrapPending_ = false;  // printed into the last column; the next character wraps
    int x_ = 0;
    int y_ = 0;
};

}  // namespace term
