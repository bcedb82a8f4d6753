// The terminal layer: a screen of CP437 cells, the drivers that show it and read keys and
// mouse, and the pure decoders under them. It knows nothing of the framework above it.
#pragma once

#include <cstdint>
#include <vector>

namespace term {

// One text-mode cell: a CP437 character byte and an attribute byte
// (background in the high nibble, foreground in the low nibble, no blink).
struct Cell {
    uint8_t Char = ' ';
    uint8_t Attr = 0x07;

    friend bool operator==(const Cell&, const Cell&) = default;
};

class ScreenBuffer {
public:
    ScreenBuffer() = default;
    ScreenBuffer(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Keeps the cells that still fit; new cells are blank.
    void Resize(int width, int height);
    void Fill(Cell cell);

    // Out-of-range positions read as a blank cell and ignore writes.
    Cell At(int x, int y) const;
    void Put(int x, int y, Cell cell);
    // The Width() cells of row y; null when y is outside the buffer.
    Cell* Row(int y);
    const Cell* Row(int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace term
