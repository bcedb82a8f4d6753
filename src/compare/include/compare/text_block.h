#pragma once

// A text handed between the parts of the comparison: a block from the DOS machine's
// fail-safe allocator, released through it. An empty text has no block.

#include <cstdint>
#include <memory>

#include "dos/allocation.h"

namespace compare {

// The largest text that can be compared.
constexpr std::size_t MaxCompareSize = 32750;

struct TSafeFree {
    void operator()(void* block) const noexcept { dos::SafeFree(block); }
};

using TTextBlock = std::unique_ptr<uint8_t[], TSafeFree>;

// A block of length bytes, or null when memory says no (and for length 0).
inline TTextBlock NewTextBlock(std::size_t length) {
    if (length == 0) return nullptr;
    return TTextBlock(static_cast<uint8_t*>(dos::SafeAlloc(length)));
}

}  // namespace compare
