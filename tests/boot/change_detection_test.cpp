// The check at start: each boot file against the current configuration's text, loosely
// (letter case does not count), and on a difference the offer of an exact comparison.

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../compare/compare_fakes.h"
#include "boot/change_detection.h"
#include "boot_fixture.h"
#include "dos/allocation.h"

namespace boottest {
namespace {

using boot::CheckBootFile;
using boot::DetectChanges;

// The difference box offers a choice, while the box for a missing file can just be acknowledged.
constexpr uint16_t DifferentBox = tv::mfInformation | tv::mfOKCancel;
constexpr uint16_t NotFoundBox = tv::mfInformation | tv::mfOKButton;

TBox Different(const std::string& name) {
    return {name + " is not identical with current configuration in Kelva. Compare exactly?", DifferentBox};
}

// CheckAutoexec checks one file directly; Detect goes through the options and takes both files.
// Windows stands in for the maker of compare windows and keeps what it was given, and Reporter
// collects the messages of the comparison.
class ChangeDetectionTest : public BootTest {
protected:
    void CheckAutoexec() { CheckBootFile(Boxes, Options, "AUTOEXEC.BAT", Config->AutoexecWindow, Windows, Reporter); }
    void Detect() { DetectChanges(Boxes, Options, Windows, Reporter); }

    comparetest::TFakeWindowMaker Windows;
    comparetest::TRecordingReporter Reporter;
    dos::ScopedAllocationFailures allocationFailures_;
};

TEST(TextsMatch, EqualOrTwentyHexApartAtEveryPosition) {
    struct Case {
        std::string A, B;
        bool Match;
    };
    // The rule works on byte values, not on letters: "@" (40 hex) matches "`" (60), and "!" (21)
    // matches 01. Bytes 40 hex apart do not match, such as "A" (41) and 01, or 10 and 50.
    for (const Case& c : {Case{"SET PATH", "set path", true}, Case{"set path", "SET PATH", true},
                          Case{"@[", "`{", true}, Case{"A!", std::string("a\x01", 2), true}, Case{"AB", "AC", false},
                          Case{"A", "\x01", false}, Case{"\x10", "\x50", false}, Case{"", "", true}}) {
        // One length serves both texts, so a caller has to compare the lengths before it calls
        // this.
        EXPECT_EQ(boot::TextsMatch(reinterpret_cast<const uint8_t*>(c.A.data()),
                                   reinterpret_cast<const uint8_t*>(c.B.data()), c.A.size()),
                  c.Match)
            << c.A << " / " << c.B;
    }
}

TEST_F(ChangeDetectionTest, FilesThatMatchTheTextLooselyShowNothing) {
    struct Case {
        std::string File, Text;
        std::size_t Cursor;
    };
    // The last number is the cursor, which decides where the editor's gap lies: inside the text,
    // at 0, or at 11, the end of "PROMPT $P$G". The result must not depend on it.
    for (const Case& c : {Case{"SET PATH=C:\\DOS\r\n", "SET PATH=C:\\DOS\r\n", 4},
                          Case{"SET PATH=C:\\DOS\r\n", "set path=c:\\dos\r\n", 9}, Case{"", "", 0},
                          Case{"PROMPT $P$G", "PROMPT $P$G", 11}}) {
        SCOPED_TRACE(c.Text);
        WriteC("AUTOEXEC.BAT", c.File);
        UseConfiguration("Work", c.Text, "", c.Cursor);

        CheckAutoexec();

        EXPECT_TRUE(Boxes.Boxes.empty());
        EXPECT_EQ(Windows.Opened, 0);
    }
}

TEST_F(ChangeDetectionTest, DifferentFileIsOfferedForTheExactComparison) {
    struct Case {
        std::string File, Text;
    };
    // A missing final line break counts as a difference, and so does an empty text on either side.
    for (const Case& c : {Case{"SET PATH=C:\\DOS\r\n", "SET PATH=C:\\DOS"}, Case{"FILES=30", "FILES=40"},
                          Case{"", "FILES=30"}, Case{"FILES=30", ""}}) {
        SCOPED_TRACE(c.File + " / " + c.Text);
        Boxes.Boxes.clear();
        // A fresh fake sets the count of opened windows back to 0 for this case.
        Windows = comparetest::TFakeWindowMaker{};
        WriteC("AUTOEXEC.BAT", c.File);
        // Keeps the cursor inside the text: 3 for the longer ones, 0 for the empty one.
        UseConfiguration("Work", c.Text, "", 3 < c.Text.size() ? 3 : c.Text.size());
        Boxes.Answers = {tv::cmOK};

        CheckAutoexec();

        EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{Different("AUTOEXEC.BAT")}));
        ASSERT_EQ(Windows.Opened, 1);
        EXPECT_EQ(Windows.Window.Name1, "C:\\AUTOEXEC.BAT");
        EXPECT_EQ(Windows.Window.Name2, "\"Work\"(Autoexec)");
        EXPECT_TRUE(Windows.Window.Presented);
        EXPECT_TRUE(Reporter.Messages.empty());
    }
}

TEST_F(ChangeDetectionTest, TextsLongerThanAComparisonTakesAreCheckedAndOnlyTheExactComparisonRefusesThem) {
    std::string text;
    while (text.size() < 40000) text += "REM " + std::to_string(text.size()) + "\r\n";
    // More than 40000 bytes is beyond the 32750 that the exact comparison takes, but the loose
    // check has no such limit.
    WriteC("AUTOEXEC.BAT", text);
    UseConfiguration("Work", text, "", 0);
    CheckAutoexec();
    EXPECT_TRUE(Boxes.Boxes.empty()) << "the same text of any length the editor holds";

    WriteC("AUTOEXEC.BAT", text + "REM\r\n");
    Boxes.Answers = {tv::cmOK};
    CheckAutoexec();
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{Different("AUTOEXEC.BAT")}));
    // The question is still asked and answered with OK; the refusal then comes through the
    // reporter, and no window opens.
    EXPECT_EQ(Windows.Opened, 0);
    ASSERT_EQ(Reporter.Messages.size(), 1u);
    EXPECT_EQ(Reporter.Messages[0].Text, "File(s) too large (max 32750 bytes)");
}

TEST_F(ChangeDetectionTest, ExactComparisonGetsTheFileFirstAndTheWholeTextSecond) {
    WriteC("AUTOEXEC.BAT", "ABC");
    UseConfiguration("Work", "AXC", "", 1);
    Boxes.Answers = {tv::cmOK};

    // "A" is common, "B" is in the file, "X" in the configuration and "C" common again, which
    // gives ABXC. With the sides swapped it would be AXBC. The cursor at 1 splits the editor's
    // text, so a copy of one piece would show too.
    CheckAutoexec();

    // Common bytes once, first-only then second-only where they part.
    EXPECT_EQ(Windows.Window.Text, "ABXC");
}

TEST_F(ChangeDetectionTest, CancelOpensNothingAndTheSecondFileIsStillChecked) {
    Options.BootOpts = store::boDetectChanges;
    WriteC("AUTOEXEC.BAT", "old");
    WriteC("CONFIG.SYS", "FILES=30");
    UseConfiguration("Work", "new", "FILES=40");
    // Two answers, because cancelling the first question must not end the check.
    Boxes.Answers = {tv::cmCancel, tv::cmCancel};

    Detect();

    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{Different("AUTOEXEC.BAT"), Different("CONFIG.SYS")}));
    EXPECT_EQ(Windows.Opened, 0);
    EXPECT_EQ(ReadC("AUTOEXEC.BAT"), "old");
}

TEST_F(ChangeDetectionTest, MissingFileIsReportedAndTheOtherOneCompared) {
    WriteC("CONFIG.SYS", "FILES=30");
    UseConfiguration("Work", "PATH C:\\DOS", "FILES=30");

    Detect();

    // CONFIG.SYS equals its text and adds no box, so the missing file's notice stands alone.
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{{"AUTOEXEC.BAT not found.", NotFoundBox}}));
}

TEST_F(ChangeDetectionTest, AFolderOrFifoIsReportedAsAFileThatCannotBeOpened) {
    std::filesystem::create_directories(DriveC / "AUTOEXEC.BAT");
    // A FIFO nobody writes to would block a plain open for ever.
    ASSERT_EQ(::mkfifo((DriveC / "CONFIG.SYS").c_str(), 0644), 0);
    UseConfiguration("Work", "PATH C:\\DOS", "FILES=30");

    Detect();

    std::vector<std::string> errors;
    // Keeps the boxes that report a failure, so the test says nothing about others that may
    // appear.
    for (const TBox& box : Boxes.Boxes) {
        if (box.Text.starts_with("Error") || box.Text.ends_with("not found.")) errors.push_back(box.Text);
    }
    // Both names exist, so the message has to speak of opening and not of a file that was not
    // found.
    EXPECT_EQ(errors, (std::vector<std::string>{"Error opening AUTOEXEC.BAT.", "Error opening CONFIG.SYS."}));
}

TEST_F(ChangeDetectionTest, NoCheckWithoutTheOptionOrWithoutACurrentConfiguration) {
    WriteC("AUTOEXEC.BAT", "old");
    // The first call has the option but no configuration, the second a configuration but no
    // option; either lack alone keeps the check silent.
    Detect();  // no current configuration
    UseConfiguration("Work", "new", "new");
    Options.BootOpts = 0;
    Detect();

    EXPECT_TRUE(Boxes.Boxes.empty());
    EXPECT_TRUE(Boxes.HelpContexts.empty());
}

TEST_F(ChangeDetectionTest, InvalidBootDirectoryIsReportedOnce) {
    Options.BootDir = "C:\\NOWHERE";
    UseConfiguration("Work", "A", "B");

    CheckAutoexec();

    // The path error ends the check, with no "not found" box after it.
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{{"Invalid Path to AUTOEXEC.BAT", ErrorOk}}));
}

TEST_F(ChangeDetectionTest, LackOfMemoryIsReportedForEitherBuffer) {
    WriteC("AUTOEXEC.BAT", "old text");
    UseConfiguration("Work", "new text", "");

    // The file's buffer: no question at all.
    dos::FailNextAllocations(1);
    // The first allocation is the buffer for the file, so the check stops before it can compare
    // anything.
    CheckAutoexec();
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{{"Not enough memory.", ErrorOk}}));

    // The text's copy for the exact comparison: the compare window does not open.
    Boxes.Boxes.clear();
    Boxes.Answers = {tv::cmOK};
    // Lets one allocation pass and fails the next. The file is read and compared, the question is
    // answered with OK, and the copy of the editor's text then fails.
    dos::FailNextAllocations(1, 1);
    CheckAutoexec();
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{Different("AUTOEXEC.BAT"), {"Not enough memory.", ErrorOk}}));
    EXPECT_EQ(Windows.Opened, 0);
}

TEST_F(ChangeDetectionTest, CheckChangesNothingOnDiskOrInTheConfiguration) {
    WriteC("AUTOEXEC.BAT", "old");
    UseConfiguration("Work", "new", "");
    // OK and not Cancel, so that the exact comparison runs as well and is shown to leave the file,
    // the text and the Modified flag alone.
    Boxes.Answers = {tv::cmOK};

    CheckAutoexec();

    EXPECT_EQ(ReadC("AUTOEXEC.BAT"), "old");
    EXPECT_EQ(AutoexecEditor().Text(), "new");
    EXPECT_FALSE(AutoexecEditor().Modified);
    EXPECT_FALSE(ExistsC("AUTOEXEC.BAK"));
}

}  // namespace
}  // namespace boottest
