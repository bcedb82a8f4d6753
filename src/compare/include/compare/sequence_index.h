#pragma once

// Where the search for the longest common block looks. Once the best block so far has L
// bytes, only a candidate whose first L + 1 bytes match can replace it, so it is enough to
// visit, in ascending order, the positions of the second text that start with the same q
// bytes as the position of the first text, for any q up to L + 1. The index keeps those
// positions grouped by their first byte (level 0) and by their first 2, 4, 8, 16 and 32
// bytes (levels 1 to 5). Longer sequences are hashed into groups: a collision only adds a
// candidate that the full comparison then rejects, so the result never changes.
//
// A level is built the first time a search needs it; one that cannot be had for lack of
// memory is left out and the searches use the level below.

#include <array>
#include <cstdint>
#include <memory>

#include "compare/text_block.h"

namespace compare {

// Levels 0 to 5: sequences of 1, 2, 4, 8, 16 and 32 bytes.
constexpr int SequenceLevels = 6;

// Positions of one group, ascending.
struct TPositionSpan {
    const uint16_t* Begin = nullptr;
    const uint16_t* End = nullptr;
};

class TSequenceIndex {
public:
    // Both texts must outlive the index; lengths are at most MaxCompareSize. The blocks of
    // level 0, which every search needs, are taken at once: check Ready().
    TSequenceIndex(const uint8_t* text1, uint32_t len1, const uint8_t* text2, uint32_t len2);
    TSequenceIndex(const TSequenceIndex&) = delete;
    TSequenceIndex& operator=(const TSequenceIndex&) = delete;

    bool Ready() const { return levels_[0].Order && levels_[0].GroupStart; }
    // Fills level 0; before any search.
    void BuildByteLevel();

    // The highest level whose sequences are at most length bytes long, built if need be.
    int LevelFor(uint32_t length);

    // The positions of the second text whose sequence of this level may equal the one at
    // position i of the first text. The caller makes sure that the sequence at i lies
    // within the first text.
    TPositionSpan Group(int level, uint32_t i) const;

    // Releases every level.
    void Release();

private:
    struct TLevel {
        // Hash of the sequence at each position of each text (levels 1 up).
        std::unique_ptr<uint32_t[], TSafeFree> Hash1;
        std::unique_ptr<uint32_t[], TSafeFree> Hash2;
        // Positions of the second text by group, and where each group starts.
        std::unique_ptr<uint16_t[], TSafeFree> Order;
        std::unique_ptr<uint32_t[], TSafeFree> GroupStart;
        bool Built = false;
    };

    bool BuildLevel(int level);
    uint32_t GroupOfHash(uint32_t hash) const { return (hash * 0x9E3779B1u) >> groupShift_; }

    const uint8_t* text1_;
    const uint8_t* text2_;
    uint32_t len1_;
    uint32_t len2_;
    // Hashed levels have 2^(32 - groupShift_) groups, about one per position of the second text.
    uint32_t groupShift_;
    std::array<TLevel, SequenceLevels> levels_;
    // Levels above this one could not be built.
    int highestPossible_ = SequenceLevels - 1;
};

}  // namespace compare
