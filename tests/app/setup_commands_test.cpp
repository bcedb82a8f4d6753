#include "app/setup_commands.h"

#include <gtest/gtest.h>

#include "../store/store_fixture.h"
#include "commands/commands.h"
#include "store/program_files.h"
#include "tv/app_palettes.h"
#include "tv/commands.h"
#include "tv/file_dialog.h"

namespace app::testing {

using namespace commands;
using namespace store;
using namespace store::testing;

namespace {

namespace fs = std::filesystem;
using dos::testing::ReadFile;
using dos::testing::WriteFile;

// What the dialog showed when it ran.
struct SeenDialog {
    std::string Title;
    uint16_t HelpCtx = 0;
    std::string WildCard;
    std::string Directory;
    std::string CurrentDir;
    std::string InitialName;
};

class SetupCommandsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        RegisterSetupOptions();
        for (const char* dir : {"KELVA", "Work", "Util"}) fs::create_directories(DriveC / dir);
        Options = std::make_unique<TSetupOptions>();
        Options->MainDir = "C:\\KELVA\\";
        ASSERT_TRUE(Machine->ChDir("C:\\WORK"));
    }

    // The user types `answer` and presses OK, or cancels when it is empty.
    void Answer(const std::string& answer) {
        Host.Dialog = [this, answer](tv::TDialog& dialog, void* data) -> uint16_t {
            auto& files = dynamic_cast<tv::TFileDialog&>(dialog);
            auto* rec = static_cast<tv::TFileNameRec*>(data);
            Seen = {files.Title, files.HelpCtx, files.WildCard, files.Directory, Machine->GetDir(), rec->Get()};
            if (answer.empty()) return tv::cmCancel;
            rec->Set(answer);
            return tv::cmFileOpen;
        };
    }

    bool Run(uint16_t command) { return HandleSetupCommand(Host, State, command); }

    std::unique_ptr<TSetupOptions> Options;
    tv::TPalette Palette{std::span<const uint8_t>(tv::cpAppColor)};
    tv::TColorIndexes Selection;
    std::string SetupFileName{DefaultSetupFileName};
    TSetupCommandState State{{Options, Palette, Selection}, SetupFileName};
    SeenDialog Seen;
};

TEST_F(SetupCommandsTest, SaveSetupGoesWhereTheFileIsElseToTheMainDirectory) {
    // A first save is no error.
    EXPECT_TRUE(Run(cmSaveSetup));
    EXPECT_EQ(ReadFile(DriveC / "KELVA" / "KSETUP.STP").size(), 22u + 2 + 291 + 1 + 127 + 1);
    EXPECT_TRUE(Host.Messages.empty());

    // One found along PATH is saved over where it is.
    SetPath("C:\\UTIL");
    fs::remove(DriveC / "KELVA" / "KSETUP.STP");
    WriteFile(DriveC / "Util" / "KSETUP.STP", "old");
    Run(cmSaveSetup);
    EXPECT_EQ(ReadFile(DriveC / "Util" / "KSETUP.STP").size(), 444u);
    EXPECT_FALSE(fs::exists(DriveC / "KELVA" / "KSETUP.STP"));

    // With the main directory gone the message is shown and nothing lands in the root.
    Options->MainDir = "C:\\GONE";
    EXPECT_TRUE(Run(cmSaveSetup));
    EXPECT_EQ(Host.Messages, std::vector<std::string>{"Invalid Path to KSETUP.STP"});
    EXPECT_FALSE(fs::exists(DriveC / "KSETUP.STP"));
}

TEST_F(SetupCommandsTest, SaveSetupAsRemembersTheNameAndUsesTheChosenDirectoryOnce) {
    Answer("C:\\UTIL\\MINE.TXT");
    EXPECT_TRUE(Run(cmSaveSetupAs));
    EXPECT_EQ(Seen.Title, "Save setup as");
    EXPECT_EQ(Seen.HelpCtx, 311);
    EXPECT_EQ(Seen.WildCard, "*.STP");
    EXPECT_EQ(Seen.CurrentDir, "C:\\KELVA");
    EXPECT_EQ(Seen.InitialName, "C:\\KELVA\\KSETUP.STP");
    EXPECT_EQ(SetupFileName, "MINE.STP");
    EXPECT_TRUE(fs::exists(DriveC / "Util" / "MINE.STP"));
    EXPECT_EQ(Machine->GetDir(), "C:\\WORK");

    // A long name is cut so that the remembered name and the file written agree.
    Answer("C:\\UTIL\\VERYLONGNAME.STP");
    Run(cmSaveSetupAs);
    EXPECT_EQ(SetupFileName, "VERYLONG.STP");
    EXPECT_TRUE(fs::exists(DriveC / "Util" / "VERYLONG.STP"));
    EXPECT_TRUE(Host.Messages.empty());
}

TEST_F(SetupCommandsTest, CancelChangesNothing) {
    Answer("");
    Run(cmSaveSetupAs);
    Run(cmLoadSetup);
    EXPECT_EQ(SetupFileName, "KSETUP.STP");
    EXPECT_EQ(Machine->GetDir(), "C:\\WORK");
    EXPECT_EQ(Host.Redraws, 0);
    EXPECT_TRUE(fs::is_empty(DriveC / "KELVA"));
}

TEST_F(SetupCommandsTest, LoadSetupLoadsAnExistingFileOnly) {
    SetPath("C:\\UTIL");
    ASSERT_TRUE(Machine->ChDir("C:\\WORK"));
    TSetupOptions stored;
    stored.BootOpts = boMemoryTest;
    std::unique_ptr<TSetupOptions> storedPtr = std::make_unique<TSetupOptions>(stored);
    TSetupState storedState{storedPtr, Palette, Selection};
    ASSERT_TRUE(SaveSetup(Host, "C:\\UTIL\\KSETUP.STP", storedState));

    // The initial name is looked up with reporting: found along PATH.
    Answer("C:\\UTIL\\KSETUP.STP");
    Run(cmLoadSetup);
    EXPECT_EQ(Seen.Title, "Load setup");
    EXPECT_EQ(Seen.HelpCtx, 309);
    EXPECT_EQ(Seen.CurrentDir, "C:\\KELVA");
    EXPECT_EQ(Seen.InitialName, "C:\\UTIL\\KSETUP.STP");
    EXPECT_EQ(Options->BootOpts, boMemoryTest);
    EXPECT_EQ(Host.Redraws, 2);  // for the palette read, then for the command

    // A name that does not exist only changes the remembered name.
    Answer("C:\\WORK\\NEW");
    Run(cmLoadSetup);
    EXPECT_EQ(SetupFileName, "NEW.STP");
    EXPECT_EQ(Options->BootOpts, boMemoryTest);
    EXPECT_EQ(Host.Redraws, 3);
    EXPECT_EQ(Machine->GetDir(), "C:\\WORK");
    EXPECT_TRUE(Host.Messages.empty());

    // A name too long to remember is refused: cut, it would name another file.
    WriteFile(DriveC / "Util" / "VERYLONG.STP", "not this one");
    ASSERT_TRUE(SaveSetup(Host, "C:\\UTIL\\VERYLONGNAME.STP", storedState));
    Options->BootOpts = 0;
    SetupFileName = DefaultSetupFileName;
    Answer("C:\\UTIL\\VERYLONGNAME.STP");
    Run(cmLoadSetup);
    EXPECT_EQ(Host.Messages, std::vector<std::string>{"Invalid file name."});
    EXPECT_EQ(SetupFileName, "KSETUP.STP");
    EXPECT_EQ(Options->BootOpts, 0);
    EXPECT_EQ(Machine->GetDir(), "C:\\WORK");
}

TEST_F(SetupCommandsTest, OtherCommandsAreNotTaken) {
    EXPECT_FALSE(Run(tv::cmOK));
    EXPECT_FALSE(Run(132));
}

}  // namespace
}  // namespace app::testing
