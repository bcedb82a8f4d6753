/*
 * Builds one line of character cells in memory before a view writes it to the screen. Writes
 * outside 0..MaxViewWidth - 1 are clipped, so callers may pass a negative or too large indent.
 */
#include "tv/draw_buffer.h"

namespace tv {

TDrawBuffer::TDrawBuffer() {
    for (term::Cell& cell : cells_) cell = term::Cell{' ', 0x07};
}

// A zero character or attribute means "keep what is there", so either can be changed alone.
void TDrawBuffer::MoveChar(int indent, uint8_t c, uint8_t attr, int count) {
    for (int i = indent; i < indent + count && i < MaxViewWidth; ++i) {
        if (i < 0) continue;
        if (c != 0) cells_[i].Char = c;
        if (attr != 0) cells_[i].Attr = attr;
    }
}

// Cells clipped on the left still count as written: "Hello" at -2 puts "llo" in cells 0 to 2 and
// returns 5.
int TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
    int written = 0;
    for (char ch : str) {
        int i = indent + written;
        if (i >= MaxViewWidth) break;
        if (i >= 0) {
            cells_[i].Char = static_cast<uint8_t>(ch);
            if (attr != 0) cells_[i].Attr = attr;
        }
        ++written;
    }
    return written;
}

// The low byte of attrs is the normal attribute and the high byte the highlighted one. Each tilde
// switches between them and takes no cell, so "~F~iles" fills 5 cells.
int TDrawBuffer::MoveCStr(int indent, std::string_view str, uint16_t attrs) {
    int written = 0;
    bool highlight = false;
    for (char ch : str) {
        if (ch == '~') {
            highlight = !highlight;
            continue;
        }
        int i = indent + written;
        if (i >= MaxViewWidth) break;
        if (i >= 0) {
            cells_[i].Char = static_cast<uint8_t>(ch);
            uint8_t attr = static_cast<uint8_t>(highlight ? attrs >> 8 : attrs & 0xFF);
            if (attr != 0) cells_[i].Attr = attr;
        }
        ++written;
    }
    return written;
}

void TDrawBuffer::PutChar(int indent, uint8_t c) {
    if (indent >= 0 && indent < MaxViewWidth) cells_[indent].Char = c;
}

// Unlike the Move functions this also writes attribute 0, black on black.
void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
    if (indent >= 0 && indent < MaxViewWidth) cells_[indent].Attr = attr;
}

int CStrLen(std::string_view str) {
    int n = 0;
    for (char ch : str) {
        if (ch != '~') ++n;
    }
    return n;
}

}  // namespace tv
