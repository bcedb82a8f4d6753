#pragma once

// Checks that a comparison's result is sound, for the property tests and the fuzzer: the
// marked bytes of both texts form one common subsequence, the merged text holds every byte
// of both texts once (common bytes once), and the run table describes the merged text.
// Returns "" when everything holds, else what failed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compare/compare_texts.h"
#include "compare/compare_work.h"
#include "compare/run_emitter.h"
#include "compare/run_table.h"

namespace comparetest {

inline const uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// The kind of every byte of the merged text that the run table names (0 where it names
// none: uncounted bytes and the CR of a line without counted characters).
inline std::string DecodeRuns(std::string_view merged, const std::vector<uint8_t>& runs, std::vector<uint8_t>& kinds) {
    using namespace compare;
    kinds.assign(merged.size(), 0);
    std::size_t p = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cr = merged.find(static_cast<char>(CarriageReturn), start);
        const bool last = cr == std::string_view::npos;
        const std::size_t end = last ? merged.size() : cr;
        std::vector<std::size_t> counted;
        for (std::size_t k = start; k < end; ++k) {
            if (!IsUncounted(static_cast<uint8_t>(merged[k]))) counted.push_back(k);
        }
        if (!last && !counted.empty()) counted.push_back(cr);
        std::size_t filled = 0;
        uint8_t previousKind = 0;
        std::size_t previousCount = 0;
        while (true) {
            if (p >= runs.size()) return "run table ends inside a line";
            const uint8_t kind = runs[p];
            if (kind == rkLineEnd) break;
            if (p + 1 >= runs.size()) return "run without a count";
            const std::size_t count = runs[p + 1];
            p += 2;
            if (kind != rkCommon && kind != rkFirstOnly && kind != rkSecondOnly) return "bad run kind";
            if (count == 0) return "empty run";
            const bool crRun = !last && filled + count == counted.size() && count == 1;
            if (kind == previousKind && previousCount != MaxRunCount && !crRun) return "two runs of one kind";
            if (filled + count > counted.size()) return "runs count more characters than the line has";
            for (std::size_t k = 0; k < count; ++k) kinds[counted[filled + k]] = kind;
            filled += count;
            previousKind = kind;
            previousCount = count;
        }
        if (filled != counted.size()) return "runs count fewer characters than the line has";
        ++p;  // the line end
        if (last) break;
        start = cr + 1;
    }
    // The first end byte ended the last line; eleven more follow.
    if (runs.size() != p + RunTableEndBytes - 1) return "run table does not end in twelve 0 bytes";
    for (std::size_t k = p; k < runs.size(); ++k) {
        if (runs[k] != 0) return "non-zero end byte";
    }
    return "";
}

// The kind the marks give the next byte of the walk (i, j), and that byte.
inline uint8_t KindFromMarks(const compare::TCompareWork& work, std::string_view t1, std::string_view t2, std::size_t i,
                             std::size_t j, char& ch) {
    using namespace compare;
    bool takeFirst = true;
    uint8_t kind = rkFirstOnly;
    if (i == t1.size()) {
        takeFirst = false;
        kind = rkSecondOnly;
    } else if (j < t2.size()) {
        const bool first = (work.Marks(i) & mkFirst) != 0;
        const bool second = (work.Marks(j) & mkSecond) != 0;
        if (first && second)
            kind = rkCommon;
        else if (first) {
            takeFirst = false;
            kind = rkSecondOnly;
        }
    }
    ch = takeFirst ? t1[i] : t2[j];
    return kind;
}

inline std::string CheckComparison(std::string_view t1, std::string_view t2, const compare::TComparison& result) {
    using namespace compare;
    if (t1.size() > MaxCompareSize || t2.size() > MaxCompareSize) {
        return result.Status == CompareStatus::TooLarge ? "" : "a text too large was compared";
    }
    if (result.Status == CompareStatus::TooLarge) return "TooLarge for texts that fit";
    if (result.Status == CompareStatus::NoMemory) return "";
    if (result.RunBufSize != RunBufSizeFor(t1.size(), t2.size())) return "wrong run buffer size";
    if (result.Runs.size() > result.RunBufSize) return "run table longer than its buffer";

    TCompareWork work(Bytes(t1), t1.size(), Bytes(t2), t2.size());
    if (!work.Ready()) return "";
    work.BuildCharIndex();
    work.MatchBlocks(0, work.Len1(), 0, work.Len2(), SearchLimit);

    std::string common1;
    std::string common2;
    for (std::size_t i = 0; i < t1.size(); ++i) {
        if (work.Marks(i) & mkFirst) common1 += t1[i];
    }
    for (std::size_t j = 0; j < t2.size(); ++j) {
        if (work.Marks(j) & mkSecond) common2 += t2[j];
    }
    if (common1 != common2) return "marked bytes are not one common subsequence";

    const bool complete = result.Status == CompareStatus::Ok;
    std::vector<uint8_t> kinds(result.Merged.size(), 0);
    if (complete) {
        std::string error = DecodeRuns(result.Merged, result.Runs, kinds);
        if (!error.empty()) return error;
    } else if (result.Merged.size() % TextChunk != 0) {
        return "a cut-short text holds part of a chunk";
    }

    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t common = 0;
    for (std::size_t k = 0; k < result.Merged.size(); ++k) {
        if (i == t1.size() && j == t2.size()) return "merged text longer than both texts";
        char ch = 0;
        const uint8_t kind = KindFromMarks(work, t1, t2, i, j, ch);
        if (kinds[k] != 0 && kinds[k] != kind) return "run kind disagrees with the blocks";
        if (result.Merged[k] != ch) return "merged byte is not the next byte of its text";
        if (kind != rkSecondOnly) ++i;
        if (kind != rkFirstOnly) ++j;
        if (kind == rkCommon) ++common;
    }
    if (complete) {
        if (i != t1.size() || j != t2.size()) return "merged text misses bytes";
        if (common != common1.size()) return "common bytes of the merge differ from the blocks";
    }
    return "";
}

}  // namespace comparetest
