// Kelva's comparison in tmux: File, Compare, two files chosen in the dialog, the merged text
// with the first file's and the second file's characters in their colours, typing changing
// nothing, Alt+F3 closing the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "kelva_program.h"
#include "tmux_session.h"

namespace e2e {
namespace {

constexpr std::string_view KelvaPath = KELVA_PATH;
constexpr std::string_view StatusKeys = "Alt-X Exit";
constexpr int Width = 80;

// Text-mode colours of the merged text in a blue compare window.
constexpr int Blue = 1;
constexpr int LightRed = 12;    // first file only
constexpr int LightGreen = 10;  // second file only

class KelvaCompareTest : public testing::Test {
protected:
    void SetUp() override {
        work_ = session_.DataHome() / "kelva" / "drive_c" / "WORK";
        std::filesystem::create_directories(work_);
        std::ofstream(work_ / "FIRST.TXT", std::ios::binary) << "abc\r\n";
        std::ofstream(work_ / "SECOND.TXT", std::ios::binary) << "axc\r\n";
        // Kelva keeps its options beside itself: the test runs a copy of its own.
        const std::filesystem::path program = PrivateKelvaCopy(session_, KelvaPath);
        ASSERT_TRUE(session_.Start(SessionOptions{{program.string()}, Width, 25, {}, work_}));
        ASSERT_TRUE(session_.WaitForText(StatusKeys));
        ASSERT_TRUE(DismissNotFoundBoxes(session_));
    }

    void Click(Cell at) { ASSERT_TRUE(session_.Click(at)); }

    TmuxSession session_;
    std::filesystem::path work_;
};

TEST_F(KelvaCompareTest, ComparesTwoFilesChosenInTheDialogAndShowsTheirDifferencesInColour) {
    ASSERT_TRUE(session_.SendKeys({"M-f"}));
    ASSERT_TRUE(session_.WaitForText("Compare..."));
    const std::optional<Cell> item = session_.StyledScreen().Find("Compare...");
    ASSERT_TRUE(item);
    Click(*item);
    ASSERT_TRUE(session_.WaitForText("Compare Files"));

    // Alt+R and Alt+E reach the two name lines through their labels.
    ASSERT_TRUE(session_.SendKeys({"M-r"}));
    ASSERT_TRUE(session_.SendText("FIRST.TXT"));
    ASSERT_TRUE(session_.WaitForText("FIRST.TXT"));
    ASSERT_TRUE(session_.SendKeys({"M-e"}));
    ASSERT_TRUE(session_.SendText("SECOND.TXT"));
    ASSERT_TRUE(session_.WaitForText("SECOND.TXT"));
    ASSERT_TRUE(session_.SendKeys({"Enter"}));
    ASSERT_TRUE(session_.WaitForTextGone("Compare Files"));

    // One merged text: a and c shared, b only in the first file, x only in the second.
    ASSERT_TRUE(session_.WaitForText("abxc"));
    const std::string screen = session_.Screen();
    EXPECT_NE(screen.find("FIRST.TXT"), std::string::npos) << screen;
    EXPECT_NE(screen.find("SECOND.TXT"), std::string::npos) << screen;
    const CapturedScreen styled = session_.StyledScreen();
    const std::optional<Cell> merged = styled.Find("abxc");
    ASSERT_TRUE(merged);
    const auto expectColour = [&styled, &merged](int offset, int foreground, const char* what) {
        const CapturedCell cell = styled.At(merged->X + offset, merged->Y);
        EXPECT_EQ(cell.Foreground, AnsiColorOf(foreground)) << what;
        EXPECT_EQ(cell.Background, AnsiColorOf(Blue)) << what;
    };
    expectColour(1, LightRed, "b, first file only");
    expectColour(2, LightGreen, "x, second file only");
    const CapturedCell shared = styled.At(merged->X, merged->Y);
    EXPECT_NE(shared.Foreground, AnsiColorOf(LightRed));
    EXPECT_NE(shared.Foreground, AnsiColorOf(LightGreen));

    // The merged text cannot be edited.
    ASSERT_TRUE(session_.SendText("Q"));
    ASSERT_TRUE(session_.SendKeys({"Enter", "BSpace", "DC"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string after = session_.Screen();
    EXPECT_NE(ScreenRow(after, merged->Y).find("abxc"), std::string::npos) << after;
    EXPECT_EQ(ScreenRow(after, merged->Y).find('Q'), std::string::npos) << after;

    // Alt+F3 closes it.
    ASSERT_TRUE(session_.SendKeys({"M-F3"}));
    ASSERT_TRUE(session_.WaitForTextGone("abxc"));
    ASSERT_TRUE(session_.SendKeys({"M-x"}));
    EXPECT_EQ(session_.WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
