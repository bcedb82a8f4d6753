/*
 * Checks the tables of named command and help context numbers against the registry header that
 * defines them. The header is read as text when the tests run and searched with two regular
 * expressions, so a constant added there without a table entry fails a test, which the compiler
 * could not notice. Names come from both sources and are compared as sets, so their order does not
 * matter; numbers come from the tables alone. The tests share no changing state and can run in any
 * order.
 */
#include "commands/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "tv/chdir_dialog.h"
#include "tv/color_items.h"
#include "tv/dir_list_box.h"
#include "tv/file_dialog.h"
#include "tv/file_list.h"

namespace {

using commands::TNamedNumber;
using TNames = std::set<std::string>;

// The names that share each number, for numbers that more than one name has.
std::vector<TNames> SharedNumbers(std::span<const TNamedNumber> table) {
    // The ordered map returns the groups by ascending number whatever the table's order, and
    // callers compare against that order. A name entered twice under one number counts once here;
    // TableNames is what reports it.
    std::map<uint16_t, TNames> byNumber;
    for (const TNamedNumber& entry : table) byNumber[entry.Number].insert(std::string(entry.Name));
    std::vector<TNames> shared;
    for (const auto& [number, names] : byNumber) {
        if (names.size() > 1) shared.push_back(names);
    }
    return shared;
}

// A header that cannot be opened gives an empty string, not an error, so a caller that needs the
// text has to check for that.
std::string RegistryText() {
    std::ifstream file(KELVA_COMMANDS_HEADER);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The names the registry defines itself (constexpr) or takes from the framework (using).
TNames NamesIn(const std::string& text, const std::regex& definition) {
    // Group 1 of the match is the bare name, without the keyword before it or the sign after it.
    TNames names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), definition); it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1].str());
    }
    return names;
}

// The spacing has to match exactly: "constexpr uint16_t cmOpen =" is found, but a second space
// before the name would hide it, and its table entry would then count as undefined.
const std::regex OwnDefinition(R"(constexpr uint16_t ((?:cm|hc)\w+) =)");
const std::regex FrameworkName(R"(using tv::((?:cm|hc)\w+);)");

// Wrong prefixes and repeated names are reported as they are met, and the walk goes on, so one run
// shows them all. Names must not be empty, since the first letter is read.
TNames TableNames(std::span<const TNamedNumber> table, char prefix) {
    TNames names;
    for (const TNamedNumber& entry : table) {
        EXPECT_EQ(entry.Name.front(), prefix) << entry.Name;
        EXPECT_TRUE(names.insert(std::string(entry.Name)).second) << entry.Name << " is listed twice";
    }
    return names;
}

// A missing name fails the test and yields 0, which also fails the lower bounds the callers check.
uint16_t NumberOf(std::span<const TNamedNumber> table, const std::string& name) {
    const auto entry = std::find_if(table.begin(), table.end(), [&](const TNamedNumber& e) { return e.Name == name; });
    EXPECT_NE(entry, table.end()) << name;
    return entry != table.end() ? entry->Number : 0;
}

TEST(CommandRegistry, NoTwoCommandsShareANumber) {
    EXPECT_EQ(SharedNumbers(commands::CommandNumbers), std::vector<TNames>{});
}

// The groups stand in ascending order of their number, as SharedNumbers returns them. A third name
// joining either number fails too, because whole groups are compared.
TEST(CommandRegistry, OnlyTheContextsMeantToShareANumberDo) {
    // The list window's range ends on its Cancel button; the flush command line shows the
    // Window menu's hint.
    const std::vector<TNames> meant = {{"hcListClose", "hcListLast"}, {"hcFlushCommand", "hcWindowMenu"}};
    EXPECT_EQ(SharedNumbers(commands::HelpContextNumbers), meant);
}

TEST(CommandRegistry, EveryNameOfTheRegistryIsInItsTable) {
    const std::string text = RegistryText();
    // Stops here, since with no text every table name would be reported as undefined.
    ASSERT_FALSE(text.empty()) << KELVA_COMMANDS_HEADER;
    TNames defined = NamesIn(text, OwnDefinition);
    defined.merge(NamesIn(text, FrameworkName));

    TNames listed = TableNames(commands::CommandNumbers, 'c');
    listed.merge(TableNames(commands::HelpContextNumbers, 'h'));
    TNames unlisted, undefined;
    // set_difference needs both inputs sorted, which the sets ensure. A name found only in the
    // header lands in unlisted, one found only in a table in undefined.
    std::ranges::set_difference(defined, listed, std::inserter(unlisted, unlisted.end()));
    std::ranges::set_difference(listed, defined, std::inserter(undefined, undefined.end()));
    EXPECT_EQ(unlisted, TNames{}) << "defined but missing from the tables";
    EXPECT_EQ(undefined, TNames{}) << "in the tables but not defined in the registry";
}

TEST(CommandRegistry, ProgramNumbersStayOutOfTheFrameworksOwn) {
    const std::string text = RegistryText();
    // Compared one by one, so a clash with any of these is caught whatever its number, apart from
    // the floor of 100 below.
    const std::set<uint16_t> frameworkDialogCommands = {tv::cmColorForegroundChanged,
                                                        tv::cmColorBackgroundChanged,
                                                        tv::cmColorSet,
                                                        tv::cmNewColorItem,
                                                        tv::cmNewColorIndex,
                                                        tv::cmSaveColorIndex,
                                                        tv::cmFileOpen,
                                                        tv::cmFileReplace,
                                                        tv::cmFileClear,
                                                        tv::cmFileInit,
                                                        tv::cmChDir,
                                                        tv::cmRevert,
                                                        tv::cmFileFocused,
                                                        tv::cmFileDoubleClicked};
    // Only the registry's own constants are held to these ranges; names taken over with using
    // carry the framework's numbers.
    for (const std::string& name : NamesIn(text, OwnDefinition)) {
        if (name.starts_with("cm")) {
            const uint16_t number = NumberOf(commands::CommandNumbers, name);
            EXPECT_GE(number, 100) << name << ": the framework numbers 0 to 99";
            EXPECT_FALSE(frameworkDialogCommands.contains(number)) << name << ": a framework dialog's command";
        } else {
            const uint16_t number = NumberOf(commands::HelpContextNumbers, name);
            EXPECT_GT(number, tv::hcDragging) << name;
            EXPECT_LT(number, 0xFF00) << name << ": the framework's menu contexts";
        }
    }
}

}  // namespace
