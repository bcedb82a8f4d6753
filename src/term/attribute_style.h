// How a text-mode attribute byte looks on a terminal of a given colour depth: pure mapping.
#pragma once

#include <cstdint>

#include "term/driver.h"

namespace term {

struct AttributeStyle {
    int Foreground = -1;  // ANSI colour number (0-15, or 0-7 with 8 colours); -1 in monochrome
    int Background = -1;
    bool IsBold = false;
    bool IsReverse = false;
    bool IsUnderline = false;

    friend bool operator==(const AttributeStyle&, const AttributeStyle&) = default;
};

// Background in the high nibble, foreground in the low one, no blink. With 8 colours a bright
// foreground becomes bold and a bright background loses its brightness; in monochrome a
// coloured background is reverse video, a bright foreground bold, and blue on black underlined.
AttributeStyle StyleOf(uint8_t attr, ColorDepth depth);

}  // namespace term
