// The commands for scripts on a list that a full-screen run saved: --list, --boot, --swap,
// --check and --export-menu, their output, files and exit status, and the refusal while
// another process holds the list.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/script_commands.h"
#include "app/script_session.h"
#include "app_fixture.h"
#include "boot/boot_menu.h"
#include "editor/config_edit_window.h"
#include "editor/config_editor.h"
#include "store/config_list.h"
#include "store/config_ops.h"
#include "store/list_lock.h"

namespace apptest {
namespace {

struct TScriptRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Inserts instead of replacing, so the editor ends up with exactly this text only if it was empty
// before, as in the windows Add has just opened.
void SetText(editor::TConfigEditor& editor, const std::string& text) {
    editor.InsertText(text.data(), static_cast<uint32_t>(text.size()), false);
}

// Works in two phases: SetUp builds and saves a list through the full-screen program and stops it,
// then each test runs script commands against the files left behind. The program has to be stopped
// first, because a list held open elsewhere is refused.
class ScriptCommandsTest : public AppTest {
protected:
    // A list saved by a full-screen run: "Games" (current) and "Work\tday".
    void SetUp() override {
        AppTest::SetUp();
        StartApp();
        Add("Games", "DOS 6 with sound", "@ECHO OFF\r\nC:\\SB\\SBCONFIG.EXE\r\n", "DEVICE=C:\\DOS\\HIMEM.SYS\r\n");
        // Made current while it is the only entry, which is what puts the star before Games in the
        // listing.
        store::CurrentConfig = store::ConfigList->At(0);
        Add("Work\tday", "Caf\x82", "PATH C:\\DOS\r\n", "FILES=40\r\n");
        // Marks the list as changed so that the exit in the next line saves it.
        store::ConfigList->Modified = true;
        StopApp();
    }

    void Add(const std::string& name, const std::string& comment, const std::string& autoexec,
             const std::string& config) {
        // These stamps do not reach the saved list: the listing shows 29/02/2024 13:45:30 for both
        // configurations.
        auto* added = new store::TConfiguration(name, comment, "01/02/2024", "03:04:05");
        store::ConfigList->Insert(added);
        // Has to come before the texts are set, since the two window pointers used below are
        // filled in by opening the windows.
        store::OpenConfigWindows(App().StoreHost(), *added, false);
        SetText(*added->AutoexecWindow->Editor, autoexec);
        SetText(*added->ConfigWindow->Editor, config);
    }

    // Runs one command with both output streams caught in memory, so a test can compare the exact
    // text and exit status.
    TScriptRun Run(app::TScriptCommand command, const std::string& argument = "") {
        TScriptRun run;
        char* out = nullptr;
        char* err = nullptr;
        std::size_t outSize = 0;
        std::size_t errSize = 0;
        std::FILE* outStream = open_memstream(&out, &outSize);
        std::FILE* errStream = open_memstream(&err, &errSize);
        run.Status = app::RunScriptCommand(command, argument, {outStream, errStream}, Options);
        // The buffer pointers and sizes of open_memstream are only valid after a flush or close,
        // so both streams are closed before the texts are copied. The buffers belong to the caller
        // and are freed below.
        std::fclose(outStream);
        std::fclose(errStream);
        run.Out.assign(out, outSize);
        run.Err.assign(err, errSize);
        std::free(out);
        std::free(err);
        return run;
    }
};

TEST_F(ScriptCommandsTest, ListPrintsOneEscapedLineEach) {
    const TScriptRun run = Run(app::TScriptCommand::List);
    EXPECT_EQ(run.Status, app::ScriptDone) << run.Err;
    // The first column is a star for the current configuration and empty otherwise. The tab within
    // the name comes out as a backslash and a t, so it can't be taken for a column separator, and
    // byte 0x82, an e with acute in code page 437, comes out as the UTF-8 pair C3 A9.
    EXPECT_EQ(run.Out,
              "*\tGames\t29/02/2024 13:45:30\tDOS 6 with sound\n"
              "\tWork\\tday\t29/02/2024 13:45:30\tCaf\xC3\xA9\n");
}

TEST_F(ScriptCommandsTest, SwapWritesTheBootFilesAndSavesTheListWithTheNewCurrent) {
    // The script would leave a mark beside itself if it ran; the missing mark below shows that a
    // swap does not restart.
    dos::testing::WriteScript(Folder / "restart", "touch \"$(dirname \"$0\")/restart.ran\"\n");
    const TScriptRun run = Run(app::TScriptCommand::Swap, "Work\tday");
    EXPECT_EQ(run.Status, app::ScriptDone) << run.Err;
    EXPECT_EQ(dos::testing::ReadFile(DriveC / "AUTOEXEC.BAT"), "PATH C:\\DOS\r\n");
    EXPECT_EQ(dos::testing::ReadFile(DriveC / "CONFIG.SYS"), "FILES=40\r\n");
    EXPECT_FALSE(std::filesystem::exists(Folder / "restart.ran"));
    // Searching backwards from position 0 matches only at the very start, so this asks whether the
    // output begins with an unstarred Games. Each run reads the list anew, so the moved star must
    // have been saved.
    EXPECT_EQ(Run(app::TScriptCommand::List).Out.rfind("\tGames", 0), 0U);
    EXPECT_NE(Run(app::TScriptCommand::List).Out.find("\n*\tWork"), std::string::npos);
}

TEST_F(ScriptCommandsTest, BootRunsTheRestartProgramAfterTheFiles) {
    // The script copies AUTOEXEC.BAT at the moment it runs, so a complete copy proves that the
    // boot files were written first. Its first argument, "warm", is appended after the copy.
    dos::testing::WriteScript(
        Folder / "restart",
        "cd \"$(dirname \"$0\")\" && cat drive_c/AUTOEXEC.BAT > restart.ran && echo \"$1\" >> restart.ran\n");
    const TScriptRun run = Run(app::TScriptCommand::Boot, "Games");
    EXPECT_EQ(run.Status, app::ScriptDone) << run.Err;
    EXPECT_EQ(dos::testing::ReadFile(Folder / "restart.ran"), "@ECHO OFF\r\nC:\\SB\\SBCONFIG.EXE\r\nwarm\n");
}

TEST_F(ScriptCommandsTest, BootWithAFailingRestartProgramFailsAndSaysWhyLast) {
    dos::testing::WriteScript(Folder / "restart", "exit 3\n");
    const TScriptRun run = Run(app::TScriptCommand::Boot, "Games");
    EXPECT_EQ(run.Status, app::ScriptFailed);
    const std::string report =
        "kelva: the restart program " + (Folder / "restart").string() + " ended with exit status 3\n";
    // Only the end is compared, so other messages may come before the reason for the failure.
    EXPECT_TRUE(run.Err.ends_with(report)) << run.Err;
    // The failed restart does not undo the boot files written before it.
    EXPECT_EQ(dos::testing::ReadFile(DriveC / "AUTOEXEC.BAT"), "@ECHO OFF\r\nC:\\SB\\SBCONFIG.EXE\r\n");
}

TEST_F(ScriptCommandsTest, UnknownNameIsAUsageErrorThatListsTheNames) {
    const TScriptRun run = Run(app::TScriptCommand::Boot, "Nothing");
    EXPECT_EQ(run.Status, app::ScriptUsage);
    // The tab in the name is shown as the circle that code page 437 has for byte 9, here in UTF-8.
    // The literal is split before "day" because d and a are hex digits and would otherwise be read
    // as part of the \x8B escape.
    EXPECT_EQ(run.Err,
              "kelva: no configuration named 'Nothing'; the list holds: Games, Work\xE2\x97\x8B"
              "day\n");
    EXPECT_FALSE(std::filesystem::exists(DriveC / "AUTOEXEC.BAT"));
}

TEST_F(ScriptCommandsTest, CheckPrintsWhatIsMissing) {
    dos::testing::WriteFile(DriveC / "DOS" / "HIMEM.SYS", "driver");
    const TScriptRun run = Run(app::TScriptCommand::Check, "Games");
    EXPECT_EQ(run.Status, app::ScriptFailed);
    EXPECT_EQ(run.Out, "AUTOEXEC.BAT line 2: C:\\SB\\SBCONFIG.EXE\n");
    // The lower-case host name has to satisfy the upper-case DOS path in the configuration.
    dos::testing::WriteFile(DriveC / "SB" / "sbconfig.exe", "program");
    EXPECT_EQ(Run(app::TScriptCommand::Check, "Games").Status, app::ScriptDone);
}

TEST_F(ScriptCommandsTest, ExportMenuWritesBothFilesAndKeepsTheOldOnes) {
    std::filesystem::create_directories(DriveC / "MENU");
    ASSERT_EQ(Run(app::TScriptCommand::ExportMenu, "C:\\MENU").Status, app::ScriptDone);
    const std::string config = dos::testing::ReadFile(DriveC / "MENU" / "CONFIG.SYS");
    // Also a match at the start only. The tab in "Work\tday" is dropped in the block name,
    // Workday, but becomes a space in the text the menu shows.
    EXPECT_EQ(
        config.rfind("[menu]\r\nmenuitem=Games,Games - DOS 6 with sound\r\nmenuitem=Workday,Work day - Caf\x82", 0), 0U)
        << config;
    // The number after the block name is the time in seconds until DOS takes the default.
    EXPECT_NE(config.find("menudefault=Games,10\r\n"), std::string::npos);
    const std::string autoexec = dos::testing::ReadFile(DriveC / "MENU" / "AUTOEXEC.BAT");
    // The label must be spelled like the menu block for the two files to fit together, and the
    // GOTO keeps one configuration from running on into the next.
    EXPECT_NE(autoexec.find(":Workday\r\nPATH C:\\DOS\r\nGOTO END\r\n"), std::string::npos) << autoexec;

    // The second export names the same directory by its host path with a trailing slash, so both
    // forms of the argument are covered.
    const TScriptRun again = Run(app::TScriptCommand::ExportMenu, (DriveC / "MENU").string() + "/");
    EXPECT_EQ(again.Status, app::ScriptDone) << again.Err;
    EXPECT_EQ(dos::testing::ReadFile(DriveC / "MENU" / "CONFIG.BAK"), config);
}

TEST_F(ScriptCommandsTest, BootIsRefusedWhileAnotherProcessHoldsTheList) {
    const TScriptRun list = Run(app::TScriptCommand::List);
    ASSERT_EQ(list.Status, app::ScriptDone);
    // The child reports over ready whether it has the lock, and waits on release until the test
    // lets it go.
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    std::string listHostPath;
    {
        // Opened only to learn the host path of the list. The session ends with its block, before
        // the fork, so it is not open when the child takes the lock.
        app::TScriptSession probe(stdout, stderr);
        ASSERT_TRUE(probe.Open(Options));
        listHostPath = probe.ListHostPath();
    }
    const pid_t holder = ::fork();
    // The child leaves through _exit, so it never returns into the test framework or runs the
    // fixture's cleanup on the shared folder.
    if (holder == 0) {
        store::TListLock lock;
        const char answer = lock.Hold(Folder.string(), listHostPath) ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        // Keeps the lock held until a byte arrives. The child has its own copy of the pipe's write
        // end, so the parent closing its end would not wake it.
        char ignored = 0;
        (void)!::read(release[0], &ignored, 1);
        ::_exit(0);
    }
    char answer = 0;
    // Blocks until the child has tried to take the lock, so the command below can't run ahead of
    // it.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

    const TScriptRun run = Run(app::TScriptCommand::Swap, "Games");

    (void)!::write(release[1], "x", 1);
    // Waiting for the child after its release byte keeps it from being left behind as a zombie.
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_EQ(run.Status, app::ScriptFailed);
    // The process named must be the child's, not the one that runs the command.
    EXPECT_NE(run.Err.find("is open in Kelva (process " + std::to_string(holder) + ")"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(DriveC / "AUTOEXEC.BAT"));
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

}  // namespace
}  // namespace apptest
