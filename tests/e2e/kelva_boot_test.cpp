// Boot in tmux as a user meets it: a real DOSBox as the machine's restart program running the
// AUTOEXEC.BAT Kelva wrote; a full drive C: that leaves both boot files as they were and
// Kelva running; a restart program that fails, reported once the terminal is back.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "command_runner.h"
#include "kelva_program.h"
#include "tmux_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view KelvaPath = KELVA_PATH;
constexpr std::string_view RestartDosboxPath = RESTART_DOSBOX_PATH;
// Waited for at start as the sign that Kelva has drawn its screen, and searched for after the
// exit, when it must be gone from the pane.
constexpr std::string_view StatusKeys = "F1 Help  F7 Display Configlist  F10 Menu  Esc Close  Alt-X Exit";
// A tmux format. It gives 1 or 0 for the alternate screen, mouse button reporting and SGR mouse
// coordinates, so "0|0|0" means all three are off.
constexpr std::string_view TerminalModes = "#{alternate_on}|#{mouse_button_flag}|#{mouse_sgr_flag}";
constexpr std::string_view ListKeys = "Ins Add  Del Remove";
constexpr std::string_view ListHint = "List of configurations";
// The flush program of the default options is not there: 5 seconds, then the restart.
constexpr std::chrono::milliseconds BootWait = 60s;

// Ends in CRLF, so a line added at the end of the text starts a row of its own: "REM old\r\n",
// then the new line.
constexpr std::string_view OldAutoexec = "REM old\r\n";
constexpr std::string_view OldConfig = "FILES=10\r\n";
// DOS expands %PATH% only when the batch file runs, so BOOTED.TXT proves that the line was
// executed and shows the PATH it ran under.
constexpr std::string_view Marker = "ECHO booted %PATH% > C:\\BOOTED.TXT";

// The written file has to be executable to serve as the restart program; the permissions become
// exactly 0700.
void WriteScript(const fs::path& path, const std::string& body) {
    WriteBytes(path, "#!/bin/sh\n" + body);
    fs::permissions(path, fs::perms::owner_all);
}

// Every entry of a folder with its bytes.
// Every file below folder (Kelva's own files in KELVA\ too), by its path below it.
std::map<std::string, std::string> Entries(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Folders are passed over, so two results can be equal although an empty folder came or
        // went.
        if (!entry.is_directory()) entries[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
    }
    return entries;
}

// The screen's rows joined again, so that a line the pane wrapped can be found whole.
std::string Unwrapped(std::string text) {
    // A report split as "exit sta" and "tus 3" becomes searchable again. The text looked for must
    // hold no newline itself.
    std::erase(text, '\n');
    return text;
}

// PATH is the one variable handed on, so a display or locale of the calling shell is not in the
// list. The fallback names the sbin folders too, where mount and umount may live.
std::vector<std::string> HostEnvironment() {
    const char* path = std::getenv("PATH");
    return {"PATH=" + std::string(path != nullptr ? path : "/usr/sbin:/usr/bin:/sbin:/bin")};
}

// A tmpfs of a few KB mounted on a folder for the time of a test.
class SmallDisk {
public:
    // The mount point has to exist before mount runs. A failed mount, as without the needed
    // rights, is no error here: the caller asks Mounted() and finds the reason in Why().
    SmallDisk(const fs::path& folder, std::string_view size) : folder_(folder) {
        fs::create_directories(folder);
        const CommandResult mounted =
            RunCommand({"mount", "-t", "tmpfs", "-o", "size=" + std::string(size), "kelva-test", folder.string()},
                       HostEnvironment());
        mounted_ = mounted.ExitStatus == 0;
        why_ = mounted.Errors.empty() ? mounted.Output : mounted.Errors;
    }
    ~SmallDisk() {
        if (!mounted_) return;
        // A program still using the folder makes a plain umount fail as busy. The lazy one
        // detaches the folder at once and lets the kernel finish when the last user is gone.
        if (RunCommand({"umount", folder_.string()}, HostEnvironment()).ExitStatus != 0) {
            RunCommand({"umount", "-l", folder_.string()}, HostEnvironment());
        }
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }

    // Writes a file until the disk takes no more.
    void Fill(const std::string& name) const {
        const int fd = ::open((folder_ / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string chunk(512, 'x');
        // A short write still counts as progress and the loop goes on; it ends when write returns
        // 0 or an error, as with no space left. If the file could not be opened, nothing is
        // written.
        while (fd >= 0 && ::write(fd, chunk.data(), chunk.size()) > 0) {
        }
        if (fd >= 0) ::close(fd);
    }

private:
    fs::path folder_;
    bool mounted_ = false;
    std::string why_;
};

class KelvaBootTest : public testing::Test {
protected:
    fs::path MachineFolder() const { return session_.DataHome() / "kelva"; }
    fs::path DriveC() const { return MachineFolder() / "drive_c"; }

    // The tests put the boot files and the restart program in place before calling this. It
    // returns void because ASSERT macros leave the enclosing function with a plain return, which
    // ends this helper and not the test that called it.
    void StartKelva() {
        SessionOptions options;
        options.Command = {PrivateKelvaCopy(session_, KelvaPath).string()};
        // Headless, whatever display the tests run under.
        options.Environment = {"DISPLAY=", "WAYLAND_DISPLAY="};
        ASSERT_TRUE(session_.Start(options));
        ASSERT_TRUE(session_.WaitForText(StatusKeys));
        ASSERT_TRUE(DismissNotFoundBoxes(session_));
    }

    // Waiting for the text keeps the next key from being sent before the screen has followed this
    // one. The text should be something the key brings up, not something already shown.
    void KeyThen(const std::string& key, std::string_view text) {
        ASSERT_TRUE(session_.SendKeys({key}));
        ASSERT_TRUE(session_.WaitForText(text)) << "after " << key;
    }

    // A configuration read from the boot files on C:, its Autoexec window given one more line.
    void AddConfigurationWithLine(std::string_view name, std::string_view line) {
        KeyThen("F7", "Display Configurationlist");
        ASSERT_TRUE(session_.WaitForText(ListKeys));
        KeyThen("IC", "Choose the name of the configuration");
        ASSERT_TRUE(session_.SendText(name));
        ASSERT_TRUE(session_.WaitForText(name));
        // The name field has the focus first; Tab leaves it so that Space ticks the check box
        // instead of being typed into the name.
        ASSERT_TRUE(session_.SendKeys({"Tab"}));
        KeyThen("Space", "[X] use current files");
        ASSERT_TRUE(session_.SendKeys({"M-o"}));
        ASSERT_TRUE(session_.WaitForTextGone("Add Configuration"));
        ASSERT_TRUE(session_.WaitForText(ListHint));
        ASSERT_TRUE(session_.WaitForText(ListKeys));
        KeyThen("e", "\"" + std::string(name) + "\"(Config)");
        // The Config window opens first and Shift+F6 goes on to the Autoexec window. The title is
        // matched with its frame characters on both sides.
        KeyThen("S-F6", "═ \"" + std::string(name) + "\"(Autoexec) ═");
        // Ctrl+PgDn goes to the end of the text, below the last CRLF. The typed line and the Enter
        // after it therefore give "REM old\r\n" + line + "\r\n" in the booted file. Nothing is
        // saved here; the edit stays in the open window.
        ASSERT_TRUE(session_.SendKeys({"C-PgDn"}));
        ASSERT_TRUE(session_.SendText(line));
        ASSERT_TRUE(session_.WaitForText(line));
        ASSERT_TRUE(session_.SendKeys({"Enter"}));
    }

    // Only confirms the box. What follows differs by test (an exit, an error box), so each caller
    // waits for its own outcome.
    void Boot() {
        KeyThen("M-b", "Ready to reBOOT your computer with");
        ASSERT_TRUE(session_.SendKeys({"Enter"}));
    }

    // Meant for after Kelva has exited.
    void ExpectTerminalGivenBack() {
        EXPECT_EQ(session_.History().find(StatusKeys), std::string::npos) << session_.History();
        EXPECT_EQ(session_.PaneInfo(TerminalModes), "0|0|0");
    }

    TmuxSession session_;
};

TEST_F(KelvaBootTest, DosboxAsTheRestartProgramRunsTheAutoexecKelvaWrote) {
    // command -v is built into the shell, hence sh -c. A missing DOSBox fails this test, whereas a
    // refused mount only skips the full disk test.
    const CommandResult dosbox = RunCommand({"sh", "-c", "command -v dosbox"}, HostEnvironment());
    ASSERT_EQ(dosbox.ExitStatus, 0) << "dosbox is missing: scripts/install-deps.sh installs it";
    WriteBytes(DriveC() / "AUTOEXEC.BAT", OldAutoexec);
    WriteBytes(DriveC() / "CONFIG.SYS", OldConfig);
    fs::create_symlink(RestartDosboxPath, MachineFolder() / "restart");
    StartKelva();
    AddConfigurationWithLine("DOSBOX", Marker);

    Boot();

    ASSERT_EQ(session_.WaitForExit(BootWait), 0) << session_.History();
    ExpectTerminalGivenBack();
    const std::string autoexec = std::string(OldAutoexec) + std::string(Marker) + "\r\n";
    EXPECT_EQ(ReadBytes(DriveC() / "AUTOEXEC.BAT"), autoexec);
    EXPECT_EQ(ReadBytes(DriveC() / "AUTOEXEC.BAK"), OldAutoexec);
    // The PATH of the master environment Kelva keeps, with DOSBox's own programs after it.
    EXPECT_EQ(ReadBytes(DriveC() / "BOOTED.TXT"), "booted C:\\DOS;Z:\\\r\n")
        << ReadBytes(MachineFolder() / "dosbox.log");
    // Headless: DOSBox's configuration in the machine folder, its log beside it.
    const std::string config = ReadBytes(MachineFolder() / "dosbox.conf");
    // The path is compared in canonical form, with symbolic links resolved, since that is how the
    // mount line must name it.
    EXPECT_NE(config.find("mount c \"" + fs::canonical(DriveC()).string() + "\""), std::string::npos) << config;
    EXPECT_EQ(config.find("COMSPEC"), std::string::npos) << config;
    EXPECT_NE(ReadBytes(MachineFolder() / "dosbox.log").find("== DOS output"), std::string::npos);
}

TEST_F(KelvaBootTest, AFullDriveCLeavesBothBootFilesAndKelvaRunning) {
    // Mounted before anything is written to C:, because a mount hides what the folder held before.
    SmallDisk disk(DriveC(), "64k");
    if (!disk.Mounted()) {
        std::cout << "NOTE: a full drive C: is not tried: cannot mount a tmpfs here (" << disk.Why() << ")\n";
        GTEST_SKIP() << "cannot mount a tmpfs: " << disk.Why();
    }
    WriteBytes(DriveC() / "AUTOEXEC.BAT", OldAutoexec);
    WriteBytes(DriveC() / "CONFIG.SYS", OldConfig);
    // Kept outside drive C:, so the script could write it even with the disk full, and it would
    // not disturb the comparison of the drive's entries.
    const fs::path restarted = session_.Root() / "restarted";
    WriteScript(MachineFolder() / "restart", "echo \"$1\" > '" + restarted.string() + "'\n");
    StartKelva();
    AddConfigurationWithLine("FULL", "SET FULL=1");
    // Filled only after the configuration is added, so that the editing steps still have room. The
    // snapshot comes next and so includes FILLER.
    disk.Fill("FILLER");
    const auto before = Entries(DriveC());

    Boot();

    ASSERT_TRUE(session_.WaitForText("Error writing file C:\\AUTOEXEC.BAT.", BootWait));
    ASSERT_TRUE(session_.SendKeys({"Enter"}));
    ASSERT_TRUE(session_.WaitForText("The boot files were not changed"));
    EXPECT_NE(session_.Screen().find("and the computer was not restarted."), std::string::npos) << session_.Screen();
    ASSERT_TRUE(session_.SendKeys({"Enter"}));
    ASSERT_TRUE(session_.WaitForTextGone("The boot files were not changed"));
    // Comparing whole maps also catches a leftover backup or partly written file, not just a
    // changed boot file.
    EXPECT_EQ(Entries(DriveC()), before);
    EXPECT_FALSE(fs::exists(restarted));
    EXPECT_NE(session_.Screen().find("\"FULL\"(Autoexec)"), std::string::npos) << session_.Screen();

    // With room again the same Boot goes through.
    fs::remove(DriveC() / "FILLER");
    // No line is typed again: SET FULL=1 reaches the file from the window that stayed open through
    // the failed attempt.
    Boot();
    ASSERT_EQ(session_.WaitForExit(BootWait), 0) << session_.History();
    ExpectTerminalGivenBack();
    EXPECT_EQ(ReadBytes(DriveC() / "AUTOEXEC.BAT"), std::string(OldAutoexec) + "SET FULL=1\r\n");
    // The script echoes its first argument, so this shows both that it ran and that Kelva passed
    // "warm".
    EXPECT_EQ(ReadBytes(restarted), "warm\n");
}

TEST_F(KelvaBootTest, ARestartProgramThatFailsIsReportedOnceTheTerminalIsBack) {
    WriteBytes(DriveC() / "AUTOEXEC.BAT", OldAutoexec);
    WriteBytes(DriveC() / "CONFIG.SYS", OldConfig);
    WriteScript(MachineFolder() / "restart", "exit 3\n");
    StartKelva();
    AddConfigurationWithLine("FAILS", "REM new");

    Boot();

    // Kelva ends with its own status 1; the program's status 3 appears only in the message.
    ASSERT_EQ(session_.WaitForExit(BootWait), 1) << session_.History();
    ExpectTerminalGivenBack();
    const std::string report =
        "kelva: the restart program " + (MachineFolder() / "restart").string() + " ended with exit status 3";
    EXPECT_NE(Unwrapped(session_.History()).find(report), std::string::npos) << session_.History();
    // The boot files are already written when the restart program runs, so its failure does not
    // undo them.
    EXPECT_EQ(ReadBytes(DriveC() / "AUTOEXEC.BAT"), std::string(OldAutoexec) + "REM new\r\n");
}

// The restart program alone, on a machine whose paths and environment DOSBox could misread.
TEST_F(KelvaBootTest, RestartDosboxQuotesPathsAndLeavesOutWhatDosboxWouldMisread) {
    // The space would split an unquoted path, and %1 and %PATH% look like batch parameters and
    // variables.
    const fs::path machine = session_.Root() / "my machine%1";
    const fs::path driveC = session_.Root() / "drive c%PATH%";
    fs::create_directories(machine / "dosdevices");
    // Drive C: lies outside the machine folder here and is tied to it by this link.
    fs::create_symlink(driveC, machine / "dosdevices" / "c:");
    WriteBytes(driveC / "AUTOEXEC.BAT", "@ECHO OFF\r\nECHO done\r\nSET > C:\\ENV.TXT\r\n");
    // REDIRECT, PIPE, PERCENT and TRAIL (a space at its end) must be left out. QUOTE ends in CRLF
    // where the others end in LF, and TEXT carries a semicolon, an equals sign and UTF-8 bytes;
    // both must arrive unchanged.
    WriteBytes(machine / "environment",
               "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS\nPROMPT=$P$G\nREDIRECT=a>b\nPIPE=a|b\nPERCENT=50%\n"
               "TRAIL=x \nQUOTE=say \"hi\"\r\nTEXT=a;b=c \xc3\xbc\n");
    fs::create_symlink(RestartDosboxPath, machine / "restart");
    std::vector<std::string> environment = HostEnvironment();
    environment.push_back("HOME=" + session_.Home().string());

    const CommandResult run = RunCommand({(machine / "restart").string(), "cold"}, environment);

    ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
    // The names come in the order of the environment file. COMSPEC, first in that file, is not
    // among them.
    EXPECT_NE(run.Errors.find("not passed to DOSBox (characters it would misread): REDIRECT PIPE PERCENT TRAIL"),
              std::string::npos)
        << run.Errors;
    const std::string seen = ReadBytes(driveC / "ENV.TXT");
    for (const std::string_view line : {"PATH=C:\\DOS;Z:\\\r\n", "PROMPT=$P$G\r\n", "QUOTE=say \"hi\"\r\n",
                                        "TEXT=a;b=c \xc3\xbc\r\n", "COMSPEC=Z:\\COMMAND.COM\r\n"}) {
        EXPECT_NE(seen.find(line), std::string::npos) << line << " in\n" << seen;
    }
    for (const std::string_view name : {"REDIRECT", "PIPE", "PERCENT", "TRAIL"}) {
        EXPECT_EQ(seen.find(name), std::string::npos) << name << " in\n" << seen;
    }
    EXPECT_NE(ReadBytes(machine / "dosbox.log").find("done"), std::string::npos);

    // An argument other than the "cold" and "warm" used above is refused with status 2.
    EXPECT_EQ(RunCommand({(machine / "restart").string(), "reset"}, environment).ExitStatus, 2);
}

}  // namespace
}  // namespace e2e
