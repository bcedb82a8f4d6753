/*
 * Checks the pure text side of changing the environment, without a machine or window.
 * EnvironmentText turns an environment into editor text, ClearEnvironmentCommands makes the SET
 * lines that remove its variables, and ApplyEnvironmentCommands makes one SET line from each line
 * of a text. The commands are compared as whole strings, closing CR LF included.
 */
#include "envtable/set_commands.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dos/environment.h"

namespace {

using envtable::ApplyEnvironmentCommands;
using envtable::ClearEnvironmentCommands;
using envtable::EnvironmentText;
using Commands = std::vector<std::string>;

// A break after the last string would come back from ApplyEnvironmentCommands as an extra "SET
// \r\n".
TEST(EnvironmentTextTest, JoinsTheStringsWithCrLfAndNoBreakAfterTheLast) {
    EXPECT_EQ(EnvironmentText(dos::Environment({"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\DOS", "PROMPT=$P$G"})),
              "COMSPEC=C:\\COMMAND.COM\r\nPATH=C:\\DOS\r\nPROMPT=$P$G");
    EXPECT_EQ(EnvironmentText(dos::Environment({"A=1"})), "A=1");
    EXPECT_EQ(EnvironmentText(dos::Environment()), "");
}

TEST(ClearEnvironmentCommandsTest, CutsEachStringAfterItsFirstEquals) {
    // Only the first equals sign counts: "EQ=a=b" becomes "SET EQ=", without "a=b". "LONELY" has
    // none, so nothing of it is left behind "SET ".
    const dos::Environment environment({"PATH=C:\\DOS;C:\\BIN", "EQ=a=b", "NOVALUE=", "LONELY"});
    EXPECT_EQ(ClearEnvironmentCommands(environment),
              (Commands{"SET PATH=\r\n", "SET EQ=\r\n", "SET NOVALUE=\r\n", "SET \r\n"}));
    EXPECT_TRUE(ClearEnvironmentCommands(dos::Environment()).empty());
}

struct ApplyCase {
    const char* Name;
    std::string Text;
    Commands Expected;
};

void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.Name; }

class ApplyEnvironmentCommandsTest : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyEnvironmentCommandsTest, SendsEveryLineInTextOrder) {
    EXPECT_EQ(ApplyEnvironmentCommands(GetParam().Text), GetParam().Expected);
}

// 2 + 116 = 118 characters here and 5 + 295 = 300 in the next one, to show that length does not
// change how a line is sent.
const std::string Line118 = "P=" + std::string(116, 'x');
const std::string Line300 = "LONG=" + std::string(295, 'y');

// Only the pair CR LF splits, so n pairs give n + 1 commands, empty ones included. In "D=\r" the
// lone CR stays in the line and the closing CR LF is added behind it, hence "\r\r\n".
INSTANTIATE_TEST_SUITE_P(
    Lines, ApplyEnvironmentCommandsTest,
    ::testing::Values(
        ApplyCase{"ThreeLines", "A=1\r\nB=2\r\nC=3", {"SET A=1\r\n", "SET B=2\r\n", "SET C=3\r\n"}},
        ApplyCase{"FinalLineBreakGivesAnEmptySet",
                  "A=1\r\nB=2\r\nC=3\r\n",
                  {"SET A=1\r\n", "SET B=2\r\n", "SET C=3\r\n", "SET \r\n"}},
        ApplyCase{"EmptyLinesAreSentEmpty", "A=1\r\n\r\nB=2", {"SET A=1\r\n", "SET \r\n", "SET B=2\r\n"}},
        ApplyCase{"EmptyTextIsOneEmptyLine", "", {"SET \r\n"}},
        ApplyCase{"LoneCrAndLfStayInTheirLine", "A=1\rB\nC\r\nD=\r", {"SET A=1\rB\nC\r\n", "SET D=\r\r\n"}},
        ApplyCase{"LineWithoutEqualsIsStillSent", "JUSTTEXT", {"SET JUSTTEXT\r\n"}},
        ApplyCase{"LineOf118CharactersIsSentWhole", Line118 + "\r\nB=2", {"SET " + Line118 + "\r\n", "SET B=2\r\n"}},
        ApplyCase{"LongerLineIsSentWholeNotCut", Line300 + "\r\nB=2", {"SET " + Line300 + "\r\n", "SET B=2\r\n"}}),
    [](const ::testing::TestParamInfo<ApplyCase>& param) { return std::string(param.param.Name); });

}  // namespace
