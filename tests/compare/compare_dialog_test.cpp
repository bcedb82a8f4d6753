// The compare dialog and command on the headless terminal over a temporary machine: the
// layout, taking names from the two lists, opening directories, the error boxes, the
// histories and names kept between runs, and the texts that reach the compare window.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "../dos/machine_fixture.h"
#include "../tv/test_app.h"
#include "commands/commands.h"
#include "compare/compare_dialog.h"
#include "compare/compare_editor.h"
#include "compare/compare_texts.h"
#include "compare/compare_window.h"
#include "compare/desktop_compare_window_maker.h"
#include "compare/run_compare.h"
#include "compare_fakes.h"
#include "dos/allocation.h"
#include "editor/config_edit_window.h"
#include "tv/button.h"
#include "tv/desk_top.h"
#include "tv/file_info_pane.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/string_collection.h"

namespace {

using Step = std::function<void()>;
using comparetest::TMessage;

// Stand-ins for a configuration window and for the environment window derived from it.
class TConfigWindow : public tv::TWindow {
public:
    explicit TConfigWindow(std::string_view title) : tv::TWindow(tv::TRect(0, 0, 30, 8), title, tv::wnNoNumber) {}
};
// Being derived from TConfigWindow, it would pass a dynamic_cast to that class; only a comparison
// of exact types leaves it out of the list.
class TEnvironmentWindow : public TConfigWindow {
public:
    TEnvironmentWindow() : TConfigWindow("\"Environment\"(Config)") {}
};

// In sorted order these are Home (Config), Work (Autoexec), Work (Config). The tests count their
// Down keys by that order.
constexpr const char* WorkConfig = "\"Work\"(Config)";
constexpr const char* WorkAutoexec = "\"Work\"(Autoexec)";
constexpr const char* HomeConfig = "\"Home\"(Config)";

// Each test gets a fresh C:\WORK, a fake window maker and a recording reporter. Tests queue input
// as steps, run the command through RunCommand, and then look at what the fakes recorded.
class CompareDialogTest : public dos::testing::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        // The enabled commands and the history store outlive a test, so the commands are saved
        // here and restored in TearDown, and the histories are cleared at both ends.
        tv::TView::GetCommands(savedCommands_);
        tv::HistoryStore().Clear();
        Work = DriveC / "WORK";
        dos::testing::WriteFile(Work / "A.TXT", "hello\r\n");
        dos::testing::WriteFile(Work / "B.TXT", "help\r\n");
        dos::testing::WriteFile(Work / "SUB" / "INNER.TXT", "abc");
        // Bare names such as A.TXT are looked up from this directory.
        ASSERT_TRUE(Machine->ChDir("C:\\WORK"));
        // Comes last, because the command is given the machine that the base class has set up by
        // now.
        Command.emplace(*Machine, IsConfigWindow, FindEditorText, Windows);
    }
    void TearDown() override {
        tv::TView::SetCommands(savedCommands_);
        tv::HistoryStore().Clear();
    }

    // Two windows of one configuration, a hidden one of another, and the environment window.
    void OpenConfigWindows() {
        // The windows go in out of sorted order, so a list that merely followed the desktop would
        // fail the sorting test.
        tv::DeskTop->Insert(std::make_unique<TConfigWindow>(WorkConfig));
        tv::DeskTop->Insert(std::make_unique<TEnvironmentWindow>());
        auto* hidden = tv::DeskTop->Insert(std::make_unique<TConfigWindow>(HomeConfig));
        hidden->Hide();
        tv::DeskTop->Insert(std::make_unique<TConfigWindow>(WorkAutoexec));
    }

    // Works on a copy of the subview list, as deleting a view changes the desktop's own. The
    // background stays, because it belongs to the desktop and not to a test.
    static void CloseWindows() {
        const std::vector<tv::TView*> views = tv::DeskTop->Subviews();
        for (tv::TView* view : views)
            if (view != tv::DeskTop->Background) tv::DeskTop->Delete(view);
    }

    std::unique_ptr<compare::TCompareDialog> MakeDialog() {
        return std::make_unique<compare::TCompareDialog>(*Machine, IsConfigWindow);
    }

    // Runs the compare command; each step runs when the input before it is used up. A
    // modal view left without input is cancelled, and every step must have run.
    void RunCommand(std::vector<Step> steps) {
        // Steps run in order, and a step that queues no input lets the next one run at once. With
        // {Keys({A, B}), check, Keys({C})}, the first call queues A and B; when both are used up,
        // the next call runs the check and queues C.
        size_t next = 0;
        h.App().WhileWaiting = [&] {
            // Both queues must be empty: keys and clicks wait in the driver, other events in the
            // application. A check made earlier would see the dialog before it had handled them.
            while (next < steps.size() && h.Driver().PendingEvents() == 0 && h.App().PendingEventCount() == 0)
                steps[next++]();
        };
        h.App().Stepping = true;
        Command->Run(Reporter);
        h.App().Stepping = false;
        // The hook refers to locals of this function and must not outlive the call.
        h.App().WhileWaiting = nullptr;
        // Catches a dialog that closed too early, which would otherwise skip the remaining checks
        // silently.
        EXPECT_EQ(next, steps.size()) << "steps left when the command ended";
    }
    // The keys are copied into the step, since it runs long after the argument is gone.
    Step Keys(std::vector<uint16_t> keys) {
        return [this, keys] {
            for (uint16_t key : keys) h.Driver().PushKey(key);
        };
    }
    Step Text(std::string text) {
        return [this, text] { h.Driver().PushText(text); };
    }
    // The string is filled later through the reference, so it must outlive RunCommand. Presenting
    // first brings the screen up to date. Rows are joined by line breaks, so a searched text is
    // found only if it lies within one row.
    Step Capture(std::string& screen) {
        return [this, &screen] {
            h.App().Present();
            screen.clear();
            for (int y = 0; y < 25; ++y) screen += h.Row(y) + "\n";
        };
    }
    // Takes a function and not a view, because the dialog does not exist yet when the steps are
    // put together.
    Step Click(std::function<tv::TView*()> view) {
        return [this, view] {
            const tv::TPoint p = view()->MakeGlobal({2, 0});
            h.Driver().PushClick(p.X, p.Y);
        };
    }

    // The dialog while the command runs it.
    static compare::TCompareDialog& Dialog() {
        // Valid only inside a step, while the dialog is the desktop's current view. Anything
        // needed after the run has to be copied out, since the dialog is gone by then.
        auto* dialog = dynamic_cast<compare::TCompareDialog*>(tv::DeskTop->Current);
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static std::vector<std::string> Entries(const tv::TListBox& list) {
        std::vector<std::string> texts;
        for (int i = 0; i < list.Range; ++i) texts.push_back(list.GetText(i, 80));
        return texts;
    }
    static std::vector<std::string> History(uint8_t id) {
        std::vector<std::string> texts;
        for (int i = 0; i < tv::HistoryStore().Count(id); ++i) texts.push_back(tv::HistoryStore().Entry(id, i));
        return texts;
    }

    // Capture reads exactly these 25 rows.
    tvtest::TestHarness<> h{80, 25};
    std::filesystem::path Work;
    // typeid on a reference gives the view's real class, so the derived environment window does
    // not match.
    compare::TIsConfigWindow IsConfigWindow = [](const tv::TView& view) {
        return typeid(view) == typeid(TConfigWindow);
    };
    std::string WorkConfigText = "FILES=40\r\n";
    // Answers for one title only; other titles count as having no window. The text comes in two
    // pieces, "FILES=" and "40\r\n", as an editor holds it on both sides of its gap, so a command
    // that used only the first piece would be noticed. Both pieces point into WorkConfigText.
    compare::TFindEditorText FindEditorText = [this](std::string_view title) -> std::optional<compare::TEditorText> {
        if (title != WorkConfig) return std::nullopt;
        const auto* bytes = reinterpret_cast<const uint8_t*>(WorkConfigText.data());
        return compare::TEditorText{{bytes, 6}, {bytes + 6, WorkConfigText.size() - 6}};
    };
    comparetest::TFakeWindowMaker Windows;
    comparetest::TRecordingReporter Reporter;
    std::optional<compare::TCompareCommand> Command;

private:
    tv::TCommandSet savedCommands_;
};

// The reference is sound because type_info objects last for the whole program.
struct TControl {
    const std::type_info& Type;
    tv::TRect Bounds;
};

// Fixes the order of insertion as well as the look. The indexes used below (1, 4, 7 and 10 for the
// lists and input lines, 13 to 16 for the buttons) are places in that order.
TEST_F(CompareDialogTest, LaysOutItsControlsAndTexts) {
    auto* dialog = tv::DeskTop->Insert(MakeDialog());
    EXPECT_EQ(dialog->Title, "Compare Files");
    EXPECT_EQ(dialog->Size, tv::TPoint(72, 22));
    EXPECT_EQ(dialog->Options & tv::ofCentered, tv::ofCentered);
    EXPECT_EQ(dialog->HelpCtx, commands::hcCompare);

    const TControl expected[] = {
        {typeid(tv::TScrollBar), {33, 3, 34, 9}},     {typeid(tv::TListBox), {3, 3, 33, 9}},
        {typeid(tv::TLabel), {2, 2, 23, 3}},          {typeid(tv::TScrollBar), {3, 17, 34, 18}},
        {typeid(tv::TFileList), {3, 11, 34, 17}},     {typeid(tv::TLabel), {2, 10, 8, 11}},
        {typeid(tv::TFileInfoPane), {1, 19, 48, 21}}, {typeid(tv::TInputLine), {37, 3, 66, 4}},
        {typeid(tv::TLabel), {37, 2, 66, 3}},         {typeid(tv::THistory), {66, 3, 69, 4}},
        {typeid(tv::TInputLine), {37, 6, 66, 7}},     {typeid(tv::TLabel), {37, 5, 66, 6}},
        {typeid(tv::THistory), {66, 6, 69, 7}},       {typeid(tv::TButton), {37, 9, 49, 11}},
        {typeid(tv::TButton), {56, 9, 68, 11}},       {typeid(tv::TButton), {37, 12, 49, 14}},
        {typeid(tv::TButton), {37, 15, 49, 17}},
    };
    // Subviews run front to back; the frame is the back-most.
    std::vector<tv::TView*> controls(std::next(dialog->Subviews().rbegin()), dialog->Subviews().rend());
    // Stops on a different count, because the loop and the fixed indexes below would run past the
    // end.
    ASSERT_EQ(controls.size(), std::size(expected));
    for (size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // The reference lets typeid report the control's real class.
        const tv::TView& control = *controls[i];
        EXPECT_EQ(typeid(control), expected[i].Type);
        EXPECT_EQ(controls[i]->GetBounds(), expected[i].Bounds);
        EXPECT_EQ(controls[i]->HelpCtx, tv::hcNoContext);
    }
    EXPECT_EQ(controls[1], dialog->ConfigListBox);
    EXPECT_EQ(controls[4], dialog->FileList);
    EXPECT_EQ(controls[7], dialog->FirstLine);
    EXPECT_EQ(controls[10], dialog->SecondLine);
    EXPECT_EQ(dialog->FirstLine->MaxLen, 79);
    EXPECT_EQ(dialog->ConfigListBox->NumCols, 1);
    EXPECT_EQ(dialog->FileName, nullptr);

    const std::vector<std::pair<int, tv::TView*>> links = {
        {2, controls[1]}, {5, controls[4]}, {8, controls[7]}, {11, controls[10]}};
    for (const auto& [label, link] : links) EXPECT_EQ(static_cast<tv::TLabel*>(controls[label])->Link, link);
    auto* firstHistory = static_cast<tv::THistory*>(controls[9]);
    auto* secondHistory = static_cast<tv::THistory*>(controls[12]);
    EXPECT_EQ(firstHistory->Link, dialog->FirstLine);
    // These two numbers keep the histories apart; later tests read the recorded names back under
    // 120 for the first line and 121 for the second.
    EXPECT_EQ(firstHistory->HistoryId, 120);
    EXPECT_EQ(secondHistory->Link, dialog->SecondLine);
    EXPECT_EQ(secondHistory->HistoryId, 121);

    struct TButtonText {
        const char* Title;
        uint16_t Command;
        bool IsDefault;
    };
    // The letter between tildes is the hot key. Compare alone is the default button, which is why
    // Enter in the other tests acts like Alt+C.
    const TButtonText buttons[] = {
        {"~F~irst", 210, false}, {"~S~econd", 211, false}, {"~C~ompare", 212, true}, {"C~a~ncel", tv::cmCancel, false}};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        // The four buttons were inserted last, at indexes 13 to 16.
        auto* button = static_cast<tv::TButton*>(controls[13 + i]);
        EXPECT_EQ(button->Title, buttons[i].Title);
        EXPECT_EQ(button->Command, buttons[i].Command);
        EXPECT_EQ((button->Flags & tv::bfDefault) != 0, buttons[i].IsDefault);
    }

    EXPECT_EQ(dialog->Current, dialog->ConfigListBox);
    EXPECT_EQ(dialog->WildCard, "*.*");
    EXPECT_EQ(dialog->Directory, "C:\\WORK\\");
    EXPECT_EQ(Entries(*dialog->FileList), (std::vector<std::string>{"A.TXT", "B.TXT", "SUB\\", "..\\"}));

    h.App().Present();
    // Reads from the screen at a place given in dialog coordinates, so the expectations do not
    // depend on where centering puts the dialog.
    auto at = [&](int x, int y, int width) {
        const tv::TPoint p = dialog->MakeGlobal({x, y});
        return h.Text(p.X, p.Y, width);
    };
    EXPECT_NE(at(0, 0, 72).find(" Compare Files "), std::string::npos);
    // A label draws its text one cell inside its bounds: this one starts at column 2, its text at
    // column 3.
    EXPECT_EQ(at(3, 2, 14), "Configurations");
    EXPECT_EQ(at(3, 10, 5), "Files");
    EXPECT_EQ(at(38, 2, 10), "First File");
    EXPECT_EQ(at(38, 5, 11), "Second File");
    EXPECT_NE(at(37, 9, 12).find("First"), std::string::npos);
    EXPECT_NE(at(56, 9, 12).find("Second"), std::string::npos);
    EXPECT_NE(at(37, 12, 12).find("Compare"), std::string::npos);
    EXPECT_NE(at(37, 15, 12).find("Cancel"), std::string::npos);
    EXPECT_EQ(at(1, 19, 12), " C:\\WORK\\*.*");
}

// The hidden Home window is listed as well; visibility plays no part. Of the four windows opened,
// only the environment window is left out, which gives the count of 3.
TEST_F(CompareDialogTest, ListsConfigurationWindowsSortedWithoutTheEnvironmentWindow) {
    OpenConfigWindows();
    auto dialog = MakeDialog();
    EXPECT_EQ(Entries(*dialog->ConfigListBox), (std::vector<std::string>{HomeConfig, WorkAutoexec, WorkConfig}));
    EXPECT_EQ(dialog->ConfigNames->Count(), 3);
}

// First and Second are what the input lines should hold afterwards; "old1" and "old2" mean the
// line was left alone.
struct TakeCase {
    const char* Name;
    bool WithWindows;
    std::vector<uint16_t> Keys;  // before the button is pressed by its hot key
    bool ByMouse;                // press "First" with the mouse instead
    std::string First;
    std::string Second;
};

TEST_F(CompareDialogTest, FirstAndSecondTakeTheFocusedEntryOfTheSelectedList) {
    const TakeCase cases[] = {
        {"file to first", false, {tv::kbAltI, tv::kbDown, tv::kbAltF}, false, "C:\\WORK\\B.TXT", "old2"},
        {"file to second", false, {tv::kbAltI, tv::kbAltS}, false, "old1", "C:\\WORK\\A.TXT"},
        {"directory is no name", false, {tv::kbAltI, tv::kbDown, tv::kbDown, tv::kbAltF}, false, "old1", "old2"},
        {"parent is no name", false, {tv::kbAltI, tv::kbCtrlPgDn, tv::kbAltS}, false, "old1", "old2"},
        {"configuration title", true, {tv::kbDown, tv::kbAltS}, false, "old1", WorkAutoexec},
        {"empty configuration list", false, {tv::kbAltF, tv::kbAltS}, false, "old1", "old2"},
        {"input line focused", true, {tv::kbAltE, tv::kbAltF}, false, "old1", "old2"},
        {"clicked button takes the focus", true, {}, true, "old1", "old2"},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The desktop is shared by all cases, so windows of the case before must go first.
        CloseWindows();
        if (c.WithWindows) OpenConfigWindows();
        Command->CompareRec = {"old1", "old2"};
        std::string first, second;
        std::vector<Step> steps = {Keys(c.Keys)};
        // Views are counted from the front, where the last inserted one lies: Cancel, Compare,
        // Second, then First as the fourth.
        if (c.ByMouse) steps.push_back(Click([] { return static_cast<tv::TView*>(Dialog().At(4)); }));
        // Queues no input, so the dialog is cancelled right after the lines have been read.
        steps.push_back([&] {
            first = Dialog().FirstLine->Data;
            second = Dialog().SecondLine->Data;
        });
        RunCommand(steps);
        EXPECT_EQ(first, c.First);
        EXPECT_EQ(second, c.Second);
        // Cancelled: nothing is kept and nothing compared.
        EXPECT_EQ(Command->CompareRec.First, "old1");
        EXPECT_EQ(Windows.Opened, 0);
    }
}

// Two Downs from A.TXT reach SUB\, and Enter presses the default button. With a directory focused
// in the selected file list, Compare changes the listing and leaves the dialog open, so the same
// dialog can go into SUB and back up again.
TEST_F(CompareDialogTest, CompareOnADirectoryOpensItAndKeepsTheDialog) {
    std::vector<std::string> inSub, backUp;
    bool listSelected = false;
    RunCommand({Keys({tv::kbAltI, tv::kbDown, tv::kbDown, tv::kbEnter}),
                [&] {
                    inSub = Entries(*Dialog().FileList);
                    EXPECT_EQ(Dialog().Directory, "C:\\WORK\\SUB\\");
                    listSelected = Dialog().Current == Dialog().FileList;
                },
                // ".." is the last entry; Alt+C presses Compare like Enter.
                Keys({tv::kbCtrlPgDn, tv::kbAltC}),
                [&] {
                    backUp = Entries(*Dialog().FileList);
                    EXPECT_EQ(Dialog().Directory, "C:\\WORK\\");
                }});
    EXPECT_EQ(inSub, (std::vector<std::string>{"INNER.TXT", "..\\"}));
    EXPECT_TRUE(listSelected);
    EXPECT_EQ(backUp, (std::vector<std::string>{"A.TXT", "B.TXT", "SUB\\", "..\\"}));
    EXPECT_EQ(Windows.Opened, 0);
    EXPECT_TRUE(Reporter.Messages.empty());
}

TEST_F(CompareDialogTest, DoubleClickOnADirectoryOpensIt) {
    std::string directory;
    RunCommand({[&] {
                    const tv::TPoint p = Dialog().FileList->MakeGlobal({2, 2});
                    h.Driver().PushClick(p.X, p.Y);
                    h.Driver().PushClick(p.X, p.Y);
                },
                [&] { directory = Dialog().Directory; }});
    EXPECT_EQ(directory, "C:\\WORK\\SUB\\");
}

// Opens SUB first, so that the return to C:\WORK can be seen. Typing into the first line takes the
// focus off the list, so Compare checks the names and finds the second one empty. The last Enter
// closes the error box, after which the file list is selected.
TEST_F(CompareDialogTest, CompareWithAnEmptyLineShowsItsErrorAndRereadsTheCurrentDirectory) {
    std::string screen, directory;
    bool listSelected = false;
    RunCommand({Keys({tv::kbAltI, tv::kbDown, tv::kbDown, tv::kbEnter}), Keys({tv::kbAltR}), Text("A.TXT"),
                Keys({tv::kbAltC}), Capture(screen), Keys({tv::kbEnter}), [&] {
                    directory = Dialog().Directory;
                    listSelected = Dialog().Current == Dialog().FileList;
                }});
    EXPECT_NE(screen.find("Invalid compare files selected."), std::string::npos) << screen;
    EXPECT_NE(screen.find("Error"), std::string::npos);
    EXPECT_EQ(directory, "C:\\WORK\\");
    EXPECT_TRUE(listSelected);
    EXPECT_EQ(Windows.Opened, 0);
}

TEST_F(CompareDialogTest, CompareWithAnEmptyLineLeavesTheListAloneInADriveRoot) {
    ASSERT_TRUE(Machine->ChDir("C:\\"));
    std::string screen, directory;
    bool configSelected = false;
    RunCommand(
        {Keys({tv::kbAltI, tv::kbEnter}), Keys({tv::kbAltO, tv::kbAltC}), Capture(screen), Keys({tv::kbEnter}), [&] {
             directory = Dialog().Directory;
             configSelected = Dialog().Current == Dialog().ConfigListBox;
         }});
    EXPECT_NE(screen.find("Invalid compare files selected."), std::string::npos) << screen;
    // The first directory of the root, the program directory, comes before WORK.
    EXPECT_EQ(directory, "C:\\KELVA\\");
    EXPECT_TRUE(configSelected);
}

// The directory is removed after the keys have moved to it, so the list still shows an entry that
// no longer exists. The error leaves the listing at C:\WORK.
TEST_F(CompareDialogTest, DirectoryGoneSinceListingGivesInvalidDirectory) {
    std::string screen, directory;
    RunCommand({Keys({tv::kbAltI, tv::kbDown, tv::kbDown}), [&] { std::filesystem::remove_all(Work / "SUB"); },
                Keys({tv::kbEnter}), Capture(screen), Keys({tv::kbEnter}), [&] { directory = Dialog().Directory; }});
    EXPECT_NE(screen.find("Invalid drive or directory."), std::string::npos) << screen;
    EXPECT_EQ(directory, "C:\\WORK\\");
}

TEST_F(CompareDialogTest, HelpContextOfTheRunningDialogIsCompare) {
    uint16_t context = 0;
    // The layout test finds no context on the controls, so the dialog's own shows through. The
    // plain number 277 also pins the value of the constant.
    RunCommand({[&] { context = h.App().GetHelpCtx(); }});
    EXPECT_EQ(context, 277);
}

TEST_F(CompareDialogTest, ComparesTwoFilesRecordsHistoriesAndOffersTheNamesAgain) {
    RunCommand({Keys({tv::kbAltR}), Text("A.TXT"), Keys({tv::kbAltE}), Text("B.TXT"), Keys({tv::kbEnter})});
    EXPECT_TRUE(Reporter.Messages.empty());
    ASSERT_EQ(Windows.Opened, 1);
    EXPECT_EQ(Windows.Window.Name1, "A.TXT");
    EXPECT_EQ(Windows.Window.Name2, "B.TXT");
    // The expected text is computed from the file contents, so this test covers loading and
    // passing on, not the merging itself.
    EXPECT_EQ(Windows.Window.Text, compare::CompareBytes("hello\r\n", "help\r\n").Merged);
    EXPECT_TRUE(Windows.Window.Presented);
    EXPECT_EQ(History(120), (std::vector<std::string>{"A.TXT"}));
    EXPECT_EQ(History(121), (std::vector<std::string>{"B.TXT"}));
    EXPECT_EQ(Command->CompareRec.First, "A.TXT");
    EXPECT_EQ(Command->CompareRec.Second, "B.TXT");

    // The second run shows the names of the first; typing over one and cancelling keeps
    // the names and compares nothing.
    std::string first, second;
    // Runs the same command object again, since the names are kept in its CompareRec. Opened
    // counts over both runs and so must stay at 1.
    RunCommand({[&] {
                    first = Dialog().FirstLine->Data;
                    second = Dialog().SecondLine->Data;
                },
                Keys({tv::kbAltR}), Text("OTHER.TXT"), Keys({tv::kbEsc})});
    EXPECT_EQ(first, "A.TXT");
    EXPECT_EQ(second, "B.TXT");
    EXPECT_EQ(Command->CompareRec.First, "A.TXT");
    EXPECT_EQ(Windows.Opened, 1);
}

// Two Downs pass from Home over Work (Autoexec) to Work (Config). The window's title then serves
// as the name, in the input line and in the history alike.
TEST_F(CompareDialogTest, ComparesTheCurrentTextOfAConfigurationWindowWithAFile) {
    OpenConfigWindows();
    dos::testing::WriteFile(Work / "CONFIG.SYS", "FILES=30\r\n");
    // The configuration list has the focus: Down to "Work"(Config), then Alt+F.
    RunCommand(
        {Keys({tv::kbDown, tv::kbDown, tv::kbAltF, tv::kbAltE}), Text("C:\\WORK\\CONFIG.SYS"), Keys({tv::kbAltC})});
    EXPECT_TRUE(Reporter.Messages.empty());
    ASSERT_EQ(Windows.Opened, 1);
    EXPECT_EQ(Windows.Window.Name1, WorkConfig);
    EXPECT_EQ(Windows.Window.Name2, "C:\\WORK\\CONFIG.SYS");
    // Matches only if both pieces of the editor's text were joined: FILES=40 against FILES=30.
    EXPECT_EQ(Windows.Window.Text, compare::CompareBytes(WorkConfigText, "FILES=30\r\n").Merged);
    EXPECT_EQ(History(120), (std::vector<std::string>{WorkConfig}));
}

// The names differ in case but lead to the same file, and the comparison still goes ahead and
// opens a window.
TEST_F(CompareDialogTest, FileComparedWithItselfHasOnlyCommonRuns) {
    Command->CompareRec = {"A.TXT", "a.txt"};
    RunCommand({Keys({tv::kbEnter})});
    ASSERT_EQ(Windows.Opened, 1);
    EXPECT_EQ(Windows.Window.Text, "hello\r\n");
    // "hello" and the CR are common, the line feed is not counted; then the line end.
    const std::vector<uint8_t> runs(Windows.Window.RunBuf.begin(), Windows.Window.RunBuf.begin() + 5);
    EXPECT_EQ(runs, (std::vector<uint8_t>{1, 5, 1, 1, 0}));
}

// The program's own lookups: exactly the configuration windows, and their unsaved texts.
class TDerivedConfigWindow : public editor::TConfigEditWindow {
public:
    TDerivedConfigWindow() : editor::TConfigEditWindow(tv::TRect(0, 0, 40, 10), "\"Derived\"(Config)") {}
};

TEST_F(CompareDialogTest, ProgramLookupsListConfigWindowsAndCompareTheirCurrentText) {
    auto* window =
        tv::DeskTop->Insert(std::make_unique<editor::TConfigEditWindow>(tv::TRect(0, 0, 40, 10), "\"Net\"(Config)"));
    tv::DeskTop->Insert(std::make_unique<TDerivedConfigWindow>());
    const std::string typed = "DEVICE=NET.SYS\r\nFILES=20\r\n";
    ASSERT_TRUE(window->Editor->InsertText(typed.data(), static_cast<uint32_t>(typed.size()), false));
    // The cursor in the middle leaves part of the text behind the gap.
    window->Editor->SetCurPtr(5, 0);
    // Guards the setup: the 26 typed bytes now lie as 5 before the gap and 21 behind it. Without a
    // gap, a lookup that dropped the second piece could still pass.
    ASSERT_GT(window->Editor->GapLen, 0);
    dos::testing::WriteFile(Work / "CONFIG.SYS", "FILES=20\r\n");

    compare::TCompareCommand command(*Machine, Windows);
    std::vector<std::string> listed;
    // The hook is called again and again, so the flag makes it queue its input just once. All keys
    // can go in together, because nothing has to be checked between them.
    h.App().WhileWaiting = [&, ran = false]() mutable {
        if (ran || h.Driver().PendingEvents() > 0) return;
        ran = true;
        listed = Entries(*Dialog().ConfigListBox);
        // The configuration list has the focus at the start and holds a single entry, so Alt+F
        // takes it without moving.
        h.Driver().PushKey(tv::kbAltF);
        h.Driver().PushKey(tv::kbAltE);
        h.Driver().PushText("CONFIG.SYS");
        h.Driver().PushKey(tv::kbEnter);
    };
    h.App().Stepping = true;
    command.Run(Reporter);
    h.App().Stepping = false;
    h.App().WhileWaiting = nullptr;

    EXPECT_EQ(listed, (std::vector<std::string>{"\"Net\"(Config)"}));
    EXPECT_TRUE(Reporter.Messages.empty());
    ASSERT_EQ(Windows.Opened, 1);
    EXPECT_EQ(Windows.Window.Name1, "\"Net\"(Config)");
    EXPECT_EQ(Windows.Window.Text, compare::CompareBytes(typed, "FILES=20\r\n").Merged);
    // Reading the text for the comparison must leave the editor's own unchanged.
    EXPECT_EQ(window->Editor->Text(), typed);
    EXPECT_FALSE(compare::FindConfigEditorText("\"Net\"(Autoexec)").has_value());
}

// Uses the real window maker, so the result is looked for on the desktop and not in a fake. The
// names are filled in beforehand, which leaves Enter as the only input needed.
TEST_F(CompareDialogTest, ProgramRunOpensACompareWindowOnTheDesktop) {
    compare::TDesktopCompareWindowMaker desktopWindows;
    compare::TCompareCommand command(*Machine, desktopWindows);
    command.CompareRec = {"A.TXT", "B.TXT"};
    h.App().WhileWaiting = [&, ran = false]() mutable {
        if (ran || h.Driver().PendingEvents() > 0) return;
        ran = true;
        h.Driver().PushKey(tv::kbEnter);
    };
    h.App().Stepping = true;
    command.Run();
    h.App().Stepping = false;
    h.App().WhileWaiting = nullptr;

    auto* window = dynamic_cast<compare::TCompareWindow*>(tv::DeskTop->Current);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetState(tv::sfVisible));
    EXPECT_EQ(window->Editor->Text(), compare::CompareBytes("hello\r\n", "help\r\n").Merged);
}

struct FailureCase {
    const char* First;
    const char* Second;
    std::vector<TMessage> Messages;
};

// A quoted title goes through the same report as a file name when no window has it.
TEST_F(CompareDialogTest, TextsThatCannotBeLoadedAreReportedAndNothingIsCompared) {
    const FailureCase cases[] = {
        {"NOPE.TXT", "A.TXT", {{"Error opening NOPE.TXT.", true}}},
        {"A.TXT", "\"Gone\"(Config)", {{"Error opening \"Gone\"(Config).", true}}},
        // Both are tried, so both are reported.
        {"NOPE.TXT", "GONE.TXT", {{"Error opening NOPE.TXT.", true}, {"Error opening GONE.TXT.", true}}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.First);
        // The reporter gathers messages across cases, so each case starts from an empty list.
        Reporter.Messages.clear();
        Command->CompareRec = {c.First, c.Second};
        RunCommand({Keys({tv::kbEnter})});
        EXPECT_EQ(Reporter.Messages, c.Messages);
        EXPECT_EQ(Windows.Opened, 0);
    }
}

// The limit of 6 is set in a step, once the dialog is up, so building the dialog is not affected.
// A.TXT with its 7 bytes then fails, while the 6 of B.TXT would still fit, and a single message is
// expected.
TEST_F(CompareDialogTest, NoMemoryForATextIsReportedOnce) {
    dos::ScopedAllocationFailures failures;
    Command->CompareRec = {"A.TXT", "B.TXT"};
    // A.TXT has 7 bytes, B.TXT 6.
    RunCommand({[] { dos::FailAllocationsAbove(6); }, Keys({tv::kbEnter})});
    EXPECT_EQ(Reporter.Messages, (std::vector<TMessage>{{"Not enough memory.", true}}));
    EXPECT_EQ(Windows.Opened, 0);
}

}  // namespace
