// Kelva in tmux told to end by a signal, as when its terminal closes: the edited file is
// saved beside itself as .SAV, the changed configuration list through its normal save, a
// line for each goes to standard error, and no temporary file is left behind.
#include <gtest/gtest.h>

#include <csignal>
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
constexpr std::string_view ListKeys = "Ins Add  Del Remove";
constexpr std::string_view Original = "alpha beta\r\ngamma\r\n";
constexpr int SignalExitBase = 128;

// The host path the report names for the list: "... saved in C:\...\KCONF.CNF (/host/path)".
std::filesystem::path ReportedListPath(const std::string& history) {
    const std::string_view said = "configuration list saved in ";
    const std::size_t at = history.find(said);
    if (at == std::string::npos) return {};
    const std::size_t open = history.find(" (", at);
    const std::size_t close = history.find(')', open);
    if (open == std::string::npos || close == std::string::npos) return {};
    return history.substr(open + 2, close - open - 2);
}

// No save was left half done: no "NAME.XXXXXX" beside anything.
testing::AssertionResult NoTemporaryFiles(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos && name.size() - dot - 1 == 6 && name.find('.') != dot) {
            return testing::AssertionFailure() << "a temporary file is left: " << entry.path();
        }
    }
    return testing::AssertionSuccess();
}

struct SignalCase {
    const char* Name;
    int Signal;
};

void PrintTo(const SignalCase& test, std::ostream* out) { *out << test.Name; }

class KelvaSignalTest : public testing::TestWithParam<SignalCase> {
protected:
    TmuxSession session_;
};

TEST_P(KelvaSignalTest, SavesTheEditedFileAndTheListThenEndsByTheSignal) {
    const int signal = GetParam().Signal;
    const std::filesystem::path work = session_.DataHome() / "kelva" / "drive_c" / "WORK";
    std::filesystem::create_directories(work);
    std::ofstream(work / "FILE.TXT", std::ios::binary) << Original;
    SessionOptions options{{PrivateKelvaCopy(session_, KelvaPath).string(), "FILE.TXT"}, 80, 25, {}, work};
    ASSERT_TRUE(session_.Start(options));
    ASSERT_TRUE(session_.WaitForText(StatusKeys));
    ASSERT_TRUE(DismissNotFoundBoxes(session_));
    ASSERT_TRUE(session_.WaitForText("alpha beta"));

    // An edit in the file, and a configuration added to the list.
    ASSERT_TRUE(session_.SendText("X"));
    ASSERT_TRUE(session_.WaitForText("Xalpha beta"));
    ASSERT_TRUE(session_.SendKeys({"F7"}));
    ASSERT_TRUE(session_.WaitForText(ListKeys));
    ASSERT_TRUE(session_.SendKeys({"IC"}));
    ASSERT_TRUE(session_.WaitForText("Choose the name of the configuration"));
    ASSERT_TRUE(session_.SendText("SIGNALS"));
    ASSERT_TRUE(session_.WaitForText("SIGNALS"));
    ASSERT_TRUE(session_.SendKeys({"M-o"}));
    ASSERT_TRUE(session_.WaitForTextGone("Add Configuration"));

    ASSERT_TRUE(session_.SendSignal(signal));
    ASSERT_EQ(session_.WaitForExit(), SignalExitBase + signal) << session_.Screen();

    EXPECT_EQ(ReadBytes(work / "FILE.TXT"), Original) << "the original is never written over";
    EXPECT_EQ(ReadBytes(work / "FILE.SAV"), "X" + std::string(Original));
    // Report lines longer than the pane wrap; full rows join again without their breaks.
    std::string history = session_.History();
    std::erase(history, '\n');
    EXPECT_NE(history.find("kelva: C:\\WORK\\FILE.TXT saved in C:\\WORK\\FILE.SAV"), std::string::npos) << history;
    const std::filesystem::path list = ReportedListPath(history);
    ASSERT_FALSE(list.empty()) << history;
    EXPECT_NE(ReadBytes(list).find("SIGNALS"), std::string::npos);
    EXPECT_TRUE(NoTemporaryFiles(work));
    EXPECT_TRUE(NoTemporaryFiles(list.parent_path()));
}

const SignalCase SignalCases[] = {{"Hangup", SIGHUP}, {"Terminate", SIGTERM}};

INSTANTIATE_TEST_SUITE_P(Signals, KelvaSignalTest, testing::ValuesIn(SignalCases),
                         [](const testing::TestParamInfo<SignalCase>& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace e2e
