/*
 * Checks how command-line words are split into an action and a list of file arguments, and what
 * the version and usage texts contain. Parse turns a list of words into the argument array a main
 * function gets, and a table of cases compares both results. The text test looks only at fixed
 * parts and the line width.
 */
#include "app/command_line_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace apptest {
namespace {

using app::TCommandLineAction;

app::TCommandLine Parse(std::vector<std::string> words) {
    // Inserted before any pointer is taken, because the insertion may move the strings; words then
    // lives until the parser returns.
    words.insert(words.begin(), "./build/kelva");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // The count passed below leaves out this closing null, as for main.
    argv.push_back(nullptr);
    return app::ParseCommandLine(static_cast<int>(words.size()), argv.data());
}

TEST(CommandLineTest, OptionsAnywhereAndEverythingElseAFileInOrder) {
    struct Case {
        std::vector<std::string> Words;
        TCommandLineAction Action;
        std::vector<std::string> Arguments;
    };
    // Of two deciding options the first wins, and a misused line hands back no files, not even
    // a.txt.
    const std::vector<Case> cases = {
        {{}, TCommandLineAction::Run, {}},
        {{"AUTOEXEC.BAT", "*.BAT", "SUB\\"}, TCommandLineAction::Run, {"AUTOEXEC.BAT", "*.BAT", "SUB\\"}},
        {{"a.txt", "-V"}, TCommandLineAction::ShowVersion, {"a.txt"}},
        {{"--version", "--help"}, TCommandLineAction::ShowVersion, {}},
        {{"-h"}, TCommandLineAction::ShowHelp, {}},
        // -- ends the options: a file may be called -h.
        {{"--", "-h", "--version"}, TCommandLineAction::Run, {"-h", "--version"}},
        {{"a.txt", "--", "-"}, TCommandLineAction::Run, {"a.txt", "-"}},
        {{"-"}, TCommandLineAction::Run, {"-"}},
        {{"--frobnicate", "a.txt"}, TCommandLineAction::Misused, {}},
    };
    for (const Case& c : cases) {
        const app::TCommandLine line = Parse(c.Words);
        EXPECT_EQ(line.Action, c.Action) << ::testing::PrintToString(c.Words);
        EXPECT_EQ(line.Arguments, c.Arguments) << ::testing::PrintToString(c.Words);
    }
}

TEST(CommandLineTest, VersionAndUsageTexts) {
    EXPECT_EQ(app::VersionText().substr(0, app::VersionText().find('\n')), "kelva 0.9B");
    const std::string usage = app::UsageText();
    EXPECT_EQ(usage.rfind("Usage: kelva [OPTION]... [FILE | PATTERN]...\n", 0), 0u);
    for (const char* part : {"--help", "--version", "C:\\KELVA\\", "XDG_DATA_HOME", "man kelva"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
    // The newline does not count toward the 80 columns, and the walk relies on the text ending in
    // one.
    for (std::size_t start = 0, end = 0; start < usage.size(); start = end + 1) {
        end = usage.find('\n', start);
        EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    }
}

}  // namespace
}  // namespace apptest
