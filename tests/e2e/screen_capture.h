// A pane's contents as tmux capture-pane -e prints them: text with SGR changes, parsed back
// into cells so that a test can ask for the colour of one cell.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// The terminal's own colour, where no SGR colour was set.
constexpr int DefaultColor = -1;

struct CapturedCell {
    std::string Text = " ";         // one character, UTF-8
    int Foreground = DefaultColor;  // ANSI palette index 0-255
    int Background = DefaultColor;
    bool Bold = false;
    bool Underline = false;
    bool Reverse = false;

    friend bool operator==(const CapturedCell&, const CapturedCell&) = default;
};

// A cell of the screen, counted from 0 at the top left.
struct Cell {
    int X = 0;
    int Y = 0;
};

// The characters of a UTF-8 text, one string each, as the captured cells hold them.
std::vector<std::string> Characters(std::string_view text);

class CapturedScreen {
public:
    CapturedScreen() = default;
    explicit CapturedScreen(std::vector<std::vector<CapturedCell>> rows) : rows_(std::move(rows)) {}

    int Height() const { return static_cast<int>(rows_.size()); }
    // Cells past the end of a row read as blank cells in default colours.
    CapturedCell At(int x, int y) const;
    // The row's characters with trailing blanks removed.
    std::string Line(int y) const;
    // Where the text starts, searched row by row from the top.
    std::optional<Cell> Find(std::string_view text) const;

private:
    std::vector<std::vector<CapturedCell>> rows_;
};

// Parses the whole capture as one stream: SGR state carries from one line to the next.
// Control sequences other than SGR are skipped.
CapturedScreen ParseCapture(std::string_view capture);

// The ANSI palette index that a text-mode colour (0 black, 1 blue ... 15 white) is shown with:
// the two orders differ in the red and blue bits.
constexpr int AnsiColorOf(int textModeColor) {
    const int red = (textModeColor & 4) >> 2;
    const int blue = (textModeColor & 1) << 2;
    return (textModeColor & 0b1010) | red | blue;
}

}  // namespace e2e
