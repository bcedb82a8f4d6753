// Kelva's editor in tmux: a file named on the command line, edited with the keyboard through
// the clipboard, undone, searched and saved, and the bytes on disk checked afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "kelva_program.h"
#include "tmux_session.h"

namespace e2e {
namespace {

constexpr std::string_view KelvaPath = KELVA_PATH;
constexpr std::string_view StatusKeys = "Alt-X Exit";

class KelvaEditorTest : public testing::Test {
protected:
    // Starts kelva with the arguments in C:\WORK of a fresh machine, the given file there.
    void Start(const std::vector<std::string>& arguments, std::string_view fileText) {
        work_ = session_.DataHome() / "kelva" / "drive_c" / "WORK";
        std::filesystem::create_directories(work_);
        std::ofstream(work_ / "FILE.TXT", std::ios::binary) << fileText;
        // Kelva keeps its options beside itself: each test runs a copy of its own.
        SessionOptions options{{PrivateKelvaCopy(session_, KelvaPath).string()}, 80, 25, {}, work_};
        options.Command.insert(options.Command.end(), arguments.begin(), arguments.end());
        ASSERT_TRUE(session_.Start(options));
        ASSERT_TRUE(session_.WaitForText(StatusKeys));
    }

    void DismissStartBoxes() { ASSERT_TRUE(DismissNotFoundBoxes(session_)); }

    // Sends one key and waits until the screen shows the text.
    void KeyThen(const std::string& key, std::string_view text) {
        ASSERT_TRUE(session_.SendKeys({key}));
        ASSERT_TRUE(session_.WaitForText(text)) << "after " << key;
    }

    void Keys(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            const std::string before = session_.Screen();
            ASSERT_TRUE(session_.SendKeys({key}));
            ASSERT_TRUE(session_.WaitUntil([&before](const std::string& now) { return now != before; },
                                           "the screen to change after " + key));
        }
    }

    TmuxSession session_;
    std::filesystem::path work_;
};

TEST_F(KelvaEditorTest, AMissingFileIsReportedWithItsFullPathAndOpensNoWindow) {
    Start({"GONE.TXT"}, "");
    DismissStartBoxes();
    ASSERT_TRUE(session_.WaitForText("Error reading file"));
    EXPECT_NE(session_.Screen().find("C:\\WORK\\GONE.TXT."), std::string::npos) << session_.Screen();
    ASSERT_TRUE(session_.SendKeys({"Enter"}));
    ASSERT_TRUE(session_.WaitForTextGone("Error reading file"));
    EXPECT_EQ(session_.Screen().find("GONE.TXT"), std::string::npos) << session_.Screen();
    ASSERT_TRUE(session_.SendKeys({"M-x"}));
    EXPECT_EQ(session_.WaitForExit(), 0);
}

TEST_F(KelvaEditorTest, AClickPlacesTheCursorBeforeAndAfterAMenuWasOpened) {
    Start({"FILE.TXT"}, "hello world\r\n");
    DismissStartBoxes();
    ASSERT_TRUE(session_.WaitForText("hello world"));
    const std::optional<Cell> world = session_.StyledScreen().Find("world");
    ASSERT_TRUE(world);
    ASSERT_TRUE(session_.Click(*world));
    ASSERT_TRUE(session_.WaitForText("1:7"));

    KeyThen("M-s", "Find...");
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(session_.WaitForTextGone("Find..."));
    ASSERT_TRUE(session_.Click({world->X - 4, world->Y}));
    ASSERT_TRUE(session_.WaitForText("1:3"));
    ASSERT_TRUE(session_.SendKeys({"M-x"}));
    EXPECT_EQ(session_.WaitForExit(), 0);
}

TEST_F(KelvaEditorTest, EditsThroughTheClipboardUndoesSearchesAndSavesWithABackup) {
    const std::string original = "alpha beta\r\ngamma\r\n";
    Start({"FILE.TXT"}, original);
    DismissStartBoxes();
    ASSERT_TRUE(session_.WaitForText("C:\\WORK\\FILE.TXT"));
    ASSERT_TRUE(session_.WaitForText("alpha beta"));

    // Typing, then Shift+arrows select "alpha", Ctrl+Ins copies it, Shift+Ins pastes it.
    KeyThen("X", "Xalpha beta");
    Keys({"S-Right", "S-Right", "S-Right", "S-Right", "S-Right"});
    ASSERT_TRUE(session_.SendKeys({"C-IC"}));
    Keys({"End"});
    KeyThen("S-IC", "Xalpha betaalpha");

    // A Ctrl+K block: start at "gamma", extend over "gam", copy it, paste it at the line end.
    Keys({"Down", "Home"});
    ASSERT_TRUE(session_.SendKeys({"C-k"}));
    ASSERT_TRUE(session_.SendKeys({"b"}));
    Keys({"Right", "Right", "Right"});
    ASSERT_TRUE(session_.SendKeys({"C-k"}));
    ASSERT_TRUE(session_.SendKeys({"k"}));
    Keys({"End"});
    ASSERT_TRUE(session_.SendKeys({"C-k"}));
    KeyThen("c", "gammagam");

    // Alt+Backspace takes back what was just typed.
    Keys({"Home"});
    KeyThen("Z", "Zgammagam");
    ASSERT_TRUE(session_.SendKeys({"M-BSpace"}));
    ASSERT_TRUE(session_.WaitForTextGone("Zgammagam"));
    EXPECT_NE(session_.Screen().find("gammagam"), std::string::npos) << session_.Screen();

    // From the top of the text, Ctrl+Q F finds "beta": the cursor lands at its end, line 1
    // column 12.
    Keys({"C-PPage"});
    ASSERT_TRUE(session_.SendKeys({"C-q"}));
    ASSERT_TRUE(session_.SendKeys({"f"}));
    ASSERT_TRUE(session_.WaitForText("Find"));
    ASSERT_TRUE(session_.SendText("beta"));
    ASSERT_TRUE(session_.WaitForText("beta"));
    ASSERT_TRUE(session_.SendKeys({"Enter"}));
    ASSERT_TRUE(session_.WaitForText("1:12"));

    // F2 saves: the old text goes to FILE.BAK, the new one is on disk byte for byte.
    const std::string edited = "Xalpha betaalpha\r\ngammagam\r\n";
    ASSERT_TRUE(session_.SendKeys({"F2"}));
    // The backup is made first, then the file takes the new text.
    EXPECT_TRUE(session_.WaitUntil(
        [this, &edited](const std::string&) { return ReadBytes(work_ / "FILE.TXT") == edited; }, "the saved text"))
        << ReadBytes(work_ / "FILE.TXT");
    EXPECT_EQ(ReadBytes(work_ / "FILE.BAK"), original);

    ASSERT_TRUE(session_.SendKeys({"M-x"}));
    EXPECT_EQ(session_.WaitForExit(), 0) << session_.Screen();
}

}  // namespace
}  // namespace e2e
