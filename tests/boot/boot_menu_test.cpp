/*
 * Checks the DOS boot menu built from a list of configurations: the exact CONFIG.SYS and
 * AUTOEXEC.BAT texts, the block names and the refusals. BuildBootMenu takes the list and the index
 * of the default entry, and either fills the menu or returns false with a message. BlockNames is
 * tested apart from it through a table, because its names serve both as [blocks] in CONFIG.SYS and
 * as the labels that GOTO %CONFIG% jumps to.
 */
#include "boot/boot_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BootMenu, SmallListGivesExactFiles) {
    const std::vector<boot::TMenuConfiguration> list = {
        {"Games", "Sound and EMS", "@ECHO OFF\r\nC:\\SB\\SBCONFIG\r\n", "DEVICE=C:\\DOS\\HIMEM.SYS\r\n"},
        {"Work", "", "PATH C:\\DOS", "FILES=40"},
    };
    boot::TBootMenu menu;
    std::string error;
    // The index counts from zero, so 1 gives menudefault=Work. PATH C:\DOS and FILES=40 lack a
    // final line break and get one; the texts of Games end in one and get no second.
    ASSERT_TRUE(boot::BuildBootMenu(list, 1, menu, error)) << error;
    EXPECT_EQ(menu.ConfigSys,
              "[menu]\r\n"
              "menuitem=Games,Games - Sound and EMS\r\n"
              "menuitem=Work,Work\r\n"
              "menudefault=Work,10\r\n"
              "\r\n[Games]\r\n"
              "DEVICE=C:\\DOS\\HIMEM.SYS\r\n"
              "\r\n[Work]\r\n"
              "FILES=40\r\n");
    EXPECT_EQ(menu.AutoexecBat,
              "GOTO %CONFIG%\r\n"
              ":Games\r\n"
              "@ECHO OFF\r\nC:\\SB\\SBCONFIG\r\n"
              "GOTO END\r\n"
              ":Work\r\n"
              "PATH C:\\DOS\r\n"
              "GOTO END\r\n"
              ":END\r\n");
}

TEST(BootMenu, TextsKeepTheirBytes) {
    const std::string autoexec("ECHO \x01\xB0\r\n\r\n", 10);
    const std::vector<boot::TMenuConfiguration> list = {{"A", "", autoexec, ""}};
    boot::TBootMenu menu;
    std::string error;
    ASSERT_TRUE(boot::BuildBootMenu(list, 0, menu, error));
    EXPECT_NE(menu.AutoexecBat.find(":A\r\n" + autoexec + "GOTO END"), std::string::npos);
}

TEST(BootMenu, LongCommentLeavesOnlyTheName) {
    const std::string comment(60, 'c');
    // "Twelve chars", " - " and 60 letters would make 75 characters: the comment is then dropped
    // whole, not cut. A comment of two lines gives its first line.
    const std::vector<boot::TMenuConfiguration> list = {{"Twelve chars", comment, "", ""},
                                                        {"Short", "First line\r\nSecond", "", ""}};
    boot::TBootMenu menu;
    std::string error;
    ASSERT_TRUE(boot::BuildBootMenu(list, 0, menu, error));
    EXPECT_NE(menu.ConfigSys.find("menuitem=Twelve_chars,Twelve chars\r\n"), std::string::npos);
    EXPECT_NE(menu.ConfigSys.find("menuitem=Short,Short - First line\r\n"), std::string::npos);
}

struct NamesCase {
    const char* Name;
    std::vector<std::string_view> Names;
    std::vector<std::string> Blocks;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const NamesCase& test, std::ostream* out) { *out << test.Name; }

class BlockNameRules : public testing::TestWithParam<NamesCase> {};

TEST_P(BlockNameRules, AreSafeAndUnique) { EXPECT_EQ(boot::BlockNames(GetParam().Names), GetParam().Blocks); }

// Games_with_Sound and Games_with_EMS_only share "Games_wi", and DOS tells labels apart by eight
// characters, so the second becomes Games_2. The literal after \xE1 is split because the hex
// escape would otherwise take in the "e".
INSTANTIATE_TEST_SUITE_P(
    Rules, BlockNameRules,
    testing::Values(
        NamesCase{"Blanks", {"   ", "Dos 6.22 - clean"}, {"CONFIG", "Dos_6_22_clean"}},
        NamesCase{"DifferOnlyInDropped", {"Win!", "Win?", "win"}, {"Win", "Win_2", "win_3"}},
        NamesCase{"TwentyCharacters", {"Games with Sound", "Games with EMS only"}, {"Games_with_Sound", "Games_2"}},
        NamesCase{"CodePageLetters",
                  {"Caf\x82 \x94l",
                   "Stra\xE1"
                   "e"},
                  {"Cafe_ol", "Strasse"}},
        NamesCase{"TakenByTheMenu", {"Menu", "common", "END"}, {"Menu_2", "common_2", "END_2"}},
        NamesCase{"OnlySymbols", {"$$$", "***"}, {"CONFIG", "CONFIG_2"}}),
    [](const testing::TestParamInfo<NamesCase>& row) { return std::string(row.param.Name); });

TEST(BootMenu, RefusesWhatANestedMenuWouldNeed) {
    struct Case {
        boot::TMenuConfiguration Configuration;
        const char* Error;
    };
    // Lines count from 1, and keywords match in either letter case and after blanks. ":end"
    // collides with the menu's own :END, and ":Games_with_more" with the block's label in the
    // first eight characters.
    const std::vector<Case> cases = {
        {{"Multi", "", "", "FILES=30\r\n[menu]\r\nmenuitem=A\r\n"}, "Configuration \"Multi\": CONFIG.SYS line 2"},
        {{"Item", "", "", "  MenuItem=A,B"}, "Configuration \"Item\": CONFIG.SYS line 1"},
        {{"Jump", "", "GOTO END\r\n:end\r\n", ""}, "Configuration \"Jump\": AUTOEXEC.BAT line 2"},
        {{"Games with Sound", "", "@ECHO OFF\r\n:Games_with_more\r\n", ""},
         "Configuration \"Games with Sound\": AUTOEXEC.BAT line 2"},
    };
    for (const Case& c : cases) {
        boot::TBootMenu menu;
        std::string error;
        EXPECT_FALSE(boot::BuildBootMenu({c.Configuration}, 0, menu, error)) << c.Error;
        // Searching backwards from position 0 makes this a test of the message's beginning.
        EXPECT_EQ(error.rfind(c.Error, 0), 0U) << error;
    }
    boot::TBootMenu menu;
    std::string error;
    EXPECT_FALSE(boot::BuildBootMenu({}, 0, menu, error));
    EXPECT_EQ(error, "The list holds no configuration.");
}

}  // namespace
