/*
 * Checks how THelpTopic turns paragraphs into lines at a given width and where its
 * cross-references end up on those lines. Paragraphs go in first, then references that point into
 * them, then SetWidth; after that the lines, positions and spans are read back. A flowing
 * paragraph wraps at blanks, a preformatted one keeps its own lines. The positions depend on the
 * current width, so a later SetWidth changes them.
 */
#include "tv/help_topic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

std::vector<std::string> Lines(const THelpTopic& topic) {
    std::vector<std::string> lines;
    for (int i = 0; i < topic.NumLines(); ++i) lines.push_back(topic.GetLine(i));
    return lines;
}

struct WrapCase {
    const char* Name;
    const char* Text;
    int Width;
    std::vector<std::string> Expected;
};

// GoogleTest picks this up by argument-dependent lookup, so it has to stay in the namespace of
// WrapCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const WrapCase& test, std::ostream* out) { *out << test.Name; }

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, FlowingTextBreaksAtBlanks) {
    THelpTopic topic;
    topic.AddParagraph(GetParam().Text, true);
    topic.SetWidth(GetParam().Width);
    EXPECT_EQ(Lines(topic), GetParam().Expected);
}

// With width 9, "one two t" would split "three", so the line ends at the blank after "two"; the
// next line ends after "three" for the same reason. A word longer than the width is cut at the
// width, and its rest is filled up with what follows: "ij k" is exactly 4 cells.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(WrapCase{"FitsOnOneLine", "short text", 20, {"short text"}},
                      WrapCase{"BreaksAtLastBlankThatFits", "one two three four", 9, {"one two", "three", "four"}},
                      WrapCase{"WordEndingAtTheEdgeStays", "abcd efgh", 4, {"abcd", "efgh"}},
                      WrapCase{"RunsOfBlanksVanishAtBreaks", "aaa     bbb", 5, {"aaa", "bbb"}},
                      WrapCase{"LongWordIsCut", "abcdefghij k", 4, {"abcd", "efgh", "ij k"}},
                      WrapCase{"WidthOneStillTerminates", "ab c", 1, {"a", "b", "c"}},
                      WrapCase{"NothingButBlanksGivesNoLines", "   ", 10, {}}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST(HelpTopicTest, PreformattedLinesStayAsTheyAre) {
    THelpTopic topic;
    topic.AddParagraph("  Key     Meaning   \n\n  F1      Help with a line far wider than the view", false);
    topic.SetWidth(10);
    EXPECT_EQ(Lines(topic), (std::vector<std::string>{"  Key     Meaning   ", "",
                                                      "  F1      Help with a line far wider than the view"}));
    // The width of 10 has no effect here: two blanks, "F1", six blanks and 40 characters of text
    // make 50.
    EXPECT_EQ(topic.LongestLine(), 50);
}

TEST(HelpTopicTest, ParagraphsFollowOneAnother) {
    THelpTopic topic;
    topic.AddParagraph("first paragraph", true);
    // An empty preformatted paragraph still gives one empty line, whereas a flowing one made of
    // blanks gives none.
    topic.AddParagraph("", false);
    topic.AddParagraph("second", true);
    topic.SetWidth(9);
    EXPECT_EQ(Lines(topic), (std::vector<std::string>{"first", "paragraph", "", "second"}));
}

TEST(HelpTopicTest, CrossReferenceIsKeptTogetherWhereItCan) {
    THelpTopic topic;
    topic.AddParagraph("see the boot files now", true);
    // The last three numbers are paragraph, offset and length: "see " takes offsets 0 to 3, so the
    // reference starts at 4 and covers 14 characters.
    ASSERT_TRUE(topic.AddCrossRef(THelpCrossRef{7, 0, 4, 14}));  // "the boot files"
    topic.SetWidth(16);
    // "see the boot" would fill more of the first line but split the reference.
    EXPECT_EQ(Lines(topic), (std::vector<std::string>{"see", "the boot files", "now"}));
    EXPECT_EQ(topic.CrossRefPos(0), TPoint(0, 1));
    EXPECT_EQ(topic.CrossRefWidth(0), 14);
    // Too narrow for the whole reference: it breaks at one of its own blanks.
    topic.SetWidth(12);
    EXPECT_EQ(Lines(topic), (std::vector<std::string>{"see", "the boot", "files now"}));
    // The reference now covers two lines, and the width is that of its part on the first, "the
    // boot".
    EXPECT_EQ(topic.CrossRefWidth(0), 8);
}

TEST(HelpTopicTest, CrossReferenceSpansEveryLineItCovers) {
    THelpTopic topic;
    topic.AddParagraph("press F1 for the boot files", true);
    ASSERT_TRUE(topic.AddCrossRef(THelpCrossRef{2, 0, 6, 2}));    // "F1"
    ASSERT_TRUE(topic.AddCrossRef(THelpCrossRef{3, 0, 13, 14}));  // "the boot files"
    topic.SetWidth(12);
    ASSERT_EQ(Lines(topic), (std::vector<std::string>{"press F1 for", "the boot", "files"}));
    EXPECT_EQ(topic.CrossRefPos(0), TPoint(6, 0));
    const std::vector<THelpSpan> first = topic.SpansOnLine(0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Column, 6);
    EXPECT_EQ(first[0].Length, 2);
    ASSERT_EQ(topic.SpansOnLine(1).size(), 1u);
    EXPECT_EQ(topic.SpansOnLine(1)[0].Length, 8);
    ASSERT_EQ(topic.SpansOnLine(2).size(), 1u);
    EXPECT_EQ(topic.SpansOnLine(2)[0].Length, 5);
    EXPECT_EQ(topic.CrossRefAt(TPoint(7, 0)), 0);
    EXPECT_EQ(topic.CrossRefAt(TPoint(2, 2)), 1);
    // "F1" covers columns 6 and 7, so column 8 is the first one past it. A row below the last line
    // also gives -1, not an error.
    EXPECT_EQ(topic.CrossRefAt(TPoint(8, 0)), -1);
    EXPECT_EQ(topic.CrossRefAt(TPoint(0, 7)), -1);
}

TEST(HelpTopicTest, CrossReferenceOutsideItsParagraphIsRefused) {
    THelpTopic topic;
    topic.AddParagraph("abc", true);
    // Refused in turn: a paragraph that does not exist, an end past the text (2 + 2 is more than
    // 3), an empty range and a negative offset. A range over the whole paragraph is accepted, and
    // the count of 1 shows that refused references leave nothing behind.
    EXPECT_FALSE(topic.AddCrossRef(THelpCrossRef{1, 1, 0, 1}));
    EXPECT_FALSE(topic.AddCrossRef(THelpCrossRef{1, 0, 2, 2}));
    EXPECT_FALSE(topic.AddCrossRef(THelpCrossRef{1, 0, 0, 0}));
    EXPECT_FALSE(topic.AddCrossRef(THelpCrossRef{1, 0, -1, 2}));
    EXPECT_TRUE(topic.AddCrossRef(THelpCrossRef{1, 0, 0, 3}));
    EXPECT_EQ(topic.NumCrossRefs(), 1);
}

}  // namespace
}  // namespace tv
