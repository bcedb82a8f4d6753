/*
 * Compares generated texts for which no result is written down and checks rules that any merge
 * must keep. CheckComparison takes both inputs with the result and returns an empty string when it
 * finds nothing wrong, otherwise the complaint. Random pairs cover many small cases, one text
 * against itself covers the single block, and the parameterized suite covers the largest texts
 * with many short blocks. Every generator has a fixed seed, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "compare/compare_texts.h"
#include "merge_checks.h"

using namespace compare;

namespace {

// Texts over a small alphabet with line ends and uncounted bytes, so that blocks are short
// and many.
std::string RandomText(std::mt19937& random, std::size_t length) {
    // "a" and "b" stand here twice and so come up twice as often as the rest. The blank also ends
    // the escape \x1a: a hexadecimal digit in its place would be read as part of the number.
    static const std::string alphabet = "abcab\r\n\t\x1a ";
    std::string text;
    for (std::size_t k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
    return text;
}

// The text with a few insertions, deletions and replacements.
std::string Edited(std::mt19937& random, std::string text, int edits) {
    for (int k = 0; k < edits; ++k) {
        // An empty text has no position to draw, and a remainder by 0 must be avoided. Insertion
        // then goes to 0, while deletion and replacement do nothing.
        const std::size_t at = text.empty() ? 0 : random() % text.size();
        switch (random() % 3) {
        // Capitals, like the digits below, do not occur in RandomText, so an edit cannot restore
        // the original by chance.
        case 0: text.insert(at, 1, static_cast<char>('A' + random() % 26)); break;
        case 1:
            if (!text.empty()) text.erase(at, 1);
            break;
        default:
            if (!text.empty()) text[at] = static_cast<char>('0' + random() % 10);
            break;
        }
    }
    return text;
}

TEST(CompareProperties, RandomPairsGiveSoundMerges) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 random(seed);
        const std::string first = RandomText(random, random() % 300);
        const std::string second = seed % 2 == 0 ? Edited(random, first, 1 + static_cast<int>(random() % 8))
                                                 : RandomText(random, random() % 300);
        const TComparison result = CompareBytes(first, second);
        // TooDifferent is allowed here; only running out of memory is ruled out before the result
        // is checked.
        ASSERT_NE(result.Status, CompareStatus::NoMemory);
        ASSERT_EQ(comparetest::CheckComparison(first, second, result), "") << "seed " << seed;
    }
}

TEST(CompareProperties, IdenticalTextsAreOneCommonBlock) {
    std::mt19937 random(99);
    const std::string text = RandomText(random, 5000);
    const TComparison result = CompareBytes(text, text);
    ASSERT_EQ(result.Status, CompareStatus::Ok);
    EXPECT_EQ(result.Merged, text);
    std::vector<uint8_t> kinds;
    ASSERT_EQ(comparetest::DecodeRuns(result.Merged, result.Runs, kinds), "");
    // Kind 0 is accepted because the text contains bytes that the runs do not count.
    for (uint8_t kind : kinds) ASSERT_TRUE(kind == 0 || kind == rkCommon);
}

// Largest texts that make many short blocks, one after the other: a long chain of right
// parts (and of left parts) that a recursion would have to follow.
struct WorstCase {
    const char* Name;
    std::string First;
    std::string Second;
};

// GoogleTest finds this by argument lookup in the struct's namespace. Without it, a failing case
// would be printed as raw bytes of the struct.
void PrintTo(const WorstCase& test, std::ostream* out) { *out << test.Name; }

// The unit must not be empty, or the text would never grow. The last copy may overshoot and is cut
// to the exact size.
std::string Pattern(const std::string& unit) {
    std::string text;
    while (text.size() < MaxCompareSize) text += unit;
    text.resize(MaxCompareSize);
    return text;
}

std::string RandomBytes(unsigned seed) {
    std::mt19937 random(seed);
    std::string text(MaxCompareSize, '\0');
    // The cast keeps the low eight bits, so any byte value can occur, zero included.
    for (char& ch : text) ch = static_cast<char>(random());
    return text;
}

class WorstCases : public ::testing::TestWithParam<WorstCase> {};

TEST_P(WorstCases, CompleteOrEndTooDifferentWithoutHarm) {
    const WorstCase& c = GetParam();
    const TComparison result = CompareBytes(c.First, c.Second);
    // Such pairs may fill the run table, so giving up is a valid end, but even then the table must
    // stay within its buffer and pass the check.
    ASSERT_TRUE(result.Status == CompareStatus::Ok || result.Status == CompareStatus::TooDifferent);
    EXPECT_LE(result.Runs.size(), result.RunBufSize);
    EXPECT_EQ(comparetest::CheckComparison(c.First, c.Second, result), "");
}

// The names become part of the test names, so they must be unique and consist of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Compare, WorstCases,
                         ::testing::Values(WorstCase{"AlternatingChangesRightChain", Pattern("aX"), Pattern("aY")},
                                           WorstCase{"LineEndsBetweenChanges", Pattern("a\r"), Pattern("b\r")},
                                           WorstCase{"RandomBytes", RandomBytes(1), RandomBytes(2)}),
                         [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
