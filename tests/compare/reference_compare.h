/*
 * Compares two texts and gives the merged text together with a table of runs that says which bytes
 * are common and which belong to one side. The constructor copies the texts and indexes the
 * second; Compare then has MatchBlocks mark the matched bytes, and Merge walks both texts by those
 * marks and feeds Emit, which fills the text chunk and the run table. The marks, the chunk, the
 * pending run and the write position are never reset, so Compare is to be called once on each
 * object.
 */
#pragma once

// The comparison as it was first written, kept beside the fast one so that tests and the
// fuzzer can hold both to the same result byte for byte: a search that visits every pair of
// equal bytes (from the byte lists of the second text, walked along Next), the same block
// matching, and a merge that hands the emitter one byte at a time and the editor chunks of
// 255 characters.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compare/compare_texts.h"
#include "compare/compare_work.h"
#include "compare/run_table.h"

namespace comparetest {

class TReferenceCompare {
public:
    TReferenceCompare(std::string_view first, std::string_view second)
        : t1_(first),
          t2_(second),
          len1_(static_cast<uint32_t>(first.size())),
          len2_(static_cast<uint32_t>(second.size())) {
        // The copies are one byte longer; that byte never matches.
        t1_.push_back('\0');
        t2_.push_back('\0');
        // One array serves both texts, so it is sized for the longer; position p holds the mark of
        // each text in a bit of its own.
        marks_.assign(std::max(len1_, len2_) + 2, 0);
        // The index also covers the end byte of the second text, so this has to follow the
        // push_back calls.
        BuildCharIndex();
    }

    // Returns the longest common stretch of the two ranges, whose upper ends are inclusive and may
    // name the end byte. Among equally long ones the earliest in the first text wins, then the
    // earliest in the second, because only a strictly longer match replaces the best. The limit
    // stops the search, not the block: the result may be longer than it. Empty ranges and a limit
    // of 0 give a default block, and that early return also keeps limit - 1 from wrapping.
    compare::TBlock FindLongestMatch(uint32_t lo1, uint32_t hi1, uint32_t lo2, uint32_t hi2, uint32_t limit) const {
        using compare::NoPosition;
        compare::TBlock best;
        if (limit == 0 || lo1 > hi1 || lo2 > hi2 || hi1 > len1_ || hi2 > len2_) return best;
        if (len1_ == 0 || len2_ == 0) return best;
        // Cuts the end byte off the range, so its zero cannot match a real zero byte in the other
        // text.
        const uint32_t last1 = std::min(hi1, len1_ - 1u);
        const uint32_t last2 = std::min(hi2, len2_ - 1u);
        if (lo1 > last1 || lo2 > last2) return best;
        const auto t1 = [this](uint32_t p) { return static_cast<uint8_t>(t1_[p]); };
        const auto t2 = [this](uint32_t p) { return static_cast<uint8_t>(t2_[p]); };
        uint32_t length = 0;
        std::array<uint32_t, 256> start;
        start.fill(NoPosition);
        uint32_t i = lo1;
        do {
            const uint8_t c = t1(i);
            if (first_[c] != NoPosition) {
                // Remembers for each byte value its first position at or after lo2, so a chain
                // need not be walked from its head each time.
                uint32_t j = start[c];
                if (j == NoPosition) {
                    j = first_[c];
                    while (j != NoPosition && j < lo2) j = next_[j];
                    start[c] = j;
                }
                // Positions in a chain rise, so once a match longer than the best no longer fits
                // before last2, no later one fits either.
                while (j != NoPosition && j + length <= last2) {
                    // A match can beat the best only if it also agrees at offset length. With a
                    // best of 3, offset 3 is looked at first, which skips most candidates without
                    // counting them.
                    if (i + length <= last1 && t2(j + length) == t1(i + length)) {
                        // The last offset that may be compared. With 5 bytes left in the shorter
                        // range and a limit of 50 it is 4, and k ends at 5 at most.
                        const uint32_t most = std::min({last1 - i, last2 - j, limit - 1u});
                        uint32_t k = 0;
                        while (k <= most && t2(j + k) == t1(i + k)) ++k;
                        if (k > length) {
                            length = k;
                            best.Start1 = static_cast<uint16_t>(i);
                            best.Start2 = static_cast<uint16_t>(j);
                        }
                    }
                    if (length == limit) break;
                    j = next_[j];
                }
            }
            // The search ends when the rest of the first range cannot hold a longer match: with
            // last1 at 9 and a best of 4, position 5 is the last one tried.
            ++i;
        } while (i + length <= last1 && length != limit);
        // A search that stopped at the limit may have cut its block short, so the block is drawn
        // out here as far as the ranges allow.
        if (length > 0) {
            while (best.Start1 + length <= last1 && best.Start2 + length <= last2 &&
                   t2(best.Start2 + length) == t1(best.Start1 + length)) {
                ++length;
            }
        }
        best.Length = static_cast<uint16_t>(length);
        return best;
    }

    // Marks the longest block of a range, then does the same for the pieces before and after it,
    // with a stack in place of recursion. Pieces lie wholly before or wholly after the block in
    // both texts, so blocks never cross, and Merge relies on that.
    void MatchBlocks(uint32_t lo1, uint32_t hi1, uint32_t lo2, uint32_t hi2, uint32_t limit) {
        std::vector<std::array<uint32_t, 5>> pending{{lo1, hi1, lo2, hi2, limit}};
        while (!pending.empty()) {
            const auto [l1, h1, l2, h2, lim] = pending.back();
            pending.pop_back();
            const compare::TBlock b = FindLongestMatch(l1, h1, l2, h2, lim);
            if (b.Length == 0) continue;
            for (uint32_t k = 0; k < b.Length; ++k) {
                marks_[b.Start1 + k] |= compare::mkFirst;
                marks_[b.Start2 + k] |= compare::mkSecond;
            }
            // A block shorter than the limit was the longest of its range, so the pieces beside it
            // cannot hold a longer one and their search may stop at its length. SearchLimit takes
            // over where the block was drawn out beyond it.
            const uint32_t nextLimit = std::min<uint32_t>(b.Length, compare::SearchLimit);
            const uint32_t end1 = b.Start1 + b.Length;
            const uint32_t end2 = b.Start2 + b.Length;
            if (end1 < h1 && end2 < h2) pending.push_back({end1, h1, end2, h2, nextLimit});
            // The comparison with l1 and l2 also keeps the - 1 from wrapping at position 0.
            if (b.Start1 > l1 && b.Start2 > l2) pending.push_back({l1, b.Start1 - 1u, l2, b.Start2 - 1u, nextLimit});
        }
    }

    uint8_t Marks(std::size_t p) const { return marks_[p]; }
    uint16_t First(uint8_t c) const { return static_cast<uint16_t>(first_[c]); }
    uint16_t Next(std::size_t p) const { return static_cast<uint16_t>(next_[p]); }

    // The whole comparison, as CompareBytes gives it.
    compare::TComparison Compare() {
        using namespace compare;
        TComparison result;
        // Block positions are stored in 16 bits, so the sizes are checked before any matching.
        if (len1_ > MaxCompareSize || len2_ > MaxCompareSize) {
            result.Status = CompareStatus::TooLarge;
            return result;
        }
        MatchBlocks(0, len1_, 0, len2_, SearchLimit);
        result.RunBufSize = RunBufSizeFor(len1_, len2_);
        limit_ = RunTableLimitFor(len1_, len2_);
        runs_.assign(result.RunBufSize, 0);
        // When the table is full, the result still carries what was written so far: whole chunks
        // of text and the runs already closed, without the pending ones.
        if (!Merge(result.Merged)) result.Status = CompareStatus::TooDifferent;
        runs_.resize(writePos_);
        result.Runs = runs_;
        return result;
    }

private:
    // The old way, kept as the reference: for each byte value once, a walk over the rest of the
    // text.
    void BuildCharIndex() {
        // Links equal bytes of the second text in rising order. For "abab", first_['a'] is 0,
        // next_[0] is 2 and next_[2] is NoPosition; the end byte at 4 goes on the chain of zero
        // bytes.
        first_.fill(compare::NoPosition);
        next_.assign(len2_ + 1, compare::NoPosition);
        for (uint32_t p = 0; p <= len2_; ++p) {
            const uint8_t c = static_cast<uint8_t>(t2_[p]);
            if (first_[c] != compare::NoPosition) continue;
            first_[c] = p;
            uint32_t last = p;
            for (uint32_t q = p + 1; q <= len2_; ++q) {
                if (static_cast<uint8_t>(t2_[q]) == c) {
                    next_[last] = q;
                    last = q;
                }
            }
            next_[last] = compare::NoPosition;
        }
    }

    // Asked once before each byte, though one CR can write five table bytes: two runs of two and
    // the line end. The table can therefore run past limit_, and at() throws if runs_ is too small
    // for it.
    bool HasRoom() const { return writePos_ + 1 < limit_; }
    void Put(uint8_t byte) { runs_.at(writePos_++) = byte; }
    void PutRun(uint8_t kind, std::size_t count) {
        Put(kind);
        Put(static_cast<uint8_t>(count));
    }

    void Emit(uint8_t ch, uint8_t kind, std::string& merged) {
        using namespace compare;
        // A full chunk is handed over only when a further byte arrives, so after exactly 255 bytes
        // the merged text is still empty.
        if (chunk_.size() == TextChunk) {
            merged += chunk_;
            chunk_.clear();
        }
        chunk_ += static_cast<char>(ch);
        if (IsUncounted(ch)) return;
        if (ch == CarriageReturn) {
            // The CR gets a run of its own only if counted bytes came before it on the line;
            // otherwise the line end alone is written.
            if (pendingCount_ > 0) {
                PutRun(pendingKind_, pendingCount_);
                PutRun(kind, 1);
            }
            Put(rkLineEnd);
            pendingCount_ = 0;
            pendingKind_ = kind;
            return;
        }
        const bool sameKind = pendingKind_ == kind || pendingKind_ == 0;
        if (sameKind && pendingCount_ < MaxRunCount) {
            ++pendingCount_;
        } else {
            // After a line end the count is 0 while the kind is still set, so without this check a
            // change of kind would write an empty run.
            if (pendingCount_ > 0) PutRun(pendingKind_, pendingCount_);
            pendingCount_ = 1;
        }
        pendingKind_ = kind;
    }

    // Walks both texts at once. An unmarked byte of the first text goes out before an unmarked one
    // of the second, and two marked bytes go out once as common: "abc" and "axc" merge to "abxc".
    bool Merge(std::string& merged) {
        using namespace compare;
        uint32_t i = 0;
        uint32_t j = 0;
        while (i < len1_ || j < len2_) {
            uint8_t kind = rkFirstOnly;
            if (i == len1_) {
                kind = rkSecondOnly;
            } else if (j < len2_) {
                const bool first = (marks_[i] & mkFirst) != 0;
                const bool second = (marks_[j] & mkSecond) != 0;
                if (first && second)
                    kind = rkCommon;
                else if (first)
                    kind = rkSecondOnly;
            }
            if (!HasRoom()) return false;
            const char ch = kind == rkSecondOnly ? t2_[j] : t1_[i];
            Emit(static_cast<uint8_t>(ch), kind, merged);
            if (kind != rkSecondOnly) ++i;
            if (kind != rkFirstOnly) ++j;
        }
        if (pendingCount_ > 0) PutRun(pendingKind_, pendingCount_);
        for (std::size_t k = 0; k < RunTableEndBytes; ++k) Put(rkLineEnd);
        merged += chunk_;
        return true;
    }

    std::string t1_;
    std::string t2_;
    uint32_t len1_;
    uint32_t len2_;
    std::array<uint32_t, 256> first_{};
    std::vector<uint32_t> next_;
    std::vector<uint8_t> marks_;
    std::vector<uint8_t> runs_;
    std::size_t limit_ = 0;
    std::size_t writePos_ = 0;
    std::string chunk_;
    uint8_t pendingKind_ = 0;
    std::size_t pendingCount_ = 0;
};

// The reference result of the whole comparison.
inline compare::TComparison ReferenceCompareBytes(std::string_view first, std::string_view second) {
    TReferenceCompare reference(first, second);
    return reference.Compare();
}

}  // namespace comparetest
