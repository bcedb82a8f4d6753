#pragma once

// Where the search for the longest common block looks. Once the best block so far has L
// bytes, only a candidate whose first L + 1 bytes match can replace it, so it is enough to
// visit, in ascending order, the positions of the second text whose sequence of some q bytes
// (q up to L + 1) at the start, or at the end, of those L + 1 bytes is the same as for the
// position of the first text. The index keeps the positions grouped by their first byte
// (level 0: the byte lists First and Next) and by their first 2, 4, 8, 16 and 32 bytes
// (levels 1 to 5), hashed into groups: a collision only adds a candidate that the full
// comparison then rejects, so the result never changes.
//
// Everything beyond the byte lists is built on first use, once the searches have shown that
// they spend more than the building costs; a level that cannot be had for lack of memory is
// left out and the searches use the level below.

#include <array>
#include <cstdint>
#include <memory>

#include "compare/text_block.h"

namespace compare {

// Levels 0 to 5: sequences of 1, 2, 4, 8, 16 and 32 bytes.
constexpr int SequenceLevels = 6;

// The candidates of one search round: positions of one group, ascending.
class TCandidates {
public:
    bool Done() const { return chained_ ? chain_ == 0xFFFF : at_ == end_; }
    uint32_t Take() {
        if (!chained_) return *at_++ - offset_;
        const uint32_t position = chain_;
        chain_ = next_[chain_];
        return position;
    }

private:
    friend class TSequenceIndex;
    bool chained_ = false;
    // Along the byte lists.
    const uint16_t* next_ = nullptr;
    uint32_t chain_ = 0xFFFF;
    // Through a sorted group.
    const uint16_t* at_ = nullptr;
    const uint16_t* end_ = nullptr;
    // The group holds the positions this far behind the candidates.
    uint32_t offset_ = 0;
};

class TSequenceIndex {
public:
    // Both texts must outlive the index; lengths are at most MaxCompareSize. The byte lists
    // are taken at once: check Ready().
    TSequenceIndex(const uint8_t* text1, uint32_t len1, const uint8_t* text2, uint32_t len2);
    TSequenceIndex(const TSequenceIndex&) = delete;
    TSequenceIndex& operator=(const TSequenceIndex&) = delete;

    bool Ready() const { return next_ != nullptr; }
    // The byte lists over positions 0 .. len2 of the second text, in one pass; before any
    // search.
    void BuildByteLists();
    // The first position of ch in the second text, and the next one after position p with
    // the same byte; 0xFFFF for none.
    uint16_t First(uint8_t ch) const { return first_[ch]; }
    uint16_t Next(std::size_t p) const { return next_[p]; }

    // The highest level whose sequences are at most length bytes long. A level not yet
    // built is built once the searches have visited about as many candidates as building
    // it costs; until then the highest level built below it serves.
    int LevelFor(uint32_t length);
    // The searches count the candidates they visit.
    void CountVisits(uint32_t count) { visits_ += count; }

    // The positions from `from` on that may begin the same `length` + 1 bytes as position i
    // of the first text does, with a sequence of this level no longer than that; the bytes
    // must lie within the first text. Above level 0 the sequence may be the first one of
    // those bytes or the last one (which the shorter group decides): sequences of at least
    // half their length, the two cover them all.
    TCandidates From(int level, uint32_t i, uint32_t from, uint32_t length);

    // Releases everything.
    void Release();

private:
    struct TLevel {
        // Positions of the second text by group, and where each group starts.
        std::unique_ptr<uint16_t[], TSafeFree> Order;
        std::unique_ptr<uint32_t[], TSafeFree> GroupStart;
        bool Built = false;
    };

    // The first position at or after from that holds ch, or 0xFFFF.
    uint32_t FirstAtOrAfter(uint8_t ch, uint32_t from);
    // The byte lists sorted by byte, for jumps into a long list.
    bool BuildByteOrder();
    bool BuildLevel(int level);
    // The group of the sequence of this level (1 up) that starts at `at`.
    uint32_t GroupOf(int level, const uint8_t* at) const;

    const uint8_t* text1_;
    const uint8_t* text2_;
    uint32_t len2_;
    std::array<uint16_t, 256> first_{};
    std::unique_ptr<uint16_t[], TSafeFree> next_;
    // Hashed levels have 2^(64 - groupShift_) groups, about one for every two positions of
    // the second text.
    uint32_t groupShift_;
    // Building a level costs about as much as visiting this many candidates.
    uint64_t buildCost_;
    uint64_t visits_ = 0;
    // Level 0 holds only the sorted byte lists, made when a walk along Next would be long.
    std::array<TLevel, SequenceLevels> levels_;
    bool byteOrderFailed_ = false;
    // Levels above this one could not be built.
    int highestPossible_ = SequenceLevels - 1;
};

}  // namespace compare
