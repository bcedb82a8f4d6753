/*
 * Starts machines in a temporary folder and checks what they make, keep and report about drives,
 * paths, the environment and the clock. A drive is a symbolic link in the devices folder, named by
 * its letter and a colon, so the tests add, replace or remove links there and ask the machine
 * again. StartMachine and Restart are called again where a test needs a new start to take up
 * changed options or folders. The default folder is tested without the fixture, through the
 * process's environment variables.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <algorithm>
#include <cstdlib>

#include "machine_fixture.h"

namespace dos::testing {
namespace {

namespace fs = std::filesystem;

using MachineStart = MachineTest;

TEST_F(MachineStart, MakesTheMachineFolderOnFirstStart) {
    EXPECT_TRUE(fs::is_symlink(Devices() / "c:"));
    // The target is relative to the folder of the link, so it still holds when the whole machine
    // folder is moved.
    EXPECT_EQ(fs::read_symlink(Devices() / "c:"), "../drive_c");
    EXPECT_EQ(fs::read_symlink(Devices() / "z:"), "/");
    EXPECT_TRUE(fs::is_directory(DriveC));
    EXPECT_EQ(ReadFile(Folder / "environment"), "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS\nPROMPT=$P$G\n");
    EXPECT_EQ(Machine->ValidDrives(), "CZ");
    EXPECT_EQ(Machine->EnvCount(), 3u);
    EXPECT_EQ(Machine->GetEnv("PATH"), "C:\\DOS");
}

TEST_F(MachineStart, KeepsAnExistingMachineAsItIs) {
    // Neither change may be undone by the next start: the link stays away, and the defaults for
    // COMSPEC and PROMPT are not added to the file's one line.
    fs::remove(Devices() / "z:");
    WriteFile(Folder / "environment", "PATH=C:\\UTIL\n");
    StartMachine(DriveC);
    EXPECT_EQ(Machine->ValidDrives(), "C");
    // EnvStr counts from 1.
    EXPECT_EQ(Machine->EnvStr(1), "PATH=C:\\UTIL");
}

TEST_F(MachineStart, ReportsAFolderThatCannotBeMade) {
    // A path below a regular file cannot be made by any user, root included, so the failure does
    // not depend on who runs the test.
    WriteFile(Temp.Path / "file", "x");
    MachineOptions options = Options;
    options.Folder = (Temp.Path / "file" / "machine").string();
    std::string message;
    EXPECT_EQ(Machine::Start(options, message), nullptr);
    EXPECT_NE(message.find("Cannot create the machine folder"), std::string::npos) << message;
}

TEST(DefaultMachineFolder, FollowsXdgDataHomeThenHome) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // The values are copied because setenv may invalidate what getenv returned. Afterwards the two
    // pointers are only compared with null, to tell an unset variable from an empty one.
    const std::string data = savedData ? savedData : "";
    const std::string home = savedHome ? savedHome : "";
    ::setenv("XDG_DATA_HOME", "/tmp/data", 1);
    EXPECT_EQ(DefaultMachineFolder(), "/tmp/data/kelva");
    ::setenv("XDG_DATA_HOME", "relative", 1);
    ::setenv("HOME", "/home/someone", 1);
    // A relative XDG_DATA_HOME is passed over as if it were unset.
    EXPECT_EQ(DefaultMachineFolder(), "/home/someone/.local/share/kelva");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultMachineFolder(), "/home/someone/.local/share/kelva");
    // The variables belong to the whole process, so they are put back for the tests that run
    // later; one that was unset is unset again.
    savedData ? ::setenv("XDG_DATA_HOME", data.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

TEST_F(MachineStart, StartsOnTheDriveThatHoldsTheWorkingDirectoryMostClosely) {
    // Both C: and Z: reach this folder, since Z: is the host's root. C: wins because its folder
    // lies deeper on the way to it.
    StartMachine(DriveC / "Texts" / "Old");
    EXPECT_EQ(Machine->GetCurDrive(), 'C');
    EXPECT_EQ(Machine->GetDir(), "C:\\TEXTS\\OLD");
    EXPECT_EQ(Machine->FExpand("notes.txt"), "C:\\TEXTS\\OLD\\NOTES.TXT");

    StartMachine(Temp.Path / "elsewhere");
    EXPECT_EQ(Machine->GetCurDrive(), 'Z');
    // DosPath keeps the host's spelling and GetDir gives capitals, so the same expected path is
    // compared once as it is and once through UpperCase.
    std::string expected = "Z:" + (Temp.Path / "elsewhere").string();
    std::replace(expected.begin(), expected.end(), '/', '\\');
    EXPECT_EQ(Machine->DosPath((Temp.Path / "elsewhere").string()), expected);
    EXPECT_EQ(Machine->GetDir(), UpperCase(expected));
}

TEST_F(MachineStart, ExpressesHostPathsOnTheClosestDrive) {
    fs::create_directories(Temp.Path / "d");
    fs::create_symlink(Temp.Path / "d", Devices() / "d:");
    fs::create_directories(Temp.Path / "d" / "Sub");
    EXPECT_EQ(Machine->DosPath((DriveC / "x.txt").string()), "C:\\x.txt");
    EXPECT_EQ(Machine->DosPath(DriveC.string()), "C:\\");
    EXPECT_EQ(Machine->DosPath((Temp.Path / "d" / "Sub").string()), "D:\\Sub");
    EXPECT_EQ(Machine->DosPath("/"), "Z:\\");
    // The .. is folded away, and new need not exist: d/Sub/../new becomes D:\new.
    EXPECT_EQ(Machine->DosPath((Temp.Path / "d" / "Sub" / ".." / "new").string()), "D:\\new");
}

TEST_F(MachineStart, ProgramDirIsCKelvaMadeWithTheMachineAndEmptyWhenCurrent) {
    EXPECT_TRUE(fs::is_directory(DriveC / "KELVA"));
    EXPECT_EQ(Machine->ProgramDir(), "C:\\KELVA\\");
    ASSERT_TRUE(Machine->ChDir("C:\\KELVA"));
    // The empty text means the current directory and is not an error, hence the check for
    // deSuccess.
    EXPECT_EQ(Machine->ProgramDir(), "");
    EXPECT_EQ(Machine->DosError(), deSuccess);

    // Wherever the executable is.
    fs::create_directories(DriveC / "Util");
    Options.ExecutablePath = (DriveC / "Util" / "kelva").string();
    Restart(Options);
    EXPECT_EQ(Machine->ProgramDir(), "C:\\KELVA\\");

    // A machine made before the folder existed gets it; one spelt otherwise is kept.
    fs::remove(DriveC / "KELVA");
    // Kelva matches KELVA without regard to case, so the start must not make a second folder
    // beside it.
    fs::create_directories(DriveC / "Kelva");
    Restart(Options);
    EXPECT_FALSE(fs::exists(DriveC / "KELVA"));
    fs::remove(DriveC / "Kelva");
    Restart(Options);
    EXPECT_TRUE(fs::is_directory(DriveC / "KELVA"));

    // Without a drive C there is no folder to make, and the machine still starts.
    fs::remove(Devices() / "c:");
    Restart(Options);
    // The answer is the fixed name, even though no link leads to drive C any more.
    EXPECT_EQ(Machine->ProgramDir(), "C:\\KELVA\\");
}

TEST_F(MachineStart, DataFolderIsTheInstalledShareFolderElseTheExecutablesOwn) {
    const fs::path prefix = Temp.Path / "prefix";
    fs::create_directories(prefix / "bin");
    // Only the folder bin exists, not the program in it, so the data folder is worked out from the
    // given path: bin itself at first, then share/kelva beside bin once that is there.
    Options.ExecutablePath = (prefix / "bin" / "kelva").string();
    Restart(Options);
    EXPECT_EQ(Machine->DataFolder(), (prefix / "bin").string());

    fs::create_directories(prefix / "share" / "kelva");
    Restart(Options);
    EXPECT_EQ(Machine->DataFolder(), (prefix / "share" / "kelva").string());

    // With no path given, the running program is asked for through /proc/self/exe, which here is
    // the test program.
    Options.ExecutablePath.clear();
    Restart(Options);
    EXPECT_EQ(Machine->DataFolder(), fs::canonical("/proc/self/exe").parent_path().string());
}

using Drives = MachineTest;

TEST_F(Drives, ADriveWithoutALinkIsInvalid) {
    // A refused change of drive leaves the current drive as it was.
    Machine->SetCurDrive('D');
    EXPECT_EQ(Machine->DosError(), deInvalidDrive);
    EXPECT_EQ(Machine->GetCurDrive(), 'C');
    EXPECT_EQ(Machine->GetDir('D'), "");
    EXPECT_EQ(Machine->DosError(), deInvalidDrive);
    EXPECT_FALSE(Machine->ChDir("D:\\"));
    EXPECT_EQ(Machine->DosError(), deInvalidDrive);

    // A link whose target is missing counts as no drive. Making the target is enough to bring the
    // drive in, without a new start, and the letter may be small.
    fs::create_symlink(Temp.Path / "missing", Devices() / "d:");
    Machine->SetCurDrive('d');
    EXPECT_EQ(Machine->GetCurDrive(), 'C');

    fs::create_directories(Temp.Path / "missing");
    Machine->SetCurDrive('d');
    EXPECT_EQ(Machine->GetCurDrive(), 'D');
    EXPECT_EQ(Machine->DosError(), deSuccess);
    EXPECT_EQ(Machine->ValidDrives(), "CDZ");
}

TEST_F(Drives, LinksAddedOrReplacedLaterShowAtOnceThoughTheTableIsResolvedOnce) {
    // A machine folder that has been still for a while, so that its links are kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_EQ(Machine->ValidDrives(), "CZ");
    fs::create_directories(Temp.Path / "one");
    fs::create_directories(Temp.Path / "two");
    fs::create_symlink(Temp.Path / "one", Devices() / "d:");
    EXPECT_EQ(Machine->ValidDrives(), "CDZ");
    // The second wait lets the folder grow still again with d: in it, so the replacement below has
    // to be noticed against links already kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_EQ(Machine->ValidDrives(), "CDZ");
    fs::remove(Devices() / "d:");
    fs::create_symlink(Temp.Path / "two", Devices() / "d:");
    std::ofstream(Temp.Path / "two" / "TWO.TXT") << "2";
    // ValidDrives would say CDZ for the old target as well; only a file that exists in two alone
    // proves that the new link is followed.
    const FileHandle file = Machine->Open(R"(D:\TWO.TXT)", OpenMode::Read);
    EXPECT_NE(file, InvalidHandle) << "the replaced link is followed";
    if (file != InvalidHandle) Machine->Close(file);
    // fs::remove deletes a directory only when it is empty, so the file has to go first.
    fs::remove(Temp.Path / "two" / "TWO.TXT");
    // The folder behind a link is looked for on every question.
    fs::remove(Temp.Path / "two");
    EXPECT_EQ(Machine->ValidDrives(), "CZ");
}

TEST_F(Drives, KeepsACurrentDirectoryPerDrive) {
    fs::create_directories(DriveC / "Games" / "Old");
    fs::create_directories(Temp.Path / "d" / "Data");
    fs::create_symlink(Temp.Path / "d", Devices() / "d:");

    ASSERT_TRUE(Machine->ChDir("games\\old"));
    EXPECT_EQ(Machine->GetDir(), "C:\\GAMES\\OLD");
    EXPECT_EQ(Machine->Paths().DirOf('C'), "Games\\Old");  // the host's spelling is kept
    ASSERT_TRUE(Machine->ChDir(".."));
    EXPECT_EQ(Machine->GetDir('C'), "C:\\GAMES");

    // A drive letter selects that drive as well.
    ASSERT_TRUE(Machine->ChDir("D:DATA"));
    EXPECT_EQ(Machine->GetCurDrive(), 'D');
    EXPECT_EQ(Machine->GetDir(), "D:\\DATA");
    EXPECT_EQ(Machine->GetDir('C'), "C:\\GAMES");
    // C:x is expanded from C's remembered directory although D is now the current drive.
    EXPECT_EQ(Machine->FExpand("C:x"), "C:\\GAMES\\X");
    EXPECT_EQ(Machine->FExpand("x"), "D:\\DATA\\X");

    EXPECT_FALSE(Machine->ChDir("C:\\NOWHERE"));
    EXPECT_EQ(Machine->DosError(), dePathNotFound);
    // A failed change leaves the remembered directory alone.
    EXPECT_EQ(Machine->GetDir('C'), "C:\\GAMES");
}

TEST_F(Drives, MakesDirectories) {
    ASSERT_TRUE(Machine->MkDir("C:\\New"));
    EXPECT_TRUE(fs::is_directory(DriveC / "New"));
    // A name already taken in another case gives deAccessDenied. A missing parent gives
    // dePathNotFound, so MkDir makes one level only.
    EXPECT_FALSE(Machine->MkDir("c:\\NEW"));
    EXPECT_EQ(Machine->DosError(), deAccessDenied);
    EXPECT_FALSE(Machine->MkDir("C:\\NO\\SUCH"));
    EXPECT_EQ(Machine->DosError(), dePathNotFound);
}

TEST_F(Drives, GivesTheHostPathCaseInsensitivelyWithExactMatchFirst) {
    fs::create_directories(DriveC / "Docs");
    // Two names that differ in case alone, so a lookup that took the first match without regard to
    // case would get one of the next two questions wrong.
    WriteFile(DriveC / "Docs" / "readme.txt", "lower");
    WriteFile(DriveC / "Docs" / "README.TXT", "upper");
    WriteFile(DriveC / "Docs" / "Notes.txt", "notes");

    EXPECT_EQ(Machine->HostPath("C:\\DOCS\\README.TXT"), (DriveC / "Docs" / "README.TXT").string());
    EXPECT_EQ(Machine->HostPath("C:\\docs\\readme.txt"), (DriveC / "Docs" / "readme.txt").string());
    EXPECT_EQ(Machine->HostPath("C:\\DOCS\\NOTES.TXT"), (DriveC / "Docs" / "Notes.txt").string());
    // Names that do not exist keep the spelling the program gives.
    EXPECT_EQ(Machine->HostPath("c:\\docs\\New Dir\\New.Txt"), (DriveC / "Docs" / "New Dir" / "New.Txt").string());
    // An unknown drive gives an empty path, and DosError tells why.
    EXPECT_EQ(Machine->HostPath("Q:\\X"), "");
    EXPECT_EQ(Machine->DosError(), deInvalidDrive);
}

TEST_F(Drives, GivesTheDateAndTimeOfTheClock) {
    // The expected values are constants, so the machine must run on a clock set by the fixture and
    // not on the host's. 29 February 2024 was a Thursday, which is 4 when Sunday is 0.
    const DateTime now = Machine->GetDate();
    EXPECT_EQ(now.Year, 2024);
    EXPECT_EQ(now.Month, 2);
    EXPECT_EQ(now.Day, 29);
    EXPECT_EQ(now.DayOfWeek, 4);
    const DateTime time = Machine->GetTime();
    EXPECT_EQ(time.Hour, 13);
    EXPECT_EQ(time.Min, 45);
    EXPECT_EQ(time.Sec, 30);
    EXPECT_EQ(time.Sec100, 12);
}

}  // namespace
}  // namespace dos::testing
