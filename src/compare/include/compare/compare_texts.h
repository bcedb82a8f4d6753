#pragma once

// The file comparison: two texts of up to 32750 bytes become one merged text, in which
// common bytes appear once, with a run table that tells which stretches of each line are
// common, first-only or second-only. CompareBytes is the pure form; CompareTexts reports
// through a TCompareReporter and hands its result to a compare window. The module knows
// nothing of the window itself, nor of where the texts come from beyond LoadCompareText.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compare/compare_reporter.h"
#include "compare/compare_target.h"
#include "compare/text_block.h"

namespace compare {

// Names are passed on up to this length.
constexpr std::size_t MaxCompareName = 255;

enum class CompareStatus {
    Ok,
    TooLarge,      // a text is longer than MaxCompareSize
    TooDifferent,  // the run table reached its limit; text and runs are cut short
    NoMemory,      // a working block could not be had
};

struct TComparison {
    CompareStatus Status = CompareStatus::Ok;
    // The text as the editor receives it (only whole chunks when TooDifferent).
    std::string Merged;
    // The bytes of the run table written from the start of the run buffer.
    std::vector<uint8_t> Runs;
    // The size of the run buffer the table was written into.
    std::size_t RunBufSize = 0;
};

// The limit of the run table for two texts, and the size of its run buffer.
std::size_t RunTableLimitFor(std::size_t len1, std::size_t len2);
std::size_t RunBufSizeFor(std::size_t len1, std::size_t len2);

TComparison CompareBytes(std::string_view text1, std::string_view text2);

// Takes over both blocks (released on every path, the references left empty; an empty
// text has none), compares them and hands the result to a new compare window. Every
// failure is reported through reporter; see TCompareWindowMaker for the hand-over.
void CompareTexts(TTextBlock& text1, TTextBlock& text2, std::size_t len1, std::size_t len2, std::string_view name1,
                  std::string_view name2, TCompareWindowMaker& windows, TCompareReporter& reporter);

}  // namespace compare
