// The list and desktop files: exact bytes, backups, the desktop saved beside the list,
// every message, the list commands a loaded list turns on, and windows coming back in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "commands/commands.h"
#include "config_fixture.h"
#include "editor/edit_window.h"
#include "store/list_commands.h"
#include "store/list_file.h"
#include "store/program_files.h"
#include "store/setup_options.h"
#include "tv/desk_top.h"
#include "tv/history.h"
#include "tv/history_store.h"
#include "tv/window.h"

namespace store::testing {

using namespace commands;

namespace {

// Binary mode keeps every byte as stored, since these files hold control and zero bytes. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A window that can never be read back, as compare windows are.
constexpr uint16_t otNeverStored = 0x7F01;
class TNeverStored : public tv::TWindow {
public:
    // Option 0 keeps it apart from the windows numbered 1 and 2 that the desktop test expects
    // back.
    TNeverStored() : tv::TWindow(tv::TRect(1, 1, 30, 10), "never stored", 0) {}
    uint16_t StreamType() const override { return otNeverStored; }
};

class ListFileTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        // The type number is made known with a null pointer, and it must be the one StreamType
        // returns, because the desktop test saves such a window and expects it to be left out.
        tv::RegisterType(otNeverStored, nullptr);
        // The clipboard window needs the machine, which the base SetUp has made by now.
        ClipWindow = editor::OpenClipboard(*Machine);
    }
    void TearDown() override {
        // The global would otherwise still point at this test's clipboard once the base class has
        // taken the fixture down.
        editor::Clipboard = nullptr;
        ConfigTest::TearDown();
    }

    bool Save(const std::string& path) { return SaveList(Host, path, State); }

    // Gives the windows front to back, without the background and the clipboard. The vector is a
    // copy of the pointers, so a caller may delete the windows while walking it.
    std::vector<tv::TView*> Windows() const {
        std::vector<tv::TView*> windows;
        for (tv::TView* view : tv::DeskTop->Subviews()) {
            if (view != tv::DeskTop->Background && view != ClipWindow) windows.push_back(view);
        }
        return windows;
    }

    TSetupOptions Options;
    std::string ListName{DefaultListFileName};
    std::string DesktopName{DefaultDesktopFileName};
    editor::TEditWindow* ClipWindow = nullptr;
    // Refers to the members above instead of copying them, so a test sets Options directly and
    // reads a changed name from DesktopName. It must stay declared after them.
    TListFileState State{Options, ListName, DesktopName, nullptr};
};

TEST_F(ListFileTest, EmptyListIsThirtyTwoBytesAndItsDesktopIsSavedBesideIt) {
    State.ClipWindow = ClipWindow;
    ASSERT_TRUE(Save("C:\\WORK.CNF"));
    // The 22-byte signature and ten bytes of empty list make 32. The first two, ED 03, are the
    // type 0x03ED, 1005, low byte first. The length 10 is given because the text holds zero bytes,
    // at which a plain C string would end.
    EXPECT_EQ(ReadBytes(DriveC / "WORK.CNF"),
              std::string(ListSignature) + std::string("\xED\x03\x00\x00\x05\x00\x01\x00\xFF\xFF", 10));
    EXPECT_EQ(DesktopName, "WORK.DSK");
    EXPECT_EQ(ReadBytes(DriveC / "WORK.DSK").substr(0, SignatureSize), DesktopSignature);
    // A save sets its help context and puts it back to 0, so the list's is already cleared when
    // the desktop's begins.
    EXPECT_EQ(Host.HelpContexts, (std::vector<uint16_t>{hcSavingList, 0, hcSavingDesktop, 0}));
    EXPECT_TRUE(Host.Messages.empty());
}

TEST_F(ListFileTest, BackupOptionKeepsThePreviousListAsBak) {
    // With AutoSave off a list save leaves the desktop alone, which the missing KCONF.DSK below
    // confirms.
    Options.AutoSave = 0;
    Add("Old", "old text", "");
    ASSERT_TRUE(Save("C:\\KCONF.CNF"));
    const std::string first = ReadBytes(DriveC / "KCONF.CNF");
    Add("New", "new text", "");
    ASSERT_TRUE(Save("C:\\KCONF.CNF"));
    EXPECT_EQ(ReadBytes(DriveC / "KCONF.BAK"), first);
    EXPECT_NE(ReadBytes(DriveC / "KCONF.CNF"), first);
    EXPECT_FALSE(std::filesystem::exists(DriveC / "KCONF.DSK"));

    // A third save without the option leaves the old backup as it is: KCONF.BAK still holds the
    // list with one configuration, not the one with two.
    Options.Backup = 0;
    ASSERT_TRUE(Save("C:\\KCONF.CNF"));
    EXPECT_EQ(ReadBytes(DriveC / "KCONF.BAK"), first);
}

TEST_F(ListFileTest, SaveIntoAMissingDirectoryWritesNothingSaysSoAndKeepsTheListChanged) {
    Options.AutoSave = 0;
    Add("Kept", "text", "");
    // Set by hand, so the check after the failed save does not depend on what Add does to the
    // flag.
    ConfigList->Modified = true;
    EXPECT_FALSE(Save("C:\\NOWHERE\\KCONF.CNF"));
    EXPECT_TRUE(ConfigList->Modified);
    // The flag of the configuration's own text must survive too, or the unsaved edit would look
    // saved.
    EXPECT_TRUE(ConfigList->At(0)->TextModified());
    EXPECT_EQ(
        Host.Messages,
        (std::vector<std::string>{"Could not create list file.\nC:\\NOWHERE\\KCONF.CNF: No such file or directory"}));
}

TEST_F(ListFileTest, LoadedListTurnsOnTheListCommandsAndBootOnlyWithACurrentOne) {
    Options.AutoSave = 0;
    Add("One", "1", "1");
    CurrentConfig = ConfigList->At(0);
    ASSERT_TRUE(Save("C:\\WITH.CNF"));
    CurrentConfig = nullptr;
    ASSERT_TRUE(Save("C:\\WITHOUT.CNF"));
    // CurrentConfig is already null here, so replacing the list leaves no pointer to a deleted
    // configuration.
    ConfigList = std::make_unique<TConfigList>();
    ASSERT_TRUE(Save("C:\\EMPTY.CNF"));

    struct Case {
        const char* Path;
        bool ListCommands;
        bool Boot;
    } cases[] = {{"C:\\WITH.CNF", true, true}, {"C:\\WITHOUT.CNF", true, false}, {"C:\\EMPTY.CNF", false, false}};
    for (const Case& c : cases) {
        // The commands start in the opposite state, so the load itself has to switch them. For
        // WITH.CNF they are turned off first and must come back on.
        SetListCommands(!c.ListCommands);
        ASSERT_TRUE(LoadList(Host, c.Path)) << c.Path;
        EXPECT_EQ(tv::TView::CommandEnabled(cmRenameConfig), c.ListCommands) << c.Path;
        EXPECT_EQ(tv::TView::CommandEnabled(cmBootSwap), c.Boot) << c.Path;
        EXPECT_EQ(CurrentConfig != nullptr, c.Boot) << c.Path;
        EXPECT_FALSE(ConfigList->Modified);
    }
    EXPECT_EQ(Host.HelpContexts.back(), 0);
    EXPECT_TRUE(Host.Messages.empty());
}

TEST_F(ListFileTest, DamagedListFilesAreReportedAndKeepWhatWasRead) {
    Options.AutoSave = 0;
    Add("First", "first", "");
    Add("Second", "second", "");
    ASSERT_TRUE(Save("C:\\GOOD.CNF"));
    const std::string good = ReadBytes(DriveC / "GOOD.CNF");
    // The replaced signature is also 22 bytes long, so the list data after it stays in place and
    // the signature alone is wrong.
    dos::testing::WriteFile(DriveC / "BADSIG.CNF", "KELVASYS Options File\x1A" + good.substr(SignatureSize));
    // Twelve bytes are cut from the end, where the second configuration lies, so reading fails
    // after the first is complete.
    dos::testing::WriteFile(DriveC / "SHORT.CNF", good.substr(0, good.size() - 12));

    struct Case {
        const char* Path;
        const char* Message;
    } cases[] = {{"C:\\MISSING.CNF", "Could not open list file."},
                 {"C:\\BADSIG.CNF", "Error: Invalid list file."},
                 {"C:\\SHORT.CNF", "Error reading list file."}};
    for (const Case& c : cases) {
        // Cleared for each file, so the comparison also shows that a failure gives one message and
        // no more.
        Host.Messages.clear();
        EXPECT_FALSE(LoadList(Host, c.Path));
        EXPECT_EQ(Host.Messages, std::vector<std::string>{c.Message}) << c.Path;
    }
    // The short file still gave its first configuration whole.
    ASSERT_GE(ConfigList->Count(), 1);
    EXPECT_EQ(ConfigList->At(0)->Name, "First");
    EXPECT_EQ(TextOf(ConfigList->At(0)->AutoexecWindow), "first");
}

TEST_F(ListFileTest, DesktopComesBackInItsOrderWithoutClipboardOrUnstorableWindows) {
    // Insert puts a window in front of those already there, so Front, inserted last, comes first
    // in Windows(). The unstorable window sits between the two, to show that leaving it out does
    // not disturb its neighbours.
    tv::DeskTop->Insert(std::make_unique<tv::TWindow>(tv::TRect(0, 0, 40, 10), "Back", 1));
    tv::DeskTop->Insert(std::make_unique<TNeverStored>());
    tv::DeskTop->Insert(std::make_unique<tv::TWindow>(tv::TRect(10, 5, 60, 15), "Front", 2));
    tv::HistoryStore().Clear();
    tv::HistoryStore().Add(101, "C:\\LISTS\\WORK.CNF");
    ASSERT_TRUE(SaveDesktop(Host, "C:\\KCONF.DSK", ClipWindow));

    // Windows and history are emptied before the load, so whatever is found afterwards came from
    // the file. The clipboard window is not in the list and stays on the desktop.
    for (tv::TView* view : Windows()) tv::DeskTop->Delete(view);
    tv::HistoryStore().Clear();
    ASSERT_TRUE(LoadDesktop(Host, "C:\\KCONF.DSK", ClipWindow));
    const std::vector<tv::TView*> windows = Windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(dynamic_cast<tv::TWindow*>(windows[0])->Title, "Front");
    EXPECT_EQ(windows[0]->GetBounds(), tv::TRect(10, 5, 60, 15));
    EXPECT_EQ(dynamic_cast<tv::TWindow*>(windows[1])->Title, "Back");
    // The clipboard window stays, hidden, in front.
    EXPECT_EQ(tv::DeskTop->First(), ClipWindow);
    EXPECT_FALSE(ClipWindow->GetState(tv::sfVisible));
    EXPECT_EQ(tv::HistoryStore().Entry(101, 0), "C:\\LISTS\\WORK.CNF");
    EXPECT_EQ(Host.HelpContexts, (std::vector<uint16_t>{hcSavingDesktop, 0, hcLoadingDesktop, 0}));
}

TEST_F(ListFileTest, DamagedDesktopFilesAreReported) {
    ASSERT_TRUE(SaveDesktop(Host, "C:\\GOOD.DSK", ClipWindow));
    const std::string good = ReadBytes(DriveC / "GOOD.DSK");
    dos::testing::WriteFile(DriveC / "BADSIG.DSK", "KELVASYS ConList File\x1A" + good.substr(SignatureSize));
    // One byte after a good signature gets past the signature check and fails in the reading that
    // follows.
    dos::testing::WriteFile(DriveC / "SHORT.DSK", good.substr(0, SignatureSize + 1));
    struct Case {
        const char* Path;
        const char* Message;
    } cases[] = {{"C:\\MISSING.DSK", "Could not open desktop file."},
                 {"C:\\BADSIG.DSK", "Error: Invalid Desktop file."},
                 {"C:\\SHORT.DSK", "Error reading desktop file."}};
    for (const Case& c : cases) {
        Host.Messages.clear();
        EXPECT_FALSE(LoadDesktop(Host, c.Path, ClipWindow));
        EXPECT_EQ(Host.Messages, std::vector<std::string>{c.Message}) << c.Path;
        // A failed load must not delete the clipboard window, since ClipWindow is passed again for
        // the next file.
        EXPECT_TRUE(tv::DeskTop->Contains(ClipWindow));
    }
}

TEST_F(ListFileTest, ShortageOfMemoryLoadsNothingAndSavesNothingSilently) {
    Host.MemoryShort = true;
    // Neither file exists, yet no message about opening them appears: the memory check comes
    // before the file is touched.
    EXPECT_FALSE(LoadList(Host, "C:\\KCONF.CNF"));
    EXPECT_FALSE(LoadDesktop(Host, "C:\\KCONF.DSK", ClipWindow));
    EXPECT_EQ(Host.OutOfMemoryCalls, 2);
    Options.AutoSave = 0;
    // The two saves give up before creating a file, so nothing is left on the drive.
    EXPECT_FALSE(Save("C:\\KCONF.CNF"));
    EXPECT_FALSE(SaveDesktop(Host, "C:\\KCONF.DSK", ClipWindow));
    EXPECT_FALSE(std::filesystem::exists(DriveC / "KCONF.CNF"));
    EXPECT_FALSE(std::filesystem::exists(DriveC / "KCONF.DSK"));
    EXPECT_TRUE(Host.Messages.empty());
}

}  // namespace
}  // namespace store::testing
