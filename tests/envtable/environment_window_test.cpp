/*
 * Drives the environment window by keys and commands and checks its text, its boxes and the master
 * environment. Two environments matter: the program's own copy, taken when the machine starts and
 * shown on opening, and the master, which changes when the user answers yes on closing. A test
 * opens the window, edits it, and then scripts the answers before sending the key, because the
 * boxes wait in loops nested inside that key's handling.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "dos/file_faults.h"
#include "environment_window_fixture.h"
#include "tv/keys.h"
#include "tv/message_box.h"
#include "tv/window.h"

namespace {

using envtable::TEnvironmentWindow;
using envtest::EnvironmentWindowTest;
using Strings = std::vector<std::string>;

bool Shows(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

TEST_F(EnvironmentWindowTest, OpensOverTheUpperHalfWithTheProgramsOwnEnvironment) {
    // Both defaults are set before opening, since the new editor takes them over; TearDown sets
    // them back to false.
    editor::DefAutoIndent = true;
    editor::DefCanUndo = true;
    // Changes of the master environment after the start are not the program's copy.
    ASSERT_TRUE(Machine->ExecuteCommand("SET LATER=1\r\n"));

    TEnvironmentWindow* window = Open();
    ASSERT_NE(window, nullptr);
    const std::string shown = "COMSPEC=C:\\COMMAND.COM\r\nPATH=C:\\DOS\r\nPROMPT=$P$G";
    EXPECT_EQ(window->Editor->Text(), shown);
    EXPECT_FALSE(window->Editor->Modified);
    EXPECT_TRUE(window->Editor->AutoIndent);
    EXPECT_TRUE(window->Editor->CanUndo);
    EXPECT_EQ(window->Title, "Environment table");
    EXPECT_EQ(window->Number, tv::wnNoNumber);
    // The halving is an integer division: a desktop of 23 rows would give a window of 11.
    EXPECT_EQ(window->GetBounds(), tv::TRect(0, 0, tv::DeskTop->Size.X, tv::DeskTop->Size.Y / 2));
    EXPECT_EQ(tv::DeskTop->Current, window);
    EXPECT_EQ(tv::DeskTop->GetHelpCtx(), commands::hcEnvironmentWindow);
    EXPECT_EQ(Found(), window);
    const int top = tv::DeskTop->Origin.Y;
    EXPECT_TRUE(Shows(h_.Row(top), "Environment table")) << Screen();
    EXPECT_TRUE(Shows(h_.Row(top + 1), "COMSPEC=C:\\COMMAND.COM")) << Screen();
    // The filling is no edit the user could take back.
    window->Editor->Undo();
    EXPECT_EQ(window->Editor->Text(), shown);
    EXPECT_FALSE(window->Editor->Modified);
}

TEST_F(EnvironmentWindowTest, OpeningAgainBringsTheOpenWindowToTheFront) {
    TEnvironmentWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // The edit marks this window: had opening refilled it or made another, the text would be the
    // environment again.
    Edit(window, "KEPT=1");
    auto* other =
        tv::Application->InsertWindow(std::make_unique<tv::TWindow>(tv::DeskTop->GetExtent(), "Other", tv::wnNoNumber));
    ASSERT_EQ(tv::DeskTop->Current, other);

    EXPECT_EQ(Open(), window);
    EXPECT_EQ(tv::DeskTop->Current, window);
    EXPECT_EQ(tv::DeskTop->First(), window);
    EXPECT_EQ(window->Editor->Text(), "KEPT=1");
    // A hidden window still counts as open, so opening must show it again instead of creating a
    // second one.
    window->Hide();
    EXPECT_EQ(Open(), window);
    EXPECT_TRUE(window->GetState(tv::sfVisible));
    int count = 0;
    for (tv::TView* v : tv::DeskTop->Subviews()) count += dynamic_cast<TEnvironmentWindow*>(v) != nullptr ? 1 : 0;
    EXPECT_EQ(count, 1);
}

// One way of closing an unmodified window. Name becomes the suffix of the test's name and the text
// printed when a case fails.
struct CloseCase {
    const char* Name;
    bool ByEsc;  // else by the Close command
};

// GoogleTest finds this by argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.Name; }

class ClosingUnchanged : public EnvironmentWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingUnchanged, AsksNothingChangesNothingAndDestroysTheWindow) {
    ASSERT_NE(Open(), nullptr);
    const std::string before = MasterFile();
    // With an empty script, a box that came up would be cancelled by the harness and counted in
    // DryRuns, making AllAnswered false.
    AnswerBoxes({});
    if (GetParam().ByEsc) {
        h_.Press(tv::kbEsc);
    } else {
        h_.Command(tv::cmClose);
    }
    EXPECT_TRUE(AllAnswered());
    EXPECT_EQ(Found(), nullptr);
    EXPECT_EQ(MasterFile(), before);
}

// The suffixes must be unique and hold only characters that GoogleTest allows in a test name, so a
// new case needs a plain word as its Name.
INSTANTIATE_TEST_SUITE_P(Ways, ClosingUnchanged, ::testing::Values(CloseCase{"Esc", true}, CloseCase{"Close", false}),
                         [](const ::testing::TestParamInfo<CloseCase>& param) {
                             return std::string(param.param.Name);
                         });

TEST_F(EnvironmentWindowTest, EscOnAModifiedWindowAsksAndNoClosesWithoutApplying) {
    TEnvironmentWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Edit(window, "A=1");
    const std::string before = MasterFile();
    // A single key is enough: after no, the warning that follows yes does not come up.
    AnswerBoxes({'n'});
    h_.Press(tv::kbEsc);
    EXPECT_TRUE(AllAnswered());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Shows(Boxes[0], "Change environment table ?")) << Boxes[0];
    EXPECT_TRUE(Shows(Boxes[0], "Confirm")) << Boxes[0];
    EXPECT_EQ(Found(), nullptr);
    EXPECT_EQ(MasterFile(), before);
}

TEST_F(EnvironmentWindowTest, CancelKeepsTheWindowAndItsText) {
    TEnvironmentWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Edit(window, "A=1");
    const std::string before = MasterFile();
    // Esc here answers the question box; the close command itself is sent on the next line.
    AnswerBoxes({tv::kbEsc});
    h_.Command(tv::cmClose);
    EXPECT_TRUE(AllAnswered());
    EXPECT_EQ(Boxes.size(), 1u);
    // The pointer is compared first and the test stops on a mismatch, because a closed window is
    // destroyed and the checks below would read freed memory.
    ASSERT_EQ(Found(), window);
    EXPECT_EQ(window->Editor->Text(), "A=1");
    EXPECT_TRUE(window->Editor->Modified);
    EXPECT_TRUE(window->GetState(tv::sfVisible));
    EXPECT_EQ(MasterFile(), before);
}

TEST_F(EnvironmentWindowTest, YesWarnsThenReplacesTheProgramsVariablesByTheText) {
    // EXTRA exists only in the master environment: it is not the program's to remove.
    ASSERT_TRUE(Machine->ExecuteCommand("SET EXTRA=kept\r\n"));
    TEnvironmentWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // B=2 and A=1 are set as written, NOEQUALS is rejected, the name in path=C:\BIN is stored in
    // upper case, and the blank line sets nothing.
    Edit(window, "B=2\r\nNOEQUALS\r\npath=C:\\BIN\r\n\r\nA=1");
    // The first key answers the question, the second the warning. The warning also comes up for
    // well-formed text, as the tests below show.
    AnswerBoxes({'y', tv::kbEnter});
    h_.Press(tv::kbEsc);
    EXPECT_TRUE(AllAnswered());
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_TRUE(Shows(Boxes[0], "Change environment table ?")) << Boxes[0];
    EXPECT_TRUE(Shows(Boxes[1], "Warning")) << Boxes[1];
    EXPECT_TRUE(Shows(Boxes[1], "Incorrect environment strings")) << Boxes[1];
    EXPECT_TRUE(Shows(Boxes[1], "Quit the program")) << Boxes[1];
    EXPECT_EQ(Found(), nullptr);
    // The rejected line is not set, and no DOS error is reported for it.
    EXPECT_EQ(Master(), (Strings{"EXTRA=kept", "B=2", "PATH=C:\\BIN", "A=1"}));
    // The program goes on with its own copy.
    EXPECT_EQ(Machine->EnvCount(), 3u);
}

TEST_F(EnvironmentWindowTest, AnEmptyTextAppliesNothingAfterTheWarning) {
    TEnvironmentWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // Deleting everything still counts as a modification, so the question comes up, but answering
    // yes does not clear the master environment.
    Edit(window, "");
    ASSERT_TRUE(window->Editor->Modified);
    const std::string before = MasterFile();
    AnswerBoxes({'y', tv::kbEnter});
    h_.Press(tv::kbEsc);
    EXPECT_TRUE(AllAnswered());
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Found(), nullptr);
    EXPECT_EQ(MasterFile(), before);
}

TEST_F(EnvironmentWindowTest, ApplyingTwiceSetsTheSecondTextAsIfItWereTheFirst) {
    StartWithEnvironment("OLD=1\nPATH=C:\\DOS\n");
    TEnvironmentWindow* first = Open();
    ASSERT_NE(first, nullptr);
    // The first text's last line has no break: nothing of it may run into the second.
    Edit(first, "A=1\r\nB=2");
    AnswerBoxes({'y', tv::kbEnter});
    h_.Press(tv::kbEsc);
    ASSERT_TRUE(AllAnswered());
    // OLD and PATH, the variables of the program's copy, were removed before A and B were set.
    ASSERT_EQ(Master(), (Strings{"A=1", "B=2"}));

    TEnvironmentWindow* second = Open();
    ASSERT_NE(second, nullptr);
    // The second window is filled from the copy made at the start, not from the text applied a
    // moment ago.
    EXPECT_EQ(second->Editor->Text(), "OLD=1\r\nPATH=C:\\DOS");
    Edit(second, "C=3\r\nPATH=C:\\NEW");
    AnswerBoxes({'y', tv::kbEnter});
    h_.Press(tv::kbEsc);
    ASSERT_TRUE(AllAnswered());
    // A and B came after the start, so the second removal leaves them.
    EXPECT_EQ(Master(), (Strings{"A=1", "B=2", "C=3", "PATH=C:\\NEW"}));
}

TEST_F(EnvironmentWindowTest, AnInterpreterThatCannotWriteIsReported) {
    TEnvironmentWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Edit(window, "A=1");
    // A folder where the environment file should be: every command line fails.
    std::filesystem::remove(Folder / "environment");
    std::filesystem::create_directory(Folder / "environment");
    // The third key closes the error box. Several command lines fail here, yet the count of three
    // boxes shows that the failure is reported once.
    AnswerBoxes({'y', tv::kbEnter, tv::kbEnter});
    h_.Press(tv::kbEsc);
    EXPECT_TRUE(AllAnswered());
    ASSERT_EQ(Boxes.size(), 3u);
    EXPECT_TRUE(Shows(Boxes[2], "Dos error by altering environment.")) << Boxes[2];
    EXPECT_TRUE(Shows(Boxes[2], "Information")) << Boxes[2];
    // A failed change does not hold the window open; the edited text goes with it.
    EXPECT_EQ(Found(), nullptr);
}

TEST_F(EnvironmentWindowTest, AFullDiskLeavesTheOldEnvironmentFileWholeAndIsReported) {
    TEnvironmentWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Edit(window, "A=1\r\nB=2");
    // Read after the edit and before closing, so a difference could come only from applying the
    // text.
    const std::string before = MasterFile();
    AnswerBoxes({'y', tv::kbEnter, tv::kbEnter});
    // Room for a few bytes only: the table is written whole or not at all.
    dos::LimitDiskSpace(4);
    h_.Press(tv::kbEsc);
    // The limit is lifted straight after the key, before a failing assertion could leave the test
    // with it still in force.
    dos::ResetFileFaults();
    EXPECT_TRUE(AllAnswered());
    ASSERT_EQ(Boxes.size(), 3u);
    EXPECT_TRUE(Shows(Boxes[2], "Dos error by altering environment.")) << Boxes[2];
    EXPECT_EQ(MasterFile(), before);
}

TEST_F(EnvironmentWindowTest, LeavingTheProgramAsksTheSameQuestion) {
    TEnvironmentWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // Typed at the end of the table, where the cursor stands after the filling.
    h_.Press(tv::kbEnter);
    h_.Type("new=1");
    ASSERT_TRUE(window->Editor->Modified);
    const std::string before = MasterFile();

    AnswerBoxes({tv::kbEsc});
    // A refused quit returns 0, while an accepted one returns the command, as checked below.
    EXPECT_EQ(h_.Command(tv::cmQuit), 0);
    EXPECT_TRUE(AllAnswered());
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Found(), window);
    EXPECT_EQ(MasterFile(), before);

    AnswerBoxes({'y', tv::kbEnter});
    EXPECT_EQ(h_.Command(tv::cmQuit), tv::cmQuit);
    EXPECT_TRUE(AllAnswered());
    // The three old variables were removed and set again from the text, in its order, followed by
    // the typed one with its name in upper case.
    EXPECT_EQ(Master(), (Strings{"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\DOS", "PROMPT=$P$G", "NEW=1"}));
}

}  // namespace
