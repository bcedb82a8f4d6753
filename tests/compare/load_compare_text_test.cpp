/*
 * Checks how a name becomes a text to compare: a plain name is read as a file through the machine,
 * a quoted one is looked up among the open configuration windows. Every test gets its own machine
 * in a temporary folder, where the directory drive_c serves as drive C, so files are written on
 * the host side and loaded by their DOS names. The outcome separates a text, a failure and a lack
 * of memory. Tests look at the reporter as well, because a failure brings a message and a lack of
 * memory does not.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "compare/load_compare_text.h"
#include "compare_fakes.h"
#include "dos/allocation.h"
#include "dos/machine.h"

using namespace compare;
using comparetest::TMessage;

namespace {

// A machine in a temporary folder, started in the root of drive C, and one open
// configuration window.
class LoadCompareTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelva-compare-XXXXXX").string();
        // mkdtemp writes the real name over the six X characters, so pattern has to be a writable
        // string and holds the folder's path from here on.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        dos::MachineOptions options;
        options.Folder = (folder_ / "machine").string();
        // The drive's directory must exist before the machine starts, since it is also the working
        // directory.
        std::filesystem::create_directories(folder_ / "machine" / "drive_c");
        options.WorkingDirectory = (folder_ / "machine" / "drive_c").string();
        options.ExecutablePath = (folder_ / "kelva").string();
        std::string message;
        machine_ = dos::Machine::Start(options, message);
        ASSERT_NE(machine_, nullptr) << message;
    }
    void TearDown() override {
        // The machine goes first, so that it no longer uses the folder when its files are deleted.
        machine_.reset();
        std::error_code ignored;
        // With the error code argument, a failed removal does not throw out of the teardown.
        std::filesystem::remove_all(folder_, ignored);
    }
    void WriteFile(const std::string& name, const std::string& text) {
        // Binary mode keeps CR and LF exactly as the test wrote them, so lengths can be compared
        // byte for byte.
        std::ofstream out(folder_ / "machine" / "drive_c" / name, std::ios::binary);
        out << text;
    }
    TLoadedText Load(std::string_view name) { return LoadCompareText(name, *machine_, find_, reporter_); }
    static std::string TextOf(const TLoadedText& loaded) {
        return loaded.Text ? std::string(reinterpret_cast<const char*>(loaded.Text.get()), loaded.Length) : "";
    }

    dos::ScopedAllocationFailures failures_;
    std::filesystem::path folder_;
    std::unique_ptr<dos::Machine> machine_;
    comparetest::TRecordingReporter reporter_;
    std::vector<uint8_t> before_ = {'F', 'I', 'L', 'E', 'S', '='};
    std::vector<uint8_t> after_ = {'3', '0', '\r', '\n'};
    // Stands in for the search through open windows. An empty TEditorText means a window without
    // text, while nullopt means no such window; the loader must treat the two differently.
    TFindEditorText find_ = [this](std::string_view title) -> std::optional<TEditorText> {
        if (title == "\"Work\"(Config)") return TEditorText{before_, after_};
        if (title == "\"Empty\"(Autoexec)") return TEditorText{};
        return std::nullopt;
    };
};

TEST_F(LoadCompareTextTest, FileGivesItsWholeContent) {
    WriteFile("CONFIG.SYS", "DOS=HIGH\r\nFILES=30\r\n");
    // The name is given in lower case although the file was written in upper case, so this also
    // checks that case does not matter.
    const TLoadedText loaded = Load("C:\\config.sys");
    ASSERT_EQ(loaded.Outcome, LoadOutcome::Text);
    EXPECT_EQ(TextOf(loaded), "DOS=HIGH\r\nFILES=30\r\n");
    EXPECT_TRUE(reporter_.Messages.empty());
}

TEST_F(LoadCompareTextTest, FileOfTheLargestSizeIsReadAndOneByteMoreIsTooLarge) {
    WriteFile("BIG.TXT", std::string(MaxCompareSize, 'b'));
    EXPECT_EQ(Load("BIG.TXT").Length, MaxCompareSize);
    WriteFile("BIGGER.TXT", std::string(MaxCompareSize + 1, 'b'));
    // 65546 bytes would be 10 if the size were cut to 16 bits, and the file would pass as a tiny
    // one.
    WriteFile("HUGE.TXT", std::string(65536 + 10, 'h'));
    EXPECT_EQ(Load("BIGGER.TXT").Outcome, LoadOutcome::Failed);
    EXPECT_EQ(Load("HUGE.TXT").Outcome, LoadOutcome::Failed);
    EXPECT_EQ(reporter_.Messages,
              (std::vector<TMessage>{{std::string(msgTooLarge), true}, {std::string(msgTooLarge), true}}));
}

TEST_F(LoadCompareTextTest, EmptyFileIsAnEmptyTextWithoutBlock) {
    WriteFile("EMPTY.TXT", "");
    const TLoadedText loaded = Load("EMPTY.TXT");
    EXPECT_EQ(loaded.Outcome, LoadOutcome::Text);
    EXPECT_EQ(loaded.Length, 0u);
    // A null block is no sign of failure here; callers must go by Outcome and Length.
    EXPECT_EQ(loaded.Text, nullptr);
}

TEST_F(LoadCompareTextTest, MissingFileIsErrorOpening) {
    EXPECT_EQ(Load("C:\\NOWHERE\\GONE.BAT").Outcome, LoadOutcome::Failed);
    // The first name has a missing folder, this one a missing drive. Both end in the same message,
    // with the name as it was given.
    EXPECT_EQ(Load("Q:\\GONE.BAT").Outcome, LoadOutcome::Failed);
    EXPECT_EQ(reporter_.Messages, (std::vector<TMessage>{{"Error opening C:\\NOWHERE\\GONE.BAT.", true},
                                                         {"Error opening Q:\\GONE.BAT.", true}}));
}

TEST_F(LoadCompareTextTest, AFifoOrFolderIsErrorOpeningWithoutWaiting) {
    // Nothing writes to the FIFO: a plain open would wait for ever.
    ASSERT_EQ(::mkfifo((folder_ / "machine" / "drive_c" / "PIPE.TXT").c_str(), 0644), 0);
    // A folder can be opened for reading on a POSIX system, so a successful open alone does not
    // prove that there is a file to read.
    std::filesystem::create_directories(folder_ / "machine" / "drive_c" / "DIR.TXT");
    EXPECT_EQ(Load("C:\\PIPE.TXT").Outcome, LoadOutcome::Failed);
    EXPECT_EQ(Load("C:\\DIR.TXT").Outcome, LoadOutcome::Failed);
    EXPECT_EQ(reporter_.Messages,
              (std::vector<TMessage>{{"Error opening C:\\PIPE.TXT.", true}, {"Error opening C:\\DIR.TXT.", true}}));
}

TEST_F(LoadCompareTextTest, NoMemoryForTheTextIsOutOfMemoryWithoutMessage) {
    WriteFile("AUTOEXEC.BAT", "@ECHO OFF\r\n");
    // Both texts are above the limit of 4 bytes: the file has 11 and the window's text 10.
    dos::FailAllocationsAbove(4);
    EXPECT_EQ(Load("AUTOEXEC.BAT").Outcome, LoadOutcome::OutOfMemory);
    EXPECT_EQ(Load("\"Work\"(Config)").Outcome, LoadOutcome::OutOfMemory);
    EXPECT_TRUE(reporter_.Messages.empty());
}

TEST_F(LoadCompareTextTest, QuotedNameCopiesTheWindowTextAcrossItsGap) {
    const TLoadedText loaded = Load("\"Work\"(Config)");
    ASSERT_EQ(loaded.Outcome, LoadOutcome::Text);
    // The 6 bytes before the gap and the 4 after it are joined into one block of 10.
    EXPECT_EQ(TextOf(loaded), "FILES=30\r\n");
    const TLoadedText empty = Load("\"Empty\"(Autoexec)");
    EXPECT_EQ(empty.Outcome, LoadOutcome::Text);
    EXPECT_EQ(empty.Length, 0u);
}

TEST_F(LoadCompareTextTest, QuotedNameOfNoWindowIsErrorOpeningAndNeverAFile) {
    // A file of that very name is not taken instead.
    WriteFile("\"Gone\"(Config)", "text");
    EXPECT_EQ(Load("\"Gone\"(Config)").Outcome, LoadOutcome::Failed);
    EXPECT_EQ(reporter_.Messages, (std::vector<TMessage>{{"Error opening \"Gone\"(Config).", true}}));
}

}  // namespace
