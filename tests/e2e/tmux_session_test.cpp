// The harness itself, on plain programs: what later tests of the real binaries rely on.
#include "tmux_session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace e2e {
namespace {

// The script travels as one argument after -c, so quotes and dollar signs in it are for this sh
// alone to read. The default size is 60 by 12, not the 80 by 25 of SessionOptions.
SessionOptions Shell(std::string script, int width = 60, int height = 12) {
    return SessionOptions{{"/bin/sh", "-c", std::move(script)}, width, height, {}, {}};
}

TEST(TmuxSessionTest, ReportsTheScreenAndTheExitCode) {
    TmuxSession session;
    // Single quotes inside the script keep $1 literal. If another shell read the command on its
    // way to the pane, $1 would expand there, and the search in the history would fail.
    ASSERT_TRUE(session.Start(Shell("echo 'it says: $1'; exit 3")));
    EXPECT_EQ(session.WaitForExit(), 3);
    // The dead pane keeps the last screen; the argument was not taken for shell text.
    EXPECT_NE(session.History().find("it says: $1"), std::string::npos);
}

TEST(TmuxSessionTest, SignalsTheProgramAndReadsPaneModes) {
    TmuxSession session;
    // The mode switches are printed before "ready", so once that word is on the screen tmux has
    // handled both. With exec, sleep replaces the shell and the signal reaches it directly.
    ASSERT_TRUE(session.Start(Shell("printf '\\033[?1049h\\033[?1002h'; echo ready; exec sleep 60")));
    ASSERT_TRUE(session.WaitForText("ready"));
    EXPECT_EQ(session.PaneInfo("#{alternate_on}|#{mouse_button_flag}"), "1|1");
    ASSERT_TRUE(session.SendSignal(SIGTERM));
    // A death by signal is reported the way a shell does it: SIGTERM is 15, so the code is 143.
    EXPECT_EQ(session.WaitForExit(), 128 + SIGTERM);
}

TEST(TmuxSessionTest, RunsInAFreshHomeWithATerminalTypeAndTheGivenSize) {
    TmuxSession session;
    // A width of 200 keeps the two long paths on one row. Screen gives one line per row, so a
    // wrapped line would not match the joined text. stty prints rows before columns, hence "9 200"
    // for a pane 200 wide and 9 high.
    SessionOptions options = Shell(
        "printf '%s|%s|%s|%s|' \"$HOME\" \"$XDG_DATA_HOME\" \"$TERM\" "
        "\"$EXTRA\"; stty size; exec cat",
        200, 9);
    options.Environment = {"EXTRA=given"};
    ASSERT_TRUE(session.Start(options));
    EXPECT_TRUE(std::filesystem::is_directory(session.DataHome()));
    EXPECT_TRUE(session.WaitForText(session.Home().string() + "|" + session.DataHome().string() + "|" +
                                    session.TerminalType() + "|given|9 200"));
}

TEST(TmuxSessionTest, DeliversNamedKeysTextRawBytesAndALoneEscape) {
    TmuxSession session;
    // Raw mode passes each byte on without waiting for Enter, and -echo keeps the terminal from
    // showing it a second time. cat -v then makes control bytes readable, with ESC as ^[.
    ASSERT_TRUE(session.Start(Shell("stty raw -echo; exec cat -v")));
    ASSERT_TRUE(session.SendKeys({"F1", "C-a"}));
    ASSERT_TRUE(session.SendText("x;y"));
    ASSERT_TRUE(session.WriteBytes("\x1b[<0;10;5M"));
    ASSERT_TRUE(session.SendEscape());
    ASSERT_TRUE(session.SendKeys({"M--"}));
    // In order: F1 arrives as ESC O P, C-a as ^A, then the text and the mouse report, the lone Esc
    // as ^[, and M-- as ESC followed by a minus.
    EXPECT_TRUE(session.WaitForText("^[OP^Ax;y^[[<0;10;5M^[^[-"));
}

TEST(TmuxSessionTest, ReadsColoursAndTheCursor) {
    TmuxSession session;
    // Colours 33 and 44 are palette entries 3 and 4; 97 is bright white, 8 + 7 = 15. The cursor
    // sequence counts row and column from 1, so 4;7 becomes Y 3 and X 6.
    ASSERT_TRUE(
        session.Start(Shell("printf 'ab\\033[33;44mcd\\033[0m\\n\\033[97mef\\033[4;7H'; "
                            "exec cat")));
    ASSERT_TRUE(session.WaitForText("ef"));
    const CapturedScreen screen = session.StyledScreen();
    EXPECT_EQ(screen.At(1, 0).Background, DefaultColor);
    EXPECT_EQ(screen.At(2, 0).Foreground, 3);
    EXPECT_EQ(screen.At(3, 0).Background, 4);
    EXPECT_EQ(screen.At(0, 1).Foreground, 15);
    EXPECT_EQ(screen.At(0, 1).Background, DefaultColor);
    const std::optional<CursorPosition> cursor = session.Cursor();
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->X, 6);
    EXPECT_EQ(cursor->Y, 3);
}

TEST(TmuxSessionTest, FollowsAResize) {
    TmuxSession session;
    // The shell runs a trap only after its foreground command ends, so the short sleeps bound the
    // time between the resize and the printed size.
    ASSERT_TRUE(
        session.Start(Shell("trap 'stty size' WINCH; echo ready; "
                            "while :; do sleep 0.05; done")));
    ASSERT_TRUE(session.WaitForText("ready"));
    ASSERT_TRUE(session.Resize(70, 15));
    EXPECT_TRUE(session.WaitForText("15 70"));
}

TEST(TmuxSessionTest, AFailedWaitShowsTheLastScreen) {
    TmuxSession session;
    ASSERT_TRUE(session.Start(Shell("echo 'what is there'; exec cat")));
    ASSERT_TRUE(session.WaitForText("what is there"));
    // The result is kept instead of asserted, because the failure is wanted and its message is
    // examined. The short timeout keeps the test from sitting through the ten seconds of
    // DefaultWait.
    const testing::AssertionResult waited = session.WaitForText("never shown", 100ms);
    EXPECT_FALSE(waited);
    EXPECT_NE(std::string(waited.message()).find("what is there"), std::string::npos);
    EXPECT_EQ(session.WaitForExit(100ms), std::nullopt);
}

TEST(TmuxSessionTest, TearsDownServerAndFolder) {
    // Declared outside the block, so the path can still be looked up after both sessions are
    // destroyed.
    std::filesystem::path root;
    {
        TmuxSession first;
        TmuxSession second;
        ASSERT_TRUE(first.Start(Shell("echo one; exec cat")));
        ASSERT_TRUE(second.Start(Shell("echo two; exec cat")));
        EXPECT_TRUE(first.WaitForText("one"));
        EXPECT_TRUE(second.WaitForText("two"));
        EXPECT_EQ(first.Screen().find("two"), std::string::npos);
        root = first.Root();
        ASSERT_TRUE(std::filesystem::exists(root));
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

TEST(TmuxSessionTest, RefusesACommandThatEnvWouldTakeForAnAssignment) {
    TmuxSession session;
    // env reads leading NAME=value words as assignments, so "A=b" would never be run as a program.
    // An empty command is refused as well.
    EXPECT_FALSE(session.Start(SessionOptions{{"A=b"}, 80, 25, {}, {}}));
    EXPECT_FALSE(session.Start(SessionOptions{}));
}

}  // namespace
}  // namespace e2e
