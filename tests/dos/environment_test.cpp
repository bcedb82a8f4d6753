/*
 * Checks how the environment is parsed, looked up and written back, and how a SET line changes it.
 * The SET rules are a table of cases: each one runs a line against the same fresh environment of
 * two variables, then compares the outcome and the whole formatted text, so an unwanted change to
 * another variable shows too.
 */
#include "dos/environment.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

// Both CR LF and LF end a line, the empty line is dropped and the last line needs no break. Str
// counts from 1, so 0 and 4 lie outside the three strings and give empty text. Get ignores case
// and splits at the first equals sign, which leaves "1=2" as the value of A.
TEST(Environment, ParsesOneStringALine) {
    const Environment environment = Environment::Parse("PATH=C:\\DOS\r\n\nPROMPT=$P$G\nA=1=2");
    ASSERT_EQ(environment.Count(), 3u);
    EXPECT_EQ(environment.Str(1), "PATH=C:\\DOS");
    EXPECT_EQ(environment.Str(3), "A=1=2");
    EXPECT_EQ(environment.Str(0), "");
    EXPECT_EQ(environment.Str(4), "");
    EXPECT_EQ(environment.Get("path"), "C:\\DOS");
    EXPECT_EQ(environment.Get("A"), "1=2");
    EXPECT_EQ(environment.Get("MISSING"), "");
    EXPECT_EQ(Environment::Parse(environment.Format()), environment);
}

TEST(Environment, DefaultsAreTheThreeStandardLines) {
    EXPECT_EQ(Environment::Defaults().Format(), "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS\nPROMPT=$P$G\n");
}

// Name becomes part of the test's name, so it may hold only letters and digits and must be unique.
struct SetCase {
    const char* Name;
    const char* Line;
    SetOutcome Outcome;
    const char* After;  // the environment formatted afterwards
};

// GoogleTest finds this by the argument's type and prints the line itself in its messages rather
// than the raw struct.
void PrintTo(const SetCase& test, std::ostream* out) { *out << ::testing::PrintToString(std::string(test.Line)); }

class ExecuteSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(ExecuteSetTest, FollowsTheInterpretersRules) {
    Environment environment = Environment::Parse("PATH=C:\\DOS\nPROMPT=$P$G\n");
    EXPECT_EQ(ExecuteSet(environment, GetParam().Line), GetParam().Outcome) << GetParam().Line;
    EXPECT_EQ(environment.Format(), GetParam().After) << GetParam().Line;
}

// Unchanged and Rejected both leave the environment as it was, so only the outcome tells a valid
// line without effect from a wrong one. A replaced variable keeps its place, a new one goes to the
// end, and only the name is put in upper case, not the value.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExecuteSetTest,
    ::testing::Values(
        SetCase{"AddsANewVariable", "SET TEMP=C:\\TMP\r\n", SetOutcome::Changed,
                "PATH=C:\\DOS\nPROMPT=$P$G\nTEMP=C:\\TMP\n"},
        SetCase{"LowerCaseLineUpperCasesTheName", "set temp=c:\\tmp", SetOutcome::Changed,
                "PATH=C:\\DOS\nPROMPT=$P$G\nTEMP=c:\\tmp\n"},
        SetCase{"ReplacesAVariableWhateverItsCase", "SET path=C:\\;C:\\UTIL\r\n", SetOutcome::Changed,
                "PATH=C:\\;C:\\UTIL\nPROMPT=$P$G\n"},
        SetCase{"EmptyValueRemovesAVariable", "SET PATH=\r\n", SetOutcome::Changed, "PROMPT=$P$G\n"},
        SetCase{"EmptyValueRemovesWithoutLineBreak", "SET prompt=", SetOutcome::Changed, "PATH=C:\\DOS\n"},
        SetCase{"RemovingAMissingVariableChangesNothing", "SET NONE=\r\n", SetOutcome::Unchanged,
                "PATH=C:\\DOS\nPROMPT=$P$G\n"},
        SetCase{"SetAloneChangesNothing", "SET \r\n", SetOutcome::Unchanged, "PATH=C:\\DOS\nPROMPT=$P$G\n"},
        SetCase{"LineWithoutEqualsIsRejected", "SET NOEQUALS\r\n", SetOutcome::Rejected, "PATH=C:\\DOS\nPROMPT=$P$G\n"},
        SetCase{"EmptyNameIsRejected", "SET =value\r\n", SetOutcome::Rejected, "PATH=C:\\DOS\nPROMPT=$P$G\n"},
        SetCase{"SetWithoutBlankIsRejected", "SETX=1", SetOutcome::Rejected, "PATH=C:\\DOS\nPROMPT=$P$G\n"},
        SetCase{"OtherCommandIsRejected", "ECHO X=1", SetOutcome::Rejected, "PATH=C:\\DOS\nPROMPT=$P$G\n"},
        SetCase{"LineBreakInsideIsRejected", "SET A=1\nB=2", SetOutcome::Rejected, "PATH=C:\\DOS\nPROMPT=$P$G\n"},
        SetCase{"ValueKeepsEqualsAndBlanks", "SET A=x=y z ", SetOutcome::Changed,
                "PATH=C:\\DOS\nPROMPT=$P$G\nA=x=y z \n"}),
    [](const ::testing::TestParamInfo<SetCase>& test) { return std::string(test.param.Name); });

}  // namespace
}  // namespace dos
