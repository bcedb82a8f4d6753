// The change-directory dialog on the headless terminal over a temporary machine: the tree,
// Chdir and Revert, changing the machine's directory, and the error box.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../dos/machine_fixture.h"
#include "test_app.h"
#include "tv/button.h"
#include "tv/chdir_dialog.h"
#include "tv/desk_top.h"
#include "tv/input_line.h"
#include "tv/program.h"

namespace {

using Step = std::function<void()>;

// Puts a small directory tree on drive C: and makes C:\WORK current before each test. Tests read a
// dialog's state directly or let Run drive it with keys.
class ChDirDialogTest : public dos::testing::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        // The command set belongs to the TView class and not to one view, so a change to it would
        // outlast the test. TearDown puts the saved set back.
        tv::TView::GetCommands(savedCommands_);
        std::filesystem::create_directories(DriveC / "WORK" / "Beta");
        std::filesystem::create_directories(DriveC / "WORK" / "alpha" / "deep");
        // The tree expected for WORK lists alpha and Beta, but neither .git nor file.txt. The
        // mixed case counts too, for in byte order Beta would come before alpha.
        std::filesystem::create_directories(DriveC / "WORK" / ".git");
        std::filesystem::create_directories(DriveC / "DOS");
        dos::testing::WriteFile(DriveC / "WORK" / "file.txt", "");
        ASSERT_TRUE(Machine->ChDir("C:\\WORK"));
    }
    void TearDown() override { tv::TView::SetCommands(savedCommands_); }

    std::unique_ptr<tv::TChDirDialog> MakeDialog(uint16_t options = tv::cdNormal) {
        return std::make_unique<tv::TChDirDialog>(options, 0, *Machine);
    }

    // Runs the dialog modally; each step runs when the input before it is used up. A modal
    // view left without input is cancelled, and every step must have run.
    uint16_t Run(tv::TView* dialog, std::vector<Step> steps) {
        size_t next = 0;
        // Steps that only look run on until one gives input.
        h.App().WhileWaiting = [&] {
            // Both queues, the driver's and the program's, must be empty before the next step may
            // run. With {Text, look}, the first call stops after Text because its keys are
            // pending; look runs at a later call, once they are used up.
            while (next < steps.size() && h.Driver().PendingEvents() == 0 && h.App().PendingEventCount() == 0)
                steps[next++]();
        };
        h.App().Stepping = true;
        const uint16_t result = tv::DeskTop->ExecView(dialog);
        h.App().Stepping = false;
        // The hook refers to next and steps, which end with this function, so it must not stay
        // installed.
        h.App().WhileWaiting = nullptr;
        EXPECT_EQ(next, steps.size()) << "steps left when the dialog ended";
        return result;
    }
    Step Keys(std::vector<uint16_t> keys) {
        return [this, keys] {
            for (uint16_t key : keys) h.Driver().PushKey(key);
        };
    }
    Step Text(std::string text) {
        return [this, text] {
            h.Driver().PushText(text);
            h.Driver().PushKey(tv::kbEnter);
        };
    }

    static std::vector<std::string> Tree(const tv::TChDirDialog& dialog) {
        std::vector<std::string> lines;
        for (int i = 0; i < dialog.DirList->Range; ++i) lines.push_back(dialog.DirList->GetText(i, 80));
        return lines;
    }

    tvtest::TestHarness<> h{80, 25};

private:
    tv::TCommandSet savedCommands_;
};

TEST_F(ChDirDialogTest, ShowsTheTreeDownToTheCurrentDirectory) {
    auto dialog = MakeDialog();
    EXPECT_EQ(dialog->DirInput->Data, "C:\\WORK");
    // Octal escapes end after three digits, so a name can follow the tree's lines in one literal.
    EXPECT_EQ(Tree(*dialog), (std::vector<std::string>{"Drives", " C:\\", " \300\304\302WORK", "   \303\304\304alpha",
                                                       "   \300\304\304Beta"}));
    // Entry 0 is Drives, 1 the root and 2 the current directory, with its subdirectories after it.
    // In the lines, 0xC3 leads an entry with a sibling below it and 0xC0 the last of its branch.
    EXPECT_EQ(dialog->DirList->Focused, 2);
    EXPECT_TRUE(dialog->DirList->IsSelected(2));
    // A directory without subdirectories ends its branch; the root lists its own.
    dialog->DirList->NewDirectory("C:\\WORK\\ALPHA\\DEEP");
    // Names on the path appear as they were given, here in capitals, while listed subdirectories
    // keep the spelling on disk, such as alpha above.
    EXPECT_EQ(Tree(*dialog).back(),
              "     \xC0\xC4\xC4"
              "DEEP");
    dialog->DirList->NewDirectory("C:\\");
    EXPECT_EQ(Tree(*dialog), (std::vector<std::string>{"Drives", " C:\\", " \303\304\304DOS", " \303\304\304KELVA",
                                                       " \300\304\304WORK"}));
    EXPECT_EQ(dialog->DirList->Focused, 1);
}

TEST_F(ChDirDialogTest, DrawsTheTreeInTheDialog) {
    auto* dialog = tv::DeskTop->Insert(MakeDialog());
    h.App().Present();
    const tv::TPoint tree = dialog->DirList->MakeGlobal({0, 0});
    // Nine cells: the list draws one more blank than GetText returns, then come a blank, three
    // line characters and WORK.
    EXPECT_EQ(h.Text(tree.X, tree.Y + 2, 9), "  \xC0\xC4\xC2WORK");
    std::string screen;
    for (int y = 0; y < 25; ++y) screen += h.Row(y) + "\n";
    for (const char* text : {"Change Directory", "Directory name", "Directory tree", "OK", "Chdir", "Revert", "Cancel"})
        EXPECT_NE(screen.find(text), std::string::npos) << text;
    EXPECT_EQ(screen.find("Help"), std::string::npos);
}

TEST_F(ChDirDialogTest, OkChangesTheCurrentDirectoryToTheTypedOne) {
    auto dialog = MakeDialog();
    EXPECT_EQ(Run(dialog.get(), {Text("alpha\\deep")}), tv::cmOK);
    EXPECT_EQ(Machine->GetDir(0), "C:\\WORK\\ALPHA\\DEEP");
    auto root = MakeDialog();
    EXPECT_EQ(Run(root.get(), {Text("C:\\")}), tv::cmOK);
    EXPECT_EQ(Machine->GetDir(0), "C:\\");
}

TEST_F(ChDirDialogTest, ChdirShowsTheFocusedEntryAndOkTakesIt) {
    auto dialog = MakeDialog();
    // Tab moves from the input line to the tree, Down from WORK at 2 to alpha at 3. Enter there
    // acts as Chdir and not as OK, so the dialog stays open for the next step; Alt+K then presses
    // OK.
    const uint16_t result = Run(dialog.get(), {Keys({tv::kbTab, tv::kbDown, tv::kbEnter}),
                                               [&] {
                                                   EXPECT_EQ(dialog->DirInput->Data, "C:\\WORK\\alpha");
                                                   EXPECT_EQ(Tree(*dialog).back(),
                                                             "     \xC0\xC4\xC4"
                                                             "deep");
                                                   // Nothing changes before OK.
                                                   EXPECT_EQ(Machine->GetDir(0), "C:\\WORK");
                                               },
                                               Keys({tv::kbAltK})});
    EXPECT_EQ(result, tv::cmOK);
    EXPECT_EQ(Machine->GetDir(0), "C:\\WORK\\ALPHA");
}

TEST_F(ChDirDialogTest, RevertGoesBackToTheCurrentDirectory) {
    auto dialog = MakeDialog();
    // Up goes from WORK to the root, whose path Enter puts in the input line. The last step gives
    // no input, so the dialog ends with cmCancel.
    const uint16_t result = Run(dialog.get(), {Keys({tv::kbTab, tv::kbUp, tv::kbEnter}),
                                               [&] { EXPECT_EQ(dialog->DirInput->Data, "C:\\"); }, Keys({tv::kbAltR}),
                                               [&] {
                                                   EXPECT_EQ(dialog->DirInput->Data, "C:\\WORK");
                                                   EXPECT_EQ(dialog->DirList->Focused, 2);
                                               }});
    EXPECT_EQ(result, tv::cmCancel);
    EXPECT_EQ(Machine->GetDir(0), "C:\\WORK");
}

TEST_F(ChDirDialogTest, DrivesEntryListsTheDrives) {
    auto dialog = MakeDialog();
    Run(dialog.get(), {Keys({tv::kbTab, tv::kbCtrlPgUp, tv::kbEnter}),
                       [&] {
                           const std::vector<std::string> tree = Tree(*dialog);
                           // Ends just this step when it fails, but in time to keep tree[1] and
                           // tree[2] from being read past the end.
                           ASSERT_EQ(tree.size(), 3u);
                           EXPECT_EQ(tree[1],
                                     " \xC3\xC4\xC4"
                                     "C:");
                           EXPECT_EQ(tree[2],
                                     " \xC0\xC4\xC4"
                                     "Z:");
                           EXPECT_EQ(dialog->DirList->Focused, 1);
                       },
                       // C: stands for its current directory.
                       Keys({tv::kbEnter}), [&] { EXPECT_EQ(dialog->DirInput->Data, "C:\\WORK"); }});
}

TEST_F(ChDirDialogTest, DeepDirectoryIsKeptWhole) {
    // The path has 3 + 3 * 30 + 2 = 95 characters, more than the 80 columns of the screen, and
    // must come through the input line uncut.
    const std::string level(30, 'd');
    std::filesystem::create_directories(DriveC / level / level / level);
    const std::string deep = "C:\\" + dos::UpperCase(level + "\\" + level + "\\" + level);
    ASSERT_TRUE(Machine->ChDir(deep));
    auto dialog = MakeDialog();
    EXPECT_EQ(dialog->DirInput->Data, deep);
    EXPECT_EQ(Run(dialog.get(), {Keys({tv::kbEnter})}), tv::cmOK);
    EXPECT_EQ(Machine->GetDir(0), deep);
}

TEST_F(ChDirDialogTest, InvalidDirectoryGivesTheErrorBoxAndKeepsTheDialog) {
    // A missing directory, a missing drive, and a name that exists in WORK but is a file.
    for (const char* typed : {"C:\\NOPE", "Q:\\", "file.txt"}) {
        SCOPED_TRACE(typed);
        std::string screen;
        auto dialog = MakeDialog();
        // The second step runs while the error box waits for input, so the screen it copies shows
        // the box. With no input left, the box and then the dialog are cancelled.
        const uint16_t result = Run(dialog.get(), {Text(typed), [&] {
                                                       h.App().Present();
                                                       for (int y = 0; y < 25; ++y) screen += h.Row(y) + "\n";
                                                   }});
        EXPECT_EQ(result, tv::cmCancel);
        EXPECT_NE(screen.find("Invalid drive or directory."), std::string::npos) << screen;
        EXPECT_EQ(Machine->GetDir(0), "C:\\WORK");
        EXPECT_EQ(Machine->GetCurDrive(), 'C');
    }
}

TEST_F(ChDirDialogTest, HelpOptionAddsTheHelpButton) {
    auto dialog = MakeDialog(tv::cdHelpButton);
    std::vector<std::string> titles;
    for (auto it = dialog->Subviews().rbegin(); it != dialog->Subviews().rend(); ++it) {
        if (auto* button = dynamic_cast<tv::TButton*>(*it)) {
            titles.push_back(button->Title);
            // B.Y is one past the button's last row, so a value below Size.Y leaves the dialog's
            // bottom row free for the frame.
            EXPECT_LT(button->GetBounds().B.Y, dialog->Size.Y) << button->Title;
        }
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"O~K~", "~C~hdir", "~R~evert", "Cancel", "Help"}));
}

}  // namespace
