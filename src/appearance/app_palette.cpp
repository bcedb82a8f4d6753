#include "appearance/app_palette.h"

#include <vector>

#include "tv/app_palettes.h"

namespace appearance {

tv::TPalette InitialConfigPalette(int selector) {
    const tv::TAppPaletteData& standard = tv::AppPaletteData(selector);
    const std::array<uint8_t, 14>& extra = selector == tv::apMonochrome   ? MonochromeExtraEntries
                                           : selector == tv::apBlackWhite ? BlackWhiteExtraEntries
                                                                          : ColorExtraEntries;
    std::vector<uint8_t> entries(standard.begin(), standard.end());
    entries.insert(entries.end(), extra.begin(), extra.end());
    return tv::TPalette(std::span<const uint8_t>(entries));
}

}  // namespace appearance
