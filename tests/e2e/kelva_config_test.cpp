// Kelva's configurations in tmux: a configuration added from the boot files, edited and kept
// in the list file across a restart; Boot writing it over the boot files; the check at start
// that finds the boot files changed behind Kelva's back; Remove with Del.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "command_runner.h"
#include "kelva_program.h"
#include "tmux_session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view KelvaPath = KELVA_PATH;
constexpr std::string_view StatusKeys = "F1 Help  F7 Display Configlist  F10 Menu  Esc Close  Alt-X Exit";
constexpr std::string_view TerminalModes = "#{alternate_on}|#{mouse_button_flag}|#{mouse_sgr_flag}";
constexpr std::string_view ListTitle = "Display Configurationlist";
constexpr std::string_view AddTitle = "Add Configuration";
// The status line follows the focus, and the buttons the enabled commands, only when the
// program is idle. Ins and Del work while the status line shows them; the list's hint
// coming back after a dialog says the buttons are up to date as well.
constexpr std::string_view ListKeys = "Ins Add  Del Remove";
constexpr std::string_view ListHint = "List of configurations";
constexpr int ScreenHeight = 25;
// With the cache flush switched on, a flush program that cannot run costs 5 seconds before
// the restart.
constexpr std::chrono::milliseconds BootWait = 20s;

constexpr std::string_view Autoexec = "PATH C:\\DOS\r\nPROMPT $P$G\r\n";
constexpr std::string_view ConfigSys = "FILES=30\r\nBUFFERS=20\r\n";

// The row under the first row below the menu bar that holds the label: the list window's
// fields sit right below their labels.
std::string RowBelow(const std::string& screen, std::string_view label) {
    for (int y = 1; y + 1 < ScreenHeight; ++y) {
        if (ScreenRow(screen, y).find(label) != std::string::npos) return ScreenRow(screen, y + 1);
    }
    return {};
}

// The active window's frame is drawn double: its title stands between double lines.
std::string ActiveTitle(std::string_view title) { return "═ " + std::string(title) + " ═"; }

class KelvaConfigTest : public testing::Test {
protected:
    // The machine and Kelva's own files outlive each run: every run is a session of its own
    // whose home is this one's.
    std::filesystem::path DriveC() const { return machine_.DataHome() / "kelva" / "drive_c"; }
    std::filesystem::path ProgramFolder() const { return DriveC() / "KELVA"; }

    void StartKelva() {
        if (program_.empty()) program_ = PrivateKelvaCopy(machine_, KelvaPath);
        run_.reset();
        run_ = std::make_unique<TmuxSession>();
        SessionOptions options;
        options.Command = {program_.string()};
        options.Environment = {"HOME=" + machine_.Home().string(), "XDG_DATA_HOME=" + machine_.DataHome().string()};
        ASSERT_TRUE(run_->Start(options));
        ASSERT_TRUE(run_->WaitForText(StatusKeys));
    }

    // A first start has no options, desktop or list file yet and says so for each.
    void FirstStart() {
        StartKelva();
        for (std::string_view box : {"KSETUP.STP not found.", "KCONF.DSK not found.", "KCONF.CNF not found."}) {
            ASSERT_TRUE(run_->WaitForText(box));
            ASSERT_TRUE(run_->SendKeys({"Enter"}));
            ASSERT_TRUE(run_->WaitForTextGone(box));
        }
    }

    void KeyThen(const std::string& key, std::string_view text) {
        ASSERT_TRUE(run_->SendKeys({key}));
        ASSERT_TRUE(run_->WaitForText(text)) << "after " << key;
    }

    void OpenList() {
        KeyThen("F7", ListTitle);
        ASSERT_TRUE(run_->WaitForText(ListKeys));
    }

    // Del on the highlighted configuration, up to its question.
    void AskToRemove() {
        ASSERT_TRUE(run_->WaitForText(ListKeys));
        KeyThen("DC", "Delete the configuration named");
    }

    // Ins in the list window, the name, the check box when asked, the comment, Ok.
    void AddConfiguration(std::string_view name, std::string_view comment, bool useCurrentFiles) {
        ASSERT_TRUE(run_->WaitForText(ListKeys));
        KeyThen("IC", "Choose the name of the configuration");
        ASSERT_TRUE(run_->SendText(name));
        ASSERT_TRUE(run_->WaitForText(name));
        ASSERT_TRUE(run_->SendKeys({"Tab"}));
        if (useCurrentFiles) KeyThen("Space", "[X] use current files");
        ASSERT_TRUE(run_->SendKeys({"Tab"}));
        if (!comment.empty()) {
            ASSERT_TRUE(run_->SendText(comment));
            ASSERT_TRUE(run_->WaitForText(comment));
        }
        ASSERT_TRUE(run_->SendKeys({"M-o"}));
        ASSERT_TRUE(run_->WaitForTextGone(AddTitle));
        ASSERT_TRUE(run_->WaitForText(ListHint));
    }

    // Edit on the highlighted configuration: both windows come up, CONFIG.SYS's in front.
    void EditHighlighted(std::string_view name) {
        ASSERT_TRUE(run_->WaitForText(ListKeys));
        KeyThen("e", ActiveTitle("\"" + std::string(name) + "\"(Config)"));
        ASSERT_TRUE(run_->WaitForText("\"" + std::string(name) + "\"(Autoexec)"));
    }

    void ExitWithAltX() {
        ASSERT_TRUE(run_->SendKeys({"M-x"}));
        ASSERT_EQ(run_->WaitForExit(), 0) << run_->Screen();
    }

    TmuxSession machine_;
    std::filesystem::path program_;
    std::unique_ptr<TmuxSession> run_;
};

TEST_F(KelvaConfigTest, AddsAConfigurationFromTheBootFilesEditsItAndKeepsItAcrossARestart) {
    WriteBytes(DriveC() / "AUTOEXEC.BAT", Autoexec);
    WriteBytes(DriveC() / "CONFIG.SYS", ConfigSys);
    FirstStart();
    OpenList();
    AddConfiguration("GAMES", "for the games", true);

    std::string screen = run_->Screen();
    EXPECT_NE(RowBelow(screen, "Actual Configuration").find("GAMES"), std::string::npos) << screen;
    EXPECT_NE(RowBelow(screen, "Configurations").find("GAMES"), std::string::npos) << screen;
    EXPECT_TRUE(std::regex_search(RowBelow(screen, "Last Changes"), std::regex(R"(\d\d/\d\d/\d{4} , \d\d:\d\d:\d\d)")))
        << screen;
    EXPECT_NE(RowBelow(screen, "Comment").find("for the games"), std::string::npos) << screen;

    // The two windows hold the files' texts; the cursor stands behind the imported text.
    EditHighlighted("GAMES");
    screen = run_->Screen();
    for (std::string_view line : {"PATH C:\\DOS", "PROMPT $P$G", "FILES=30", "BUFFERS=20"}) {
        EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
    }
    ASSERT_TRUE(run_->SendText("DOS=HIGH"));
    ASSERT_TRUE(run_->WaitForText("DOS=HIGH"));
    ExitWithAltX();
    EXPECT_TRUE(std::filesystem::exists(ProgramFolder() / "KCONF.CNF"));
    // Nothing was booted: the files on C: are as they were.
    EXPECT_EQ(ReadBytes(DriveC() / "CONFIG.SYS"), ConfigSys);

    // The list is read back without a box; the edited CONFIG.SYS text now differs from the
    // file on C:, AUTOEXEC.BAT does not, so the start asks about CONFIG.SYS alone.
    StartKelva();
    ASSERT_TRUE(run_->WaitForText("CONFIG.SYS is not identical with"));
    screen = run_->Screen();
    EXPECT_NE(screen.find("current configuration in Kelva."), std::string::npos) << screen;
    EXPECT_NE(screen.find("Compare exactly?"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("AUTOEXEC.BAT"), std::string::npos) << screen;
    ASSERT_TRUE(run_->SendEscape());
    ASSERT_TRUE(run_->WaitForTextGone("Compare exactly?"));
    EXPECT_EQ(run_->Screen().find("C:\\CONFIG.SYS and"), std::string::npos) << run_->Screen();

    OpenList();
    screen = run_->Screen();
    EXPECT_NE(RowBelow(screen, "Actual Configuration").find("GAMES"), std::string::npos) << screen;
    EXPECT_NE(RowBelow(screen, "Comment").find("for the games"), std::string::npos) << screen;
    EditHighlighted("GAMES");
    EXPECT_NE(run_->Screen().find("DOS=HIGH"), std::string::npos) << run_->Screen();
    ExitWithAltX();
}

TEST_F(KelvaConfigTest, BootWritesTheConfigurationOverTheBootFilesKeepsBackupsAndEnds) {
    WriteBytes(DriveC() / "AUTOEXEC.BAT", Autoexec);
    WriteBytes(DriveC() / "CONFIG.SYS", ConfigSys);
    FirstStart();
    OpenList();
    AddConfiguration("WORK", "", true);
    EditHighlighted("WORK");

    // CONFIG.SYS gets a last line without a line break, AUTOEXEC.BAT a new first line.
    ASSERT_TRUE(run_->SendText("DOS=HIGH"));
    ASSERT_TRUE(run_->WaitForText("DOS=HIGH"));
    KeyThen("S-F6", ActiveTitle("\"WORK\"(Autoexec)"));
    ASSERT_TRUE(run_->SendKeys({"C-PPage"}));
    ASSERT_TRUE(run_->SendText("@ECHO OFF"));
    ASSERT_TRUE(run_->WaitForText("@ECHO OFFPATH"));
    ASSERT_TRUE(run_->SendKeys({"Enter"}));
    ASSERT_TRUE(run_->WaitForTextGone("@ECHO OFFPATH"));

    KeyThen("M-b", "Ready to reBOOT your computer with");
    const std::string question = run_->Screen();
    EXPECT_NE(question.find("the configuration named"), std::string::npos) << question;
    EXPECT_NE(question.find("\"WORK\" ?"), std::string::npos) << question;
    EXPECT_NE(question.find("Now rebooting..."), std::string::npos) << question;
    ASSERT_TRUE(run_->SendKeys({"Enter"}));

    // The restart ends the program as an exit would, and gives the terminal back.
    ASSERT_EQ(run_->WaitForExit(BootWait), 0) << run_->Screen();
    EXPECT_EQ(run_->History().find(StatusKeys), std::string::npos) << run_->History();
    EXPECT_EQ(run_->PaneInfo(TerminalModes), "0|0|0");
    EXPECT_EQ(ReadBytes(DriveC() / "AUTOEXEC.BAT"), "@ECHO OFF\r\n" + std::string(Autoexec));
    EXPECT_EQ(ReadBytes(DriveC() / "CONFIG.SYS"), std::string(ConfigSys) + "DOS=HIGH");
    EXPECT_EQ(ReadBytes(DriveC() / "AUTOEXEC.BAK"), Autoexec);
    EXPECT_EQ(ReadBytes(DriveC() / "CONFIG.BAK"), ConfigSys);
    // What an exit saves, Boot saved too.
    EXPECT_TRUE(std::filesystem::exists(ProgramFolder() / "KCONF.CNF"));

    // Behind Kelva's back AUTOEXEC.BAT changes only in letter case, which counts as the
    // same, and CONFIG.SYS gets one more line: only CONFIG.SYS is questioned, and OK
    // compares the file with the configuration's text.
    WriteBytes(DriveC() / "AUTOEXEC.BAT", "@echo off\r\npath c:\\dos\r\nprompt $p$g\r\n");
    WriteBytes(DriveC() / "CONFIG.SYS", std::string(ConfigSys) + "DOS=HIGH\r\nLASTDRIVE=Z\r\n");
    StartKelva();
    ASSERT_TRUE(run_->WaitForText("CONFIG.SYS is not identical with"));
    EXPECT_EQ(run_->Screen().find("AUTOEXEC.BAT"), std::string::npos) << run_->Screen();
    ASSERT_TRUE(run_->SendKeys({"Enter"}));
    ASSERT_TRUE(run_->WaitForText("C:\\CONFIG.SYS and \"WORK\"(Config)"));
    EXPECT_NE(run_->Screen().find("LASTDRIVE=Z"), std::string::npos) << run_->Screen();
    ExitWithAltX();
}

TEST_F(KelvaConfigTest, DelAsksAndRemovesTheConfigurationWithItsWindows) {
    // Empty boot files match the empty texts: a restart has nothing to ask.
    WriteBytes(DriveC() / "AUTOEXEC.BAT", "");
    WriteBytes(DriveC() / "CONFIG.SYS", "");
    FirstStart();
    OpenList();
    AddConfiguration("ALPHA", "", false);
    AddConfiguration("BETA", "", false);
    // The highlight stays on ALPHA; the new BETA is the current configuration.
    EXPECT_NE(RowBelow(run_->Screen(), "Actual Configuration").find("BETA"), std::string::npos) << run_->Screen();
    EditHighlighted("ALPHA");
    OpenList();

    AskToRemove();
    std::string screen = run_->Screen();
    EXPECT_NE(screen.find("\"ALPHA\""), std::string::npos) << screen;
    EXPECT_NE(screen.find("from list ?"), std::string::npos) << screen;
    ASSERT_TRUE(run_->SendEscape());
    ASSERT_TRUE(run_->WaitForTextGone("Delete the configuration named"));
    EXPECT_NE(RowBelow(run_->Screen(), "Configurations").find("ALPHA"), std::string::npos) << run_->Screen();

    AskToRemove();
    ASSERT_TRUE(run_->SendKeys({"Enter"}));
    ASSERT_TRUE(run_->WaitForTextGone("Delete the configuration named"));
    ASSERT_TRUE(run_->WaitForTextGone("ALPHA"));
    screen = run_->Screen();
    EXPECT_NE(RowBelow(screen, "Configurations").find("BETA"), std::string::npos) << screen;
    EXPECT_NE(RowBelow(screen, "Actual Configuration").find("BETA"), std::string::npos) << screen;
    // Its windows left the desktop with it: closing the list leaves the desktop bare.
    ASSERT_TRUE(run_->SendEscape());
    ASSERT_TRUE(run_->WaitForTextGone(ListTitle));
    EXPECT_EQ(run_->Screen().find("(Autoexec)"), std::string::npos) << run_->Screen();
    EXPECT_EQ(run_->Screen().find("(Config)"), std::string::npos) << run_->Screen();
    ExitWithAltX();

    // Opening the list at once shows that no box came up at the start.
    StartKelva();
    OpenList();
    screen = run_->Screen();
    EXPECT_NE(RowBelow(screen, "Configurations").find("BETA"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("ALPHA"), std::string::npos) << screen;
    ExitWithAltX();
}

// Kelva itself never makes two configurations of one name, but a list file may hold them;
// each must get windows of its own, or ending the program frees them twice.
TEST_F(KelvaConfigTest, AListHoldingOneNameTwiceLoadsAndEndsCleanly) {
    WriteBytes(DriveC() / "AUTOEXEC.BAT", "REM A\r\n");
    WriteBytes(DriveC() / "CONFIG.SYS", "FILES=1\r\n");
    WriteBytes(ProgramFolder() / "KCONF.CNF", ListFile({"DUP", "DUP"}, 0));
    StartKelva();
    ASSERT_TRUE(DismissNotFoundBoxes(*run_));
    OpenList();
    EXPECT_NE(RowBelow(run_->Screen(), "Configurations").find("DUP"), std::string::npos) << run_->Screen();
    EditHighlighted("DUP");
    EXPECT_NE(run_->Screen().find("FILES=1"), std::string::npos) << run_->Screen();
    ExitWithAltX();
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// The commands for scripts on the same machine: they read the list while Kelva runs, refuse to
// swap it under the running Kelva (naming its process), and swap once it has ended.
TEST_F(KelvaConfigTest, ScriptsReadTheListButSwapOnlyOnceKelvaHasLetItGo) {
    WriteBytes(ProgramFolder() / "KCONF.CNF", ListFile({"ONE", "TWO"}, 0));
    StartKelva();
    ASSERT_TRUE(DismissNotFoundBoxes(*run_));
    const std::vector<std::string> environment = {
        "HOME=" + machine_.Home().string(), "XDG_DATA_HOME=" + machine_.DataHome().string(), "PATH=/usr/bin:/bin"};
    const std::string stamp = "22/12/2026 13:37:05";

    const CommandResult listed = RunCommand({program_.string(), "--list"}, environment);
    EXPECT_EQ(listed.ExitStatus, 0) << listed.Errors;
    EXPECT_EQ(listed.Output, "*\tONE\t" + stamp + "\t\n\tTWO\t" + stamp + "\t\n");

    const CommandResult refused = RunCommand({program_.string(), "--swap", "TWO"}, environment);
    EXPECT_EQ(refused.ExitStatus, 1);
    EXPECT_NE(refused.Errors.find("C:\\KELVA\\KCONF.CNF is open in Kelva (process "), std::string::npos)
        << refused.Errors;
    EXPECT_FALSE(std::filesystem::exists(DriveC() / "AUTOEXEC.BAT"));
    ExitWithAltX();

    const CommandResult swapped = RunCommand({program_.string(), "--swap", "TWO"}, environment);
    EXPECT_EQ(swapped.ExitStatus, 0) << swapped.Errors;
    EXPECT_EQ(ReadBytes(DriveC() / "AUTOEXEC.BAT"), "REM A\r\n");
    EXPECT_EQ(ReadBytes(DriveC() / "CONFIG.SYS"), "FILES=1\r\n");
    const CommandResult after = RunCommand({program_.string(), "--list"}, environment);
    EXPECT_NE(after.Output.find("\n*\tTWO\t"), std::string::npos) << after.Output;
}

}  // namespace
}  // namespace e2e
