// Saves of the program files when something is in the way: a file that cannot be written
// says so, a file another program changed is not overwritten unasked, a damaged file is kept
// as .BAD, a list file's other names and backup, and a folder where a file should be.
#include <gtest/gtest.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "config_fixture.h"
#include "dos/file_faults.h"
#include "editor/edit_window.h"
#include "store/config_ops.h"
#include "store/file_location.h"
#include "store/list_file.h"
#include "store/program_files.h"
#include "store/setup_file.h"
#include "store/setup_options.h"
#include "store/startup_file.h"
#include "tv/commands.h"

namespace store::testing {
namespace {

namespace fs = std::filesystem;
using dos::testing::ReadFile;
using dos::testing::WriteFile;

// Runs the saves of the list, options and desktop files against one set of state. The helpers
// return the outcome, which tells a refused save from a failed one where the plain bool cannot.
class ProgramFileSaves : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        RegisterSetupOptions();
        ClipWindow = editor::OpenClipboard(*Machine);
        // Keeps a list save from writing the desktop as well, so a test blocks or changes one file
        // at a time.
        Options.AutoSave = 0;
        // SetupState already refers to this pointer, which was null when the state was built, so
        // filling it here is enough.
        Setup = std::make_unique<TSetupOptions>();
    }
    void TearDown() override {
        // The disk limit lies outside the fixture, so it is lifted here as well, for a test that
        // an ASSERT ended early.
        dos::ResetFileFaults();
        editor::Clipboard = nullptr;
        ConfigTest::TearDown();
    }

    TSaveOutcome SaveListFile(const std::string& path = "C:\\KCONF.CNF") {
        // Starts as NotWritten, so a save that never reports an outcome cannot pass for Saved,
        // Failed or Declined.
        TSaveOutcome outcome = TSaveOutcome::NotWritten;
        SaveList(Host, path, State, &outcome);
        return outcome;
    }
    TSaveOutcome SaveSetupFile(const std::string& path = "C:\\KSETUP.STP") {
        TSaveOutcome outcome = TSaveOutcome::NotWritten;
        SaveSetup(Host, path, SetupState, &outcome);
        return outcome;
    }
    TSaveOutcome SaveDesktopFile(const std::string& path = "C:\\KCONF.DSK") {
        TSaveOutcome outcome = TSaveOutcome::NotWritten;
        SaveDesktop(Host, path, ClipWindow, &outcome);
        return outcome;
    }

    TSetupOptions Options;
    std::string ListName{DefaultListFileName};
    std::string DesktopName{DefaultDesktopFileName};
    editor::TEditWindow* ClipWindow = nullptr;
    TListFileState State{Options, ListName, DesktopName, nullptr};
    std::unique_ptr<TSetupOptions> Setup;
    tv::TPalette Palette{std::span<const uint8_t>(tv::cpAppColor)};
    tv::TColorIndexes Selection;
    TSetupState SetupState{Setup, Palette, Selection};
};

TEST_F(ProgramFileSaves, EveryFailedSaveShowsTheMessageOfItsFile) {
    struct Case {
        const char* What;
        // Puts the obstacle at the given path. The path must be free beforehand, which the end of
        // the loop sees to.
        std::function<void(const fs::path&)> Block;
    };
    const Case blocks[] = {
        {"read-only",
         [](const fs::path& p) {
             WriteFile(p, "old");
             ::chmod(p.c_str(), 0444);
         }},
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"full disk",
         [](const fs::path& p) {
             // The old file has to be written before the limit, or this write would meet the full
             // disk itself.
             WriteFile(p, "old");
             dos::LimitDiskSpace(0);
         }},
    };
    const struct {
        const char* Name;
        std::function<TSaveOutcome()> Save;
        const char* Message;
    } files[] = {
        {"KCONF.CNF", [this] { return SaveListFile(); }, "Could not create list file."},
        {"KSETUP.STP", [this] { return SaveSetupFile(); }, "Could not create options file."},
        {"KCONF.DSK", [this] { return SaveDesktopFile(); }, "Could not create desktop file."},
    };
    // Three files and four obstacles give twelve cases, and the trace names the pair that failed.
    for (const auto& file : files) {
        for (const Case& block : blocks) {
            SCOPED_TRACE(std::string(file.Name) + " " + block.What);
            const fs::path path = DriveC / file.Name;
            block.Block(path);
            Add("Changed", "text", "");
            // Set anew for each case, since a failed save of any of the three files must leave the
            // list marked as changed.
            ConfigList->Modified = true;
            Host.Messages.clear();
            EXPECT_EQ(file.Save(), TSaveOutcome::Failed);
            // The limit is lifted before the result is read and before the next case writes its
            // own old file.
            dos::ResetFileFaults();
            // The message, and under it the file's DOS path with the host's reason.
            ASSERT_EQ(Host.Messages.size(), 1u);
            const std::string& shown = Host.Messages.front();
            EXPECT_EQ(shown.substr(0, shown.find('\n')), file.Message);
            // The 5 counts the three characters of the drive and root and the two of the colon and
            // blank. For KCONF.CNF that is 5 + 9 = 14 characters. The host's reason after them
            // differs with the obstacle and is not compared.
            EXPECT_EQ(shown.substr(shown.find('\n') + 1, 5 + std::strlen(file.Name)),
                      "C:\\" + std::string(file.Name) + ": ")
                << shown;
            // The folder and the FIFO have no old text to compare, and reading a FIFO without a
            // writer would wait.
            if (fs::is_regular_file(path)) {
                EXPECT_EQ(ReadFile(path), "old");
            }
            EXPECT_TRUE(ConfigList->Modified);
            // Removes a file, a folder or a FIFO alike, so the next obstacle finds the name free.
            fs::remove_all(path);
        }
    }
}

TEST_F(ProgramFileSaves, AFailedStartupFileIsReportedToo) {
    // A folder in the file's place can be neither written nor deleted as a file, so it serves for
    // both messages.
    fs::create_directories(DriveC / "KSTARTUP.DAT");
    EXPECT_FALSE(UpdateStartupFile(Host, "C:\\", {"OTHER.STP", "KCONF.CNF"}));
    EXPECT_EQ(Host.Messages, std::vector<std::string>{"Could not create KSTARTUP.DAT."});
    Host.Messages.clear();
    // With this pair of names the update deletes the startup file instead of writing it, hence the
    // other message.
    EXPECT_FALSE(UpdateStartupFile(Host, "C:\\", {"KSETUP.STP", "KCONF.CNF"}));
    EXPECT_EQ(Host.Messages, std::vector<std::string>{"Could not delete KSTARTUP.DAT."});
}

TEST_F(ProgramFileSaves, AFileAnotherProgramChangedIsOverwrittenOnlyWhenTheUserSaysSo) {
    WriteFile(DriveC / "KCONF.CNF", std::string(ListSignature) + std::string("\xED\x03\0\0\x05\0\x01\0\xFF\xFF", 10));
    // Loading gives the program a version of the file to compare with, so the write that follows
    // counts as a change by someone else.
    ASSERT_TRUE(LoadList(Host, "C:\\KCONF.CNF"));
    Add("Mine", "mine", "");
    // Another run saves its own list meanwhile.
    WriteFile(DriveC / "KCONF.CNF", "the other run's list");

    uint16_t answer = tv::cmNo;
    // The variable is captured by reference, so setting answer later changes the reply without a
    // new function.
    Host.Answer = [&answer](std::string_view, uint16_t) { return answer; };
    // A refusal is an outcome of its own: the file stays and no error message appears, because the
    // user already knows.
    EXPECT_EQ(SaveListFile(), TSaveOutcome::Declined);
    EXPECT_EQ(Host.Questions, std::vector<std::string>{"KCONF.CNF was changed by another program. Overwrite it?"});
    EXPECT_EQ(ReadFile(DriveC / "KCONF.CNF"), "the other run's list");
    EXPECT_TRUE(Host.Messages.empty());

    answer = tv::cmYes;
    EXPECT_EQ(SaveListFile(), TSaveOutcome::Saved);
    EXPECT_NE(ReadFile(DriveC / "KCONF.CNF"), "the other run's list");
    // Its own save is the version it holds now: no question the next time.
    Host.Questions.clear();
    EXPECT_EQ(SaveListFile(), TSaveOutcome::Saved);
    EXPECT_TRUE(Host.Questions.empty());

    // The options and desktop files ask the same.
    ASSERT_EQ(SaveSetupFile(), TSaveOutcome::Saved);
    ASSERT_EQ(SaveDesktopFile(), TSaveOutcome::Saved);
    WriteFile(DriveC / "KSETUP.STP", "other options");
    WriteFile(DriveC / "KCONF.DSK", "other desktop");
    answer = tv::cmNo;
    EXPECT_EQ(SaveSetupFile(), TSaveOutcome::Declined);
    EXPECT_EQ(SaveDesktopFile(), TSaveOutcome::Declined);
    EXPECT_EQ(Host.Questions, (std::vector<std::string>{"KSETUP.STP was changed by another program. Overwrite it?",
                                                        "KCONF.DSK was changed by another program. Overwrite it?"}));
    EXPECT_EQ(ReadFile(DriveC / "KSETUP.STP"), "other options");
    EXPECT_EQ(ReadFile(DriveC / "KCONF.DSK"), "other desktop");

    // Another run that wrote the very bytes this one would: nothing is lost, nothing asked.
    answer = tv::cmYes;
    // Yes is needed once more here, as the file still holds the other options.
    ASSERT_EQ(SaveSetupFile(), TSaveOutcome::Saved);
    const std::string same = ReadFile(DriveC / "KSETUP.STP");
    // Removing the file first makes a new one with equal bytes. The question must therefore depend
    // on the contents, not on whether it is still the same file on disk.
    fs::remove(DriveC / "KSETUP.STP");
    WriteFile(DriveC / "KSETUP.STP", same);
    Host.Questions.clear();
    EXPECT_EQ(SaveSetupFile(), TSaveOutcome::Saved);
    EXPECT_TRUE(Host.Questions.empty());
}

TEST_F(ProgramFileSaves, ADamagedFileIsKeptOnceAsBad) {
    // The text differs from the signature at its 21st character, so the load refuses it.
    const std::string damaged = "KELVASYS Options Fil? and nothing more";
    WriteFile(DriveC / "KSETUP.STP", damaged);
    std::unique_ptr<TSetupOptions> loaded;
    // Loads through a state of its own with an empty pointer, so Setup, which the next line saves,
    // is not involved.
    TSetupState state{loaded, Palette, Selection};
    EXPECT_FALSE(LoadSetup(Host, "C:\\KSETUP.STP", state));
    // The save that follows a failed load is the one that copies the damaged file to .BAD before
    // writing over it.
    ASSERT_EQ(SaveSetupFile(), TSaveOutcome::Saved);
    EXPECT_EQ(ReadFile(DriveC / "KSETUP.BAD"), damaged);
    // Once: the next save writes over a good file and leaves the copy alone.
    Setup->BootDir = "D:\\";
    ASSERT_EQ(SaveSetupFile(), TSaveOutcome::Saved);
    EXPECT_EQ(ReadFile(DriveC / "KSETUP.BAD"), damaged);

    // A desktop cut short, and a list with a wrong signature.
    WriteFile(DriveC / "KCONF.DSK", std::string(DesktopSignature) + "\x4A");
    EXPECT_FALSE(LoadDesktop(Host, "C:\\KCONF.DSK", ClipWindow));
    ASSERT_EQ(SaveDesktopFile(), TSaveOutcome::Saved);
    EXPECT_EQ(ReadFile(DriveC / "KCONF.BAD"), std::string(DesktopSignature) + "\x4A");
    WriteFile(DriveC / "KCONF.CNF", "not a list");
    EXPECT_FALSE(LoadList(Host, "C:\\KCONF.CNF"));
    Add("New", "new", "");
    ASSERT_EQ(SaveListFile(), TSaveOutcome::Saved);
    EXPECT_EQ(ReadFile(DriveC / "KCONF.BAD"), std::string(DesktopSignature) + "\x4A") << "the desktop's stays";
    // The desktop and the list share the base name KCONF, so both would use KCONF.BAD. That name
    // is taken by the desktop, and the list's copy goes to KCONF.BA1 instead of replacing it.
    EXPECT_EQ(ReadFile(DriveC / "KCONF.BA1"), "not a list");
}

TEST_F(ProgramFileSaves, TheListKeepsItsOtherNamesAndItsBackupIsACopy) {
    Options.Backup = bkListFiles;
    Add("Old", "old", "");
    ASSERT_EQ(SaveListFile(), TSaveOutcome::Saved);
    const std::string first = ReadFile(DriveC / "KCONF.CNF");
    // A second name for the same file, outside drive C. It follows the list only if the save
    // writes into the existing file. Writing a new file and renaming it over the old would leave
    // this name with the old bytes and lose the mode set below.
    fs::create_hard_link(DriveC / "KCONF.CNF", Temp.Path / "shared.cnf");
    ::chmod((DriveC / "KCONF.CNF").c_str(), 0640);
    Add("New", "new", "");
    ASSERT_EQ(SaveListFile(), TSaveOutcome::Saved);
    // The backup has to be a copy for the same reason: renaming the list to .BAK would take the
    // shared file along with it.
    EXPECT_EQ(ReadFile(DriveC / "KCONF.BAK"), first);
    EXPECT_EQ(ReadFile(Temp.Path / "shared.cnf"), ReadFile(DriveC / "KCONF.CNF"));
    EXPECT_NE(ReadFile(DriveC / "KCONF.CNF"), first);
    // These three bits are mode 0640, unchanged by the save.
    EXPECT_EQ(fs::status(DriveC / "KCONF.CNF").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProgramFileSaves, AFolderWhereAProgramFileShouldBeIsReportedByItsReader) {
    // All three directories point at the root, so each name is looked for where its folder is
    // made.
    Options.MainDir = Options.ListDir = Options.BootDir = "C:\\";
    const struct {
        const char* Name;
        std::function<void(const std::string&)> Read;
        const char* Message;
    } files[] = {
        {"KCONF.CNF", [this](const std::string& path) { LoadList(Host, path); }, "Could not open list file."},
        {"KCONF.DSK", [this](const std::string& path) { LoadDesktop(Host, path, ClipWindow); },
         "Could not open desktop file."},
        {"KSETUP.STP", [this](const std::string& path) { LoadSetup(Host, path, SetupState); },
         "Could not open options file."},
        {"AUTOEXEC.BAT",
         [this](const std::string&) {
             TConfiguration* config = Add("Work");
             // Finds its directory through Options, so the path handed to the function is not
             // used.
             ImportBootFile(Host, Options, "AUTOEXEC.BAT", *config->AutoexecWindow->Editor);
         },
         "Error opening AUTOEXEC.BAT."},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.Name);
        fs::create_directories(DriveC / file.Name);
        Host.Messages.clear();
        // The folder counts as found here, so the search stays quiet and the reader gives the one
        // message.
        const std::string dir = FileDir(Host, Options, file.Name, true);
        EXPECT_EQ(dir, "C:");
        EXPECT_TRUE(Host.Messages.empty()) << "not reported as missing";
        file.Read(FilePath(dir, file.Name));
        EXPECT_EQ(Host.Messages, std::vector<std::string>{file.Message});
    }
}

TEST(StartupFileNames, OnlyBareDosNamesAreAccepted) {
    // The longest name allowed has eight characters, a dot and three more. A dot with nothing
    // after it passes, while one with nothing before it, as in .STP below, does not.
    for (const char* good : {"KSETUP.STP", "A", "A.B", "12345678.123", "$$$.CNF", "NAME."}) {
        EXPECT_TRUE(IsBareDosName(good)) << good;
    }
    for (const char* bad : {"", "..\\EVIL.STP", "..", ".", ".STP", "C:EVIL.STP", "DIR\\X.CNF", "A/B.CNF",
                            "123456789.CNF", "A.1234", "A.B.C", "A B.CNF", "*.CNF", "A?.CNF", "X\tY"}) {
        EXPECT_FALSE(IsBareDosName(bad)) << bad;
    }
    // A startup file naming one of them is not a startup file.
    const std::string signature(StartupSignature);
    // Each name follows a byte with its length: 0x0B is 11 for the first, 9 for KCONF.CNF. The bad
    // name comes first here and second in the next call, so both places are checked.
    EXPECT_FALSE(ParseStartupFile(signature + "\x0B"
                                              "..\\EVIL.STP"
                                              "\x09"
                                              "KCONF.CNF"));
    // The length bytes are separate literals because a hex escape takes in every hex digit after
    // it. The C of C:OTHER.CNF would otherwise become part of the number.
    EXPECT_FALSE(ParseStartupFile(signature + "\x0A"
                                              "KSETUP.STP"
                                              "\x0B"
                                              "C:OTHER.CNF"));
}

}  // namespace
}  // namespace store::testing
