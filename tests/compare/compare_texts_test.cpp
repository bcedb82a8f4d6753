/*
 * Runs CompareTexts against a fake window maker and a recording reporter, and checks what each
 * outcome leaves behind. The fixture copies strings into text blocks, hands them over and reads
 * the result from the fake window's record and the reporter's log. That log keeps the busy and
 * done marks in order with the messages, so one comparison shows both what was reported and when.
 * Switches on the fake and allocation failures must be set before the call, since the whole
 * comparison runs inside it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compare/compare_texts.h"
#include "compare/compare_work.h"
#include "compare_fakes.h"
#include "dos/allocation.h"

using namespace compare;
using comparetest::TMessage;

namespace {

TTextBlock Block(const std::string& text) {
    TTextBlock block = NewTextBlock(text.size());
    // When no block came back the copy is skipped, and the null block goes on to the comparison as
    // it is.
    if (block) std::memcpy(block.get(), text.data(), text.size());
    return block;
}

class CompareTextsTest : public ::testing::Test {
protected:
    // The lengths are given apart from the strings so that a test can claim more bytes than the
    // block holds. That works only for lengths refused before a byte is read.
    void Compare(const std::string& first, const std::string& second, std::size_t len1, std::size_t len2) {
        text1_ = Block(first);
        text2_ = Block(second);
        CompareTexts(text1_, text2_, len1, len2, "C:\\AUTOEXEC.BAT", "\"Work\"(Autoexec)", windows_, reporter_);
        // The blocks were taken over on every path.
        EXPECT_EQ(text1_, nullptr);
        EXPECT_EQ(text2_, nullptr);
    }
    void Compare(const std::string& first, const std::string& second) {
        Compare(first, second, first.size(), second.size());
    }
    std::vector<uint8_t> RunTable(std::size_t length) const {
        return std::vector<uint8_t>(windows_.Window.RunBuf.begin(), windows_.Window.RunBuf.begin() + length);
    }

    dos::ScopedAllocationFailures failures_;
    TTextBlock text1_;
    TTextBlock text2_;
    comparetest::TFakeWindowMaker windows_;
    comparetest::TRecordingReporter reporter_;
};

TEST_F(CompareTextsTest, FillsAndPresentsTheWindowWhileTheBoxShows) {
    Compare("abc", "axc");
    EXPECT_EQ(reporter_.Log, (std::vector<std::string>{"[busy]", "[done]"}));
    const comparetest::TWindowRecord& w = windows_.Window;
    EXPECT_EQ(w.Name1, "C:\\AUTOEXEC.BAT");
    EXPECT_EQ(w.Name2, "\"Work\"(Autoexec)");
    EXPECT_EQ(w.RunBufSize, RunBufSizeFor(3, 3));
    EXPECT_EQ(w.Text, "abxc");
    // Pairs of kind and count: 'a' is common (1), 'b' stands only in the first text (3), 'x' only
    // in the second (4), and 'c' is common again. The first 0 that follows ends the line, the
    // others end the table.
    std::vector<uint8_t> expected = {1, 1, 3, 1, 4, 1, 1, 1};
    expected.insert(expected.end(), RunTableEndBytes, 0);
    EXPECT_EQ(RunTable(expected.size()), expected);
    EXPECT_TRUE(w.Presented);
    EXPECT_FALSE(w.Discarded);
    EXPECT_TRUE(windows_.GuardIntact());
}

TEST_F(CompareTextsTest, TextGoesToTheEditorAtOnce) {
    const std::string text(600, 'q');
    Compare(text, text);
    EXPECT_EQ(windows_.Window.Chunks, (std::vector<std::size_t>{600}));
    EXPECT_EQ(windows_.Window.Text, text);
}

TEST_F(CompareTextsTest, TooLargeTextsAreReleasedUncompared) {
    Compare("", "", MaxCompareSize + 1, 0);
    // 70000 does not fit in 16 bits; cut down it would be 4464 and look like a small text.
    Compare("", "", 0, 70000);
    EXPECT_EQ(reporter_.Messages,
              (std::vector<TMessage>{{std::string(msgTooLarge), true}, {std::string(msgTooLarge), true}}));
    EXPECT_EQ(windows_.Opened, 0);
}

TEST_F(CompareTextsTest, EachMissingWorkingBlockIsNotEnoughMemory) {
    // The object and its six blocks (two copies, marks, merged text, index, work list); with
    // all seven the comparison runs.
    for (unsigned skip = 0; skip <= 7; ++skip) {
        text1_ = Block("abc");
        text2_ = Block("abd");
        comparetest::TRecordingReporter reporter;
        // The text blocks already exist here, so the count starts with the comparison's own
        // allocations: skip 0 fails the object itself.
        dos::FailNextAllocations(1, skip);
        CompareTexts(text1_, text2_, 3, 3, "a", "b", windows_, reporter);
        dos::ResetAllocationFailures();
        EXPECT_EQ(text1_, nullptr);
        EXPECT_EQ(text2_, nullptr);
        const std::vector<std::string> expected = skip < 7 ? std::vector<std::string>{std::string(msgNoMemory)}
                                                           : std::vector<std::string>{"[busy]", "[done]"};
        EXPECT_EQ(reporter.Log, expected) << "skip " << skip;
    }
    // The fake maker is shared by all rounds, so 1 means that the seven failing rounds stopped
    // before opening a window.
    EXPECT_EQ(windows_.Opened, 1);
}

TEST_F(CompareTextsTest, LengthWithoutItsBlockIsNotEnoughMemory) {
    text2_ = Block("abc");
    CompareTexts(text1_, text2_, 3, 3, "a", "b", windows_, reporter_);
    EXPECT_EQ(text2_, nullptr);
    EXPECT_EQ(reporter_.Log, (std::vector<std::string>{std::string(msgNoMemory)}));
}

TEST_F(CompareTextsTest, NoWindowEndsQuietly) {
    windows_.CanOpen = false;
    Compare("abc", "abd");
    EXPECT_EQ(reporter_.Log, (std::vector<std::string>{"[busy]", "[done]"}));
}

TEST_F(CompareTextsTest, NoRunBufferIsReportedAndTheWindowDiscarded) {
    windows_.HasRunBuffer = false;
    Compare("abc", "abd");
    // The message stands between the marks: it is reported while the busy box is still up.
    EXPECT_EQ(reporter_.Log, (std::vector<std::string>{"[busy]", std::string(msgNoMemory), "[done]"}));
    EXPECT_TRUE(windows_.Window.Discarded);
    EXPECT_FALSE(windows_.Window.Presented);
    EXPECT_TRUE(windows_.Window.Text.empty());
}

TEST_F(CompareTextsTest, FullRunBufferShowsTooDifferentAndStillTheWindow) {
    std::string first;
    std::string second;
    // This makes 1500 lines that differ in their letter and share the CR. Each needs a run for
    // 'a', one for 'b', one for the CR and an end byte, so 7 table bytes describe 3 merged bytes
    // and the run buffer fills early.
    for (int k = 0; k < 3000; ++k) {
        first += k % 2 == 0 ? "a" : "\r";
        second += k % 2 == 0 ? "b" : "\r";
    }
    Compare(first, second);
    EXPECT_EQ(reporter_.Messages, (std::vector<TMessage>{{std::string(msgTooDifferent), false}}));
    EXPECT_TRUE(windows_.Window.Presented);
    // Text reaches the window in whole chunks, so the chunk being built when the buffer filled up
    // is not inserted.
    EXPECT_EQ(windows_.Window.Text.size() % TextChunk, 0u);
    EXPECT_TRUE(windows_.GuardIntact());
}

TEST_F(CompareTextsTest, EmptyTextsNeedNoBlocks) {
    Compare("", "");
    EXPECT_TRUE(reporter_.Messages.empty());
    EXPECT_EQ(windows_.Window.Text, "");
    EXPECT_EQ(RunTable(RunTableEndBytes), std::vector<uint8_t>(RunTableEndBytes, 0));
}

TEST_F(CompareTextsTest, NamesArePassedOnUpTo255Characters) {
    text1_ = Block("a");
    text2_ = Block("a");
    const std::string longName(300, 'N');
    CompareTexts(text1_, text2_, 1, 1, longName, "b", windows_, reporter_);
    EXPECT_EQ(windows_.Window.Name1, std::string(MaxCompareName, 'N'));
}

}  // namespace
