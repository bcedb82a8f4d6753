#include <gtest/gtest.h>

#include <string>

#include "compare/compare_texts.h"
#include "compare/compare_work.h"
#include "merge_checks.h"

using namespace compare;

namespace {

// The working blocks of two texts with the index built.
struct Work {
    Work(std::string first, std::string second)
        : First(std::move(first)),
          Second(std::move(second)),
          W(comparetest::Bytes(First), First.size(), comparetest::Bytes(Second), Second.size()) {
        W.BuildCharIndex();
    }
    TBlock Find(uint16_t limit = SearchLimit) { return W.FindLongestMatch(0, W.Len1(), 0, W.Len2(), limit); }
    std::string First;
    std::string Second;
    TCompareWork W;
};

TEST(BuildCharIndex, LinksEveryPositionOfAByteInOrder) {
    Work w("", "abab");
    EXPECT_EQ(w.W.First('a'), 0);
    EXPECT_EQ(w.W.Next(0), 2);
    EXPECT_EQ(w.W.Next(2), NoPosition);
    EXPECT_EQ(w.W.First('b'), 1);
    EXPECT_EQ(w.W.Next(1), 3);
    EXPECT_EQ(w.W.Next(3), NoPosition);
    EXPECT_EQ(w.W.First('z'), NoPosition);
}

TEST(FindLongestMatch, TakesTheLongestBlock) {
    Work w("xxabcdyy", "zabcdz");
    EXPECT_EQ(w.Find(), (TBlock{2, 1, 4}));
}

TEST(FindLongestMatch, EqualBlocksGoToTheEarliestPositions) {
    EXPECT_EQ(Work("cdab", "abcd").Find(), (TBlock{0, 2, 2}));
    EXPECT_EQ(Work("ab", "xabyab").Find(), (TBlock{0, 1, 2}));
}

TEST(FindLongestMatch, StopsAtTheLimitAndExtendsTheBlockFully) {
    // The first block that reaches the limit wins over a longer one further on, and is then
    // lengthened beyond the limit.
    const std::string longer(10, 'q');
    Work w("abc" + longer, "abcX" + longer);
    EXPECT_EQ(w.Find(3), (TBlock{0, 0, 3}));
    EXPECT_EQ(w.Find(), (TBlock{3, 4, 10}));
    Work run(std::string(80, 'r'), std::string(80, 'r'));
    EXPECT_EQ(run.Find(), (TBlock{0, 0, 80}));
}

TEST(FindLongestMatch, NoCommonByteGivesNoBlock) {
    EXPECT_EQ(Work("abc", "xyz").Find().Length, 0);
    EXPECT_EQ(Work("", "").Find().Length, 0);
}

TEST(MatchBlocks, MarksCommonBlocksOfBothTexts) {
    Work w("abXcd", "abYcd");
    w.W.MatchBlocks(0, w.W.Len1(), 0, w.W.Len2(), SearchLimit);
    const uint8_t expected[] = {mkFirst | mkSecond, mkFirst | mkSecond, 0, mkFirst | mkSecond, mkFirst | mkSecond};
    for (std::size_t p = 0; p < 5; ++p) EXPECT_EQ(w.W.Marks(p), expected[p]) << p;
    EXPECT_EQ(w.W.Marks(5), 0);
}

TEST(MatchBlocks, StrictTestsLeaveASingleLastPositionUnsearched) {
    // Left of "ZZZZ" the block "a" leaves only one position of the second text ("b"), so
    // that right part is not searched and both "b" stay differences.
    Work w("a?bYZZZZ", "abZZZZ");
    w.W.MatchBlocks(0, w.W.Len1(), 0, w.W.Len2(), SearchLimit);
    EXPECT_EQ(w.W.Marks(0) & mkFirst, mkFirst);
    EXPECT_EQ(w.W.Marks(2) & mkFirst, 0);
    EXPECT_EQ(w.W.Marks(1) & mkSecond, 0);
    EXPECT_EQ(CompareBytes(w.First, w.Second).Merged, "a?bYbZZZZ");
}

}  // namespace
