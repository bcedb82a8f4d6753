#pragma once

// A palette: a list of colour indices into the owner's palette (or, for the application,
// the text attributes themselves). Index 1 is the first entry.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace tv {

class TPalette {
public:
    TPalette() = default;
    TPalette(std::initializer_list<uint8_t> entries) : entries_(entries) {}
    explicit TPalette(std::span<const uint8_t> entries) : entries_(entries.begin(), entries.end()) {}

    int Size() const { return static_cast<int>(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }
    // Entry 1 .. Size(); 0 outside that range.
    uint8_t operator[](int index) const {
        return index >= 1 && index <= Size() ? entries_[static_cast<std::size_t>(index - 1)] : 0;
    }
    // Changes entry 1 .. Size(); ignores any other index.
    void Set(int index, uint8_t value) {
        if (index >= 1 && index <= Size()) entries_[static_cast<std::size_t>(index - 1)] = value;
    }
    // Copies from source, at most the palette's own length.
    void Assign(std::span<const uint8_t> source) {
        for (std::size_t i = 0; i < source.size() && i < entries_.size(); ++i) entries_[i] = source[i];
    }
    void Resize(int size) { entries_.resize(size > 0 ? static_cast<std::size_t>(size) : 0); }
    uint8_t* Data() { return entries_.data(); }
    const uint8_t* Data() const { return entries_.data(); }

    friend bool operator==(const TPalette&, const TPalette&) = default;

private:
    std::vector<uint8_t> entries_;
};

}  // namespace tv
