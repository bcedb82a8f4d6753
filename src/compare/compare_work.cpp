/*
 * Finds the common blocks of two texts by taking the longest one, then searching the parts left
 * and right of it in the same way, and merges the texts along these blocks. The constructor copies
 * the texts and allocates the arrays, so Ready must be checked before anything else.
 * BuildCharIndex then lists where each byte value occurs in the second text, MatchBlocks uses that
 * to set marks, and MergeTexts reads the marks. ReleaseNext may free the index between the last
 * two steps.
 */
#include "compare/compare_work.h"

#include <algorithm>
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
    : len1_(static_cast<uint16_t>(len1)), len2_(static_cast<uint16_t>(len2)) {
    assert(len1 <= MaxCompareSize && len2 <= MaxCompareSize);
    copy1_ = CopyWithExtra(text1, len1);
    copy2_ = CopyWithExtra(text2, len2);
    const std::size_t markSize = std::max(len1, len2) + 2;
    // One array serves both texts: byte p carries mkFirst for position p of the first text and
    // mkSecond for position p of the second. It is therefore sized by the longer one.
    marks_ = NewTextBlock(markSize);
    if (marks_) std::memset(marks_.get(), 0, markSize);
    next_ = NewArray<uint16_t>(len2 + 1);
    order_ = NewArray<uint16_t>(len2 + 1);
    // Pending ranges are disjoint and each holds a position of both texts.
    workListCapacity_ = std::min(len1, len2) + 1;
    workList_ = NewArray<TSearchRange>(workListCapacity_);
    first_.fill(NoPosition);
}

// Holds until ReleaseNext, which empties two of these arrays.
bool TCompareWork::Ready() const { return copy1_ && copy2_ && marks_ && next_ && order_ && workList_; }

// Chains the positions of each byte value through next_, then lays the chains out in order_,
// grouped by value and ascending within a group. For "aba" the chain of 'a' is 0, 2 and order_
// becomes 3, 0, 2, 1, where 3 is the extra zero byte.
void TCompareWork::BuildCharIndex() {
    first_.fill(NoPosition);
    for (uint32_t p = 0; p <= len2_; ++p) {
        const uint8_t c = copy2_[p];
        if (first_[c] != NoPosition) continue;
        first_[c] = static_cast<uint16_t>(p);
        uint32_t last = p;
        for (uint32_t q = p + 1; q <= len2_; ++q) {
            if (copy2_[q] == c) {
                next_[last] = static_cast<uint16_t>(q);
                last = q;
            }
        }
        next_[last] = NoPosition;
    }
    uint32_t filled = 0;
    for (uint32_t c = 0; c < 256; ++c) {
        groupStart_[c] = filled;
        for (uint32_t p = first_[c]; p != NoPosition; p = next_[p]) order_[filled++] = static_cast<uint16_t>(p);
    }
    groupStart_[256] = filled;
}

// The binary search relies on the ascending groups. For 'a' in "aba" with lo2 = 1 it gives 2.
uint16_t TCompareWork::FirstAtOrAfter(uint8_t ch, uint16_t lo2) const {
    const uint16_t* begin = order_.get() + groupStart_[ch];
    const uint16_t* end = order_.get() + groupStart_[ch + 1u];
    const uint16_t* found = std::lower_bound(begin, end, lo2);
    return found == end ? NoPosition : *found;
}

// Both range ends are inclusive. Among equally long blocks the leftmost in the first text wins,
// then the leftmost in the second, because a candidate must be strictly longer to replace the
// best. Length 0 means no match.
TBlock TCompareWork::FindLongestMatch(uint16_t lo1, uint16_t hi1, uint16_t lo2, uint16_t hi2,
                                      uint16_t limit) const {
    TBlock best;
    if (limit == 0 || lo1 > hi1 || lo2 > hi2 || hi1 > len1_ || hi2 > len2_) return best;
    // For an empty text, len - 1u would wrap and the minimum would let the extra byte into the
    // range.
    if (len1_ == 0 || len2_ == 0) return best;
    // The position after a text matches nothing, so no block reaches it: the ranges end at
    // the last byte of each text. A candidate cut off by that would fail its quick test.
    const uint32_t last1 = std::min<uint32_t>(hi1, len1_ - 1u);
    const uint32_t last2 = std::min<uint32_t>(hi2, len2_ - 1u);
    if (lo1 > last1 || lo2 > last2) return best;

    const uint8_t* t1 = copy1_.get();
    const uint8_t* t2 = copy2_.get();
    const uint16_t* next = next_.get();
    uint32_t length = 0;
    std::array<uint16_t, 256> start;
    start.fill(NoPosition);

    uint32_t i = lo1;
    do {
        const uint8_t c = t1[i];
        if (first_[c] != NoPosition) {
            uint32_t j = start[c];
            if (j == NoPosition) {
                j = FirstAtOrAfter(c, lo2);
                start[c] = static_cast<uint16_t>(j);
            }
            // Later candidates lie further right.
            while (j != NoPosition && j + length <= last2) {
                // One comparison rejects a candidate that cannot beat the best one.
                if (i + length <= last1 && t2[j + length] == t1[i + length]) {
                    // The highest offset to compare, so k ends at limit at most. With 4 and 17
                    // bytes left after the start and a limit of 3, most is 2 and k reaches 3. The
                    // check for limit 0 above keeps the subtraction from wrapping.
                    const uint32_t most = std::min({last1 - i, last2 - j, uint32_t{limit} - 1u});
                    uint32_t k = 0;
                    while (k <= most && t2[j + k] == t1[i + k]) ++k;
                    if (k > length) {
                        length = k;
                        best.Start1 = static_cast<uint16_t>(i);
                        best.Start2 = static_cast<uint16_t>(j);
                    }
                }
                if (length == limit) break;
                j = next[j];
            }
        }
        ++i;
    } while (i + length <= last1 && length != limit);

    // The scan stops at limit bytes, so a longer block gets the rest of its length here.
    if (length > 0) {
        while (best.Start1 + length <= last1 && best.Start2 + length <= last2 &&
               t2[best.Start2 + length] == t1[best.Start1 + length]) {
            ++length;
        }
    }
    best.Length = static_cast<uint16_t>(length);
    return best;
}

// For "abcd" and "bcxd" the first block is "bc" at 1 and 0. Nothing lies left of it in the second
// text, so just the right part is queued, where "d" is found at 3 in both.
void TCompareWork::MatchBlocks(uint16_t lo1, uint16_t hi1, uint16_t lo2, uint16_t hi2, uint16_t limit) {
    // Each search is independent of the others (marks are only written), so the order in
    // which pending parts are taken does not change the result.
    workListSize_ = 0;
    workList_[workListSize_++] = TSearchRange{lo1, hi1, lo2, hi2, limit};
    while (workListSize_ > 0) {
        const TSearchRange r = workList_[--workListSize_];
        const TBlock b = FindLongestMatch(r.Lo1, r.Hi1, r.Lo2, r.Hi2, r.Limit);
        if (b.Length == 0) continue;
        for (uint32_t k = 0; k < b.Length; ++k) {
            marks_[b.Start1 + k] |= mkFirst;
            marks_[b.Start2 + k] |= mkSecond;
        }
        // A part cannot hold a longer block than the range around it, so a search may stop once it
        // reaches that length.
        const uint16_t nextLimit = std::min<uint16_t>(b.Length, SearchLimit);
        const uint32_t end1 = uint32_t{b.Start1} + b.Length;
        const uint32_t end2 = uint32_t{b.Start2} + b.Length;
        // Right part first, so that the left part is taken next, as a recursion would.
        if (end1 < r.Hi1 && end2 < r.Hi2) {
            assert(workListSize_ < workListCapacity_);
            workList_[workListSize_++] = TSearchRange{static_cast<uint16_t>(end1), r.Hi1,
                                                      static_cast<uint16_t>(end2), r.Hi2, nextLimit};
        }
        if (b.Start1 > r.Lo1 && b.Start2 > r.Lo2) {
            assert(workListSize_ < workListCapacity_);
            workList_[workListSize_++] = TSearchRange{r.Lo1, static_cast<uint16_t>(b.Start1 - 1), r.Lo2,
                                                      static_cast<uint16_t>(b.Start2 - 1), nextLimit};
        }
    }
}

void TCompareWork::ReleaseNext() {
    next_.reset();
    order_.reset();
}

// Blocks keep the same order in both texts, so two marked positions stand for the same byte,
// emitted once. Otherwise unmarked bytes of the first text go before those of the second: "abcd"
// and "bcxd" give "abcxd", with 'a' from the first and 'x' from the second.
bool TCompareWork::MergeTexts(TRunEmitter& emitter) const {
    uint32_t i = 0;
    uint32_t j = 0;
    while (i < len1_ || j < len2_) {
        uint8_t ch;
        uint8_t kind;
        bool takeFirst;
        bool takeSecond;
        if (i == len1_) {
            ch = copy2_[j];
            kind = rkSecondOnly;
            takeFirst = false;
            takeSecond = true;
        } else if (j == len2_) {
            ch = copy1_[i];
            kind = rkFirstOnly;
            takeFirst = true;
            takeSecond = false;
        } else {
            const bool firstMarked = (marks_[i] & mkFirst) != 0;
            const bool secondMarked = (marks_[j] & mkSecond) != 0;
            if (firstMarked && secondMarked) {
                ch = copy1_[i];
                kind = rkCommon;
                takeFirst = takeSecond = true;
            } else if (!firstMarked) {
                ch = copy1_[i];
                kind = rkFirstOnly;
                takeFirst = true;
                takeSecond = false;
            } else {
                ch = copy2_[j];
                kind = rkSecondOnly;
                takeFirst = false;
                takeSecond = true;
            }
        }
        // Asked before each byte. On false, Finish is not called and the emitter keeps what it
        // already took.
        if (!emitter.HasRoom()) return false;
        emitter.Emit(ch, kind);
        if (takeFirst) ++i;
        if (takeSecond) ++j;
    }
    emitter.Finish();
    return true;
}

}  // namespace compare
