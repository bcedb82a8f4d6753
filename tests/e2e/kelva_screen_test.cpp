// Kelva's screen in tmux at the smallest terminal it fills (80 x 24), the notice on a smaller
// one and back, and the mouse wheel as the terminal reports it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "kelva_program.h"
#include "tmux_session.h"

namespace e2e {
namespace {

constexpr std::string_view KelvaPath = KELVA_PATH;
constexpr std::string_view StatusKeys = "Alt-X Exit";

// An SGR wheel report on the cell: button 64 up, 65 down.
std::string WheelReport(Cell at, bool isUp) {
    return "\x1b[<" + std::string(isUp ? "64" : "65") + ";" + std::to_string(at.X + 1) + ";" +
           std::to_string(at.Y + 1) + "M";
}

class KelvaScreenTest : public testing::Test {
protected:
    void Start(int width, int height, const std::vector<std::string>& arguments = {}) {
        work_ = session_.DataHome() / "kelva" / "drive_c" / "WORK";
        std::filesystem::create_directories(work_);
        std::ofstream lines(work_ / "LINES.TXT", std::ios::binary);
        for (int i = 0; i < 60; ++i) lines << "line " << i << "\r\n";
        lines.close();
        SessionOptions options{{PrivateKelvaCopy(session_, KelvaPath).string()}, width, height, {}, work_};
        options.Command.insert(options.Command.end(), arguments.begin(), arguments.end());
        ASSERT_TRUE(session_.Start(options));
        ASSERT_TRUE(session_.WaitForText(StatusKeys));
        ASSERT_TRUE(DismissNotFoundBoxes(session_));
    }

    void Quit() {
        ASSERT_TRUE(session_.SendKeys({"M-x"}));
        EXPECT_EQ(session_.WaitForExit(), 0);
    }

    TmuxSession session_;
    std::filesystem::path work_;
};

TEST_F(KelvaScreenTest, AtEightyByTwentyFourTheStatusLineAndTheListWindowFit) {
    Start(80, 24);
    std::string screen = session_.Screen();
    EXPECT_NE(ScreenRow(screen, 23).find(StatusKeys), std::string::npos) << screen;
    ASSERT_TRUE(session_.SendKeys({"F7"}));
    ASSERT_TRUE(session_.WaitForText("Display Configurationlist"));
    screen = session_.Screen();
    // The list window is 22 rows: from the row under the menu bar to the one above the keys.
    EXPECT_NE(ScreenRow(screen, 1).find("Display Configurationlist"), std::string::npos) << screen;
    EXPECT_NE(ScreenRow(screen, 22).find("\u255D"), std::string::npos) << screen;
    EXPECT_NE(ScreenRow(screen, 23).find("F1 Help"), std::string::npos) << screen;
    Quit();
}

TEST_F(KelvaScreenTest, ASmallerTerminalShowsTheNoticeUntilItIsLargerAgain) {
    Start(80, 24);
    ASSERT_TRUE(session_.SendKeys({"F7"}));
    ASSERT_TRUE(session_.WaitForText("List of configurations"));
    const std::string before = session_.Screen();

    ASSERT_TRUE(session_.Resize(60, 20));
    ASSERT_TRUE(session_.WaitForText("Kelva needs a terminal of at least 80\u00D724; this one is 60\u00D720"));
    EXPECT_EQ(session_.Screen().find("Display Configurationlist"), std::string::npos) << session_.Screen();
    // Keys wait for a screen the user can see: Esc must not close the list window blindly.
    ASSERT_TRUE(session_.SendEscape());

    ASSERT_TRUE(session_.Resize(80, 24));
    ASSERT_TRUE(session_.WaitForText("Display Configurationlist"));
    // All but the menu line, whose clock moves on.
    const auto belowMenu = [](const std::string& screen) { return screen.substr(screen.find('\n')); };
    ASSERT_TRUE(session_.WaitUntil([&](const std::string& now) { return belowMenu(now) == belowMenu(before); },
                                   "the screen as it was:\n" + before));
    EXPECT_EQ(session_.Screen().find("needs a terminal"), std::string::npos);
    Quit();
}

TEST_F(KelvaScreenTest, TheWheelScrollsTheEditorUnderTheMouse) {
    Start(80, 25, {"LINES.TXT"});
    ASSERT_TRUE(session_.WaitForText("line 0"));
    const std::optional<Cell> first = session_.StyledScreen().Find("line 0");
    ASSERT_TRUE(first);
    ASSERT_TRUE(session_.WriteBytes(WheelReport(*first, false)));
    ASSERT_TRUE(session_.WaitUntil(
        [&](const std::string& now) { return ScreenRow(now, first->Y).find("line 3") != std::string::npos; },
        "the view three lines down"));
    ASSERT_TRUE(session_.WriteBytes(WheelReport(*first, false)));
    ASSERT_TRUE(session_.WaitUntil(
        [&](const std::string& now) { return ScreenRow(now, first->Y).find("line 6") != std::string::npos; },
        "the view six lines down"));
    EXPECT_NE(session_.Screen().find(" 1:1 "), std::string::npos) << "the cursor stays: " << session_.Screen();
    ASSERT_TRUE(session_.WriteBytes(WheelReport(*first, true)));
    ASSERT_TRUE(session_.WaitUntil(
        [&](const std::string& now) { return ScreenRow(now, first->Y).find("line 3") != std::string::npos; },
        "the view back up"));
    Quit();
}

}  // namespace
}  // namespace e2e
