/*
 * Turns a text-mode attribute byte into a terminal style for the colour depth at hand. With fewer
 * colours, brightness, background and blue text are expressed as bold, reverse and underline.
 */
#include "attribute_style.h"

namespace term {

namespace {

// Text-mode colour number to ANSI colour number: the red and blue bits are swapped.
constexpr int AnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int Bright = 8;
constexpr int Blue = 1;

}  // namespace

AttributeStyle StyleOf(uint8_t attr, ColorDepth depth) {
    const int foreground = attr & 0x0F;
    const int background = (attr >> 4) & 0x0F;
    AttributeStyle style;
    switch (depth) {
    case ColorDepth::Colors16:
        // For 0x1E the foreground is 14, giving 3 + 8 = 11, and the background is 1, giving 4.
        style.Foreground = AnsiOf[foreground & 7] + (foreground & Bright);
        style.Background = AnsiOf[background & 7] + (background & Bright);
        break;
    case ColorDepth::Colors8:
        style.Foreground = AnsiOf[foreground & 7];
        style.Background = AnsiOf[background & 7];
        // Eight colours leave no bright half, so bold stands in for a bright foreground, while a
        // bright background loses its brightness.
        style.IsBold = (foreground & Bright) != 0;
        break;
    case ColorDepth::Mono:
        style.IsReverse = (background & 7) != 0;
        style.IsBold = (foreground & Bright) != 0;
        // Blue text is underlined only on a background whose four bits are all zero: 0x01 is, 0x81
        // is not.
        style.IsUnderline = background == 0 && (foreground & 7) == Blue;
        break;
    }
    return style;
}

}  // namespace term
