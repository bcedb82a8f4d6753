/*
 * Finds where in the second text a sequence taken from the first may begin, without scanning that
 * text. Single bytes go through linked lists of positions by byte value (first_ and next_), so
 * BuildByteLists has to run before them. Sequences of 2 to 32 bytes go through levels built on
 * demand, level n holding the positions of the 2^n-byte sequences sorted by hash group. LevelFor
 * picks a level and From hands out its candidates from a given position on. Positions are 16-bit
 * with 0xFFFF as the end mark, and a group can mix different sequences, so a candidate is a
 * possible match, not a proven one.
 */
#include "compare/sequence_index.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "dos/allocation.h"

namespace compare {

namespace {

// The memory is uninitialised, and the result is null when the allocation fails, so callers test
// it before use. A count of 0 still gives one element, which keeps null meaning failure alone.
template <class T>
std::unique_ptr<T[], TSafeFree> NewArray(std::size_t count) {
    return std::unique_ptr<T[], TSafeFree>(
        static_cast<T*>(dos::SafeAlloc(std::max<std::size_t>(count, 1) * sizeof(T))));
}

// Positions at which a sequence of length bytes lies wholly within a text of size bytes.
uint32_t Starts(uint32_t size, uint32_t length) { return size >= length ? size - length + 1 : 0; }

// Copies the bytes out because the position may be unaligned for T. The value follows the host's
// byte order, which is enough for numbers compared only with each other.
template <class T>
T Load(const uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Odd, so multiplying by it modulo 2^64 keeps distinct values distinct; it carries the low bits up
// into the high ones that GroupOfSequence keeps.
constexpr uint64_t Mix = 0x9E3779B97F4A7C15ull;

// Steps along Next before the search jumps through the sorted byte lists instead.
constexpr int LongWalk = 16;

}  // namespace

TSequenceIndex::TSequenceIndex(const uint8_t* text1, uint32_t len1, const uint8_t* text2, uint32_t len2)
    : text1_(text1),
      text2_(text2),
      len2_(len2),
      groupShift_(64u - static_cast<uint32_t>(std::clamp<int>(static_cast<int>(std::bit_width(len2)) - 1, 6, 15))),
      buildCost_(uint64_t{len1} + len2 + 1) {
    // BuildByteLists writes through this array, so it may run only if the allocation succeeded.
    next_ = NewArray<uint16_t>(len2_ + 1);
    first_.fill(0xFFFF);
}

// Position len2_ is linked too, so the byte just after the text must be readable. In "abab",
// first_['b'] is 1, next_[1] is 3 and next_[3] is 0xFFFF, unless the byte after the text is
// another 'b'.
void TSequenceIndex::BuildByteLists() {
    // From the end, so that each position links to the next one of its byte seen so far.
    first_.fill(0xFFFF);
    for (uint32_t p = len2_ + 1; p-- > 0;) {
        const uint8_t c = text2_[p];
        next_[p] = first_[c];
        first_[c] = static_cast<uint16_t>(p);
    }
}

// Lays the byte lists out one after another, so they must exist already. A failure is remembered
// and not retried; searches then keep walking the lists.
bool TSequenceIndex::BuildByteOrder() {
    TLevel& level = levels_[0];
    level.Order = NewArray<uint16_t>(len2_);
    level.GroupStart = NewArray<uint32_t>(257);
    if (!level.Order || !level.GroupStart) {
        level = TLevel();
        byteOrderFailed_ = true;
        return false;
    }
    uint32_t* start = level.GroupStart.get();
    uint32_t filled = 0;
    for (uint32_t c = 0; c < 256; ++c) {
        start[c] = filled;
        // p < len2_ stops at the end mark as well as at the extra position after the text, so
        // Order needs just len2_ entries.
        for (uint32_t p = first_[c]; p < len2_; p = next_[p]) level.Order[filled++] = static_cast<uint16_t>(p);
    }
    start[256] = filled;
    level.Built = true;
    return true;
}

// May return len2_ when it walks the list but not when it searches the sorted one; From turns both
// outcomes into 0xFFFF.
uint32_t TSequenceIndex::FirstAtOrAfter(uint8_t ch, uint32_t from) {
    uint32_t p = first_[ch];
    for (int step = 0; p < from; ++step) {
        if (step == LongWalk && (levels_[0].Built || (!byteOrderFailed_ && BuildByteOrder()))) {
            const uint16_t* order = levels_[0].Order.get();
            const uint16_t* end = order + levels_[0].GroupStart[ch + 1u];
            const uint16_t* found = std::lower_bound(order + levels_[0].GroupStart[ch], end, from);
            return found == end ? 0xFFFF : *found;
        }
        p = next_[p];
    }
    return p;
}

namespace {

// The sequence of 2^level bytes at `at` as a number: exact up to 8 bytes, mixed above.
template <int Level>
uint64_t SequenceValue(const uint8_t* at) {
    if constexpr (Level == 1) return Load<uint16_t>(at);
    if constexpr (Level == 2) return Load<uint32_t>(at);
    uint64_t value = Load<uint64_t>(at);
    for (int word = 1; word < (1 << Level) / 8; ++word)
        value = value * Mix ^ Load<uint64_t>(at + 8 * static_cast<std::ptrdiff_t>(word));
    return value;
}

// Keeps the top 64 - shift bits of the product, so the result is below the number of groups.
template <int Level>
uint32_t GroupOfSequence(const uint8_t* at, uint32_t shift) {
    return static_cast<uint32_t>((SequenceValue<Level>(at) * Mix) >> shift);
}

// Counted two places on and summed, start[g + 1] is where group g begins; filling moves it
// to where group g + 1 begins, so afterwards group g is start[g] .. start[g + 1].
template <int Level>
void SortByGroup(const uint8_t* text, uint32_t starts, uint32_t shift, uint32_t groups, uint32_t* start,
                 uint16_t* order) {
    std::fill(start, start + groups + 2, 0u);
    for (uint32_t p = 0; p < starts; ++p) ++start[GroupOfSequence<Level>(text + p, shift) + 2];
    // With two positions in group 0 and one in group 1, start[1..3] becomes 0, 2, 3 here and
    // start[1..2] is 2, 3 after filling. Filling in text order leaves each group ascending, as the
    // binary search in From requires.
    for (uint32_t g = 2; g < groups + 2; ++g) start[g] += start[g - 1];
    for (uint32_t p = 0; p < starts; ++p)
        order[start[GroupOfSequence<Level>(text + p, shift) + 1]++] = static_cast<uint16_t>(p);
}

}  // namespace

// Must choose the same template level as BuildLevel does, or lookups land in the wrong groups.
// Index 0 has no hash groups and must not come here.
uint32_t TSequenceIndex::GroupOf(int index, const uint8_t* at) const {
    switch (index) {
    case 1: return GroupOfSequence<1>(at, groupShift_);
    case 2: return GroupOfSequence<2>(at, groupShift_);
    case 3: return GroupOfSequence<3>(at, groupShift_);
    case 4: return GroupOfSequence<4>(at, groupShift_);
    default: return GroupOfSequence<5>(at, groupShift_);
    }
}

bool TSequenceIndex::BuildLevel(int index) {
    TLevel& level = levels_[index];
    // A text shorter than the sequence has no starts: the level is still built, with its groups
    // empty.
    const uint32_t starts = Starts(len2_, 1u << index);
    const uint32_t groups = 1u << (64 - groupShift_);
    level.Order = NewArray<uint16_t>(starts);
    level.GroupStart = NewArray<uint32_t>(groups + 2);
    if (!level.Order || !level.GroupStart) {
        level = TLevel();
        return false;
    }
    uint32_t* start = level.GroupStart.get();
    uint16_t* order = level.Order.get();
    switch (index) {
    case 1: SortByGroup<1>(text2_, starts, groupShift_, groups, start, order); break;
    case 2: SortByGroup<2>(text2_, starts, groupShift_, groups, start, order); break;
    case 3: SortByGroup<3>(text2_, starts, groupShift_, groups, start, order); break;
    case 4: SortByGroup<4>(text2_, starts, groupShift_, groups, start, order); break;
    default: SortByGroup<5>(text2_, starts, groupShift_, groups, start, order); break;
    }
    level.Built = true;
    return true;
}

// Takes the largest power of two within length, at most 32: length 20 has bit width 5, giving
// index 4 and 16-byte sequences. Until visits_ reaches buildCost_, it falls back to a smaller
// level that is already built rather than spend the time on a new one.
int TSequenceIndex::LevelFor(uint32_t length) {
    int index = std::min<int>(
        static_cast<int>(std::bit_width(std::min<uint32_t>(std::max<uint32_t>(length, 1), 32))) - 1, highestPossible_);
    if (visits_ < buildCost_) {
        while (index > 0 && !levels_[index].Built) --index;
        return index;
    }
    while (index > 0 && !levels_[index].Built) {
        if (BuildLevel(index)) break;
        // A level that could not be allocated lowers the ceiling for later calls as well, and the
        // next smaller one is tried; index 0 needs no building.
        highestPossible_ = --index;
    }
    return index;
}

TCandidates TSequenceIndex::From(int index, uint32_t i, uint32_t from, uint32_t length) {
    TCandidates candidates;
    if (index == 0) {
        candidates.chained_ = true;
        candidates.next_ = next_.get();
        const uint32_t first = FirstAtOrAfter(text1_[i], from);
        // The position after the text is in the lists but never a candidate.
        candidates.chain_ = first < len2_ ? first : 0xFFFF;
        return candidates;
    }
    const TLevel& level = levels_[index];
    const uint16_t* order = level.Order.get();
    const auto group = [&](uint32_t at, uint32_t offset, const uint16_t*& begin, const uint16_t*& end) {
        const uint32_t g = GroupOf(index, text1_ + at);
        end = order + level.GroupStart[g + 1];
        begin = std::lower_bound(order + level.GroupStart[g], end, from + offset);
    };
    group(i, 0, candidates.at_, candidates.end_);
    // This second sequence ends at byte i + length, so the pair spans length + 1 bytes: length 20
    // at index 4 gives last = 5, covering bytes 5 to 20. length + 1 must be at least 2^index, or
    // the subtraction wraps.
    const uint32_t last = length + 1 - (1u << index);
    if (last > 0) {
        const uint16_t* begin = nullptr;
        const uint16_t* end = nullptr;
        group(i + last, last, begin, end);
        // Either group would do, so the one with fewer entries is kept. Its entries lie last bytes
        // past the start they stand for, hence the bound from + offset and the recorded offset_.
        if (end - begin < candidates.end_ - candidates.at_) {
            candidates.at_ = begin;
            candidates.end_ = end;
            candidates.offset_ = last;
        }
    }
    return candidates;
}

void TSequenceIndex::Release() {
    next_.reset();
    for (TLevel& level : levels_) level = TLevel();
}

}  // namespace compare
