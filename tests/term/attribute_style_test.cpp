/*
 * Checks how StyleOf turns a DOS attribute byte into terminal colours and style flags for a given
 * colour depth. A table pins chosen attributes at all three depths it lists, and a sweep of all
 * 256 bytes shows that sixteen colours lose nothing.
 */
#include "attribute_style.h"

#include <gtest/gtest.h>

namespace term {
namespace {

struct StyleCase {
    uint8_t Attr;
    ColorDepth Depth;
    AttributeStyle Expected;
};

// The low nibble is the foreground and the high nibble the background. 0x1E is foreground 14 = 8 +
// 6, which gives 8 + 3 = 11, on background 1, which gives 4. In monochrome 0x01 sets the last
// flag, but in 0x71 the light background wins and only the middle flag is set.
const StyleCase StyleCases[] = {
    // 16 colours: blue 1 is ANSI 4, red 4 is ANSI 1, brown 6 is ANSI yellow 3; bright adds 8.
    {0x07, ColorDepth::Colors16, {7, 0, false, false, false}},
    {0x1E, ColorDepth::Colors16, {11, 4, false, false, false}},
    {0x4F, ColorDepth::Colors16, {15, 1, false, false, false}},
    {0xF6, ColorDepth::Colors16, {3, 15, false, false, false}},
    {0x9B, ColorDepth::Colors16, {14, 12, false, false, false}},
    // 8 colours: bright foreground bold, bright background dimmed.
    {0x1E, ColorDepth::Colors8, {3, 4, true, false, false}},
    {0xF6, ColorDepth::Colors8, {3, 7, false, false, false}},
    {0x30, ColorDepth::Colors8, {0, 6, false, false, false}},
    // Monochrome.
    {0x07, ColorDepth::Mono, {-1, -1, false, false, false}},
    {0x0F, ColorDepth::Mono, {-1, -1, true, false, false}},
    {0x70, ColorDepth::Mono, {-1, -1, false, true, false}},
    {0x01, ColorDepth::Mono, {-1, -1, false, false, true}},
    {0x09, ColorDepth::Mono, {-1, -1, true, false, true}},
    {0x71, ColorDepth::Mono, {-1, -1, false, true, false}},
};

TEST(AttributeStyle, MapsEachDepth) {
    for (const StyleCase& c : StyleCases) {
        const AttributeStyle style = StyleOf(c.Attr, c.Depth);
        EXPECT_EQ(style, c.Expected) << "attribute " << int(c.Attr) << " depth " << int(c.Depth);
    }
}

TEST(AttributeStyle, SixteenColoursAreDistinct) {
    // 256 attributes go into 16 x 16 slots, so no repeat also means that no colour pair is left
    // out.
    bool seen[16][16] = {};
    for (int attr = 0; attr < 256; ++attr) {
        const AttributeStyle style = StyleOf(static_cast<uint8_t>(attr), ColorDepth::Colors16);
        ASSERT_FALSE(seen[style.Foreground][style.Background]) << attr;
        seen[style.Foreground][style.Background] = true;
    }
}

}  // namespace
}  // namespace term
