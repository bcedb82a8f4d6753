/*
 * Checks the dialog for the three directories and the command that runs it. The fixture builds a
 * small drive C with real directories, and Enter plays the user: it queues the keys first and then
 * runs the command, which takes them from the driver. Results are read from the options, from the
 * messages the host recorded and from its count of dialogs run. The rule under test is all or
 * nothing: the three entries are stored together, or none is stored and one message appears.
 */
#include "appearance/directories_dialog.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

#include "../store/store_fixture.h"
#include "../tv/test_app.h"
#include "appearance/dialog_records.h"
#include "commands/commands.h"
#include "dialog_fixture.h"
#include "store/setup_options.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"

namespace appearance::testing {

using namespace commands;
using namespace store;
using namespace store::testing;

namespace {

namespace fs = std::filesystem;

// Groups the three settings so that they are compared and printed as one value.
struct Dirs {
    std::string Main;
    std::string List;
    std::string Boot;
    friend bool operator==(const Dirs&, const Dirs&) = default;
};

// GoogleTest finds this function by its name and argument type and uses it to print a Dirs when a
// check fails.
void PrintTo(const Dirs& d, std::ostream* os) { *os << "{" << d.Main << ", " << d.List << ", " << d.Boot << "}"; }

class DirectoriesDialogTest : public StoreTest {
protected:
    void SetUp() override {
        // The base class comes first because the lines below write to DriveC.
        StoreTest::SetUp();
        // Sub lies inside Work so that a relative entry can be tried. The names are in mixed case
        // here, while the tests enter them in upper or lower case.
        for (const char* dir : {"KELVA", "Lists", "Work/Sub"}) fs::create_directories(DriveC / dir);
        // A plain file, whose path a test enters where a directory is expected.
        dos::testing::WriteFile(DriveC / "KELVA" / "KSETUP.STP", "not a directory");
        Options.MainDir = "C:\\KELVA\\";
        Options.ListDir = "C:\\LISTS";
        Options.BootDir = "C:\\";
    }

    Dirs Stored() const { return {Options.MainDir, Options.ListDir, Options.BootDir}; }

    // The user replaces the three lines (Ctrl+Y clears a line before typing) and ends with
    // the given key.
    uint16_t Enter(const Dirs& typed, uint16_t ending = tv::kbEnter) {
        bool first = true;
        for (const std::string* text : {&typed.Main, &typed.List, &typed.Boot}) {
            // Tab goes between the lines and not before the first, which already has the focus
            // when the dialog opens.
            if (!first) h.Driver().PushKey(tv::kbTab);
            first = false;
            h.Driver().PushKey(tv::kbCtrlY);
            h.Driver().PushText(*text);
        }
        h.Driver().PushKey(ending);
        // Stepping is on only while the command runs. If the queued keys run out before the dialog
        // ends, DryRuns is no longer 0 and the check below reports it.
        h.App().Stepping = true;
        const uint16_t ended = DirectoriesOptions(DialogHost, Options);
        h.App().Stepping = false;
        EXPECT_EQ(h.App().DryRuns, 0) << "the keys did not end the dialog";
        return ended;
    }

    tvtest::TestHarness<> h{80, 25};
    // Declared after h because it keeps a reference to h's application.
    ProgramHost DialogHost{Current, h.App()};
    TSetupOptions Options;
};

TEST_F(DirectoriesDialogTest, LayoutTextsAndHelpContextsFollowTheTable) {
    std::unique_ptr<tv::TDialog> made = TDirectoriesDialog();
    // A plain pointer is kept because ownership moves to the desktop below, while the checks still
    // need the dialog.
    tv::TDialog* dialog = made.get();
    TDirectoriesRec rec = GetDirectoriesRec(Options);
    dialog->SetData(&rec);
    tv::DeskTop->Insert(std::move(made));
    h.App().Present();

    EXPECT_EQ(dialog->Title, "Directorys");
    EXPECT_EQ(dialog->HelpCtx, hcDirectories);
    // The dialog is 39 by 14. The division drops a remainder, so with an odd difference the spare
    // column or row ends up at the right or bottom.
    const tv::TPoint centred((tv::DeskTop->Size.X - 39) / 2, (tv::DeskTop->Size.Y - 14) / 2);
    EXPECT_EQ(dialog->GetBounds(), tv::TRect(centred.X, centred.Y, centred.X + 39, centred.Y + 14));

    struct Expected {
        // Held by reference, since a type_info cannot be copied.
        const std::type_info& Type;
        tv::TRect Bounds;
        std::string Text;  // label text or button title
        uint16_t HelpCtx;
        uint8_t HistoryId;
    };
    // Each setting takes three rows: line, label and history. So controls 0, 3 and 6 are the input
    // lines, and 9 and 10 the buttons.
    const Expected table[] = {
        {typeid(tv::TInputLine), {3, 3, 33, 4}, "", 361, 0},
        {typeid(tv::TLabel), {3, 2, 33, 3}, "~M~ain File", 0, 0},
        {typeid(tv::THistory), {33, 3, 36, 4}, "", 0, 1},
        {typeid(tv::TInputLine), {3, 6, 33, 7}, "", 362, 0},
        {typeid(tv::TLabel), {3, 5, 33, 6}, "~L~ist Files", 0, 0},
        {typeid(tv::THistory), {33, 6, 36, 7}, "", 0, 2},
        {typeid(tv::TInputLine), {3, 9, 33, 10}, "", 363, 0},
        {typeid(tv::TLabel), {3, 8, 33, 9}, "~B~oot Files", 0, 0},
        {typeid(tv::THistory), {33, 9, 36, 10}, "", 0, 3},
        {typeid(tv::TButton), {5, 11, 17, 13}, "~O~k", 0, 0},
        {typeid(tv::TButton), {23, 11, 35, 13}, "~C~ancel", 0, 0},
    };
    const std::vector<tv::TView*> controls = Controls(*dialog);
    // Asserted because the loop indexes the table by control number and would read past its end if
    // there were more controls.
    ASSERT_EQ(controls.size(), std::size(table));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i + 1));
        tv::TView* control = controls[i];
        EXPECT_EQ(typeid(*control), table[i].Type);
        EXPECT_EQ(control->GetBounds(), table[i].Bounds);
        EXPECT_EQ(control->HelpCtx, table[i].HelpCtx);
        if (auto* line = dynamic_cast<tv::TInputLine*>(control)) {
            EXPECT_EQ(line->MaxLen, 67);
        }
        if (auto* label = dynamic_cast<tv::TLabel*>(control)) {
            EXPECT_EQ(label->Text, table[i].Text);
            // A label links to the input line inserted just before it.
            EXPECT_EQ(label->Link, controls[i - 1]);
        }
        if (auto* history = dynamic_cast<tv::THistory*>(control)) {
            EXPECT_EQ(history->HistoryId, table[i].HistoryId);
            // The label stands between a line and its history, so the line is two back: control 2
            // links to control 0.
            EXPECT_EQ(history->Link, controls[i - 2]);
        }
        if (auto* button = dynamic_cast<tv::TButton*>(control)) {
            EXPECT_EQ(button->Title, table[i].Text);
        }
    }
    EXPECT_EQ(dynamic_cast<tv::TButton*>(controls[9])->Command, tv::cmOK);
    EXPECT_EQ(dynamic_cast<tv::TButton*>(controls[9])->Flags, tv::bfDefault);
    EXPECT_EQ(dynamic_cast<tv::TButton*>(controls[10])->Command, tv::cmCancel);
    EXPECT_EQ(dialog->Current, controls[0]) << "the main directory has the focus";
    EXPECT_EQ(dialog->DataSize(), sizeof(TDirectoriesRec));

    EXPECT_EQ(dynamic_cast<tv::TInputLine*>(controls[0])->Data, "C:\\KELVA\\");
    EXPECT_EQ(dynamic_cast<tv::TInputLine*>(controls[3])->Data, "C:\\LISTS");
    EXPECT_EQ(dynamic_cast<tv::TInputLine*>(controls[6])->Data, "C:\\");
    const tv::TPoint o = dialog->MakeGlobal(tv::TPoint(0, 0));
    EXPECT_NE(h.Text(o.X, o.Y, 39).find(" Directorys "), std::string::npos);
    // Row 5 of the dialog holds the second label, and the tildes that mark its hot key must not
    // appear on the screen.
    EXPECT_NE(h.Text(o.X + 3, o.Y + 5, 30).find("List Files"), std::string::npos);
    EXPECT_NE(h.Text(o.X + 4, o.Y + 6, 29).find("C:\\LISTS"), std::string::npos) << h.Text(o.X, o.Y + 6, 39);
}

TEST_F(DirectoriesDialogTest, OkTakesThreeExistingDirectoriesAsTyped) {
    // Gives drive C a current directory, so that SUB means C:\WORK\SUB and C: means C:\WORK.
    ASSERT_TRUE(Machine->ChDir("C:\\WORK"));
    EXPECT_EQ(Enter({"c:\\work\\sub\\", "SUB", "C:"}), tv::cmOK);
    // The text is stored as typed: no change of case, no full path, no backslash added or removed.
    EXPECT_EQ(Stored(), (Dirs{"c:\\work\\sub\\", "SUB", "C:"}));
    EXPECT_TRUE(DialogHost.Messages.empty());
    EXPECT_EQ(DialogHost.Runs, 1);
    // The newest history entry is the last one, hence Count - 1.
    EXPECT_EQ(tv::HistoryStore().Entry(hiListDir, tv::HistoryStore().Count(hiListDir) - 1), "SUB");
}

TEST_F(DirectoriesDialogTest, EmptyEntriesStandForTheCurrentDirectoryAndAreAccepted) {
    // Ctrl+Y empties the lines that SetUp's options filled, so the empty strings are really
    // entered and the old paths must give way.
    EXPECT_EQ(Enter({"", "", ""}), tv::cmOK);
    EXPECT_EQ(Stored(), (Dirs{"", "", ""}));
    EXPECT_TRUE(DialogHost.Messages.empty());
}

TEST_F(DirectoriesDialogTest, OneDirectoryMissingKeepsAllThreeAndSaysSo) {
    const Dirs before = Stored();
    // The first five rows have one bad entry each, spread over the three lines, which shows that
    // each line is checked. The last row has three bad ones and must still give a single message.
    const Dirs cases[] = {
        {"C:\\GONE", "C:\\WORK", "C:\\"},
        {"C:\\WORK", "C:\\LISTS\\GONE\\", "C:\\"},
        {"C:\\WORK", "C:\\LISTS", "Q:\\"},                   // no such drive
        {"C:\\WORK", "C:\\LISTS", "C:\\KELVA\\KSETUP.STP"},  // a file, not a directory
        {"C:\\W*", "C:\\LISTS", "C:\\"},                     // a pattern names no directory
        {"GONE", "GONE", "GONE"},
    };
    for (const Dirs& typed : cases) {
        SCOPED_TRACE(typed.Main + " " + typed.List + " " + typed.Boot);
        // Cleared for each case, so that the check below sees exactly the one message this case
        // produced.
        DialogHost.Messages.clear();
        // The result is cmOK even so, because it tells how the dialog ended and not whether the
        // entries were stored.
        EXPECT_EQ(Enter(typed), tv::cmOK);
        EXPECT_EQ(Stored(), before);
        EXPECT_EQ(DialogHost.Messages, std::vector<std::string>{"Directory(s) does not exist."});
    }
    EXPECT_EQ(DialogHost.Runs, static_cast<int>(std::size(cases))) << "the dialog is not shown again";
}

TEST_F(DirectoriesDialogTest, CancelLeavesTheDirectoriesWithoutChecking) {
    const Dirs before = Stored();
    // C:\GONE does not exist, so a check made in spite of Esc would leave a message.
    EXPECT_EQ(Enter({"C:\\WORK", "C:\\GONE", "C:\\"}, tv::kbEsc), tv::cmCancel);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(DialogHost.Messages.empty());
}

}  // namespace
}  // namespace appearance::testing
