// Kelva itself in tmux: the desktop with its menu bar and status line, a file from the
// command line in an edit window, Alt+X, and the command-line switches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_runner.h"
#include "kelva_program.h"
#include "tmux_session.h"

namespace e2e {
namespace {

// Two kinds of test share these constants. The fixture tests run a private copy of the program in
// a tmux pane: they lay out files under the session's data home, call StartKelva, which answers
// the first-start boxes, then alternate keys with waits for text, since a key sent too early would
// meet the wrong window. They leave with Alt-X and expect exit status 0. The command-line tests
// need no pane: they run the program at KelvaPath through RunCommand and compare its exit status,
// output and errors.
constexpr std::string_view KelvaPath = KELVA_PATH;
constexpr std::string_view MenuBarTitles = "  File  Edit  Search  Configurations  Options  Window  Help";
constexpr std::string_view StatusKeys = "F1 Help  F7 Display Configlist  F10 Menu  Esc Close  Alt-X Exit";
// tmux fills in each format as 1 or 0: alternate screen, mouse button tracking, SGR mouse reports.
// A running Kelva gives "1|1|1", and after exit "0|0|0" shows that the pane was put back.
constexpr std::string_view TerminalModes = "#{alternate_on}|#{mouse_button_flag}|#{mouse_sgr_flag}";

// Binary mode keeps the "\r\n" in the text byte for byte. The stream closes on return, so the file
// is complete before the program starts.
void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class KelvaTest : public testing::Test {
protected:
    // The program directory C:\KELVA of the machine, where the options file goes.
    std::filesystem::path ProgramFolder() const { return session_.DataHome() / "kelva" / "drive_c" / "KELVA"; }

    // Files the program should find must be written before this call. The arguments come by value
    // so that the program's path can go in front of them. It has to return void because the
    // ASSERT_ macros use a plain return.
    void StartKelva(std::vector<std::string> arguments, const std::filesystem::path& workingDirectory = {}) {
        arguments.insert(arguments.begin(), PrivateKelvaCopy(session_, KelvaPath).string());
        SessionOptions options;
        options.Command = arguments;
        options.WorkingDirectory = workingDirectory;
        ASSERT_TRUE(session_.Start(options));
        // A first start has no options, desktop or list file yet and says so, in that order.
        for (std::string_view box : {"KSETUP.STP not found.", "KCONF.DSK not found.", "KCONF.CNF not found."}) {
            // Each box appears only after the one before it is answered, so a changed order makes
            // this wait fail.
            ASSERT_TRUE(session_.WaitForText(box)) << session_.Screen();
            ASSERT_NE(session_.Screen().find("Error"), std::string::npos) << session_.Screen();
            ASSERT_TRUE(session_.SendKeys({"Enter"}));
            // Waiting until this box has gone keeps one Enter to one box, and the next round
            // cannot start on the old screen.
            ASSERT_TRUE(session_.WaitForTextGone(box));
        }
    }

    TmuxSession session_;
};

TEST_F(KelvaTest, DesktopShowsTheMenuBarAndTheStatusLineAndAltXEndsCleanly) {
    StartKelva({});
    ASSERT_TRUE(session_.WaitForText(StatusKeys));
    const std::string screen = session_.Screen();
    // rfind with position 0 tests only for a prefix, so whatever stands to the right of the titles
    // doesn't matter. The row must begin with the two spaces in MenuBarTitles.
    EXPECT_EQ(ScreenRow(screen, 0).rfind(MenuBarTitles, 0), 0u) << screen;
    // Row 24 is the last of 25, and the keys start in column 1, after one blank cell.
    EXPECT_EQ(ScreenRow(screen, 24).find(StatusKeys), 1u) << screen;
    EXPECT_EQ(session_.PaneInfo(TerminalModes), "1|1|1");

    ASSERT_TRUE(session_.SendKeys({"M-x"}));
    EXPECT_EQ(session_.WaitForExit(), 0) << session_.Screen();
    const std::string history = session_.History();
    // The interface was drawn on the alternate screen, so none of it may remain in the pane's
    // history after exit.
    EXPECT_EQ(history.find(StatusKeys), std::string::npos) << history;
    EXPECT_EQ(session_.PaneInfo(TerminalModes), "0|0|0");
    // The options are saved at exit in the program directory, nothing beside the program.
    EXPECT_TRUE(std::filesystem::exists(ProgramFolder() / "KSETUP.STP"));
    EXPECT_FALSE(std::filesystem::exists(session_.Root() / "bin" / "KSETUP.STP"));
}

TEST_F(KelvaTest, F1OnAFirstStartOpensTheHelpWindowBesideTheProgram) {
    StartKelva({});
    ASSERT_TRUE(session_.WaitForText(StatusKeys));
    ASSERT_TRUE(session_.SendKeys({"F1"}));
    ASSERT_TRUE(session_.WaitForText("Help")) << session_.Screen();
    // The menu bar and status line also contain the word Help; this text comes from the help
    // window alone.
    ASSERT_TRUE(session_.WaitForText("Kelva keeps")) << session_.Screen();
    EXPECT_EQ(session_.Screen().find("not found."), std::string::npos) << session_.Screen();
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(session_.WaitForTextGone("Kelva keeps"));
    ASSERT_TRUE(session_.SendKeys({"M-x"}));
    EXPECT_EQ(session_.WaitForExit(), 0) << session_.Screen();
}

TEST_F(KelvaTest, FileNamedOnTheCommandLineOpensInAnEditWindow) {
    WriteFile(session_.DataHome() / "kelva" / "drive_c" / "NOTES.TXT", "Kelva notes\r\nsecond line\r\n");
    StartKelva({"C:\\NOTES.TXT"});
    ASSERT_TRUE(session_.WaitForText("C:\\NOTES.TXT"));
    ASSERT_TRUE(session_.WaitForText("Kelva notes"));
    EXPECT_NE(session_.Screen().find("second line"), std::string::npos) << session_.Screen();
    // F10 and the File menu work over the editor; its hint shows on the status line.
    ASSERT_TRUE(session_.SendKeys({"F10", "Enter"}));
    // F10 goes to the menu bar and Enter opens File, where the hint of its first item, New,
    // appears.
    ASSERT_TRUE(session_.WaitForText("Start new file in Editor"));
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(session_.WaitForTextGone("Start new file in Editor"));
    ASSERT_TRUE(session_.SendKeys({"M-x"}));
    EXPECT_EQ(session_.WaitForExit(), 0) << session_.Screen();
}

TEST_F(KelvaTest, LinuxPathsOnTheCommandLineNameTheirDrive) {
    const std::filesystem::path driveC = session_.DataHome() / "kelva" / "drive_c";
    WriteFile(driveC / "work" / "notes.txt", "notes from Linux\r\n");
    WriteFile(driveC / "work" / "sub" / "A.TXT", "a\r\n");
    // Both arguments are relative to the working directory: "./notes.txt" becomes
    // C:\WORK\NOTES.TXT, and the folder "sub/" becomes the pattern C:\work\sub\*.*.
    StartKelva({"./notes.txt", "sub/"}, driveC / "work");
    // The folder's pattern opens the file dialog, after the file's window.
    ASSERT_TRUE(session_.WaitForText("Open file")) << session_.Screen();
    ASSERT_TRUE(session_.WaitForText("C:\\work\\sub\\*.*")) << session_.Screen();
    EXPECT_NE(session_.Screen().find("A.TXT"), std::string::npos) << session_.Screen();
    // The dialog has to close before the editor's text and title are checked and Alt-X is sent.
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(session_.WaitForTextGone("Open file"));
    ASSERT_TRUE(session_.WaitForText("notes from Linux")) << session_.Screen();
    EXPECT_NE(session_.Screen().find("C:\\WORK\\NOTES.TXT"), std::string::npos) << session_.Screen();
    ASSERT_TRUE(session_.SendKeys({"M-x"}));
    EXPECT_EQ(session_.WaitForExit(), 0) << session_.Screen();
}

TEST(KelvaCommandLineTest, HelpAndVersionPrintAndExitZeroWhateverElseIsGiven) {
    // "--he" is an unambiguous abbreviation of --help, and the file name ahead of the option must
    // not stop it from working.
    for (const char* option : {"--help", "-h", "--he"}) {
        const CommandResult help = RunCommand({std::string(KelvaPath), "notes.txt", option}, {});
        EXPECT_EQ(help.ExitStatus, 0) << option;
        EXPECT_EQ(help.Output.rfind("Usage: kelva", 0), 0u) << help.Output;
        EXPECT_NE(help.Output.find("C:\\KELVA\\"), std::string::npos) << help.Output;
        EXPECT_NE(help.Output.find("man kelva"), std::string::npos) << help.Output;
        EXPECT_EQ(help.Errors, "");
    }
    for (const char* option : {"--version", "-V"}) {
        const CommandResult version = RunCommand({std::string(KelvaPath), option}, {});
        EXPECT_EQ(version.ExitStatus, 0) << option;
        EXPECT_EQ(version.Output.substr(0, version.Output.find('\n')), "kelva 0.9B") << version.Output;
        // Two newlines mean exactly two lines, the last one ended as well.
        EXPECT_EQ(std::count(version.Output.begin(), version.Output.end(), '\n'), 2) << version.Output;
    }
}

TEST(KelvaCommandLineTest, AWrongOptionSaysSoOnStandardErrorAndExitsTwo) {
    struct Case {
        const char* Option;
        const char* Message;
    };
    // The first three parts of the wording follow getopt_long, which reports an unknown long
    // option, an unknown letter and an unwanted argument differently.
    for (const Case& c : {Case{"--frobnicate", "kelva: unrecognized option '--frobnicate'\n"},
                          Case{"-x", "kelva: invalid option -- 'x'\n"},
                          Case{"--help=yes", "kelva: option '--help' doesn't allow an argument\n"}}) {
        const CommandResult wrong = RunCommand({std::string(KelvaPath), c.Option}, {});
        EXPECT_EQ(wrong.ExitStatus, 2) << c.Option;
        EXPECT_EQ(wrong.Output, "") << c.Option;
        // Comparing the whole text allows nothing besides the message and the hint.
        EXPECT_EQ(wrong.Errors, std::string(c.Message) + "Try 'kelva --help' for more information.\n");
    }
}

TEST(KelvaCommandLineTest, OutputThatCannotBeWrittenFails) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
    for (const char* option : {"--help", "--version"}) {
        // /dev/full opens normally but fails writes with "No space left on device", so the program
        // must notice the failed write to exit with 1. The shell redirects only standard output,
        // which leaves the error message to be captured.
        const CommandResult full =
            RunCommand({"sh", "-c", std::string(KelvaPath) + " " + option + " >/dev/full"}, {"PATH=/usr/bin:/bin"});
        EXPECT_EQ(full.ExitStatus, 1) << option;
        EXPECT_NE(full.Errors.find("kelva: write error: No space left on device"), std::string::npos) << full.Errors;
    }
}

TEST(KelvaCommandLineTest, WithoutATerminalSaysSoAndFails) {
    // The process id keeps runs at the same time apart. With a HOME of its own the program gets as
    // far as the terminal check, instead of the machine folder error in the next test.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("kelva-e2e-noterm-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    const CommandResult failed = RunCommand({std::string(KelvaPath)}, {"HOME=" + home.string()});
    std::filesystem::remove_all(home);
    EXPECT_EQ(failed.ExitStatus, 1);
    EXPECT_NE(failed.Errors.find("must be a terminal"), std::string::npos) << failed.Errors;
}

TEST(KelvaCommandLineTest, WithoutAMachineFolderSaysSoAndFails) {
    // No HOME is passed here, unlike in the test above, so there is no place for the machine's
    // folder.
    const CommandResult failed = RunCommand({std::string(KelvaPath)}, {"PATH=/usr/bin:/bin"});
    EXPECT_EQ(failed.ExitStatus, 1);
    EXPECT_NE(failed.Errors.find("cannot start the DOS machine"), std::string::npos) << failed.Errors;
}

}  // namespace
}  // namespace e2e
