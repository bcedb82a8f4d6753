/*
 * Turns the difference between the picture on the terminal and the next one into a short run of
 * bytes. The constructor prepares glyphs, styles and SGR parameters; Draw then takes each changed
 * cell through a move, a pen change and a print. Cursor position, pending wrap and pen are
 * remembered from call to call, so the output must reach the terminal complete and in order. When
 * something else has written to the terminal, Forget must come before the next drawing.
 */
#include "frame_writer.h"

#include <string_view>

#include "term/cp437.h"

namespace term {

namespace {

constexpr std::string_view Csi = "\x1b[";
constexpr int MaxRewrittenBytes = 8;  // reprinting cells the cursor passes beats a move up to this

// The parameters of an ECMA-48 SGR sequence (ESC [ params m); none for another shape.
std::optional<std::string> SgrParams(std::string_view sequence) {
    // ESC [ 1 m gives "1" and ESC [ m gives an empty string, which is still a match and differs
    // from nullopt.
    if (!sequence.starts_with(Csi) || !sequence.ends_with('m')) return std::nullopt;
    const std::string_view params = sequence.substr(Csi.size(), sequence.size() - Csi.size() - 1);
    if (params.find_first_not_of("0123456789;") != std::string_view::npos) return std::nullopt;
    return std::string(params);
}

// sgr0 often also selects the character set (ESC ( B, SI); an SGR reset inside it is enough
// once that has been sent.
bool ResetsWithSgr(std::string_view sgr0) {
    return sgr0.find("\x1b[m") != std::string_view::npos || sgr0.find("\x1b[0m") != std::string_view::npos;
}

void AppendNumber(std::string& out, int value) { out += std::to_string(value); }

}  // namespace

FrameWriter::FrameWriter(const terminfo_probe::TerminalCaps& caps, ColorDepth depth) : caps_(caps) {
    // Both tables are indexed by a raw byte, glyphs_ by a cell's character and styles_ by its
    // attribute, so drawing a cell needs no conversion.
    for (int byte = 0; byte < 256; ++byte) {
        std::string utf8;
        AppendUtf8(utf8, Cp437ToUnicode(static_cast<uint8_t>(byte)));
        Glyph& glyph = glyphs_[static_cast<size_t>(byte)];
        glyph.Length = static_cast<uint8_t>(std::min(utf8.size(), glyph.Bytes.size()));
        for (size_t i = 0; i < glyph.Length; ++i) glyph.Bytes[i] = utf8[i];
        styles_[static_cast<size_t>(byte)] = StyleOf(static_cast<uint8_t>(byte), depth);
    }
    // The usual CSI row ; column H takes the short forms CSI H and CSI row H too.
    isAnsiCup_ = terminfo_probe::Format(caps_.CursorAddress, 0, 0) == "\x1b[1;1H" &&
                 terminfo_probe::Format(caps_.CursorAddress, 11, 22) == "\x1b[12;23H";
    autoMargin_ = caps_.AutoMargin;
    eatsNewline_ = caps_.EatsNewline;
    // A terminal that wraps at once after the last column has its margins switched off if it can.
    // The driver sends that string when NeedsMarginsOff says so; from then on the cursor stays in
    // the last column, which is why autoMargin_ is cleared here.
    needsMarginsOff_ = autoMargin_ && !eatsNewline_ && !caps_.AutoMarginOff.empty();
    if (needsMarginsOff_) autoMargin_ = false;

    // One combined SGR sequence is possible only if the reset and every string given to paramOf
    // have that shape; a single other one switches the writer to AppendStringPen.
    isAnsiPen_ = ResetsWithSgr(caps_.ExitAttributes);
    auto paramOf = [this](const std::string& sequence, std::string& param) {
        // A capability the terminal lacks leaves its parameter empty and does not rule out the
        // combined form.
        if (sequence.empty()) return;
        if (auto params = SgrParams(sequence)) {
            param = *params;
        } else {
            isAnsiPen_ = false;
        }
    };
    paramOf(caps_.Bold, boldParam_);
    paramOf(caps_.Reverse, reverseParam_);
    paramOf(caps_.Underline, underlineParam_);
    const int colorCount = depth == ColorDepth::Colors16 ? 16 : depth == ColorDepth::Colors8 ? 8 : 0;
    for (int color = 0; color < colorCount; ++color) {
        paramOf(terminfo_probe::Format(caps_.Foreground, color), foregroundParams_[static_cast<size_t>(color)]);
        paramOf(terminfo_probe::Format(caps_.Background, color), backgroundParams_[static_cast<size_t>(color)]);
    }
}

// With the position unknown the next move is absolute, and with no pen the next SetPen starts from
// a full attribute reset.
void FrameWriter::Forget() {
    pen_.reset();
    isCursorKnown_ = false;
    isWrapPending_ = false;
}

// Updates shown to match next while drawing. The changed run that ends at the cursor is drawn
// last, so that printing leaves the cursor in place: with the cursor at column 5 and only columns
// 3 and 4 of its row changed, the run starts at 3, and after column 4 no further move is needed.
void FrameWriter::Draw(ScreenBuffer& shown, const ScreenBuffer& next, bool full, int cursorX, int cursorY,
                       std::string& out) {
    const int width = shown.Width();
    const int height = shown.Height();
    const Cell blank{};
    // Cells beyond the edge of next count as blank, so a smaller buffer clears the rest of the
    // picture.
    auto nextCell = [&](int x, int y) {
        const Cell* nextRow = next.Row(y);
        return (nextRow != nullptr && x < next.Width()) ? nextRow[x] : blank;
    };
    // The changed cells just before the cursor, left for the end; not when the change goes on
    // under the cursor, which is then drawn in one sweep.
    int lastRunStart = cursorX;
    // The test for cursorX == width must come first, because the row has no cell at that index.
    if (!full && cursorY >= 0 && cursorY < height && cursorX > 0 && cursorX <= width &&
        (cursorX == width || nextCell(cursorX, cursorY) == shown.Row(cursorY)[cursorX])) {
        const Cell* row = shown.Row(cursorY);
        while (lastRunStart > 0 && !(nextCell(lastRunStart - 1, cursorY) == row[lastRunStart - 1])) --lastRunStart;
    }
    auto isLastRun = [&](int x, int y) { return y == cursorY && x >= lastRunStart && x < cursorX; };
    for (int y = 0; y < height; ++y) {
        Cell* row = shown.Row(y);
        for (int x = 0; x < width; ++x) {
            const Cell cell = nextCell(x, y);
            if (!full && cell == row[x]) continue;
            if (!full && isLastRun(x, y)) continue;
            // Stored before drawing, because DrawCell takes the cell from shown. The postponed run
            // keeps its old cells until it is drawn, since MoveTo may reprint cells from shown.
            row[x] = cell;
            DrawCell(shown, x, y, out);
        }
    }
    // A full draw has already covered the run in the sweep above.
    if (full || lastRunStart >= cursorX) return;
    Cell* row = shown.Row(cursorY);
    for (int x = lastRunStart; x < cursorX; ++x) {
        row[x] = nextCell(x, cursorY);
        DrawCell(shown, x, cursorY, out);
    }
}

void FrameWriter::DrawCell(const ScreenBuffer& shown, int x, int y, std::string& out) {
    // Without a way to stop the wrap, the bottom-right cell would scroll the screen.
    if (autoMargin_ && !eatsNewline_ && x == shown.Width() - 1 && y == shown.Height() - 1) return;
    const Cell& cell = shown.Row(y)[x];
    MoveTo(shown, x, y, out);
    SetPen(styles_[cell.Attr], out);
    Print(cell, shown.Width(), out);
}

// Shares the position tracking of the frames, so a cursor placed here is the starting point of the
// next move.
void FrameWriter::MoveCursor(const ScreenBuffer& shown, int x, int y, std::string& out) { MoveTo(shown, x, y, out); }

std::string FrameWriter::AbsoluteMove(int x, int y) const {
    if (!isAnsiCup_) return terminfo_probe::Format(caps_.CursorAddress, y, x);
    std::string move(Csi);
    // Coordinates count from 0 and the sequence from 1, with 1 as its default: column 0 of row 0
    // is ESC [ H, column 0 of row 4 is ESC [ 5 H, and column 9 of row 4 is ESC [ 5;10 H.
    if (y != 0 || x != 0) AppendNumber(move, y + 1);
    if (x != 0) {
        move += ';';
        AppendNumber(move, x + 1);
    }
    move += 'H';
    return move;
}

// Starts from the absolute move, which works from any state, and replaces it with a strictly
// shorter candidate. The relative ones are tried only within a row and from a known position.
void FrameWriter::MoveTo(const ScreenBuffer& shown, int x, int y, std::string& out) {
    if (isCursorKnown_) {
        // While a wrap is pending, x_ and y_ still name the last column, but the next character
        // would land on the following row. So even a move to that same cell has to be sent.
        if (isWrapPending_) {
            // The next character goes to the start of the following row by itself.
            if (x == 0 && y == y_ + 1 && y < shown.Height()) {
                isWrapPending_ = false;
                x_ = 0;
                y_ = y;
                return;
            }
        } else if (x == x_ && y == y_) {
            return;
        }
    }
    std::string best = AbsoluteMove(x, y);
    auto consider = [&best](std::string candidate) {
        if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
    };
    if (isCursorKnown_ && !isWrapPending_ && y == y_) {
        consider(terminfo_probe::Format(caps_.ColumnAddress, x));
        if (x > x_) {
            consider(terminfo_probe::Format(caps_.ParmRight, x - x_));
            // Print again what the cursor passes over, when it is in the current attributes.
            std::string rewrite;
            const Cell* row = shown.Row(y);
            // Reprinting needs a known pen and passed cells that all have its style, or they would
            // change colour. Two ASCII cells cost 2 bytes, against 4 for ESC [ 2 C.
            bool canRewrite = pen_.has_value();
            for (int column = x_; canRewrite && column < x; ++column) {
                const Cell& cell = row[column];
                const Glyph& glyph = glyphs_[cell.Char];
                if (styles_[cell.Attr] != *pen_ || rewrite.size() + glyph.Length > MaxRewrittenBytes) {
                    canRewrite = false;
                } else {
                    rewrite.append(glyph.Bytes.data(), glyph.Length);
                }
            }
            if (canRewrite) consider(rewrite);
        } else {
            // The target is at least one column to the left here, as an equal position returned
            // earlier.
            consider(terminfo_probe::Format(caps_.ParmLeft, x_ - x));
            if (!caps_.CursorLeft.empty() && x_ - x <= 4) {
                std::string back;
                for (int step = x; step < x_; ++step) back += caps_.CursorLeft;
                consider(back);
            }
            if (x == 0) consider(caps_.CarriageReturn);
        }
    }
    out += best;
    isCursorKnown_ = true;
    isWrapPending_ = false;
    x_ = x;
    y_ = y;
}

// Mirrors what the terminal does with its cursor after a glyph. Past column 79 of 80 it stays
// there without auto margin, waits with the wrap pending if the terminal eats the newline, and
// otherwise is already at column 0 of the next row.
void FrameWriter::Print(const Cell& cell, int width, std::string& out) {
    const Glyph& glyph = glyphs_[cell.Char];
    out.append(glyph.Bytes.data(), glyph.Length);
    isWrapPending_ = false;
    if (x_ + 1 < width) {
        ++x_;
    } else if (!autoMargin_) {
        x_ = width - 1;  // the cursor stays in the last column
    } else if (eatsNewline_) {
        isWrapPending_ = true;
    } else {
        x_ = 0;
        ++y_;
    }
}

void FrameWriter::SetPen(const AttributeStyle& style, std::string& out) {
    if (pen_ && *pen_ == style) return;
    // The terminal's attributes are unknown, so they are reset first; a default style then needs
    // nothing more.
    if (!pen_) {
        out += caps_.ExitAttributes;
        pen_ = AttributeStyle{};
        if (style == *pen_) return;
    }
    if (isAnsiPen_) {
        AppendAnsiPen(style, out);
    } else {
        AppendStringPen(style, out);
    }
    pen_ = style;
}

// One sequence: ESC [ params m, with a reset first only when an attribute goes away.
void FrameWriter::AppendAnsiPen(const AttributeStyle& style, std::string& out) {
    const AttributeStyle& was = *pen_;
    const bool mustReset = (was.IsBold && !style.IsBold) || (was.IsReverse && !style.IsReverse) ||
                           (was.IsUnderline && !style.IsUnderline) || (was.Foreground >= 0 && style.Foreground < 0) ||
                           (was.Background >= 0 && style.Background < 0);
    // After a reset the attributes that stay must be sent again, so they are compared with a
    // default style. Going from bold 7 on 1 to plain 7 on 1, with parameters 37 and 41, gives ESC
    // [ 0;37;41 m.
    const AttributeStyle from = mustReset ? AttributeStyle{} : was;
    std::string params;
    auto add = [&params](const std::string& param) {
        if (param.empty()) return;
        if (!params.empty()) params += ';';
        params += param;
    };
    if (mustReset) params = "0";
    if (style.IsBold && !from.IsBold) add(boldParam_);
    if (style.IsReverse && !from.IsReverse) add(reverseParam_);
    if (style.IsUnderline && !from.IsUnderline) add(underlineParam_);
    if (style.Foreground >= 0 && style.Foreground != from.Foreground)
        add(foregroundParams_[static_cast<size_t>(style.Foreground & 15)]);
    if (style.Background >= 0 && style.Background != from.Background)
        add(backgroundParams_[static_cast<size_t>(style.Background & 15)]);
    out += Csi;
    out += params;
    out += 'm';
}

// A terminal whose strings are not plain SGR: its own strings, one after the other.
void FrameWriter::AppendStringPen(const AttributeStyle& style, std::string& out) {
    // Resetting every time means that no attribute of the old pen has to be switched off singly.
    out += caps_.ExitAttributes;
    if (style.IsBold) out += caps_.Bold;
    if (style.IsReverse) out += caps_.Reverse;
    if (style.IsUnderline) out += caps_.Underline;
    if (style.Foreground >= 0) out += terminfo_probe::Format(caps_.Foreground, style.Foreground);
    if (style.Background >= 0) out += terminfo_probe::Format(caps_.Background, style.Background);
}

}  // namespace term
