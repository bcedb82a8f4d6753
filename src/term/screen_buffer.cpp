/*
 * Holds a grid of cells in one row-major vector, so cell (x, y) sits at y * width_ + x. Sizes
 * below zero count as zero, and cells_ keeps exactly width_ * height_ entries through a resize. At
 * and Put check both coordinates, while Row checks y alone and leaves x to the caller.
 */
#include "term/screen_buffer.h"

#include <algorithm>
#include <cstddef>

namespace term {

namespace {

int ClampSize(int size) { return std::max(size, 0); }

}  // namespace

ScreenBuffer::ScreenBuffer(int width, int height)
    : width_(ClampSize(width)),
      height_(ClampSize(height)),
      cells_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

void ScreenBuffer::Resize(int width, int height) {
    width = ClampSize(width);
    height = ClampSize(height);
    if (width == width_ && height == height_) return;
    // New cells start as Cell{}, and the overlap keeps its coordinates: going from 80x25 to 100x20
    // keeps columns 0 to 79 of rows 0 to 19.
    std::vector<Cell> cells(static_cast<size_t>(width) * static_cast<size_t>(height));
    const int keepWidth = std::min(width, width_);
    const int keepHeight = std::min(height, height_);
    for (int y = 0; y < keepHeight; ++y) {
        // Row still uses the old width_ here, so the members change only after the copy.
        const Cell* from = Row(y);
        std::copy(from, from + keepWidth, cells.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    cells_ = std::move(cells);
    width_ = width;
    height_ = height;
}

void ScreenBuffer::Fill(Cell cell) { std::fill(cells_.begin(), cells_.end(), cell); }

Cell ScreenBuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Cell{};
    return cells_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void ScreenBuffer::Put(int x, int y, Cell cell) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    cells_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = cell;
}

Cell* ScreenBuffer::Row(int y) {
    if (y < 0 || y >= height_) return nullptr;
    return cells_.data() + static_cast<std::ptrdiff_t>(y) * width_;
}

const Cell* ScreenBuffer::Row(int y) const {
    if (y < 0 || y >= height_) return nullptr;
    return cells_.data() + static_cast<std::ptrdiff_t>(y) * width_;
}

}  // namespace term
