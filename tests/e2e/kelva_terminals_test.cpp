// Kelva under other terminal types than tmux's own: the Linux console's keys and colours, a
// vt100 without colours (monochrome for the run, the stored mode kept), and a terminal that
// cannot position the cursor, which is refused.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "command_runner.h"
#include "kelva_program.h"
#include "screen_capture.h"
#include "tmux_session.h"

namespace e2e {
namespace {

constexpr std::string_view KelvaPath = KELVA_PATH;
constexpr std::string_view StatusKeys = "F1 Help  F7 Display Configlist  F10 Menu  Esc Close  Alt-X Exit";
constexpr std::string_view MouseModes = "#{mouse_button_flag}|#{mouse_sgr_flag}";

class KelvaTerminalTest : public testing::Test {
protected:
    testing::AssertionResult Start(std::vector<std::string> environment) {
        SessionOptions options;
        options.Command = {PrivateKelvaCopy(session_, KelvaPath).string()};
        options.Environment = std::move(environment);
        if (auto started = session_.Start(options); !started) return started;
        if (auto dismissed = DismissNotFoundBoxes(session_); !dismissed) return dismissed;
        if (!session_.WaitForText(StatusKeys)) return testing::AssertionFailure() << session_.Screen();
        return testing::AssertionSuccess();
    }

    // The General dialog is 72 x 17, centred on the desktop: its shadow falls on these cells.
    bool HasDialogShadow() {
        const CapturedScreen screen = session_.StyledScreen();
        return !screen.At(76, 8).Reverse;
    }

    TmuxSession session_;
};

TEST_F(KelvaTerminalTest, LinuxConsoleKeysAndEightColours) {
    ASSERT_TRUE(Start({"TERM=linux"}));
    // The console's own Shift+F8 (its F18) opens the General dialog; its Shift+F4 the list.
    ASSERT_TRUE(session_.SendText("\x1b[32~"));
    ASSERT_TRUE(session_.WaitForText("Automatic Save")) << session_.Screen();
    EXPECT_EQ(session_.StyledScreen().At(1, 24).Background, AnsiColorOf(7)) << "the status line in colour";
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(session_.WaitForTextGone("Automatic Save"));
    ASSERT_TRUE(session_.SendText("\x1b[26~"));
    // Opening a list first says that the list of this start was never saved.
    ASSERT_TRUE(session_.WaitForText("KCONF.CNF not found.")) << session_.Screen();
    ASSERT_TRUE(session_.SendKeys({"Enter"}));
    ASSERT_TRUE(session_.WaitForText("Load list")) << session_.Screen();
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(session_.WaitForTextGone("Load list"));
    ASSERT_TRUE(session_.SendKeys({"M-x"}));
    EXPECT_EQ(session_.WaitForExit(), 0) << session_.Screen();
}

TEST_F(KelvaTerminalTest, Vt100RunsInMonochromeAndKeepsTheStoredMode) {
    ASSERT_TRUE(Start({"TERM=vt100"}));
    EXPECT_EQ(session_.PaneInfo(MouseModes), "0|0") << "a vt100 gets no mouse modes";
    ASSERT_TRUE(session_.SendKeys({"S-F8"}));
    ASSERT_TRUE(session_.WaitForText("Automatic Save")) << session_.Screen();
    const CapturedScreen screen = session_.StyledScreen();
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 80; ++x) {
            ASSERT_EQ(screen.At(x, y).Foreground, DefaultColor) << x << "," << y;
            ASSERT_EQ(screen.At(x, y).Background, DefaultColor) << x << "," << y;
        }
    }
    EXPECT_FALSE(HasDialogShadow()) << "monochrome mode has no shadows";
    // The mode stays the user's: Color is still the one chosen.
    EXPECT_NE(session_.Screen().find("(\u2022) Color"), std::string::npos) << session_.Screen();
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(session_.WaitForTextGone("Automatic Save"));
    ASSERT_TRUE(session_.SendKeys({"M-x"}));
    EXPECT_EQ(session_.WaitForExit(), 0) << session_.Screen();
}

TEST_F(KelvaTerminalTest, NoColorAsksForMonochromeToo) {
    ASSERT_TRUE(Start({"NO_COLOR=1"}));
    ASSERT_TRUE(session_.SendKeys({"S-F8"}));
    ASSERT_TRUE(session_.WaitForText("Automatic Save")) << session_.Screen();
    EXPECT_EQ(session_.StyledScreen().At(1, 24).Background, DefaultColor);
    EXPECT_FALSE(HasDialogShadow());
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(session_.WaitForTextGone("Automatic Save"));
    ASSERT_TRUE(session_.SendKeys({"M-x"}));
    EXPECT_EQ(session_.WaitForExit(), 0) << session_.Screen();
}

TEST_F(KelvaTerminalTest, CopyReachesTheClipboardOfTmux) {
    ASSERT_TRUE(Start({}));
    ASSERT_EQ(session_.Command({"set-option", "-s", "set-clipboard", "on"}).ExitStatus, 0);
    ASSERT_TRUE(session_.SendKeys({"F10", "Enter", "Enter"}));  // File, New
    ASSERT_TRUE(session_.WaitForText("Untitled")) << session_.Screen();
    ASSERT_TRUE(session_.SendText("caf\u00e9 \u2550"));
    ASSERT_TRUE(session_.WaitForText("caf\u00e9 \u2550"));
    ASSERT_TRUE(session_.SendKeys({"S-Home", "C-IC"}));
    EXPECT_TRUE(session_.WaitUntil(
        [this](const std::string&) { return session_.Command({"show-buffer"}).Output == "caf\u00e9 \u2550"; },
        "the copied text in tmux's paste buffer"))
        << session_.Command({"show-buffer"}).Output;
    ASSERT_TRUE(session_.SendKeys({"M-x"}));
    ASSERT_TRUE(session_.WaitForText("Save")) << session_.Screen();
    ASSERT_TRUE(session_.SendKeys({"n"}));
    EXPECT_EQ(session_.WaitForExit(), 0) << session_.Screen();
}

TEST_F(KelvaTerminalTest, DumbTerminalIsRefused) {
    SessionOptions options;
    options.Command = {PrivateKelvaCopy(session_, KelvaPath).string()};
    options.Environment = {"TERM=dumb"};
    ASSERT_TRUE(session_.Start(options));
    EXPECT_EQ(session_.WaitForExit(), 1) << session_.Screen();
    // A dead pane's last lines go to its history.
    EXPECT_NE(session_.History().find("kelva: terminal 'dumb' cannot position the cursor"), std::string::npos)
        << session_.History();
}

}  // namespace
}  // namespace e2e
