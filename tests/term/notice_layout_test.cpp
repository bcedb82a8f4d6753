/*
 * Checks how WrapNotice cuts UTF-8 text into UTF-32 lines that fit a width, including a bad byte
 * and a width of zero.
 */
#include "notice_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace term {
namespace {

struct WrapCase {
    const char* Text;
    int Width;
    std::vector<std::u32string> Lines;
};

TEST(NoticeLayout, BreaksAtBlanksAndCutsOverlongWords) {
    // The literals are split before 24 because a hex escape would otherwise take those digits too.
    // Width 11 just fits "Kelva needs".
    const WrapCase cases[] = {
        {"Kelva needs 80\xC3\x97"
         "24",
         40,
         {U"Kelva needs 80\u00D724"}},
        {"Kelva needs 80\xC3\x97"
         "24",
         11,
         {U"Kelva needs", U"80\u00D724"}},
        {"one  two   three", 9, {U"one two", U"three"}},
        {"abcdefghij", 4, {U"abcd", U"efgh", U"ij"}},
        {"bad \xFF byte", 20, {U"bad \uFFFD byte"}},
        {"anything", 0, {}},
        {"", 10, {}},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(WrapNotice(c.Text, c.Width), c.Lines) << c.Text << " at " << c.Width;
    }
}

}  // namespace
}  // namespace term
