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
    next_ = NewArray<uint16_t>(len2 + 1);
    // Pending ranges are disjoint and each holds a position of both texts.
    workListCapacity_ = std::min(len1, len2) + 1;
    workList_ = NewArray<TSearchRange>(workListCapacity_);
    first_.fill(NoPosition);
}

bool TCompareWork::Ready() const {
    return copy1_ && copy2_ && marks_ && merged_ && next_ && index_.Ready() && workList_;
}

void TCompareWork::BuildCharIndex() {
    // From the end, so that each position links to the next one of its byte seen so far.
    first_.fill(NoPosition);
    for (uint32_t p = len2_ + 1u; p-- > 0;) {
        const uint8_t c = copy2_[p];
        next_[p] = first_[c];
        first_[c] = static_cast<uint16_t>(p);
    }
    index_.BuildByteLevel();
}

namespace {

// How many of the first `most` bytes at a and b are equal.
uint32_t CommonLength(const uint8_t* a, const uint8_t* b, uint32_t most) {
    uint32_t k = 0;
    while (k + 8 <= most) {
        uint64_t x;
        uint64_t y;
        std::memcpy(&x, a + k, 8);
        std::memcpy(&y, b + k, 8);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little) return k + static_cast<uint32_t>(std::countr_zero(x ^ y)) / 8;
            break;
        }
        k += 8;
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
    do {
        int level = index_.LevelFor(length + 1);
        TPositionSpan group = index_.Group(level, i);
        const uint16_t* candidate = std::lower_bound(group.Begin, group.End, lo2);
        while (candidate != group.End) {
            const uint32_t j = *candidate++;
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
            const int longer = index_.LevelFor(length + 1);
            if (longer != level) {
                level = longer;
                group = index_.Group(level, i);
                candidate = std::upper_bound(group.Begin, group.End, static_cast<uint16_t>(j));
            }
        }
        ++i;
    } while (i + length <= last1 && length != limit);

    if (length > 0) {
        while (best.Start1 + length <= last1 && best.Start2 + length <= last2 &&
               t2[best.Start2 + length] == t1[best.Start1 + length]) {
            ++length;
        }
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
        for (uint32_t k = 0; k < b.Length; ++k) {
            marks_[b.Start1 + k] |= mkFirst;
            marks_[b.Start2 + k] |= mkSecond;
        }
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
    index_.Release();
}

bool TCompareWork::MergeTexts(TRunEmitter& emitter) const {
    const uint8_t* marks = marks_.get();
    const auto firstMarked = [marks](uint32_t p) { return (marks[p] & mkFirst) != 0; };
    const auto secondMarked = [marks](uint32_t p) { return (marks[p] & mkSecond) != 0; };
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
        } else if (!firstMarked(i)) {
            while (i + n < len1_ && !firstMarked(i + n)) ++n;
            if (emitter.EmitStretch(&copy1_[i], n, rkFirstOnly) < n) return false;
            i += n;
        } else if (secondMarked(j)) {
            while (i + n < len1_ && j + n < len2_ && firstMarked(i + n) && secondMarked(j + n)) ++n;
            if (emitter.EmitStretch(&copy1_[i], n, rkCommon) < n) return false;
            i += n;
            j += n;
        } else {
            while (j + n < len2_ && !secondMarked(j + n)) ++n;
            if (emitter.EmitStretch(&copy2_[j], n, rkSecondOnly) < n) return false;
            j += n;
        }
    }
    emitter.Finish();
    return true;
}

}  // namespace compare
