// Start-up and shutdown: the options and startup files, the options applied, the clipboard
// and the files named on the command line.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/menus.h"
#include "app/program_state.h"
#include "app_fixture.h"
#include "appearance/app_palette.h"
#include "commands/commands.h"
#include "editor/edit_window.h"
#include "store/program_files.h"
#include "tv/menu_bar.h"

namespace apptest {
namespace {

using dos::testing::ReadFile;
using dos::testing::WriteFile;

// A file shorter than a signature gives what it has, which then simply compares unequal.
std::string Signature(const std::filesystem::path& path) { return ReadFile(path).substr(0, store::SignatureSize); }

// The desktop's edit windows other than the clipboard, front first.
std::vector<editor::TEditWindow*> EditWindows() {
    std::vector<editor::TEditWindow*> windows;
    for (tv::TView* view : tv::DeskTop->Subviews()) {
        auto* window = dynamic_cast<editor::TEditWindow*>(view);
        // The clipboard is an edit window on the desktop too, though hidden, so without this test
        // each count of windows would be one too high.
        if (window != nullptr && !window->Editor->IsClipboard()) windows.push_back(window);
    }
    return windows;
}

// The key must belong to a menu item and the program must be running, since neither the menu bar
// nor the item found is checked. The tildes in the returned name enclose the highlighted letter.
std::string MenuItemName(uint16_t keyCode) {
    return dynamic_cast<tv::TMenuBar*>(tv::MenuBar)->Menu->FindByKey(keyCode)->Name;
}

using StartupTest = AppTest;

TEST_F(StartupTest, FirstStartReportsTheMissingFilesInOrderAndWritesOptionsAndDesktopAtExit) {
    const char* expected[] = {"KSETUP.STP not found.", "KCONF.DSK not found.", "KCONF.CNF not found."};
    // The boxes come from a first start the fixture has already made, which is why this test
    // starts nothing itself. The count is asserted first because the loop indexes the boxes by
    // position, and the position is what checks the order.
    ASSERT_EQ(FirstStartBoxes.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NE(FirstStartBoxes[i].find(expected[i]), std::string::npos) << FirstStartBoxes[i];
    }
    EXPECT_EQ(Signature(ProgramFolder() / "KSETUP.STP"), store::SetupSignature);
    EXPECT_EQ(Signature(ProgramFolder() / "KCONF.DSK"), store::DesktopSignature);
    // Default names need no startup file.
    EXPECT_FALSE(std::filesystem::exists(ProgramFolder() / "KSTARTUP.DAT"));
}

TEST_F(StartupTest, ProgramDirectoryIsCKelvaAndBecomesMainAndListDirectory) {
    StartApp();
    const std::string dir = App().ProgramDir();
    EXPECT_EQ(dir, "C:\\KELVA\\");
    EXPECT_EQ(Machine->HostPath(dir + "KSETUP.STP"), (ProgramFolder() / "KSETUP.STP").string());
    EXPECT_EQ(app::SetupOptions->MainDir, dir);
    EXPECT_EQ(app::SetupOptions->ListDir, dir);
    StopApp();
    // Nothing is written beside the executable.
    EXPECT_FALSE(std::filesystem::exists(Temp.Path / "bin"));

    // Started in C:\KELVA itself, the program directory is the current one, where the
    // options file (which names the main directory) is found.
    StartMachine(ProgramFolder());
    // The empty program directory stands for the current one, yet the main directory keeps its
    // full path.
    StartApp();
    EXPECT_EQ(App().ProgramDir(), "");
    EXPECT_EQ(app::SetupOptions->MainDir, "C:\\KELVA\\");
}

TEST_F(StartupTest, OptionsSavedAtExitOnlyWhenTheOptionSaysSo) {
    const std::filesystem::path file = ProgramFolder() / "KSETUP.STP";
    StartApp();
    // Three runs follow. The first saves with auto-indent on, the second turns saving off and
    // changes the editor options, and the third must still find what the first one saved.
    app::SetupOptions->AutoSave = store::asSetup;
    app::SetupOptions->EditorOpts = store::eoAutoIndent;
    StopApp();
    StartApp();
    EXPECT_EQ(app::SetupOptions->EditorOpts, store::eoAutoIndent);
    EXPECT_TRUE(app::DefAutoIndent);
    // The assignment replaced the whole set of editor options, so undo is off because its bit is
    // no longer there.
    EXPECT_FALSE(app::DefCanUndo);
    app::SetupOptions->AutoSave = 0;
    app::SetupOptions->EditorOpts = store::eoUndo;
    StopApp();
    StartApp();
    EXPECT_EQ(app::SetupOptions->EditorOpts, store::eoAutoIndent);
}

TEST_F(StartupTest, StartupFileKeepsOtherNamesAndGoesWithTheDefaults) {
    const std::filesystem::path startup = ProgramFolder() / "KSTARTUP.DAT";
    StartApp();
    app::ListFileName = "OTHER.CNF";
    // Gives the program a chance to bring the menu text up to date; the assignment alone changes
    // only the name.
    h->Process();
    EXPECT_EQ(MenuItemName(tv::kbF4), "Sa~v~e  OTHER.CNF");
    StopApp();
    ASSERT_EQ(Signature(startup), store::StartupSignature);

    // The other list and its desktop exist, so the next start reports nothing missing.
    WriteEmptyListFile(ProgramFolder() / "OTHER.CNF");
    // Shows that the last exit named the desktop file after the new list, so the next start finds
    // that one as well.
    ASSERT_TRUE(std::filesystem::exists(ProgramFolder() / "OTHER.DSK"));
    StartApp();
    EXPECT_EQ(app::ListFileName, "OTHER.CNF");
    EXPECT_EQ(app::SetupFileName, "KSETUP.STP");
    EXPECT_EQ(MenuItemName(tv::kbF4), "Sa~v~e  OTHER.CNF");
    EXPECT_EQ(MenuItemName(tv::kbF9), "Sa~v~e  KSETUP.STP");
    // With both names at their defaults there is nothing left to remember, and the exit removes
    // the startup file instead of rewriting it.
    app::ListFileName = "KCONF.CNF";
    StopApp();
    EXPECT_FALSE(std::filesystem::exists(startup));
}

TEST_F(StartupTest, DesktopFileIsNamedAfterTheListFile) {
    app::ListFileName = "OTHER.CNF";
    StartApp();
    // The list name set before the start has no effect here, as the desktop still has its default
    // name. The change made while the program runs is the one that counts at shutdown.
    EXPECT_EQ(app::DesktopFileName, "KCONF.DSK");
    app::ListFileName = "WORK.CNF";
    // The shutdown alone: the names go with the application.
    App().Done();
    EXPECT_EQ(app::DesktopFileName, "WORK.DSK");
    StopApp();
    // An extension is replaced, and a name without one gets .DSK added.
    EXPECT_EQ(app::DesktopNameFor("NONAME.CNF"), "NONAME.DSK");
    EXPECT_EQ(app::DesktopNameFor("PLAIN"), "PLAIN.DSK");
}

TEST_F(StartupTest, DamagedStartupFileIsReportedAndTheDefaultNamesStay) {
    WriteFile(ProgramFolder() / "KSTARTUP.DAT", "not a startup file");
    AnsweringDriver driver;
    {
        // Built directly instead of through StartApp so that the test can look at the boxes its
        // own driver collected. The inner block ends the program before they are counted, so the
        // count covers the shutdown too.
        app::TConfigApp configApp(driver, *Machine, {});
        EXPECT_EQ(app::ListFileName, "KCONF.CNF");
        EXPECT_EQ(app::SetupFileName, "KSETUP.STP");
    }
    // Exactly one box: the damaged file is reported once, and no message about another file joins
    // it.
    ASSERT_EQ(driver.Boxes.size(), 1u);
    EXPECT_NE(driver.Boxes[0].find("Error: Invalid KSTARTUP.DAT."), std::string::npos) << driver.Boxes[0];
}

TEST_F(StartupTest, ClipboardIsAHiddenWindowWithUndoOffEvenWhenTheOptionsTurnUndoOn) {
    StartApp();
    ASSERT_NE(App().ClipWindow, nullptr);
    EXPECT_FALSE(App().ClipWindow->GetState(tv::sfVisible));
    EXPECT_EQ(editor::Clipboard, App().ClipWindow->Editor);
    // Makes sure the option really is on; otherwise the next check would pass without showing that
    // the clipboard ignores it.
    EXPECT_TRUE(app::SetupOptions->OptionSet(store::ogEditor, store::eoUndo));
    EXPECT_FALSE(App().ClipWindow->Editor->CanUndo);
    EXPECT_TRUE(tv::DeskTop->Contains(App().ClipWindow));
}

TEST_F(StartupTest, CommandsWithoutAnEditorOrListAreDisabledAtStart) {
    StartApp();
    for (uint16_t command :
         {commands::cmCut,         commands::cmCopy,         commands::cmPaste,       commands::cmUndo,
          commands::cmClear,       commands::cmSave,         commands::cmSaveAs,      commands::cmSaveAll,
          commands::cmFind,        commands::cmReplace,      commands::cmSearchAgain, commands::cmGotoLine,
          commands::cmPrint,       commands::cmPrintList,    commands::cmNewList,     commands::cmSaveList,
          commands::cmSaveListAs,  commands::cmRemoveConfig, commands::cmEditConfig,  commands::cmBootSwap,
          commands::cmRenameConfig}) {
        // The command number is printed on failure, since the loop would not show which one was
        // enabled.
        EXPECT_FALSE(tv::TView::CommandEnabled(command)) << command;
    }
    // These two must work from an empty desktop, and they also show that the loop above doesn't
    // pass merely because all commands are off.
    EXPECT_TRUE(tv::TView::CommandEnabled(commands::cmOpen));
    EXPECT_TRUE(tv::TView::CommandEnabled(commands::cmAddConfig));
}

TEST_F(StartupTest, CommandLineFileOpensInAShownEditWindow) {
    WriteFile(DriveC / "NOTES.TXT", "first line\r\nsecond\r\n");
    // The name is given in lower case and without a directory, so the check below also covers its
    // completion to C:\\NOTES.TXT.
    StartApp({"notes.txt"});
    const auto windows = EditWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->Editor->FileName, "C:\\NOTES.TXT");
    EXPECT_TRUE(windows[0]->GetState(tv::sfVisible));
    // Row 0 is the menu bar, row 1 the top frame of the window with its title, and row 2 the first
    // line of text.
    EXPECT_NE(h->Row(1).find("C:\\NOTES.TXT"), std::string::npos) << h->Row(1);
    EXPECT_NE(h->Row(2).find("first line"), std::string::npos) << h->Row(2);
}

TEST_F(StartupTest, CommandLineFileThatDoesNotExistIsReportedAndOpensNothing) {
    AnsweringDriver driver;
    {
        app::TConfigApp configApp(driver, *Machine, {"NEW.TXT"});
        // Checked while the program still runs, because the desktop is searched for windows.
        EXPECT_TRUE(EditWindows().empty());
    }
    ASSERT_EQ(driver.Boxes.size(), 1u);
    EXPECT_NE(driver.Boxes[0].find("Error reading file C:\\NEW.TXT."), std::string::npos) << driver.Boxes[0];
}

TEST_F(StartupTest, DirectoryArgumentOpensTheFileDialogOnItsPattern) {
    WriteFile(DriveC / "TEXTS" / "A.TXT", "alpha\r\n");
    AnsweringDriver driver;
    {
        // The trailing backslash marks a directory, which the dialog turns into the pattern
        // C:\\TEXTS\\*.* checked at the end.
        app::TConfigApp configApp(driver, *Machine, {"C:\\TEXTS\\"});
        // Enter in the dialog takes the file the list shows first.
        const auto windows = EditWindows();
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0]->Editor->FileName, "C:\\TEXTS\\A.TXT");
    }
    ASSERT_FALSE(driver.Boxes.empty());
    EXPECT_NE(driver.Boxes[0].find("Open file"), std::string::npos) << driver.Boxes[0];
    EXPECT_NE(driver.Boxes[0].find("A.TXT"), std::string::npos) << driver.Boxes[0];
    EXPECT_NE(driver.Boxes[0].find("C:\\TEXTS\\*.*"), std::string::npos) << driver.Boxes[0];
}

// The first two numbers are the options put in; the screen mode and the palette selector are what
// must come out.
struct VideoCase {
    const char* Name;
    uint16_t Modes;
    uint16_t Video;
    uint16_t ScreenMode;
    int Selector;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VideoCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const VideoCase& test, std::ostream* out) { *out << test.Name; }

// AppTest already brings the test base class, so only the parameter interface is added to make
// TEST_P work.
class VideoOptionsTest : public AppTest, public testing::WithParamInterface<VideoCase> {};

TEST_P(VideoOptionsTest, ModesChooseTheScreenModeAndItsPalette) {
    const VideoCase& c = GetParam();
    StartApp();
    app::SetupOptions->Modes = c.Modes;
    app::SetupOptions->Video = c.Video;
    // Setting the option fields changes nothing on the screen by itself; this call carries them
    // over.
    App().ApplyVideoOptions();
    EXPECT_EQ(App().ScreenMode, c.ScreenMode);
    const tv::TPalette& palette = App().GetPalette();
    // Stops at a wrong size, where comparing the colours would only give a long and less clear
    // failure.
    ASSERT_EQ(palette.Size(), appearance::ConfigPaletteSize);
    EXPECT_EQ(palette, appearance::InitialConfigPalette(c.Selector));
}

// High resolution adds the 8x8 font bit to the colour mode. For the unknown mode 7 the screen mode
// is 0, but the palette is still the colour one. The last argument turns each case's name into
// part of the test name, so the names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Modes, VideoOptionsTest,
                         testing::Values(VideoCase{"ColorWithHighResolution", store::omColor, store::ovLines4350,
                                                   tv::smCO80 | tv::smFont8x8, tv::apColor},
                                         VideoCase{"Color", store::omColor, 0, tv::smCO80, tv::apColor},
                                         VideoCase{"BlackWhite", store::omBlackWhite, 0, tv::smBW80, tv::apBlackWhite},
                                         VideoCase{"Monochrome", store::omMono, 0, tv::smMono, tv::apMonochrome},
                                         // Only a damaged options file holds such a value.
                                         VideoCase{"UnknownModeFallsBackToColor", 7, 0, 0, tv::apColor}),
                         [](const ::testing::TestParamInfo<VideoCase>& test) { return std::string(test.param.Name); });

TEST_F(StartupTest, EditorOptionsReachOpenEditorsAndNewOnes) {
    StartApp();
    h->Command(commands::cmNew);
    ASSERT_EQ(EditWindows().size(), 1u);
    // The pointer is kept because index 0 means the front window, which will be another one after
    // the second cmNew.
    editor::TFileEditor* first = EditWindows()[0]->Editor;
    EXPECT_FALSE(first->AutoIndent);
    EXPECT_TRUE(first->CanUndo);
    app::SetupOptions->EditorOpts = store::eoAutoIndent;
    App().ApplyEditorOptions();
    EXPECT_TRUE(first->AutoIndent);
    EXPECT_FALSE(first->CanUndo);
    h->Command(commands::cmNew);
    // The front window is now the new one, which must start with the changed options without
    // another apply.
    EXPECT_TRUE(EditWindows()[0]->Editor->AutoIndent);
    EXPECT_FALSE(EditWindows()[0]->Editor->CanUndo);
}

TEST_F(StartupTest, BackupOptionSetsTheEditorsBackupFlag) {
    StartApp();
    app::SetupOptions->Backup = store::bkEditorFiles;
    App().ApplyBackupOption();
    EXPECT_NE(editor::EditorFlags & editor::efBackupFiles, 0);
    // Both other backup kinds are on and the editor's is off, so the flag must be cleared, not
    // just left as the first half set it.
    app::SetupOptions->Backup = store::bkBootFiles | store::bkListFiles;
    App().ApplyBackupOption();
    EXPECT_EQ(editor::EditorFlags & editor::efBackupFiles, 0);
}

}  // namespace
}  // namespace apptest
