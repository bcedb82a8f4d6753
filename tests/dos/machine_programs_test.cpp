/*
 * Runs host programs through the machine's Exec, DosShell and Restart and checks what the caller
 * gets back: whether the program started, its exit code and the DOS error left behind. Small
 * scripts act as the programs and leave text files, from which a test reads the arguments, the
 * folder or the order of events they saw. Restarts puts such a script into the machine folder and
 * counts the calls of the suspend hook.
 */
#include <gtest/gtest.h>

#include "machine_fixture.h"

namespace dos::testing {
namespace {

namespace fs = std::filesystem;

using Programs = MachineTest;

// An exit code of 1 is no DOS error: FALSE still counts as started and DosError stays deSuccess,
// so a program's own failure shows in ExitCode alone.
TEST_F(Programs, RunsHostProgramsAndGivesTheirExitCode) {
    ExecResult result = Machine->Exec("Z:\\bin\\true", "");
    EXPECT_TRUE(result.Started);
    EXPECT_EQ(result.ExitCode, 0);
    result = Machine->Exec("z:\\BIN\\FALSE", "");
    EXPECT_TRUE(result.Started);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(Machine->DosError(), deSuccess);
}

TEST_F(Programs, SplitsArgumentsAtBlanksAndRunsInTheCurrentDirectory) {
    fs::create_directories(DriveC / "Dos" / "Work");
    WriteScript(DriveC / "Dos" / "flush",
                "pwd > out.txt\nfor a in \"$@\"; do echo \"[$a]\" >> out.txt; done\nexit 7\n");
    ASSERT_TRUE(Machine->ChDir("C:\\DOS\\WORK"));
    // The tail is cut at runs of spaces and tabs, and blanks at either end give no empty argument:
    // three arguments reach the script. It writes out.txt by a relative name, so the file lands in
    // Work only if that is its working directory.
    const ExecResult result = Machine->Exec("C:\\DOS\\FLUSH", "  /C   two\tthree ");
    EXPECT_TRUE(result.Started);
    EXPECT_EQ(result.ExitCode, 7);
    EXPECT_EQ(ReadFile(DriveC / "Dos" / "Work" / "out.txt"),
              (DriveC / "Dos" / "Work").string() + "\n[/C]\n[two]\n[three]\n");
}

TEST_F(Programs, DoesNotStartWhatCannotRunHere) {
    // The length 18 is given because the NUL in fourth place would otherwise end the string after
    // three bytes. The file is made executable, so its format is the reason for the refusal, while
    // plain.txt fails on its mode.
    WriteFile(DriveC / "SMARTDRV.EXE", std::string("MZ\x90\x00 a DOS program", 18));
    ::chmod((DriveC / "SMARTDRV.EXE").c_str(), 0755);
    WriteFile(DriveC / "plain.txt", "text");
    fs::create_directories(DriveC / "Dir");
    struct Case {
        const char* Program;
        uint16_t Error;
    };
    for (const Case& test :
         {Case{"C:\\DOS\\SMARTDRV.EXE", dePathNotFound}, Case{"C:\\MISSING.EXE", deFileNotFound},
          Case{"C:\\SMARTDRV.EXE", deInvalidFormat}, Case{"C:\\PLAIN.TXT", deAccessDenied},
          Case{"C:\\DIR", deAccessDenied}, Case{"Q:\\X.EXE", deInvalidDrive}, Case{"", deFileNotFound}}) {
        const ExecResult result = Machine->Exec(test.Program, "/C");
        EXPECT_FALSE(result.Started) << test.Program;
        EXPECT_EQ(result.Error, test.Error) << test.Program;
        EXPECT_EQ(Machine->DosError(), test.Error) << test.Program;
    }
}

TEST_F(Programs, TheDosShellRunsBetweenTheScreenHooks) {
    std::vector<std::string> events;
    WriteScript(Temp.Path / "shell", "echo shell >> \"" + (Temp.Path / "log").string() + "\"\nexit 3\n");
    Options.Shell = (Temp.Path / "shell").string();
    Restart(Options);
    // The resume hook looks for the log that the shell writes, so its event tells whether the
    // shell had already run by then.
    Machine->SetScreenHooks(
        [&] { events.push_back("suspend"); },
        [&] { events.push_back(fs::exists(Temp.Path / "log") ? "resume after shell" : "resume before shell"); });
    const ExecResult result = Machine->DosShell();
    EXPECT_TRUE(result.Started);
    EXPECT_EQ(result.ExitCode, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"suspend", "resume after shell"}));
}

class Restarts : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        Log = Temp.Path / "restart.log";
        WriteScript(Folder / "restart", "echo \"$1\" >> \"" + Log.string() + "\"\n");
        // Needs the Machine that MachineTest::SetUp made, so the base call comes first.
        Machine->SetScreenHooks([this] { ++Suspended; }, [] {});
    }
    fs::path Log;
    int Suspended = 0;
};

TEST_F(Restarts, WarmRestartSetsTheFlagRunsTheScriptAndEnds) {
    const RestartResult result = Machine->Restart(false);
    EXPECT_EQ(ReadFile(Log), "warm\n");
    EXPECT_EQ(Suspended, 1);
    EXPECT_EQ(result.Outcome, RestartOutcome::Exited);
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_FALSE(result.Failed());
    EXPECT_EQ(Machine->BiosData().ResetFlag(), 0x1234);
}

TEST_F(Restarts, ColdRestartLeavesTheFlagUnchanged) {
    // A value that is neither zero nor the 0x1234 of a warm restart, so that clearing the flag
    // would show as well as setting it.
    Machine->BiosData().SetResetFlag(0x0042);
    const RestartResult result = Machine->Restart(true);
    EXPECT_EQ(ReadFile(Log), "cold\n");
    EXPECT_EQ(result.Outcome, RestartOutcome::Exited);
    EXPECT_EQ(Machine->BiosData().ResetFlag(), 0x0042);
}

TEST_F(Restarts, WithoutARestartProgramTheRunStillEnds) {
    fs::remove(Folder / "restart");
    const RestartResult result = Machine->Restart(false);
    EXPECT_FALSE(fs::exists(Log));
    // A missing script has an outcome of its own, and Failed() does not count it as a failure.
    EXPECT_EQ(result.Outcome, RestartOutcome::NoProgram);
    EXPECT_FALSE(result.Failed());
}

TEST_F(Programs, TheShiftStateIsTheBiosByte) {
    Machine->BiosData().SetShiftState(kbLeftShift | kbCtrlShift);
    EXPECT_EQ(Machine->ShiftState(), kbLeftShift | kbCtrlShift);
}

}  // namespace
}  // namespace dos::testing
