#pragma once

// The application palettes: the framework's 127 entries of each kind of display, then the
// help window's entries 128 to 135 and the compare window's 136 to 141.

#include <array>
#include <cstdint>

#include "tv/palette.h"

namespace appearance {

constexpr int ConfigPaletteSize = 141;

// Entries 128 to 141, in order, for colour, black-and-white and monochrome.
inline constexpr std::array<uint8_t, 14> ColorExtraEntries = {
    0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E,  // help window
    0x1C, 0x74, 0x34, 0x1A, 0x7A, 0x3A,              // compare window
};
inline constexpr std::array<uint8_t, 14> BlackWhiteExtraEntries = {
    0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
};
inline constexpr std::array<uint8_t, 14> MonochromeExtraEntries = {
    0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70, 0x0F, 0x0F, 0x0F, 0x70, 0x70, 0x70,
};

// The palette of a selector (tv::apColor, apBlackWhite, apMonochrome) as the program starts.
tv::TPalette InitialConfigPalette(int selector);

}  // namespace appearance
