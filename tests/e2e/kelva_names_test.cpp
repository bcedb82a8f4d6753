// Host file names beyond ASCII in tmux: named on the command line in UTF-8, shown through the
// code page, saved and backed up under their own spelling, and a name the code page cannot
// hold chosen from the Open file dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "kelva_program.h"
#include "tmux_session.h"

namespace e2e {
namespace {

constexpr std::string_view KelvaPath = KELVA_PATH;

class KelvaNamesTest : public testing::Test {
protected:
    void SetUp() override {
        work_ = session_.DataHome() / "kelva" / "drive_c" / "WORK";
        std::filesystem::create_directories(work_);
        std::ofstream(work_ / "caf\u00E9.bat", std::ios::binary) << "@echo off\r\n";
        std::ofstream(work_ / "\u20ACuro.txt", std::ios::binary) << "euro\r\n";
        SessionOptions options{{PrivateKelvaCopy(session_, KelvaPath).string(), "caf\u00E9.bat"}, 80, 25, {}, work_};
        ASSERT_TRUE(session_.Start(options));
        ASSERT_TRUE(session_.WaitForText("Alt-X Exit"));
        ASSERT_TRUE(DismissNotFoundBoxes(session_));
    }

    TmuxSession session_;
    std::filesystem::path work_;
};

TEST_F(KelvaNamesTest, AUtf8NameOpensSavesAndBacksUpUnderItsOwnName) {
    ASSERT_TRUE(session_.WaitForText("C:\\WORK\\CAF\u00E9.BAT"));
    ASSERT_TRUE(session_.WaitForText("@echo off"));
    ASSERT_TRUE(session_.SendText("rem "));
    ASSERT_TRUE(session_.WaitForText("rem @echo off"));
    ASSERT_TRUE(session_.SendKeys({"F2"}));
    ASSERT_TRUE(session_.WaitUntil(
        [this](const std::string&) { return ReadBytes(work_ / "caf\u00E9.bat") == "rem @echo off\r\n"; },
        "the file saved"));
    EXPECT_EQ(ReadBytes(work_ / "caf\u00E9.BAK"), "@echo off\r\n");
    EXPECT_FALSE(std::filesystem::exists(work_ / "CAF\u00E9.BAT"));

    // Open file: the euro sign shows as "?", and the entry still opens.
    ASSERT_TRUE(session_.SendKeys({"F3"}));
    ASSERT_TRUE(session_.WaitForText("Open file"));
    ASSERT_TRUE(session_.WaitForText("?uro.txt"));
    ASSERT_TRUE(session_.SendKeys({"Tab"}));
    ASSERT_TRUE(session_.SendKeys({"Down"}));
    ASSERT_TRUE(session_.SendKeys({"Up"}));
    ASSERT_TRUE(session_.WaitUntil(
        [](const std::string& now) {
            // The name line is the row with the history arrow.
            const std::size_t arrow = now.find("\u2590\u2193\u258C");
            const std::size_t start = now.rfind('\n', arrow) + 1;
            return arrow != std::string::npos && now.substr(start, arrow - start).find("?uro.txt") != std::string::npos;
        },
        "the entry in the name line"));
    ASSERT_TRUE(session_.SendKeys({"Enter"}));
    ASSERT_TRUE(session_.WaitForText("C:\\WORK\\?URO.TXT"));
    ASSERT_TRUE(session_.WaitForText("euro"));
    ASSERT_TRUE(session_.SendKeys({"M-x"}));
    EXPECT_EQ(session_.WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
