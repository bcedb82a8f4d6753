#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compare/compare_texts.h"
#include "compare/compare_work.h"
#include "merge_checks.h"

using namespace compare;

namespace {

// Runs as written, followed by the twelve end bytes.
std::vector<uint8_t> Runs(std::vector<uint8_t> runs) {
    runs.insert(runs.end(), RunTableEndBytes, 0);
    return runs;
}

struct MergeCase {
    const char* Name;
    std::string First;
    std::string Second;
    std::string Merged;
    std::vector<uint8_t> Runs;
};

void PrintTo(const MergeCase& test, std::ostream* out) { *out << test.Name; }

class MergeCases : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeCases, GiveTheMergedTextAndItsRuns) {
    const MergeCase& c = GetParam();
    const TComparison result = CompareBytes(c.First, c.Second);
    ASSERT_EQ(result.Status, CompareStatus::Ok);
    EXPECT_EQ(result.Merged, c.Merged);
    EXPECT_EQ(result.Runs, Runs(c.Runs));
    EXPECT_EQ(comparetest::CheckComparison(c.First, c.Second, result), "");
}

INSTANTIATE_TEST_SUITE_P(
    Compare, MergeCases,
    ::testing::Values(
        MergeCase{"IdenticalTexts", "abc\r\ndef", "abc\r\ndef", "abc\r\ndef", {1, 3, 1, 1, 0, 1, 3}},
        MergeCase{"ChangedLetter", "abc", "axc", "abxc", {1, 1, 3, 1, 4, 1, 1, 1}},
        MergeCase{"InsertedByte", "abcd", "abXcd", "abXcd", {1, 2, 4, 1, 1, 2}},
        MergeCase{"LineBreakOnlyInFirstAfterPendingCharacters", "ab\rcd", "abcd", "ab\rcd", {1, 2, 3, 1, 0, 1, 2}},
        MergeCase{"LineBreakOnlyInFirstAtLineStart", "\rab", "ab", "\rab", {0, 1, 2}},
        MergeCase{"EmptyLineWritesOnlyItsLineEnd", "a\r\n\r\nb", "a\r\n\r\nb", "a\r\n\r\nb", {1, 1, 1, 1, 0, 0, 1, 1}},
        MergeCase{"TabKeepsThePendingRun", "a\tb", "x\tb", "ax\tb", {3, 1, 4, 1, 1, 1}},
        MergeCase{"FirstEmpty", "", "ab\r\nc", "ab\r\nc", {4, 2, 4, 1, 0, 4, 1}},
        MergeCase{"SecondEmpty", "ab", "", "ab", {3, 2}}, MergeCase{"BothEmpty", "", "", "", {}},
        // Equal blocks: the earliest in the first text, then the earliest in the second.
        MergeCase{"TieTakesEarliestInFirst", "abXab", "ab", "abXab", {1, 2, 3, 3}},
        MergeCase{"TieTakesEarliestInSecond", "ab", "abYab", "abYab", {1, 2, 4, 3}},
        // The position after each text matches nothing: "ab" at the very end of the second
        // text gains nothing from it and stays behind the earlier "ab".
        MergeCase{"EndPositionDoesNotLengthenABlock", "ab", "abcab", "abcab", {1, 2, 4, 3}},
        MergeCase{"EndPositionMatchesNoZeroByte", std::string("a\0", 2), "a", std::string("a\0", 2), {1, 1, 3, 1}},
        // The table of tiny texts runs past the text length and 16; the run buffer holds it.
        MergeCase{"TinyTextsKeepTheirWholeTable", "a\r", "b\r", "ab\r", {3, 1, 4, 1, 1, 1, 0}},
        MergeCase{"ChangedStretchPutsFirstBeforeSecond", "xABy", "xCDy", "xABCDy", {1, 1, 3, 2, 4, 2, 1, 1}}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(CompareBytes, LimitIsThirtyTwoThousandSevenHundredFifty) {
    std::string line = "DEVICE=C:\\DOS\\HIMEM.SYS /TESTMEM:OFF\r\n";
    std::string text;
    while (text.size() + line.size() <= MaxCompareSize) text += line;
    text.resize(MaxCompareSize, 'x');

    const TComparison fits = CompareBytes(text, text);
    ASSERT_EQ(fits.Status, CompareStatus::Ok);
    EXPECT_EQ(fits.Merged, text);
    EXPECT_EQ(fits.RunBufSize, MaxCompareSize + RunBufExtra + RunBufSlack);
    std::vector<uint8_t> kinds;
    EXPECT_EQ(comparetest::DecodeRuns(fits.Merged, fits.Runs, kinds), "");
    for (uint8_t kind : kinds) ASSERT_TRUE(kind == 0 || kind == rkCommon);

    const std::string over = text + "y";
    EXPECT_EQ(CompareBytes(over, text).Status, CompareStatus::TooLarge);
    EXPECT_EQ(CompareBytes(text, over).Status, CompareStatus::TooLarge);
    EXPECT_EQ(CompareBytes("", std::string(70000, 'a')).Status, CompareStatus::TooLarge);
}

TEST(CompareBytes, LongLineContinuesInRunsOfTheSameKind) {
    // A count never wraps to a byte: 300 common characters are 255 + 45 before the change.
    const std::string common(300, 'a');
    const TComparison result = CompareBytes(common + "X", common + "Y");
    ASSERT_EQ(result.Status, CompareStatus::Ok);
    EXPECT_EQ(result.Merged, common + "XY");
    EXPECT_EQ(result.Runs, Runs({1, 255, 1, 45, 3, 1, 4, 1}));
}

TEST(CompareBytes, RunBufferTooSmallEndsWithTooDifferent) {
    // Every other byte differs: three runs for each two bytes of a text do not fit into a
    // buffer of the text's length and 16.
    std::string first;
    std::string second;
    for (int k = 0; k < 2000; ++k) {
        first += k % 2 == 0 ? 'a' : 'x';
        second += k % 2 == 0 ? 'b' : 'x';
    }
    const TComparison result = CompareBytes(first, second);
    ASSERT_EQ(result.Status, CompareStatus::TooDifferent);
    EXPECT_LE(result.Runs.size(), result.RunBufSize);
    // Only whole chunks reached the editor.
    EXPECT_EQ(result.Merged.size() % TextChunk, 0u);
    EXPECT_EQ(comparetest::CheckComparison(first, second, result), "");
}

}  // namespace
