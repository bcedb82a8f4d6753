/*
 * Checks that the colour and monochrome starting palettes repeat the standard application tables
 * and that the added entries, from 128 up, hold the expected attributes.
 */
#include "appearance/app_palette.h"

#include <gtest/gtest.h>

#include "tv/app_palettes.h"

namespace {

TEST(ConfigPalette, AddsTheHelpAndCompareEntriesToTheStandardOnes) {
    const tv::TPalette color = appearance::InitialConfigPalette(tv::apColor);
    const tv::TPalette mono = appearance::InitialConfigPalette(tv::apMonochrome);
    const tv::TPalette blackWhite = appearance::InitialConfigPalette(tv::apBlackWhite);
    for (int i = 1; i <= tv::AppPaletteSize; ++i) {
        // Palette entries count from 1 but the tables from 0, so entry i belongs to element i - 1.
        ASSERT_EQ(color[i], tv::cpAppColor[static_cast<std::size_t>(i - 1)]) << i;
        ASSERT_EQ(mono[i], tv::cpAppMonochrome[static_cast<std::size_t>(i - 1)]) << i;
    }
    EXPECT_EQ(color[128], 0x37);
    EXPECT_EQ(color[135], 0x1E);
    EXPECT_EQ(color[136], 0x1C);
    EXPECT_EQ(color[141], 0x3A);
    EXPECT_EQ(blackWhite[136], blackWhite[139]);
    EXPECT_EQ(mono[136], 0x0F);
    EXPECT_EQ(mono[139], 0x70);
}

}  // namespace
