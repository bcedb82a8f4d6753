#include "compare/compare_work.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "compare/run_table.h"

namespace compare {

namespace {

template <class T>
std::unique_ptr<T[], TSafeFree> NewArray(std::size_t count) {
    // No constructor runs, so elements must be written before they are read.
    return std::unique_ptr<T[], TSafeFree>(static_cast<T*>(dos::SafeAlloc(count * sizeof(T))));
}

// A copy one byte longer than the text; the extra byte is set so that nothing reads an
// undefined value, though it never matches.
TTextBlock CopyWithExtra(const uint8_t* text, std::size_t length) {
    TTextBlock copy = NewTextBlock(length + 1);
    if (copy) {
        if (length > 0) std::memcpy(copy.get(), text, length);
        copy[length] = 0;
    }
    return copy;
}

}  // namespace

TCompareWork::TCompareWork(const uint8_t* text1, std::size_t len1, const uint8_t* text2, std::size_t len2)
    : len1_(static_cast<uint16_t>(len1)),
      len2_(static_cast<uint16_t>(len2)),
      copy1_(CopyWithExtra(text1, len1)),
      copy2_(CopyWithExtra(text2, len2)),
      index_(copy1_.get(), static_cast<uint32_t>(len1), copy2_.get(), static_cast<uint32_t>(len2)) {
    assert(len1 <= MaxCompareSize && len2 <= MaxCompareSize);
    const std::size_t markSize = std::max(len1, len2) + 2;
    marks_ = NewTextBlock(markSize);
    if (marks_) std::memset(marks_.get(), 0, markSize);
    merged_ = NewTextBlock(len1 + len2 + 1);
    // Pending ranges are disjoint and each holds a position of both texts.
    workListCapacity_ = std::min(len1, len2) + 1;
    workList_ = NewArray<TSearchRange>(workListCapacity_);
}

bool TCompareWork::Ready() const { return copy1_ && copy2_ && marks_ && merged_ && index_.Ready() && workList_; }

void TCompareWork::BuildCharIndex() { index_.BuildByteLists(); }

namespace {

constexpr uint64_t EveryByte = 0x0101010101010101ull;

uint64_t Load8(const uint8_t* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

// The first byte of a word that is not zero.
uint32_t FirstSetByte(uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) return static_cast<uint32_t>(std::countr_zero(word)) / 8;
    return static_cast<uint32_t>(std::countl_zero(word)) / 8;
}

// How many of the first `most` bytes at a and b are equal.
uint32_t CommonLength(const uint8_t* a, const uint8_t* b, uint32_t most) {
    uint32_t k = 0;
    for (; k + 8 <= most; k += 8) {
        const uint64_t differ = Load8(a + k) ^ Load8(b + k);
        if (differ != 0) return k + FirstSetByte(differ);
    }
    while (k < most && a[k] == b[k]) ++k;
    return k;
}

}  // namespace

TBlock TCompareWork::FindLongestMatch(uint16_t lo1, uint16_t hi1, uint16_t lo2, uint16_t hi2, uint16_t limit) {
    TBlock best;
    if (limit == 0 || lo1 > hi1 || lo2 > hi2 || hi1 > len1_ || hi2 > len2_) return best;
    if (len1_ == 0 || len2_ == 0) return best;
    // The position after a text matches nothing, so no block reaches it: the ranges end at
    // the last byte of each text. A candidate cut off by that would fail its quick test.
    const uint32_t last1 = std::min<uint32_t>(hi1, len1_ - 1u);
    const uint32_t last2 = std::min<uint32_t>(hi2, len2_ - 1u);
    if (lo1 > last1 || lo2 > last2) return best;

    const uint8_t* t1 = copy1_.get();
    const uint8_t* t2 = copy2_.get();
    uint32_t length = 0;
    uint32_t i = lo1;
    // i + length <= last1 holds at the top of each round: a longer block can still start at i.
    uint32_t visits = 0;
    do {
        int level = index_.LevelFor(length + 1);
        TCandidates candidates = index_.From(level, i, lo2, length);
        while (!candidates.Done()) {
            const uint32_t j = candidates.Take();
            ++visits;
            // Later candidates lie further right.
            if (j + length > last2) break;
            // One comparison rejects a candidate that cannot beat the best one.
            if (t2[j + length] != t1[i + length]) continue;
            const uint32_t most = std::min({last1 - i, last2 - j, uint32_t{limit} - 1u}) + 1;
            const uint32_t k = CommonLength(t1 + i, t2 + j, most);
            if (k <= length) continue;
            length = k;
            best.Start1 = static_cast<uint16_t>(i);
            best.Start2 = static_cast<uint16_t>(j);
            if (length == limit || i + length > last1) break;
            // The rest of this round may visit fewer candidates: those that share more bytes.
            index_.CountVisits(visits);
            visits = 0;
            const int longer = index_.LevelFor(length + 1);
            if (longer != level || level > 0) {
                level = longer;
                candidates = index_.From(level, i, j + 1, length);
            }
        }
        index_.CountVisits(visits);
        visits = 0;
        ++i;
    } while (i + length <= last1 && length != limit);

    // The block grows beyond the limit to its full extent.
    if (length > 0) {
        const uint32_t room = std::min(last1 + 1 - best.Start1, last2 + 1 - best.Start2);
        length += CommonLength(t1 + best.Start1 + length, t2 + best.Start2 + length, room - length);
    }
    best.Length = static_cast<uint16_t>(length);
    return best;
}

void TCompareWork::MatchBlocks(uint16_t lo1, uint16_t hi1, uint16_t lo2, uint16_t hi2, uint16_t limit) {
    // Each search is independent of the others (marks are only written), so the order in
    // which pending parts are taken does not change the result.
    workListSize_ = 0;
    workList_[workListSize_++] = TSearchRange{lo1, hi1, lo2, hi2, limit};
    while (workListSize_ > 0) {
        const TSearchRange r = workList_[--workListSize_];
        const TBlock b = FindLongestMatch(r.Lo1, r.Hi1, r.Lo2, r.Hi2, r.Limit);
        if (b.Length == 0) continue;
        // Two loops: the two stretches of the one table may overlap.
        for (uint32_t k = 0; k < b.Length; ++k) marks_[b.Start1 + k] |= mkFirst;
        for (uint32_t k = 0; k < b.Length; ++k) marks_[b.Start2 + k] |= mkSecond;
        const uint16_t nextLimit = std::min<uint16_t>(b.Length, SearchLimit);
        const uint32_t end1 = uint32_t{b.Start1} + b.Length;
        const uint32_t end2 = uint32_t{b.Start2} + b.Length;
        // Right part first, so that the left part is taken next, as a recursion would.
        if (end1 < r.Hi1 && end2 < r.Hi2) {
            assert(workListSize_ < workListCapacity_);
            workList_[workListSize_++] =
                TSearchRange{static_cast<uint16_t>(end1), r.Hi1, static_cast<uint16_t>(end2), r.Hi2, nextLimit};
        }
        if (b.Start1 > r.Lo1 && b.Start2 > r.Lo2) {
            assert(workListSize_ < workListCapacity_);
            workList_[workListSize_++] = TSearchRange{r.Lo1, static_cast<uint16_t>(b.Start1 - 1), r.Lo2,
                                                      static_cast<uint16_t>(b.Start2 - 1), nextLimit};
        }
    }
}

void TCompareWork::ReleaseNext() { index_.Release(); }

namespace {

// How many marks from `at` on, up to most, have the bit `mark` as `set` says.
uint32_t MarkedStretch(const uint8_t* at, uint32_t most, uint8_t mark, bool set) {
    const uint64_t want = set ? EveryByte * mark : 0;
    uint32_t n = 0;
    for (; n + 8 <= most; n += 8) {
        const uint64_t differ = (Load8(at + n) & EveryByte * mark) ^ want;
        if (differ != 0) return n + FirstSetByte(differ);
    }
    while (n < most && ((at[n] & mark) != 0) == set) ++n;
    return n;
}

// How many positions from i and j on, up to most, lie in common blocks of both texts.
uint32_t CommonStretch(const uint8_t* marks, uint32_t i, uint32_t j, uint32_t most) {
    uint32_t n = 0;
    for (; n + 8 <= most; n += 8) {
        const uint64_t differ = ((Load8(marks + i + n) & EveryByte * mkFirst) ^ EveryByte * mkFirst) |
                                ((Load8(marks + j + n) & EveryByte * mkSecond) ^ EveryByte * mkSecond);
        if (differ != 0) return n + FirstSetByte(differ);
    }
    while (n < most && (marks[i + n] & mkFirst) != 0 && (marks[j + n] & mkSecond) != 0) ++n;
    return n;
}

}  // namespace

bool TCompareWork::MergeTexts(TRunEmitter& emitter) const {
    const uint8_t* marks = marks_.get();
    uint32_t i = 0;
    uint32_t j = 0;
    // Each round takes the longest stretch of one kind; within a changed stretch the bytes of
    // the first text come before those of the second.
    while (i < len1_ || j < len2_) {
        uint32_t n = 0;
        if (i == len1_) {
            n = len2_ - j;
            if (emitter.EmitStretch(&copy2_[j], n, rkSecondOnly) < n) return false;
            j += n;
        } else if (j == len2_) {
            n = len1_ - i;
            if (emitter.EmitStretch(&copy1_[i], n, rkFirstOnly) < n) return false;
            i += n;
        } else if ((marks[i] & mkFirst) == 0) {
            n = MarkedStretch(marks + i, len1_ - i, mkFirst, false);
            if (emitter.EmitStretch(&copy1_[i], n, rkFirstOnly) < n) return false;
            i += n;
        } else if ((marks[j] & mkSecond) != 0) {
            n = CommonStretch(marks, i, j, std::min<uint32_t>(len1_ - i, len2_ - j));
            if (emitter.EmitStretch(&copy1_[i], n, rkCommon) < n) return false;
            i += n;
            j += n;
        } else {
            n = MarkedStretch(marks + j, len2_ - j, mkSecond, false);
            if (emitter.EmitStretch(&copy2_[j], n, rkSecondOnly) < n) return false;
            j += n;
        }
    }
    emitter.Finish();
    return true;
}

}  // namespace compare
