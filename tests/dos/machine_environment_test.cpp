/*
 * Runs SET lines through ExecuteCommand and follows them to the environment file in the machine's
 * folder and to the master environment. The running program reads a separate copy made at its
 * start, so a change shows there only after a restart. The later tests make the file unreadable or
 * unwritable and check that the command then reports a DOS error.
 */
#include <gtest/gtest.h>

#include "machine_fixture.h"

namespace dos::testing {
namespace {

namespace fs = std::filesystem;

using EnvironmentCommands = MachineTest;

TEST_F(EnvironmentCommands, SetLinesChangeTheMasterEnvironmentOnly) {
    // Starts with a value the call must replace, so an outcome left untouched would be noticed.
    SetOutcome outcome = SetOutcome::Rejected;
    ASSERT_TRUE(Machine->ExecuteCommand("SET PATH=\r\n", &outcome));
    EXPECT_EQ(outcome, SetOutcome::Changed);
    ASSERT_TRUE(Machine->ExecuteCommand("SET temp=C:\\TMP\r\n", &outcome));
    ASSERT_TRUE(Machine->ExecuteCommand("SET PROMPT=$P $G\r\n", &outcome));
    // PATH is gone, PROMPT keeps its place with the new value, and TEMP is added at the end.
    EXPECT_EQ(ReadFile(Folder / "environment"), "COMSPEC=C:\\COMMAND.COM\nPROMPT=$P $G\nTEMP=C:\\TMP\n");
    EXPECT_EQ(Machine->MasterEnvironment().Get("TEMP"), "C:\\TMP");

    // The program keeps its own copy from the start.
    EXPECT_EQ(Machine->EnvCount(), 3u);
    EXPECT_EQ(Machine->GetEnv("PATH"), "C:\\DOS");
    EXPECT_EQ(Machine->EnvStr(3), "PROMPT=$P$G");
    EXPECT_EQ(Machine->GetEnv("TEMP"), "");

    // The next run starts with the changed environment.
    StartMachine(DriveC);
    EXPECT_EQ(Machine->GetEnv("TEMP"), "C:\\TMP");
}

TEST_F(EnvironmentCommands, RejectedLinesAreNoFailure) {
    SetOutcome outcome = SetOutcome::Changed;
    // The return value only says whether the command ran without a DOS error; what became of the
    // line is told by the outcome.
    EXPECT_TRUE(Machine->ExecuteCommand("SET NOEQUALS\r\n", &outcome));
    EXPECT_EQ(outcome, SetOutcome::Rejected);
    EXPECT_EQ(Machine->DosError(), deSuccess);
    EXPECT_TRUE(Machine->ExecuteCommand("SET \r\n", &outcome));
    EXPECT_EQ(outcome, SetOutcome::Unchanged);
    EXPECT_EQ(ReadFile(Folder / "environment"), "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS\nPROMPT=$P$G\n");
}

TEST_F(EnvironmentCommands, AFileThatCannotBeWrittenIsARealFailure) {
    // The folder is gone, so no temporary file can be made beside the environment.
    fs::remove_all(Folder);
    EXPECT_FALSE(Machine->ExecuteCommand("SET A=1\r\n"));
    EXPECT_NE(Machine->DosError(), deSuccess);
    EXPECT_FALSE(fs::exists(Folder / "environment"));
}

TEST_F(EnvironmentCommands, AnEnvironmentThatCannotBeReadIsNotOverwritten) {
    fs::remove(Folder / "environment");
    // A directory with something in it takes the place of the file, so it can neither be read as
    // text nor be replaced by a new file.
    fs::create_directories(Folder / "environment" / "keep");
    EXPECT_FALSE(Machine->ExecuteCommand("SET A=1\r\n"));
    EXPECT_EQ(Machine->DosError(), deAccessDenied);
    EXPECT_TRUE(fs::exists(Folder / "environment" / "keep"));
}

TEST_F(EnvironmentCommands, ASaveLeavesNoTemporaryFileBehind) {
    ASSERT_TRUE(Machine->ExecuteCommand("SET A=1\r\n"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder)) {
        names.push_back(entry.path().filename().string());
    }
    // The directory iterator gives no fixed order. With the names sorted, a leftover temporary
    // file would show as an extra one.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"dosdevices", "drive_c", "environment"}));
}

}  // namespace
}  // namespace dos::testing
