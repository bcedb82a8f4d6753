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

struct Cell {
    int X = 0;
    int Y = 0;
};

// Where the text starts on the screen, in cells (the captured lines are UTF-8).
std::optional<Cell> Find(const std::string& screen, std::string_view text) {
    int y = 0;
    std::size_t start = 0;
    while (start <= screen.size()) {
        const std::size_t end = screen.find('\n', start);
        const std::string line = screen.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (const std::size_t at = line.find(text); at != std::string::npos) {
            int column = 0;
            for (std::size_t i = 0; i < at; ++i) {
                if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
            }
            return Cell{column, y};
        }
        if (end == std::string::npos) break;
        start = end + 1;
        ++y;
    }
    return std::nullopt;
}

std::string MouseReport(Cell at, bool press) {
    return "\x1b[<0;" + std::to_string(at.X + 1) + ";" + std::to_string(at.Y + 1) + (press ? "M" : "m");
}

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

    void Click(Cell at) {
        ASSERT_TRUE(session_.WriteBytes(MouseReport(at, true)));
        ASSERT_TRUE(session_.WriteBytes(MouseReport(at, false)));
    }

    TmuxSession session_;
    std::filesystem::path work_;
};

TEST_F(KelvaCompareTest, ComparesTwoFilesChosenInTheDialogAndShowsTheirDifferencesInColour) {
    ASSERT_TRUE(session_.SendKeys({"M-f"}));
    ASSERT_TRUE(session_.WaitForText("Compare..."));
    const std::optional<Cell> item = Find(session_.Screen(), "Compare...");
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
    const std::optional<Cell> merged = Find(screen, "abxc");
    ASSERT_TRUE(merged);
    const CapturedScreen styled = session_.StyledScreen();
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
