// The fast comparison against the one that visits every candidate: on pairs of every shape
// and many sizes the merged text, the run table and the status are the same byte for byte,
// and so is every block the search finds in any range with any limit.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "compare/compare_texts.h"
#include "compare/compare_work.h"
#include "merge_checks.h"
#include "reference_compare.h"
#include "text_shapes.h"

using namespace compare;
using comparetest::Shape;

namespace {

// A failed ASSERT leaves only this helper, so the calling loop goes on with its next pair; the
// text in what tells which pair failed. Status comes first because a difference there explains
// those that follow.
void ExpectSameComparison(const std::string& first, const std::string& second, const std::string& what) {
    const TComparison fast = CompareBytes(first, second);
    const TComparison reference = comparetest::ReferenceCompareBytes(first, second);
    ASSERT_EQ(fast.Status, reference.Status) << what;
    ASSERT_EQ(fast.RunBufSize, reference.RunBufSize) << what;
    ASSERT_EQ(fast.Merged, reference.Merged) << what;
    ASSERT_EQ(fast.Runs, reference.Runs) << what;
}

TEST(CompareIdentity, EveryShapeAndSizeGivesTheReferenceResult) {
    // Twelve sizes with three seeds and three comparisons each make 108 comparisons per shape.
    // Size 0 covers the empty text, and the small sizes cover texts with hardly any room for a
    // block.
    const std::size_t sizes[] = {0, 1, 2, 3, 5, 8, 17, 40, 100, 333, 1000, 2500};
    for (const auto& [shape, name] : comparetest::AllShapes()) {
        for (std::size_t size : sizes) {
            for (unsigned seed = 1; seed <= 3; ++seed) {
                const auto [first, second] = comparetest::MakePair(shape, size, seed);
                ExpectSameComparison(
                    first, second,
                    std::string(name) + " size " + std::to_string(size) + " seed " + std::to_string(seed));
                // The other way round, and each against a shorter piece of the other.
                ExpectSameComparison(second, first, std::string(name) + " swapped, size " + std::to_string(size));
                // The piece has a third of the size, rounded down: 833 bytes for 2500, and nothing
                // at all for sizes 0 to 2, which sets a text against an empty one.
                ExpectSameComparison(first, second.substr(0, size / 3),
                                     std::string(name) + " cut, size " + std::to_string(size));
            }
        }
    }
}

TEST(CompareIdentity, LargestTextsOfCheapShapesGiveTheReferenceResult) {
    // The reference visits every candidate, so at full size only shapes that keep its work small
    // are used.
    for (Shape shape : {Shape::Identical, Shape::OnePercentChanged, Shape::OneByteInserted}) {
        const auto [first, second] = comparetest::MakePair(shape, MaxCompareSize, 5);
        ExpectSameComparison(first, second, "largest");
    }
}

TEST(CompareIdentity, FullRunTablesEndAtTheSameByte) {
    // Pairs that fill the run table: the merge gives up at the same place in both.
    for (std::size_t size : {2000, 3001, 4097}) {
        const auto [first, second] = comparetest::MakePair(Shape::LineEndsBetweenChanges, size, 1);
        // Checked first, so that a pair which no longer fills the table fails here instead of
        // passing as an ordinary comparison.
        ASSERT_EQ(CompareBytes(first, second).Status, CompareStatus::TooDifferent);
        ExpectSameComparison(first, second, "line ends " + std::to_string(size));
    }
}

TEST(CompareIdentity, BlocksOfAnyRangeAndLimitMatchTheReference) {
    // Small alphabets give many equal candidates, so every rule of the search is used.
    const std::string alphabets[] = {"ab", "abc", "ab\r\n", "ACGT", "abcdefghij"};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        const std::string& alphabet = alphabets[seed % 5];
        const std::string first = comparetest::RandomOver(random, alphabet, 1 + random() % 600);
        // Every third seed edits the first text, which gives long blocks; the others draw an
        // independent text with short ones. As 3 and 5 have no common factor, each alphabet meets
        // both kinds: of its 12 seeds, 4 are edited.
        const std::string second = seed % 3 == 0 ? comparetest::WithEdits(random, first)
                                                 : comparetest::RandomOver(random, alphabet, 1 + random() % 600);
        TCompareWork work(comparetest::Bytes(first), first.size(), comparetest::Bytes(second), second.size());
        ASSERT_TRUE(work.Ready());
        // The index is built once, before any search; the 200 rounds then use the same work
        // object, so a search that left something behind would disturb a later one.
        work.BuildCharIndex();
        const comparetest::TReferenceCompare reference(first, second);
        for (int round = 0; round < 200; ++round) {
            const auto lo1 = static_cast<uint16_t>(random() % (first.size() + 1));
            // The end is drawn from the start up to the text size, so the range is valid and may
            // be empty. With size 10 and start 7 it falls in 7 to 10; with start 10 it can only be
            // 10.
            const auto hi1 = static_cast<uint16_t>(lo1 + random() % (first.size() + 1 - lo1));
            const auto lo2 = static_cast<uint16_t>(random() % (second.size() + 1));
            const auto hi2 = static_cast<uint16_t>(lo2 + random() % (second.size() + 1 - lo2));
            // Between 1 and 60; a limit of 0 is not tried.
            const auto limit = static_cast<uint16_t>(1 + random() % 60);
            ASSERT_EQ(work.FindLongestMatch(lo1, hi1, lo2, hi2, limit),
                      reference.FindLongestMatch(lo1, hi1, lo2, hi2, limit))
                << "seed " << seed << " range " << lo1 << ".." << hi1 << " / " << lo2 << ".." << hi2 << " limit "
                << limit;
        }
    }
}

TEST(CompareIdentity, CharIndexIsTheOneOfTheWalkPerByte) {
    std::mt19937 random(3);
    for (std::size_t size : {0, 1, 2, 300, 4000}) {
        // Six byte values, among them one above 127, which would give a negative index if it were
        // used as a signed char.
        const std::string second = comparetest::RandomOver(random, "abc\r\n\xff", size);
        // The index describes the second text alone, so the first can be null with length 0.
        TCompareWork work(nullptr, 0, comparetest::Bytes(second), second.size());
        ASSERT_TRUE(work.Ready());
        work.BuildCharIndex();
        const comparetest::TReferenceCompare reference("", second);
        // An int counter, since a uint8_t would wrap before 256 and the loop would not end. Values
        // that do not occur in the text are compared too, so both sides must mark absence alike.
        for (int c = 0; c < 256; ++c)
            ASSERT_EQ(work.First(static_cast<uint8_t>(c)), reference.First(static_cast<uint8_t>(c)));
        // Includes position size, one past the last byte, so there are size + 1 entries to
        // compare, and one even for an empty text.
        for (std::size_t p = 0; p <= size; ++p) ASSERT_EQ(work.Next(p), reference.Next(p)) << p;
    }
}

}  // namespace
