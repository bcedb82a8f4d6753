/*
 * Checks how files are looked up on the machine's drives: whether a file, directory or drive
 * exists, and which directory a named file belongs in. FileSystemTests asks the plain questions;
 * FileDirTests goes through Dir, which picks a directory from the options by the name's extension,
 * gives "" on failure and leaves its reports in the host's messages. Both work on real folders
 * below DriveC.
 */
#include "store/file_location.h"

#include <gtest/gtest.h>

#include "store/setup_options.h"
#include "store_fixture.h"

namespace store::testing {
namespace {

namespace fs = std::filesystem;
using dos::testing::WriteFile;

class FileSystemTests : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        fs::create_directories(DriveC / "Sub");
        // The mixed-case names on disk are asked for in capitals and small letters below, so the
        // lookup has to ignore case.
        WriteFile(DriveC / "File.txt", "text");
    }
};

TEST_F(FileSystemTests, FileExistsOpensFilesOnly) {
    EXPECT_TRUE(FileExists(*Machine, "C:\\FILE.TXT"));
    EXPECT_TRUE(FileExists(*Machine, "file.txt"));
    EXPECT_FALSE(FileExists(*Machine, ""));
    EXPECT_FALSE(FileExists(*Machine, "C:\\SUB"));
    EXPECT_FALSE(FileExists(*Machine, "C:\\MISSING.TXT"));
    EXPECT_FALSE(FileExists(*Machine, "Q:\\FILE.TXT"));

    // Only the first 79 characters count.
    const std::string name(76, 'N');
    // "C:\" and 76 letters make exactly 79 characters, so ".TXT" is cut off and the file without
    // an extension is found.
    WriteFile(DriveC / name, "x");
    EXPECT_TRUE(FileExists(*Machine, "C:\\" + name + ".TXT"));
}

TEST_F(FileSystemTests, DirExistsForRootsDirectoriesAndRelativePaths) {
    // With C:\SUB current, "", "C:" and "." mean that directory, and "..\SUB" leaves it and comes
    // back.
    ASSERT_TRUE(Machine->ChDir("C:\\SUB"));
    struct Case {
        const char* Path;
        bool Expected;
    };
    // The last two cases would match SUB in a directory search, but a pattern is not the name of a
    // directory.
    const Case cases[] = {
        {"C:\\", true},      {"C:", true},      {"", true},         {"Z:\\", true},          {"C:\\SUB", true},
        {"C:\\SUB\\", true}, {"..\\SUB", true}, {".", true},        {"C:\\FILE.TXT", false}, {"C:\\NOPE", false},
        {"NOPE", false},     {"Q:\\", false},   {"Q:\\SUB", false}, {"C:\\S*", false},       {"C:\\SU?", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DirExists(*Machine, c.Path), c.Expected) << c.Path;
}

TEST_F(FileSystemTests, DriveValidKeepsTheCurrentDrive) {
    fs::create_directories(Temp.Path / "d");
    // A link named after the drive is what gives the machine a drive D; no such link is made for
    // Q.
    fs::create_symlink(Temp.Path / "d", Devices() / "d:");
    EXPECT_TRUE(DriveValid(*Machine, 'D'));
    EXPECT_TRUE(DriveValid(*Machine, 'Z'));
    EXPECT_FALSE(DriveValid(*Machine, 'Q'));
    EXPECT_FALSE(DriveValid(*Machine, '1'));
    // Testing other drives must not leave one of them current.
    EXPECT_EQ(Machine->GetCurDrive(), 'C');
}

class FileDirTests : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (const char* dir : {"KELVA", "Lists", "Util", "Work"}) fs::create_directories(DriveC / dir);
        Options.MainDir = "C:\\KELVA\\";
        Options.ListDir = "C:\\LISTS";
    }

    std::string Dir(std::string_view name, bool report) { return FileDir(Host, Options, name, report); }

    TSetupOptions Options;
};

TEST_F(FileDirTests, DirectoryByExtensionWithoutReporting) {
    struct Case {
        const char* Name;
        const char* Expected;
    };
    // The extension decides before any directory in the name does: X.STP goes to the main
    // directory although its name says C:\UTIL.
    const Case cases[] = {
        {"KSETUP.STP", "C:\\KELVA"},  // the trailing backslash goes
        {"KCONF.CNF", "C:\\LISTS"},
        {"OTHER.DSK", "C:\\LISTS"},
        {"AUTOEXEC.BAT", "C:"},  // "C:\" as the user typed it
        {"CONFIG.SYS", "C:"},
        {"C:\\UTIL\\OLD.BAK", "C:\\UTIL"},  // any other extension: the name's own directory
        {"C:\\UTIL\\X.STP", "C:\\KELVA"},
    };
    for (const Case& c : cases) EXPECT_EQ(Dir(c.Name, false), c.Expected) << c.Name;
    EXPECT_TRUE(Host.Messages.empty());
    // FilePath puts the backslash back after "C:"; without it the name would be relative to the
    // drive's current directory.
    EXPECT_EQ(FilePath(Dir("AUTOEXEC.BAT", false), "AUTOEXEC.BAT"), "C:\\AUTOEXEC.BAT");
}

TEST_F(FileDirTests, AnEmptySettingIsTheCurrentDirectory) {
    Options.MainDir.clear();
    EXPECT_EQ(Dir("KSETUP.STP", false), "C:");
    EXPECT_EQ(FilePath(Dir("KSETUP.STP", false), "KSETUP.STP"), "C:\\KSETUP.STP");
    ASSERT_TRUE(Machine->ChDir("C:\\WORK"));
    EXPECT_EQ(Dir("KSETUP.STP", false), "C:\\WORK");
    EXPECT_EQ(Dir("NOTES.BAK", false), "C:\\WORK");
    // With reporting the file itself has to exist, so it is created before that call.
    WriteFile(DriveC / "Work" / "KSETUP.STP", "");
    EXPECT_EQ(Dir("KSETUP.STP", true), "C:\\WORK");
    EXPECT_TRUE(Host.Messages.empty());
}

TEST_F(FileDirTests, ReportingLooksInTheCurrentDirectoryAndAlongPath) {
    // OTHER.CNF lies in the second directory, so the search must go on past the first.
    SetPath("C:\\DOS;C:\\UTIL");
    WriteFile(DriveC / "Lists" / "KCONF.CNF", "");
    WriteFile(DriveC / "Util" / "OTHER.CNF", "");
    WriteFile(DriveC / "Work" / "HERE.CNF", "");
    ASSERT_TRUE(Machine->ChDir("C:\\WORK"));

    EXPECT_EQ(Dir("KCONF.CNF", true), "C:\\LISTS");
    EXPECT_EQ(Dir("OTHER.CNF", true), "C:\\UTIL");
    EXPECT_EQ(Dir("HERE.CNF", true), "C:\\WORK");
    // Without reporting the list directory comes back although the file is not in it.
    EXPECT_EQ(Dir("OTHER.CNF", false), "C:\\LISTS");
    EXPECT_TRUE(Host.Messages.empty());

    // Only a file found nowhere gives "" and a message.
    EXPECT_EQ(Dir("MISSING.CNF", true), "");
    EXPECT_EQ(Host.Messages, std::vector<std::string>{"MISSING.CNF not found."});
}

TEST_F(FileDirTests, AnInvalidDirectoryIsReportedEvenWithoutReporting) {
    Options.ListDir = "C:\\NOPE\\";
    EXPECT_EQ(Dir("KCONF.CNF", false), "");
    EXPECT_EQ(Dir("KCONF.DSK", true), "");
    // A drive that does not exist is reported the same way as a missing directory.
    Options.BootDir = "Q:\\";
    EXPECT_EQ(Dir("CONFIG.SYS", false), "");
    EXPECT_EQ(Host.Messages, (std::vector<std::string>{"Invalid Path to KCONF.CNF", "Invalid Path to KCONF.DSK",
                                                       "Invalid Path to CONFIG.SYS"}));
}

}  // namespace
}  // namespace store::testing
