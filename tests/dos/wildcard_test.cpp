/*
 * Checks MatchesWildcard against a table of patterns, names and expected answers, and HasWildcards
 * with three direct calls. Each table row becomes a test of its own through the single TEST_P
 * body, so one wrong row fails without hiding the others.
 */
#include "dos/wildcard.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

struct WildcardCase {
    const char* Pattern;
    const char* Name;
    bool Matches;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WildcardCase. Wrapping the pointers in std::string prints quoted text without a memory address.
void PrintTo(const WildcardCase& test, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(test.Pattern)) << " against "
         << ::testing::PrintToString(std::string(test.Name));
}

class WildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardTest, MatchesLikeDos) {
    EXPECT_EQ(MatchesWildcard(GetParam().Pattern, GetParam().Name), GetParam().Matches)
        << GetParam().Pattern << " against " << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardTest,
    ::testing::Values(WildcardCase{"*.*", "AUTOEXEC.BAT", true},
                      WildcardCase{"*.*", "README", true},
                      WildcardCase{"*.*", ".", true},
                      WildcardCase{"*.*", "..", true},
                      WildcardCase{"*.CNF", "kconf.cnf", true},
                      WildcardCase{"*.CNF", "KCONF.CN", false},
                      WildcardCase{"*.CNF", "KCONF.CNFX", false},
                      WildcardCase{"*.CNF", "README", false},
                      WildcardCase{"*", "README", true},
                      WildcardCase{"*", "README.TXT", false},
                      WildcardCase{"*.", "README", true},
                      WildcardCase{"K?ONF.*", "KCONF.CNF", true},
                      WildcardCase{"K?ONF.*", "KONF.CNF", false},
                      WildcardCase{"???.TXT", "ABC.TXT", true},
                      WildcardCase{"???.TXT", "AB.TXT", false},
                      WildcardCase{"A*Z.TXT", "ABC.TXT", true},
                      WildcardCase{"CONFIG.SYS", "config.sys", true},
                      WildcardCase{"CONFIG.SYS", "CONFIG.SYS.BAK", false},
                      WildcardCase{"*.GZ", "archive.tar.gz", true},
                      WildcardCase{"*.*", ".bashrc", true},
                      WildcardCase{"\x84*.*", "\x8E.TXT", false}));

TEST(HasWildcards, SeesStarsAndQuestionMarks) {
    EXPECT_TRUE(HasWildcards("C:\\*.*"));
    EXPECT_TRUE(HasWildcards("A?.TXT"));
    EXPECT_FALSE(HasWildcards("C:\\AUTOEXEC.BAT"));
}

}  // namespace
}  // namespace dos
