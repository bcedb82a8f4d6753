#pragma once

// The byte comparison of two texts. It finds the longest block of equal bytes within a
// pair of ranges, marks it common and goes on with the parts before and after it; bytes in
// no block are the differences. The merge then walks both texts and writes one text with
// a run table that says which stretches are common, first-only or second-only.
//
// Pure: no screen, no files. Every working block comes from the fail-safe allocator.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "compare/run_emitter.h"
#include "compare/sequence_index.h"
#include "compare/text_block.h"

namespace compare {

// The limit of the first search; later searches use the smaller of this and the block
// found one level up.
constexpr uint16_t SearchLimit = 50;
// No position.
constexpr uint16_t NoPosition = 0xFFFF;

// Marks of a position: it lies in a common block of the first or of the second text.
constexpr uint8_t mkFirst = 0x01;
constexpr uint8_t mkSecond = 0x02;

// A common block: Length bytes from Start1 of the first text equal those from Start2.
struct TBlock {
    uint16_t Start1 = 0;
    uint16_t Start2 = 0;
    uint16_t Length = 0;
    bool operator==(const TBlock&) const = default;
};

// One pending search of MatchBlocks: ranges that include both ends, and the limit.
struct TSearchRange {
    uint16_t Lo1, Hi1, Lo2, Hi2, Limit;
};

class TCompareWork {
public:
    // Takes copies of both texts (each one position longer, for the position after the
    // text) and the working tables. Lengths are at most MaxCompareSize. Check Ready().
    TCompareWork(const uint8_t* text1, std::size_t len1, const uint8_t* text2, std::size_t len2);
    TCompareWork(const TCompareWork&) = delete;
    TCompareWork& operator=(const TCompareWork&) = delete;

    // False when a working block could not be had.
    bool Ready() const;

    uint16_t Len1() const { return len1_; }
    uint16_t Len2() const { return len2_; }

    // The index of the second text: for each byte value its first position, and for each
    // position the next one with the same byte.
    void BuildCharIndex();
    // The longest common block within Lo1..Hi1 and Lo2..Hi2 (both ends included), searched
    // up to Limit bytes and then extended to its full length; Length 0 when there is none.
    // The position after each text matches nothing, so it lengthens no block at the end.
    // Among equally long blocks the one earliest in the first text wins, then the earliest
    // in the second. Only candidates that can still beat the best block are visited (see
    // TSequenceIndex); the index levels it needs are built on the way.
    TBlock FindLongestMatch(uint16_t lo1, uint16_t hi1, uint16_t lo2, uint16_t hi2, uint16_t limit);
    // Marks every common block within the ranges. Pending parts are kept in a work list of
    // its own, so the depth of the block chain never reaches the machine stack.
    void MatchBlocks(uint16_t lo1, uint16_t hi1, uint16_t lo2, uint16_t hi2, uint16_t limit);
    // The index (Next and the sequence lists) is not needed for the merge.
    void ReleaseNext();
    // Walks both texts into the emitter, a stretch of one kind at a time; false when the
    // table reached its limit (the emitter then holds what was written up to that point,
    // unfinished).
    bool MergeTexts(TRunEmitter& emitter) const;
    // Where the emitter of MergeTexts writes the merged text: Len1() + Len2() bytes.
    uint8_t* MergedText() { return merged_.get(); }

    uint8_t Marks(std::size_t position) const { return marks_[position]; }
    uint16_t First(uint8_t ch) const { return index_.First(ch); }
    uint16_t Next(std::size_t position) const { return index_.Next(position); }

private:
    uint16_t len1_;
    uint16_t len2_;
    TTextBlock copy1_;
    TTextBlock copy2_;
    TTextBlock marks_;
    // The merged text as MergeTexts writes it: at most both texts.
    TTextBlock merged_;
    TSequenceIndex index_;
    std::unique_ptr<TSearchRange[], TSafeFree> workList_;
    std::size_t workListSize_ = 0;
    std::size_t workListCapacity_ = 0;
};

}  // namespace compare
