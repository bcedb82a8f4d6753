/*
 * Turns tmux's coloured text dump into rows of cells and answers questions about single cells,
 * rows and text positions. ParseCapture walks the bytes once: escape sequences change one running
 * Style, a newline opens a new row, and anything else becomes a cell stamped with the Style of
 * that moment. A line break does not reset the Style, so a capture has to be parsed from its start
 * and in order. The lookups on the finished CapturedScreen change nothing.
 */
#include "screen_capture.h"

#include <charconv>
#include <cstdint>

namespace e2e {
namespace {

constexpr char Escape = '\x1b';

// The state between two cells: what the SGR codes read so far add up to. A fresh Style is also
// what code 0 resets to.
struct Style {
    int Foreground = DefaultColor;
    int Background = DefaultColor;
    bool Bold = false;
    bool Underline = false;
    bool Reverse = false;
};

// Splits at both separators and keeps empty fields as 0, because from_chars leaves value alone
// when it finds no digits: "1;;4" gives 1, 0, 4. Empty text gives a single 0, so ESC[m resets the
// style just as ESC[0m does.
std::vector<int> SplitParameters(std::string_view text) {
    std::vector<int> numbers;
    size_t start = 0;
    // The <= gives empty text, or an empty field after a trailing separator, its own turn; the
    // last field moves start to size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find_first_of(";:", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        int value = 0;
        std::from_chars(text.data() + start, text.data() + end, value);
        numbers.push_back(value);
        start = end + 1;
    }
    return numbers;
}

// 38;5;n and 38;2;r;g;b: returns how many extra parameters were used.
size_t ExtendedColor(const std::vector<int>& parameters, size_t index, int& color) {
    if (index + 2 < parameters.size() && parameters[index + 1] == 5) {
        color = parameters[index + 2];
        return 2;
    }
    if (index + 1 < parameters.size() && parameters[index + 1] == 2) {
        color = DefaultColor;  // direct colour has no palette index
        return 4;
    }
    return 0;
}

void ApplySgr(std::string_view text, Style& style) {
    const std::vector<int> parameters = SplitParameters(text);
    for (size_t i = 0; i < parameters.size(); ++i) {
        const int code = parameters[i];
        if (code == 0) {
            style = Style{};
        } else if (code == 1) {
            style.Bold = true;
        } else if (code == 22) {
            style.Bold = false;
        } else if (code == 4) {
            style.Underline = true;
        } else if (code == 24) {
            style.Underline = false;
        } else if (code == 7) {
            style.Reverse = true;
        } else if (code == 27) {
            style.Reverse = false;
        } else if (code >= 30 && code <= 37) {
            style.Foreground = code - 30;
        } else if (code >= 40 && code <= 47) {
            style.Background = code - 40;
        } else if (code >= 90 && code <= 97) {
            // The bright colours follow the eight normal ones in the palette: 97 gives 97 - 90 + 8
            // = 15.
            style.Foreground = code - 90 + 8;
        } else if (code >= 100 && code <= 107) {
            style.Background = code - 100 + 8;
        } else if (code == 39) {
            style.Foreground = DefaultColor;
        } else if (code == 49) {
            style.Background = DefaultColor;
        } else if (code == 38) {
            // Steps over the colour's own parameters, which would otherwise be read as codes: in
            // 38;5;1 the final 1 would turn on bold.
            i += ExtendedColor(parameters, i, style.Foreground);
        } else if (code == 48) {
            i += ExtendedColor(parameters, i, style.Background);
        }
    }
}

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

// Skips a control sequence that starts at capture[position] (an ESC); applies it when it is
// SGR. Returns the position after it.
size_t ControlSequence(std::string_view capture, size_t position, Style& style) {
    if (position + 1 >= capture.size() || capture[position + 1] != '[') {
        // Drops the ESC and the byte after it. For an ESC at the very end the result is one past
        // the size, which still stops ParseCapture's loop.
        return position + 2;
    }
    size_t end = position + 2;
    while (end < capture.size() && (capture[end] < 0x40 || capture[end] > 0x7E)) {
        ++end;
    }
    if (end >= capture.size()) {
        // A sequence cut off before its final byte uses up the rest of the capture and leaves the
        // style as it was.
        return capture.size();
    }
    if (capture[end] == 'm') {
        ApplySgr(capture.substr(position + 2, end - position - 2), style);
    }
    return end + 1;
}

}  // namespace

std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// Compares cell by cell, so the result counts characters and not bytes. A match must lie within
// one row.
std::optional<Cell> CapturedScreen::Find(std::string_view text) const {
    const std::vector<std::string> wanted = Characters(text);
    for (int y = 0; y < Height(); ++y) {
        const int width = static_cast<int>(rows_[static_cast<size_t>(y)].size());
        for (int x = 0; x + static_cast<int>(wanted.size()) <= width; ++x) {
            bool matches = true;
            for (size_t i = 0; i < wanted.size() && matches; ++i) {
                matches = At(x + static_cast<int>(i), y).Text == wanted[i];
            }
            if (matches) return Cell{x, y};
        }
    }
    return std::nullopt;
}

CapturedCell CapturedScreen::At(int x, int y) const {
    if (y < 0 || y >= Height() || x < 0) {
        return {};
    }
    const auto& row = rows_[static_cast<size_t>(y)];
    return static_cast<size_t>(x) < row.size() ? row[static_cast<size_t>(x)] : CapturedCell{};
}

std::string CapturedScreen::Line(int y) const {
    if (y < 0 || y >= Height()) {
        return {};
    }
    std::string text;
    for (const CapturedCell& cell : rows_[static_cast<size_t>(y)]) {
        text += cell.Text;
    }
    // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
    // empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

CapturedScreen ParseCapture(std::string_view capture) {
    // Starts with one row so that the first character has a place to go; an empty capture
    // therefore has a height of 1, not 0.
    std::vector<std::vector<CapturedCell>> rows(1);
    Style style;
    size_t position = 0;
    while (position < capture.size()) {
        const char byte = capture[position];
        if (byte == Escape) {
            position = ControlSequence(capture, position, style);
        } else if (byte == '\n') {
            rows.emplace_back();
            ++position;
        } else {
            const size_t length = Utf8Length(static_cast<unsigned char>(byte));
            CapturedCell cell{std::string(capture.substr(position, length)),
                              style.Foreground,
                              style.Background,
                              style.Bold,
                              style.Underline,
                              style.Reverse};
            rows.back().push_back(std::move(cell));
            // May pass the end when the last character is cut short; substr above has then taken
            // just the bytes that exist.
            position += length;
        }
    }
    // The capture ends with a newline: no row follows it.
    if (rows.size() > 1 && rows.back().empty()) {
        rows.pop_back();
    }
    return CapturedScreen(std::move(rows));
}

}  // namespace e2e
