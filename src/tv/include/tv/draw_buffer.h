#pragma once

// One row of cells that a view fills before writing it to the screen (TView::WriteLine,
// WriteBuf). Positions past the end are ignored.

#include <cstdint>
#include <string_view>

#include "term/screen_buffer.h"

namespace tv {

// Widest line a view can write at once.
constexpr int MaxViewWidth = 512;

class TDrawBuffer {
public:
    TDrawBuffer();

    // Count copies of c with attr from indent on. A character 0 keeps the characters, an
    // attribute 0 keeps the attributes.
    void MoveChar(int indent, uint8_t c, uint8_t attr, int count);
    // The text from indent on; attr 0 keeps the attributes. Returns the cells written.
    int MoveStr(int indent, std::string_view str, uint8_t attr);
    // The text from indent on; each '~' switches between the low byte of attrs (normal) and
    // its high byte (highlight) and takes no cell. Returns the cells written.
    int MoveCStr(int indent, std::string_view str, uint16_t attrs);
    void PutChar(int indent, uint8_t c);
    void PutAttribute(int indent, uint8_t attr);

    term::Cell& operator[](int index) { return cells_[Clamp(index)]; }
    const term::Cell& operator[](int index) const { return cells_[Clamp(index)]; }
    const term::Cell* Data() const { return cells_; }
    term::Cell* Data() { return cells_; }

private:
    static int Clamp(int index) { return index < 0 ? 0 : (index >= MaxViewWidth ? MaxViewWidth - 1 : index); }

    term::Cell cells_[MaxViewWidth];
};

// Length of a text as shown, without the '~' markers.
int CStrLen(std::string_view str);

}  // namespace tv
