/*
 * Feeds short hand-written captures to ParseCapture and reads cells and rows back, so no tmux is
 * needed. The last test checks the mapping from text-mode colours to ANSI colours on its own.
 */
#include "screen_capture.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

TEST(ScreenCaptureTest, ColoursCarryAcrossLinesUntilReset) {
    const CapturedScreen screen =
        ParseCapture("\x1b[37m\x1b[44mab\ncd\x1b[0me\n\x1b[97;104m\xe2\x95\x90x\x1b[39;49my\n");
    ASSERT_EQ(screen.Height(), 3);
    EXPECT_EQ(screen.At(1, 0).Foreground, 7);
    EXPECT_EQ(screen.At(1, 0).Background, 4);
    // The 44 came on the line before; no reset stands between it and this cell.
    EXPECT_EQ(screen.At(0, 1).Background, 4);
    EXPECT_EQ(screen.At(2, 1).Background, DefaultColor);
    EXPECT_EQ(screen.At(0, 2).Text, "\xe2\x95\x90");
    EXPECT_EQ(screen.At(1, 2).Text, "x");
    // Bright codes: 97 - 90 + 8 = 15, and 104 - 100 + 8 = 12 for the background.
    EXPECT_EQ(screen.At(1, 2).Foreground, 15);
    EXPECT_EQ(screen.At(1, 2).Background, 12);
    EXPECT_EQ(screen.At(2, 2).Foreground, DefaultColor);
    EXPECT_EQ(screen.Line(2), "\xe2\x95\x90xy");
}

TEST(ScreenCaptureTest, ExtendedColoursAttributesAndOtherSequences) {
    const CapturedScreen screen =
        ParseCapture("\x1b[38;5;208;48;5;17;1;7mA\x1b[22;27;4mB\x1b[2KC\x1b[38;2;1;2;3mD\x1b[mE");
    EXPECT_EQ(screen.At(0, 0).Foreground, 208);
    EXPECT_EQ(screen.At(0, 0).Background, 17);
    EXPECT_TRUE(screen.At(0, 0).Bold);
    EXPECT_TRUE(screen.At(0, 0).Reverse);
    EXPECT_FALSE(screen.At(1, 0).Bold);
    EXPECT_FALSE(screen.At(1, 0).Reverse);
    EXPECT_TRUE(screen.At(1, 0).Underline);
    EXPECT_EQ(screen.At(2, 0).Text, "C");
    // Direct colour reads as DefaultColor, while the background keeps the 17 set before A.
    EXPECT_EQ(screen.At(3, 0).Foreground, DefaultColor);
    EXPECT_EQ(screen.At(3, 0).Background, 17);
    // ESC[m has no parameters and counts as a reset: comparing whole cells shows that background
    // 17 and the underline are gone too.
    EXPECT_EQ(screen.At(4, 0), CapturedCell{"E"});
}

TEST(ScreenCaptureTest, OutsideTheCaptureReadsBlank) {
    const CapturedScreen screen = ParseCapture("ab  \n");
    EXPECT_EQ(screen.Height(), 1);
    EXPECT_EQ(screen.Line(0), "ab");
    EXPECT_EQ(screen.At(9, 0), CapturedCell{});
    EXPECT_EQ(screen.At(0, 5), CapturedCell{});
    EXPECT_EQ(screen.At(-1, 0), CapturedCell{});
    // The sequence never ends, so it yields no cell.
    EXPECT_EQ(ParseCapture("\x1b[3").At(0, 0), CapturedCell{});
}

TEST(ScreenCaptureTest, TextModeColoursMapToAnsiOrder) {
    EXPECT_EQ(AnsiColorOf(0), 0);
    EXPECT_EQ(AnsiColorOf(1), 4);  // blue
    EXPECT_EQ(AnsiColorOf(3), 6);  // cyan
    EXPECT_EQ(AnsiColorOf(4), 1);  // red
    EXPECT_EQ(AnsiColorOf(6), 3);  // brown shows as yellow
    EXPECT_EQ(AnsiColorOf(7), 7);
    // 9 is 1001b: the bright bit 8 stays and the blue bit 1 moves to 4, giving 12.
    EXPECT_EQ(AnsiColorOf(9), 12);
    EXPECT_EQ(AnsiColorOf(14), 11);
}

}  // namespace
}  // namespace e2e
