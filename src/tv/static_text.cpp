/*
 * Breaks a text into lines that fit a given width and draws them as a view. WrapStaticText yields
 * offsets into the text instead of copies, and Draw cuts the pieces out of the same string while
 * it paints. Loading and storing handle the view's own data first and then the text.
 */
#include "tv/static_text.h"

#include <algorithm>

#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';

bool IsBreak(char c) { return c == CarriageReturn || c == LineFeed; }

}  // namespace

// A width of zero or less gives no lines. At width 8, "hello world" gives offset 0 with length 5
// and offset 6 with length 5, because the second word would end at column 11.
std::vector<TTextLine> WrapStaticText(std::string_view s, int width, int maxLines) {
    std::vector<TTextLine> lines;
    if (width <= 0) return lines;
    const size_t w = static_cast<size_t>(width);
    const size_t l = s.size();
    size_t p = 0;
    bool centred = false;
    while (p < l && static_cast<int>(lines.size()) < maxLines) {
        if (s[p] == StaticTextCentre) {
            centred = true;
            ++p;
        }
        const size_t i = p;
        size_t j = p;
        // Take whole words (with the blanks before them) while they fit.
        do {
            // Remembers the end of the last word that fitted, so that the line can fall back to
            // it.
            j = p;
            while (p < l && s[p] == ' ') ++p;
            while (p < l && s[p] != ' ' && !IsBreak(s[p])) ++p;
        } while (p < l && p < i + w && !IsBreak(s[p]));
        // When not even the first word fits, j is still i and the word is cut at the width: ten
        // letters at width 4 become 4, 4 and 2.
        if (p > i + w) p = j > i ? j : i + w;
        lines.push_back(TTextLine{i, p - i, centred});
        while (p < l && s[p] == ' ') ++p;
        if (p < l && IsBreak(s[p])) {
            // Centring lasts over wrapped lines and ends with the paragraph, so a new paragraph
            // needs its own mark.
            centred = false;
            // CR LF is one line break.
            if (s[p] == CarriageReturn && p + 1 < l && s[p + 1] == LineFeed) ++p;
            ++p;
        }
    }
    return lines;
}

TStaticText::TStaticText(const TRect& bounds, std::string_view text) : TView(bounds), Text(text) {}

TStaticText::TStaticText(TStream& s) : TView(s), Text(s.ReadStr()) {}

uint16_t TStaticText::StreamType() const { return otStaticText; }

void TStaticText::Store(TStream& s) const {
    TView::Store(s);
    s.WriteStr(Text);
}

std::unique_ptr<TStreamable> TStaticText::Build(TStream& s) { return std::make_unique<TStaticText>(s); }

const TPalette& TStaticText::GetPalette() const {
    static const TPalette palette{6};
    return palette;
}

std::string TStaticText::GetText() const { return Text; }

void TStaticText::Draw() {
    const uint8_t color = static_cast<uint8_t>(GetColor(1));
    // The offsets in lines refer to this copy, so it must stay unchanged until the loop is done.
    const std::string text = GetText();
    const std::vector<TTextLine> lines = WrapStaticText(text, Size.X, Size.Y);
    for (int y = 0; y < Size.Y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', color, Size.X);
        if (y < static_cast<int>(lines.size())) {
            const TTextLine& line = lines[static_cast<size_t>(y)];
            const int length = static_cast<int>(line.Length);
            // A line of 5 in a view 20 wide starts at column 7, the odd column going to the right.
            const int indent = line.Centred ? std::max(0, (Size.X - length) / 2) : 0;
            b.MoveStr(indent, std::string_view(text).substr(line.Start, line.Length), color);
        }
        WriteLine(0, y, Size.X, 1, b);
    }
}

}  // namespace tv
