// The configuration list across runs: saved at exit only when it changed, stamped where a
// text changed, its windows brought back by the desktop file, and the list file commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/program_state.h"
#include "app_fixture.h"
#include "commands/commands.h"
#include "editor/config_edit_window.h"
#include "editor/config_editor.h"
#include "editor/edit_window.h"
#include "store/config_list.h"
#include "store/config_ops.h"
#include "store/setup_options.h"
#include "tv/group.h"
#include "tv/keys.h"
#include "tv/view.h"

namespace apptest {
namespace {

using dos::testing::ReadFile;

// Most tests here use two or more runs on the same machine: what one run writes at StopApp, the
// next reads at StartApp.
class ListFilesTest : public AppTest {
protected:
    std::filesystem::path ListFile() const { return ProgramFolder() / "KCONF.CNF"; }

    // A run that adds one configuration with both texts and quits. The boot files on C: do
    // not exist, so the change check is switched off for the runs that follow.
    void RunAddingNetwork() {
        StartApp();
        app::SetupOptions->BootOpts &= static_cast<uint16_t>(~store::boDetectChanges);
        store::TConfiguration* config = store::AddConfiguration(App().StoreHost(), *app::SetupOptions, "Network",
                                                                "with the card", false, *app::ConfigList);
        ASSERT_NE(config, nullptr);
        // The lengths are given by hand and count the line end: 9 characters and CR LF make 11,
        // and 8 and CR LF make 10 for the line below.
        config->AutoexecWindow->Editor->InsertText("NET START\r\n", 11, false);
        config->ConfigWindow->Editor->InsertText("FILES=30\r\n", 10, false);
        StopApp();
    }

    // Searches by name at each call, because a run builds its own configurations and a pointer
    // from an earlier run is dead after StopApp. Gives null when the list has no such
    // configuration.
    store::TConfiguration* Network() const { return app::ConfigList->FindConfiguration("Network"); }
};

TEST_F(ListFilesTest, ChangedListIsSavedAtExitAndComesBackWithItsTextsAndCurrentConfiguration) {
    RunAddingNetwork();
    StartApp();
    ASSERT_NE(Network(), nullptr);
    EXPECT_EQ(app::CurrentConfig, Network());
    EXPECT_EQ(Network()->Comment, "with the card");
    EXPECT_EQ(Network()->AutoexecWindow->Editor->Text(), "NET START\r\n");
    EXPECT_EQ(Network()->ConfigWindow->Editor->Text(), "FILES=30\r\n");
    EXPECT_FALSE(app::ConfigList->NeedsSave());
    // Lets the app bring the enabled commands up to date with the loaded list before they are
    // checked.
    h->Process();
    EXPECT_TRUE(tv::TView::CommandEnabled(commands::cmBootSwap));
    EXPECT_TRUE(tv::TView::CommandEnabled(commands::cmRemoveConfig));
    EXPECT_FALSE(tv::TView::CommandEnabled(commands::cmSaveList)) << "an unchanged list has nothing to save";

    // Unchanged, the list is not written again.
    std::filesystem::remove(ListFile());
    // With the file removed beforehand, a save at exit would show as a new file, which is easier
    // to tell than a rewrite with the same contents.
    StopApp();
    EXPECT_FALSE(std::filesystem::exists(ListFile()));
}

TEST_F(ListFilesTest, RemovingTheLastConfigurationIsSavedAtExit) {
    RunAddingNetwork();
    StartApp();
    // As Remove does once the user has confirmed.
    app::ConfigList->Free(Network());
    // The pointer would otherwise still name the configuration that was just freed.
    app::CurrentConfig = nullptr;
    // Marks the list as changed, so that exit writes it although it is empty. Without the write
    // the old file would bring Network back in the next run.
    app::ConfigList->Modified = true;
    StopApp();
    // A list without configurations still makes a file of 32 bytes, and the run below has to
    // accept it.
    EXPECT_EQ(ReadFile(ListFile()).size(), 32u);
    StartApp();
    EXPECT_EQ(app::ConfigList->Count(), 0);
}

TEST_F(ListFilesTest, TextEditedInTheLastRunIsSavedWithANewStamp) {
    RunAddingNetwork();
    StartApp();
    // Joined into a string of its own, so it can still be compared after the configuration it came
    // from is gone.
    const std::string stampBefore = Network()->Date + Network()->Time;
    // The clock is moved before the edit and stays there through the exit. The stamp is expected
    // day first, as 04/07/2025, and with leading zeros, as 08:09:10.
    TestClock.Set(dos::DateTime{2025, 7, 4, 8, 9, 10, 0, 5});
    // Nothing sets Modified here: the changed text alone has to enable Save and cause the write at
    // exit.
    Network()->ConfigWindow->Editor->InsertText("REM ", 4, false);
    h->Process();
    EXPECT_TRUE(tv::TView::CommandEnabled(commands::cmSaveList));
    StopApp();

    StartApp();
    EXPECT_EQ(Network()->Date, "04/07/2025");
    EXPECT_EQ(Network()->Time, "08:09:10");
    EXPECT_NE(stampBefore, Network()->Date + Network()->Time);
    // The cursor came back where it was left: after the text.
    EXPECT_EQ(Network()->ConfigWindow->Editor->Text(), "FILES=30\r\nREM ");
}

// The list file holds the texts and the desktop file the windows, so coming back with both place
// and text needs the two files to be matched up at start.
TEST_F(ListFilesTest, DesktopFileBringsTheWindowsBackWhereTheyWere) {
    RunAddingNetwork();
    StartApp();
    store::OpenConfigWindows(App().StoreHost(), *Network(), true);
    // The corners are (4,3) and (50,14), the second one exclusive, which makes a window of 46
    // columns by 11 rows. The odd place keeps it from matching a default by chance.
    Network()->ConfigWindow->Locate(tv::TRect(4, 3, 50, 14));
    StopApp();

    StartApp();
    ASSERT_NE(Network()->ConfigWindow, nullptr);
    EXPECT_TRUE(Network()->ConfigWindow->GetState(tv::sfVisible));
    EXPECT_EQ(Network()->ConfigWindow->GetBounds(), tv::TRect(4, 3, 50, 14));
    EXPECT_EQ(Network()->ConfigWindow->Editor->Text(), "FILES=30\r\n");
}

TEST_F(ListFilesTest, UntitledWindowComesBackFromTheDesktopWithoutAMessage) {
    RunAddingNetwork();
    StartApp();
    h->Command(commands::cmNew);
    StopApp();
    // A box at start would wait for input here.
    StartApp();
    const bool untitledBack = tv::DeskTop->FirstThat([](tv::TView* view) {
        auto* window = dynamic_cast<editor::TEditWindow*>(view);
        // The clipboard is also an edit window on the desktop, so it is ruled out explicitly.
        // Otherwise it could pass for the untitled window.
        return window != nullptr && window->Editor->FileName.empty() && !window->Editor->IsClipboard();
    }) != nullptr;
    EXPECT_TRUE(untitledBack);
}

TEST_F(ListFilesTest, DesktopWithoutItsListIsThrownAway) {
    RunAddingNetwork();
    std::filesystem::remove(ListFile());
    // The message appears while the app is being constructed, before a test could push keys
    // through a harness. This driver answers boxes by itself and keeps their text in Boxes.
    AnsweringDriver driver;
    {
        // The app lives in a block of its own, so it is destroyed before the driver it draws on,
        // and the boxes are counted after the whole run, its end included.
        app::TConfigApp configApp(driver, *Machine, {});
        EXPECT_EQ(app::ConfigList->FindConfiguration("Network"), nullptr);
        EXPECT_EQ(store::FindWindowByTitle(configApp.StoreHost(), editor::ConfigWindowTitle("Network", true)), nullptr);
        // Dropping the desktop must still leave a clipboard window in place.
        EXPECT_TRUE(tv::DeskTop->Contains(configApp.ClipWindow));
    }
    ASSERT_EQ(driver.Boxes.size(), 1u);
    EXPECT_NE(driver.Boxes[0].find("KCONF.CNF not found."), std::string::npos) << driver.Boxes[0];
}

TEST_F(ListFilesTest, SaveListAsTakesTheListExtensionAndOpenListOfAMissingFileOnlyRenames) {
    RunAddingNetwork();
    StartApp();
    // The function gets the screen as it stands while the dialog waits. The keys it pushes are
    // what the dialog reads next.
    CommandWhileWaiting(commands::cmSaveListAs, [this](const std::string& screen) {
        EXPECT_NE(screen.find("Save list as"), std::string::npos) << screen;
        h->Driver().PushText("C:\\OTHER.TXT");
        h->Driver().PushKey(tv::kbEnter);
    });
    EXPECT_EQ(app::ListFileName, "OTHER.CNF");
    EXPECT_TRUE(std::filesystem::exists(DriveC / "OTHER.CNF"));
    EXPECT_TRUE(std::filesystem::exists(DriveC / "OTHER.DSK"));
    EXPECT_FALSE(std::filesystem::exists(DriveC / "OTHER.TXT"));

    // Names are remembered without their directory: OTHER.CNF is not where lists are looked for.
    CommandWhileWaiting(commands::cmOpenList, [this](const std::string& screen) {
        EXPECT_NE(screen.find("OTHER.CNF not found."), std::string::npos) << screen;
        // The first Enter closes the message about OTHER.CNF. Only then does the typed text reach
        // the field for the name.
        h->Driver().PushKey(tv::kbEnter);
        h->Driver().PushText("C:\\ABSENT.CNF");
        h->Driver().PushKey(tv::kbEnter);
    });
    EXPECT_EQ(app::ListFileName, "ABSENT.CNF");
    EXPECT_EQ(app::DesktopFileName, "ABSENT.DSK");
    ASSERT_NE(Network(), nullptr) << "the loaded list stays";
    // The name is a variable of the program, not of this test, so it is put back before the run
    // ends.
    app::ListFileName = "KCONF.CNF";
}

TEST_F(ListFilesTest, OpenListLoadsAnotherListWithItsDesktop) {
    RunAddingNetwork();
    // The list and desktop of the first runs become OTHER.CNF and OTHER.DSK on drive C:.
    std::filesystem::copy_file(ListFile(), DriveC / "OTHER.CNF");
    std::filesystem::copy_file(ProgramFolder() / "KCONF.DSK", DriveC / "OTHER.DSK");
    StartApp();
    // Empties the list in memory and marks it as unchanged, so opening another one asks nothing
    // about saving, and a Network found later can only have come from the file.
    app::ConfigList->FreeAll();
    app::CurrentConfig = nullptr;
    app::ConfigList->Modified = false;
    // Shows the clipboard first, so that finding it hidden at the end proves the desktop file was
    // applied.
    h->Command(commands::cmShowClipboard);
    ASSERT_TRUE(App().ClipWindow->GetState(tv::sfVisible));
    // A name too long to remember is refused rather than cut to another file's name.
    std::filesystem::copy_file(ListFile(), DriveC / "OTHERLIST.CNF");
    CommandWhileWaiting(commands::cmOpenList, [this](const std::string&) {
        h->Driver().PushText("C:\\OTHERLIST.CNF");
        h->Driver().PushKey(tv::kbEnter);
        // The first Enter confirms the name, this one closes the message that refuses it.
        h->Driver().PushKey(tv::kbEnter);
    });
    EXPECT_EQ(app::ListFileName, "KCONF.CNF");
    EXPECT_EQ(Network(), nullptr);

    CommandWhileWaiting(commands::cmOpenList, [this](const std::string&) {
        h->Driver().PushText("C:\\OTHER.CNF");
        h->Driver().PushKey(tv::kbEnter);
    });
    ASSERT_NE(Network(), nullptr);
    EXPECT_EQ(app::ListFileName, "OTHER.CNF");
    EXPECT_EQ(app::CurrentConfig, Network());
    EXPECT_EQ(Network()->ConfigWindow->Editor->Text(), "FILES=30\r\n");
    EXPECT_TRUE(tv::TView::CommandEnabled(commands::cmNewList));
    EXPECT_FALSE(App().ClipWindow->GetState(tv::sfVisible)) << "the clipboard comes back hidden";
    app::ListFileName = "KCONF.CNF";
}

// When the user wants the old list saved and the save fails, New and Open must both stop there, or
// the changes would be lost.
TEST_F(ListFilesTest, AListThatCouldNotBeSavedFirstIsKept) {
    RunAddingNetwork();
    StartApp();
    const std::string listDir = app::SetupOptions->ListDir;
    // The folder does not exist, so the save cannot succeed. Modified on the next line makes the
    // commands ask about saving.
    app::SetupOptions->ListDir = "C:\\GONE\\";
    app::ConfigList->Modified = true;
    for (const uint16_t command : {commands::cmNewList, commands::cmOpenList}) {
        CommandWhileWaiting(command, [this, command](const std::string&) {
            // Open asks for the name before it asks about saving, so its two extra keys come ahead
            // of those shared with New.
            if (command == commands::cmOpenList) {
                h->Driver().PushText("C:\\OTHER.CNF");
                h->Driver().PushKey(tv::kbEnter);
            }
            h->Driver().PushKey(tv::kbEnter);  // Yes, save first
            h->Driver().PushKey(tv::kbEnter);  // the invalid path
        });
        EXPECT_NE(Network(), nullptr) << command;
        EXPECT_EQ(app::ListFileName, "KCONF.CNF") << command;
    }
    // The list is still marked as changed, so the folder has to be valid again before the run
    // ends.
    app::SetupOptions->ListDir = listDir;
}

TEST_F(ListFilesTest, NewListAsksAndStartsAnEmptyListNamedNoname) {
    RunAddingNetwork();
    StartApp();
    // The list was just loaded and is unchanged, so this is the one question asked, and Enter
    // accepts it.
    CommandWhileWaiting(commands::cmNewList, [this](const std::string& screen) {
        EXPECT_NE(screen.find("Really start new list?"), std::string::npos) << screen;
        h->Driver().PushKey(tv::kbEnter);
    });
    EXPECT_EQ(app::ConfigList->Count(), 0);
    EXPECT_EQ(app::CurrentConfig, nullptr);
    EXPECT_EQ(app::ListFileName, "NONAME.CNF");
    // With an empty list there is nothing left to start over from.
    EXPECT_FALSE(tv::TView::CommandEnabled(commands::cmNewList));
    EXPECT_EQ(store::FindWindowByTitle(App().StoreHost(), editor::ConfigWindowTitle("Network", false)), nullptr);
    app::ListFileName = "KCONF.CNF";
}

TEST_F(ListFilesTest, ConfigurationWindowsWhoseConfigurationWasNotReadAreDropped) {
    RunAddingNetwork();
    StartApp();
    // Opens the windows so that the desktop file has them on record, with a configuration that the
    // next run will not find.
    store::OpenConfigWindows(App().StoreHost(), *Network(), true);
    StopApp();
    // The list is cut inside the configuration's name: no configuration is read.
    const std::string list = ReadFile(ListFile());
    // Just past the 32 bytes of an empty list, so the file is there and starts well but ends too
    // early. That gives a read error, not the "not found" message.
    dos::testing::WriteFile(ListFile(), list.substr(0, 35));

    AnsweringDriver driver;
    {
        app::TConfigApp configApp(driver, *Machine, {});
        EXPECT_EQ(app::ConfigList->FindConfiguration("Network"), nullptr);
        for (const bool autoexec : {true, false}) {
            EXPECT_EQ(store::FindWindowByTitle(configApp.StoreHost(), editor::ConfigWindowTitle("Network", autoexec)),
                      nullptr);
        }
        EXPECT_TRUE(tv::DeskTop->Contains(configApp.ClipWindow));
    }
    // One message is expected for the whole start: the windows that lost their configuration go
    // silently.
    ASSERT_EQ(driver.Boxes.size(), 1u);
    EXPECT_NE(driver.Boxes[0].find("Error reading list file."), std::string::npos) << driver.Boxes[0];
}

TEST_F(ListFilesTest, DesktopFileThatOnceSpunTheProcessorLoadsAndKelvaStillQuits) {
    // Placed under the default desktop name before the app is built, because the constructor
    // already reads it.
    std::filesystem::copy_file(std::filesystem::path(KELVA_FUZZ_CORPUS) / "store_desktop_file" / "desktop-spin.dsk",
                               ProgramFolder() / "KCONF.DSK", std::filesystem::copy_options::overwrite_existing);
    AnsweringDriver driver;
    {
        app::TConfigApp configApp(driver, *Machine, {});
        // Every view read is within the largest screen, however large the file said it was.
        std::function<void(tv::TView*)> check = [&check](tv::TView* view) {
            EXPECT_LE(view->Size.X, tv::MaxViewWidth);
            EXPECT_LE(view->Size.Y, tv::MaxViewHeight);
            // Goes down into groups, so a view nested inside a window is measured too. The
            // std::function holds a reference to itself for this, which a plain lambda could not.
            if (auto* group = dynamic_cast<tv::TGroup*>(view)) {
                for (tv::TView* sub : group->Subviews()) check(sub);
            }
        };
        check(tv::DeskTop);
        // Queued before Run, since Run returns only when the app quits and nothing could be pushed
        // once it has started.
        driver.PushKey(tv::kbAltX);
        configApp.Run();
    }
    // At least one screen was drawn, so the app came up and did not leave before showing anything.
    EXPECT_GE(driver.FramesPresented(), 1);
}

}  // namespace
}  // namespace apptest
