// The application's small commands: information boxes, edit-window commands, the options
// file commands and the enabling done while idle.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/info_commands.h"
#include "app/program_state.h"
#include "app_fixture.h"
#include "commands/commands.h"
#include "editor/edit_window.h"
#include "store/setup_options.h"
#include "tv/window.h"

namespace apptest {
namespace {

using dos::testing::ReadFile;
using dos::testing::WriteFile;

// Lists the file windows from front to back, the order of the desktop's subviews. The clipboard
// lives in a window of the same type and is left out. The desktop keeps ownership, so a pointer is
// good only until its window closes.
std::vector<editor::TEditWindow*> EditWindows() {
    std::vector<editor::TEditWindow*> windows;
    for (tv::TView* view : tv::DeskTop->Subviews()) {
        auto* window = dynamic_cast<editor::TEditWindow*>(view);
        if (window != nullptr && !window->Editor->IsClipboard()) windows.push_back(window);
    }
    return windows;
}

// The screen rows, one string each.
std::vector<std::string> Rows(const std::string& screen) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1) {
        rows.push_back(screen.substr(start, end - start));
    }
    // The last row has no newline after it, so it is added here: a text with one newline in the
    // middle gives two rows.
    rows.push_back(screen.substr(start));
    return rows;
}

// The row that holds text, or -1.
int RowOf(const std::string& screen, std::string_view text) {
    const auto rows = Rows(screen);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].find(text) != std::string::npos) return static_cast<int>(y);
    }
    // A negative row is what the ASSERT_GE checks in the tests catch before the number is used as
    // an index.
    return -1;
}

// Whether text stands centred in the box whose frame spans the row around it.
bool Centred(const std::string& row, std::string_view text) {
    // 0xBA is the double vertical line of code page 437. The outermost two in the row count as the
    // box's sides, so nothing else on that row may draw one outside the box.
    const std::size_t left = row.find('\xBA');
    const std::size_t right = row.rfind('\xBA');
    const std::size_t at = row.find(text);
    if (left == std::string::npos || right == left || at == std::string::npos) return false;
    const long before = static_cast<long>(at - left - 1);
    const long after = static_cast<long>(right - (at + text.size()));
    // An odd number of spare cells cannot be halved, so one cell of difference passes. A text of 5
    // in an inner width of 10 has 2 before and 3 after, which gives -1; 1 and 4 give -3 and fail.
    return before - after >= -1 && before - after <= 1;
}

// Stands in for the configuration list window: it answers the broadcast that finds it.
class FakeListWindow : public tv::TWindow {
public:
    explicit FakeListWindow(const tv::TRect& bounds) : tv::TWindow(bounds, "Configurations", tv::wnNoNumber) {
        Options |= tv::ofTileable;
    }
    void HandleEvent(tv::TEvent& event) override {
        tv::TWindow::HandleEvent(event);
        // A cleared event is the answer: the sender learns from it that a list window exists.
        if (event.What == tv::evBroadcast && event.Message.Command == commands::cmFindConfigList) ClearEvent(event);
    }
};

class CommandsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Starts without file arguments, so no file window is open when a test begins.
        StartApp();
    }
};

TEST_F(CommandsTest, VersionShowsTheVersionLineFirst) {
    CommandWhileWaiting(commands::cmVersion, [](const std::string& screen) {
        const int y = RowOf(screen, "Kelva Version 0.9B English");
        // On failure ASSERT_GE leaves only the lambda; the rest of the test still runs.
        ASSERT_GE(y, 0) << screen;
        EXPECT_TRUE(Centred(Rows(screen)[static_cast<std::size_t>(y)], "Kelva Version 0.9B English")) << screen;
        EXPECT_EQ(RowOf(screen, "Written by the Kelva developers"), y + 1) << screen;
        EXPECT_GE(RowOf(screen, "Information"), 0) << screen;
    });
}

TEST_F(CommandsTest, ChangeAllShowsItsTwoCentredLinesAndChangesNothing) {
    CommandWhileWaiting(commands::cmChangeAll, [](const std::string& screen) {
        const int y = RowOf(screen, "Feature not yet implemented.");
        ASSERT_GE(y, 0) << screen;
        const auto rows = Rows(screen);
        EXPECT_TRUE(Centred(rows[static_cast<std::size_t>(y)], "Feature not yet implemented.")) << screen;
        EXPECT_TRUE(Centred(rows[static_cast<std::size_t>(y + 1)], "(maybe never)")) << screen;
    });
    EXPECT_TRUE(EditWindows().empty());
}

TEST_F(CommandsTest, AboutShowsItsTextsInTheirPlaces) {
    CommandWhileWaiting(commands::cmAbout, [](const std::string& screen) {
        // The rows are counted from the box's title, so the test does not depend on where the box
        // stands on the screen. The blanks around the title keep it apart from other uses of the
        // word.
        const int top = RowOf(screen, " About ");
        ASSERT_GE(top, 0) << screen;
        EXPECT_EQ(RowOf(screen, "The program was written by:"), top + 2) << screen;
        EXPECT_EQ(RowOf(screen, "If you like this little program and use it regulary a small"), top + 9) << screen;
        EXPECT_EQ(RowOf(screen, "suggestions in approving the program, also report any bug found"), top + 12);
        EXPECT_EQ(RowOf(screen, "in the program."), top + 13) << screen;
        EXPECT_EQ(RowOf(screen, "Kelva's own text-mode application framework"), top + 16) << screen;
        EXPECT_EQ(RowOf(screen, "Ok"), top + 19) << screen;
    });
}

TEST_F(CommandsTest, NewOpensAnUntitledWindowAndEnablesTheWindowCommands) {
    // The hidden clipboard does not count as a window to arrange.
    h->Process();
    // Enabling is done while idle, so without the Process above the commands could still have
    // their starting state.
    for (uint16_t command : {commands::cmTile, commands::cmCascade, commands::cmCloseAll}) {
        EXPECT_FALSE(tv::TView::CommandEnabled(command)) << command;
    }
    h->Command(commands::cmNew);
    ASSERT_EQ(EditWindows().size(), 1u);
    // Row 0 is the menu bar, so a window at the top of the desktop has its title in row 1.
    EXPECT_NE(h->Row(1).find("Untitled"), std::string::npos) << h->Row(1);
    for (uint16_t command : {commands::cmTile, commands::cmCascade, commands::cmCloseAll}) {
        EXPECT_TRUE(tv::TView::CommandEnabled(command)) << command;
    }
}

TEST_F(CommandsTest, OpenRunsTheOpenFileDialogAndOpensTheChosenFile) {
    WriteFile(DriveC / "README.TXT", "hello\r\n");
    CommandWhileWaiting(commands::cmOpen, [this](const std::string& screen) {
        EXPECT_GE(RowOf(screen, "Open file"), 0) << screen;
        EXPECT_NE(h->Row(24).find("Open file in new Editor"), std::string::npos) << h->Row(24);
        // The keys are queued while the dialog waits, and Enter closes it with the typed name.
        h->Driver().PushText("README.TXT");
        h->Driver().PushKey(tv::kbEnter);
    });
    ASSERT_EQ(EditWindows().size(), 1u);
    // The editor keeps the DOS path, though the file was made through the host folder that stands
    // for drive C.
    EXPECT_EQ(EditWindows()[0]->Editor->FileName, "C:\\README.TXT");
}

TEST_F(CommandsTest, ShowClipboardShowsItThenOnlySelectsIt) {
    h->Command(commands::cmShowClipboard);
    ASSERT_TRUE(App().ClipWindow->GetState(tv::sfVisible));
    EXPECT_EQ(tv::DeskTop->Current, App().ClipWindow);
    EXPECT_NE(h->Row(1).find("Clipboard"), std::string::npos) << h->Row(1);
    // A new window takes the front, so the second command has to bring the clipboard back rather
    // than find it there.
    h->Command(commands::cmNew);
    h->Command(commands::cmShowClipboard);
    EXPECT_EQ(tv::DeskTop->Current, App().ClipWindow);
    EXPECT_EQ(tv::DeskTop->First(), App().ClipWindow);
    EXPECT_EQ(EditWindows().size(), 1u);
}

TEST_F(CommandsTest, CloseAllClosesFileWindowsAndHidesTheClipboard) {
    h->Command(commands::cmShowClipboard);
    h->Command(commands::cmNew);
    h->Command(commands::cmNew);
    h->Command(commands::cmCloseAll);
    EXPECT_TRUE(EditWindows().empty());
    // The clipboard window is only hidden: ClipWindow must go on pointing to a live window.
    ASSERT_TRUE(tv::DeskTop->Contains(App().ClipWindow));
    EXPECT_FALSE(App().ClipWindow->GetState(tv::sfVisible));
    EXPECT_FALSE(tv::TView::CommandEnabled(commands::cmCloseAll));
}

TEST_F(CommandsTest, SaveAllSavesOnlyModifiedFileEditors) {
    WriteFile(DriveC / "A.TXT", "a\r\n");
    WriteFile(DriveC / "B.TXT", "b\r\n");
    editor::TEditWindow* a = editor::OpenEditor(*Machine, "C:\\A.TXT", true);
    editor::TEditWindow* b = editor::OpenEditor(*Machine, "C:\\B.TXT", true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The file is deleted behind the editor's back, so a needless save would show by creating it
    // again.
    std::filesystem::remove(DriveC / "B.TXT");
    a->Editor->InsertText("x", 1, false);
    h->Command(commands::cmSaveAll);
    EXPECT_EQ(ReadFile(DriveC / "A.TXT"), "xa\r\n");
    EXPECT_FALSE(a->Editor->Modified);
    // Unmodified: not written again.
    EXPECT_FALSE(std::filesystem::exists(DriveC / "B.TXT"));
}

TEST_F(CommandsTest, ChangeDirRunsTheChangeDirectoryDialogWithItsHint) {
    CommandWhileWaiting(commands::cmChangeDir, [this](const std::string& screen) {
        EXPECT_GE(RowOf(screen, "Change Directory"), 0) << screen;
        EXPECT_NE(h->Row(24).find("Change working directory"), std::string::npos) << h->Row(24);
    });
}

TEST_F(CommandsTest, SaveSetupWritesTheOptionsFileUnderItsName) {
    const std::filesystem::path file = ProgramFolder() / "KSETUP.STP";
    // The first run in SetUp already left an options file, so only its return proves that F9 wrote
    // one.
    std::filesystem::remove(file);
    h->Press(tv::kbF9);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(CommandsTest, TileArrangesTheWindowsSideBySide) {
    h->Command(commands::cmNew);
    h->Command(commands::cmNew);
    h->Command(commands::cmTile);
    const auto windows = EditWindows();
    ASSERT_EQ(windows.size(), 2u);
    const tv::TRect front = windows[0]->GetBounds();
    const tv::TRect back = windows[1]->GetBounds();
    EXPECT_EQ(front.A, tv::TPoint(0, 0));
    // B lies one past the last cell, so equal edges do not overlap. It is enough that front ends
    // left of back or above it: (0, 0)-(40, 23) and (40, 0)-(80, 23) pass on the first half.
    EXPECT_TRUE(front.B.X <= back.A.X || front.B.Y <= back.A.Y) << "front " << front.B.X << "," << front.B.Y;
}

TEST_F(CommandsTest, TileAndCascadeWithListOnTopBringTheListWindowToTheFront) {
    h->Command(commands::cmDisplayList);
    tv::TView* list = tv::DeskTop->Current;
    ASSERT_NE(list, nullptr);
    const tv::TPoint listOrigin = list->Origin;
    h->Command(commands::cmNew);
    // The list must have lost the front first, or finding it there after Tile would prove nothing.
    ASSERT_NE(tv::DeskTop->First(), list);
    app::SetupOptions->BootOpts = store::boListOnTop;
    h->Command(commands::cmTile);
    EXPECT_EQ(tv::DeskTop->First(), list);
    // A dialog: arranging the windows leaves it where it is.
    EXPECT_EQ(list->Origin, listOrigin);
    EXPECT_EQ(EditWindows()[0]->Origin, tv::TPoint(0, 0));

    h->Command(commands::cmNew);
    h->Command(commands::cmCascade);
    EXPECT_EQ(tv::DeskTop->First(), list);

    // Without the option the list stays behind, which shows that the option made the difference
    // above.
    app::SetupOptions->BootOpts = 0;
    h->Command(commands::cmNew);
    h->Command(commands::cmCascade);
    EXPECT_NE(tv::DeskTop->First(), list);
}

TEST_F(CommandsTest, TwentyFiveLinesBringAListWindowFromATallScreenUp) {
    // Rows 30 to 39 lie below a 25-line screen. The move changes only the vertical origin, from 30
    // to 7, so the window ends at row 16 and keeps its size.
    auto* list = tv::DeskTop->Insert(std::make_unique<FakeListWindow>(tv::TRect(5, 30, 35, 40)));
    app::SetupOptions->Video = 0;
    App().ApplyVideoOptions();
    EXPECT_EQ(list->Origin, tv::TPoint(5, 7));
    EXPECT_EQ(list->Size, tv::TPoint(30, 10));
    // Already within reach: it stays.
    App().ApplyVideoOptions();
    EXPECT_EQ(list->Origin, tv::TPoint(5, 7));
}

TEST_F(CommandsTest, CompareRunsTheCompareFilesDialog) {
    CommandWhileWaiting(commands::cmCompare,
                        [](const std::string& screen) { EXPECT_GE(RowOf(screen, "Compare Files"), 0) << screen; });
}

TEST_F(CommandsTest, OutOfMemoryShowsItsErrorBox) {
    bool seen = false;
    // OutOfMemory is called directly, not as a command, so the hook is set by hand; seen keeps
    // later waits from checking again.
    App().WhileWaiting = [&] {
        if (seen) return;
        seen = true;
        App().Present();
        const std::string screen = h->Text(0, 0, 80, 25);
        // The box is narrower than the text, which wraps.
        EXPECT_NE(screen.find("Not enough memory to complete"), std::string::npos) << screen;
        EXPECT_NE(screen.find("action"), std::string::npos) << screen;
        EXPECT_GE(RowOf(screen, " Error "), 0) << screen;
    };
    // Called from outside the event loop here, so the harness must answer its box.
    App().Stepping = true;
    App().OutOfMemory();
    App().Stepping = false;
    // The hook refers to seen, which ends with this test body, while the application lives on
    // until TearDown.
    App().WhileWaiting = nullptr;
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace apptest
