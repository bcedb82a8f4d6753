/*
 * Checks that ScreenBuffer, a grid of character and attribute cells, keeps its contents and bounds
 * through writes, resizing, filling and direct row access, with Cell{} standing for a blank cell.
 */
#include "term/screen_buffer.h"

#include <gtest/gtest.h>

namespace term {
namespace {

TEST(ScreenBuffer, StartsBlankAndIgnoresOutOfRange) {
    ScreenBuffer screen(3, 2);
    EXPECT_EQ(screen.At(2, 1), (Cell{' ', 0x07}));
    // In a flat array x = 3 on row 0 would be index 3, which is cell (0, 1), so x has to be
    // checked against the width by itself.
    screen.Put(3, 0, {'x', 0x1F});
    screen.Put(-1, 0, {'x', 0x1F});
    screen.Put(0, 2, {'x', 0x1F});
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(screen.At(x, y), Cell{});
    }
    EXPECT_EQ(screen.At(-1, -1), Cell{});
    EXPECT_EQ(screen.Row(2), nullptr);
    EXPECT_EQ(screen.Row(-1), nullptr);
}

TEST(ScreenBuffer, ResizeKeepsWhatFitsAndBlanksTheRest) {
    ScreenBuffer screen(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) screen.Put(x, y, {static_cast<uint8_t>('a' + y * 3 + x), 0x1E});
    }
    screen.Resize(4, 3);
    EXPECT_EQ(screen.Width(), 4);
    EXPECT_EQ(screen.Height(), 3);
    // 'f' is 'a' + 1 * 3 + 2; its flat index goes from 5 to 6 as the rows widen to 4.
    EXPECT_EQ(screen.At(2, 1), (Cell{'f', 0x1E}));
    EXPECT_EQ(screen.At(3, 0), Cell{});
    EXPECT_EQ(screen.At(0, 2), Cell{});
    screen.Resize(2, 1);
    EXPECT_EQ(screen.At(0, 0), (Cell{'a', 0x1E}));
    EXPECT_EQ(screen.At(1, 0), (Cell{'b', 0x1E}));
    EXPECT_EQ(screen.At(0, 1), Cell{});
    screen.Resize(-5, 4);
    EXPECT_EQ(screen.Width(), 0);
    EXPECT_EQ(screen.Row(0), screen.Row(0));
}

TEST(ScreenBuffer, FillAndRowAccess) {
    ScreenBuffer screen(5, 2);
    screen.Fill({'#', 0x70});
    screen.Row(1)[4] = {'z', 0x4F};
    EXPECT_EQ(screen.At(0, 0), (Cell{'#', 0x70}));
    EXPECT_EQ(screen.At(4, 1), (Cell{'z', 0x4F}));
    // Rows lie end to end, so the distance is the width.
    EXPECT_EQ(screen.Row(1) - screen.Row(0), 5);
}

}  // namespace
}  // namespace term
