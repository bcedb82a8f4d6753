#include "compare/sequence_index.h"

#include <algorithm>
#include <bit>

#include "dos/allocation.h"

namespace compare {

namespace {

template <class T>
std::unique_ptr<T[], TSafeFree> NewArray(std::size_t count) {
    return std::unique_ptr<T[], TSafeFree>(static_cast<T*>(dos::SafeAlloc(std::max<std::size_t>(count, 1) * sizeof(T))));
}

// Positions at which a sequence of length bytes lies wholly within a text of size bytes.
uint32_t Starts(uint32_t size, uint32_t length) { return size >= length ? size - length + 1 : 0; }

// The sequence of twice the length from the two halves' hashes. The two shortest levels keep
// the bytes themselves; above them the halves are mixed, and equal sequences still get equal
// hashes.
uint32_t Combine(int level, uint32_t first, uint32_t second) {
    if (level == 1) return first | second << 8;
    if (level == 2) return first | second << 16;
    uint64_t x = (uint64_t{first} << 32 | second) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 29;
    return static_cast<uint32_t>(x >> 32);
}

}  // namespace

TSequenceIndex::TSequenceIndex(const uint8_t* text1, uint32_t len1, const uint8_t* text2, uint32_t len2)
    : text1_(text1), text2_(text2), len1_(len1), len2_(len2),
      groupShift_(32u - static_cast<uint32_t>(std::clamp<int>(std::bit_width(len2), 8, 16))) {
    levels_[0].Order = NewArray<uint16_t>(len2_);
    levels_[0].GroupStart = NewArray<uint32_t>(257);
}

void TSequenceIndex::BuildByteLevel() {
    TLevel& level = levels_[0];
    uint32_t* start = level.GroupStart.get();
    std::fill(start, start + 257, 0u);
    for (uint32_t p = 0; p < len2_; ++p) ++start[text2_[p] + 1u];
    for (uint32_t c = 0; c < 256; ++c) start[c + 1] += start[c];
    // Filled through a running copy of the starts, so each group comes out ascending.
    std::array<uint32_t, 256> fill;
    std::copy(start, start + 256, fill.begin());
    for (uint32_t p = 0; p < len2_; ++p) level.Order[fill[text2_[p]]++] = static_cast<uint16_t>(p);
    level.Built = true;
}

bool TSequenceIndex::BuildLevel(int index) {
    if (index >= 2 && !levels_[index - 1].Built && !BuildLevel(index - 1)) return false;
    TLevel& level = levels_[index];
    const uint32_t length = 1u << index;
    const uint32_t half = length / 2;
    const uint32_t starts1 = Starts(len1_, length);
    const uint32_t starts2 = Starts(len2_, length);
    const uint32_t groups = 1u << (32 - groupShift_);
    level.Hash1 = NewArray<uint32_t>(starts1);
    level.Hash2 = NewArray<uint32_t>(starts2);
    level.Order = NewArray<uint16_t>(starts2);
    level.GroupStart = NewArray<uint32_t>(groups + 1);
    if (!level.Hash1 || !level.Hash2 || !level.Order || !level.GroupStart) {
        level = TLevel();
        return false;
    }
    const auto hashes = [&](const uint8_t* text, const uint32_t* below, uint32_t starts, uint32_t* out) {
        for (uint32_t p = 0; p < starts; ++p) {
            const uint32_t first = index == 1 ? text[p] : below[p];
            const uint32_t second = index == 1 ? text[p + half] : below[p + half];
            out[p] = Combine(index, first, second);
        }
    };
    hashes(text1_, index == 1 ? nullptr : levels_[index - 1].Hash1.get(), starts1, level.Hash1.get());
    hashes(text2_, index == 1 ? nullptr : levels_[index - 1].Hash2.get(), starts2, level.Hash2.get());

    uint32_t* start = level.GroupStart.get();
    std::fill(start, start + groups + 1, 0u);
    const uint32_t* hash2 = level.Hash2.get();
    for (uint32_t p = 0; p < starts2; ++p) ++start[GroupOfHash(hash2[p]) + 1];
    for (uint32_t g = 0; g < groups; ++g) start[g + 1] += start[g];
    // The starts serve as fill positions and are moved back one group afterwards.
    for (uint32_t p = 0; p < starts2; ++p) level.Order[start[GroupOfHash(hash2[p])]++] = static_cast<uint16_t>(p);
    for (uint32_t g = groups; g > 0; --g) start[g] = start[g - 1];
    start[0] = 0;
    level.Built = true;
    return true;
}

int TSequenceIndex::LevelFor(uint32_t length) {
    int index = std::min<int>(std::bit_width(std::min<uint32_t>(std::max<uint32_t>(length, 1), 32)) - 1, highestPossible_);
    while (index > 0 && !levels_[index].Built) {
        if (BuildLevel(index)) break;
        highestPossible_ = --index;
    }
    return index;
}

TPositionSpan TSequenceIndex::Group(int index, uint32_t i) const {
    const TLevel& level = levels_[index];
    const uint32_t group = index == 0 ? text1_[i] : GroupOfHash(level.Hash1[i]);
    const uint16_t* order = level.Order.get();
    return TPositionSpan{order + level.GroupStart[group], order + level.GroupStart[group + 1]};
}

void TSequenceIndex::Release() {
    for (TLevel& level : levels_) level = TLevel();
}

}  // namespace compare
