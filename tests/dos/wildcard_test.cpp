/*
 * Pins down how DOS wildcards match file names, with a table of patterns, names and expected
 * answers. The name part and the extension are matched separately and without regard to ASCII
 * case, which explains most results that differ from a shell's globbing. A second, smaller check
 * covers telling a pattern from a plain path.
 */
#include "dos/wildcard.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

struct WildcardCase {
    const char* Case;
    const char* Pattern;
    const char* Name;
    bool Matches;
};

// Shows both strings in GoogleTest's output, since a pattern alone does not identify a case. It
// has to share the namespace of WildcardCase to be found.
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
    ::testing::Values(WildcardCase{"AllFilesTakesANameWithExtension", "*.*", "AUTOEXEC.BAT", true},
                      WildcardCase{"AllFilesTakesANameWithoutExtension", "*.*", "README", true},
                      WildcardCase{"AllFilesTakesDot", "*.*", ".", true},
                      WildcardCase{"AllFilesTakesDotDot", "*.*", "..", true},
                      WildcardCase{"ExtensionIgnoresCase", "*.CNF", "kconf.cnf", true},
                      WildcardCase{"ExtensionMustNotBeShorter", "*.CNF", "KCONF.CN", false},
                      WildcardCase{"ExtensionMustNotBeLonger", "*.CNF", "KCONF.CNFX", false},
                      WildcardCase{"ExtensionMustBePresent", "*.CNF", "README", false},
                      WildcardCase{"StarAloneTakesANameWithoutExtension", "*", "README", true},
                      WildcardCase{"StarAloneRefusesAnExtension", "*", "README.TXT", false},
                      WildcardCase{"StarDotTakesANameWithoutExtension", "*.", "README", true},
                      WildcardCase{"QuestionMarkTakesOneCharacter", "K?ONF.*", "KCONF.CNF", true},
                      WildcardCase{"QuestionMarkNeedsACharacter", "K?ONF.*", "KONF.CNF", false},
                      WildcardCase{"QuestionMarksTakeThreeCharacters", "???.TXT", "ABC.TXT", true},
                      WildcardCase{"QuestionMarksNeedThreeCharacters", "???.TXT", "AB.TXT", false},
                      WildcardCase{"StarEndsTheNamePart", "A*Z.TXT", "ABC.TXT", true},
                      WildcardCase{"PlainNameIgnoresCase", "CONFIG.SYS", "config.sys", true},
                      WildcardCase{"PlainNameRefusesALongerName", "CONFIG.SYS", "CONFIG.SYS.BAK", false},
                      WildcardCase{"LastDotStartsTheExtension", "*.GZ", "archive.tar.gz", true},
                      WildcardCase{"AllFilesTakesAHiddenName", "*.*", ".bashrc", true},
                      WildcardCase{"CodePageLettersKeepTheirCase", "\x84*.*", "\x8E.TXT", false}),
    [](const ::testing::TestParamInfo<WildcardCase>& test) { return std::string(test.param.Case); });

// The wildcard is found behind a drive and directory too, so whole paths can be passed.
TEST(HasWildcards, SeesStarsAndQuestionMarks) {
    EXPECT_TRUE(HasWildcards("C:\\*.*"));
    EXPECT_TRUE(HasWildcards("A?.TXT"));
    EXPECT_FALSE(HasWildcards("C:\\AUTOEXEC.BAT"));
}

}  // namespace
}  // namespace dos
