/*
 * Checks the list of NAME=value strings: parsing and formatting it, looking names up, and changing
 * it with the SET lines that ExecuteSet interprets.
 */
#include "dos/environment.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

TEST(Environment, ParsesOneStringALine) {
    const Environment environment = Environment::Parse("PATH=C:\\DOS\r\n\nPROMPT=$P$G\nA=1=2");
    // The CR is dropped and the blank line skipped, which leaves three strings. Str counts them
    // from 1 and gives an empty string for 0 and 4.
    ASSERT_EQ(environment.Count(), 3u);
    EXPECT_EQ(environment.Str(1), "PATH=C:\\DOS");
    EXPECT_EQ(environment.Str(3), "A=1=2");
    EXPECT_EQ(environment.Str(0), "");
    EXPECT_EQ(environment.Str(4), "");
    EXPECT_EQ(environment.Get("path"), "C:\\DOS");
    // Only the first equals sign separates name and value.
    EXPECT_EQ(environment.Get("A"), "1=2");
    EXPECT_EQ(environment.Get("MISSING"), "");
    EXPECT_EQ(Environment::Parse(environment.Format()), environment);
}

TEST(Environment, DefaultsAreTheThreeStandardLines) {
    EXPECT_EQ(Environment::Defaults().Format(),
              "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS\nPROMPT=$P$G\n");
}

struct SetCase {
    const char* Line;
    SetOutcome Outcome;
    const char* After;   // the environment formatted afterwards
};

// Has to stay in the namespace of SetCase, where GoogleTest finds it by argument lookup. Printing
// through PrintToString shows CR and LF as escapes.
void PrintTo(const SetCase& test, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(test.Line));
}

class ExecuteSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(ExecuteSetTest, FollowsTheInterpretersRules) {
    // Every case starts from this same environment, so no case depends on another.
    Environment environment = Environment::Parse("PATH=C:\\DOS\nPROMPT=$P$G\n");
    EXPECT_EQ(ExecuteSet(environment, GetParam().Line), GetParam().Outcome) << GetParam().Line;
    EXPECT_EQ(environment.Format(), GetParam().After) << GetParam().Line;
}

// Names are stored in upper case and values as typed, including a trailing space. A known name
// keeps its place and a new one goes to the end. An empty value removes the name, which is
// Unchanged if it was not there. A line without an equals sign, with no name before it or with a
// line feed inside is rejected.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExecuteSetTest,
    ::testing::Values(
        SetCase{"SET TEMP=C:\\TMP\r\n", SetOutcome::Changed, "PATH=C:\\DOS\nPROMPT=$P$G\nTEMP=C:\\TMP\n"},
        SetCase{"set temp=c:\\tmp", SetOutcome::Changed, "PATH=C:\\DOS\nPROMPT=$P$G\nTEMP=c:\\tmp\n"},
        SetCase{"SET path=C:\\;C:\\UTIL\r\n", SetOutcome::Changed, "PATH=C:\\;C:\\UTIL\nPROMPT=$P$G\n"},
        SetCase{"SET PATH=\r\n", SetOutcome::Changed, "PROMPT=$P$G\n"},
        SetCase{"SET prompt=", SetOutcome::Changed, "PATH=C:\\DOS\n"},
        SetCase{"SET NONE=\r\n", SetOutcome::Unchanged, "PATH=C:\\DOS\nPROMPT=$P$G\n"},
        SetCase{"SET \r\n", SetOutcome::Unchanged, "PATH=C:\\DOS\nPROMPT=$P$G\n"},
        SetCase{"SET NOEQUALS\r\n", SetOutcome::Rejected, "PATH=C:\\DOS\nPROMPT=$P$G\n"},
        SetCase{"SET =value\r\n", SetOutcome::Rejected, "PATH=C:\\DOS\nPROMPT=$P$G\n"},
        SetCase{"SETX=1", SetOutcome::Rejected, "PATH=C:\\DOS\nPROMPT=$P$G\n"},
        SetCase{"ECHO X=1", SetOutcome::Rejected, "PATH=C:\\DOS\nPROMPT=$P$G\n"},
        SetCase{"SET A=1\nB=2", SetOutcome::Rejected, "PATH=C:\\DOS\nPROMPT=$P$G\n"},
        SetCase{"SET A=x=y z ", SetOutcome::Changed, "PATH=C:\\DOS\nPROMPT=$P$G\nA=x=y z \n"}));

}  // namespace
}  // namespace dos
