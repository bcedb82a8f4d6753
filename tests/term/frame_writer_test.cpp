#include "frame_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace term {
namespace {

terminfo_probe::TerminalCaps CapsOf(const char* name) {
    terminfo_probe::TerminalCaps caps;
    EXPECT_TRUE(terminfo_probe::Load(name, caps)) << name;
    return caps;
}

// A writer that has drawn a blank screen of light grey on black, as after the first frame.
struct Drawn {
    explicit Drawn(const char* name, ColorDepth depth = ColorDepth::Colors16, int width = 20, int height = 5)
        : writer(CapsOf(name), depth), shown(width, height), next(width, height) {
        std::string ignored;
        writer.Draw(shown, next, true, -1, -1, ignored);
    }
    std::string Frame(int cursorX = -1, int cursorY = -1) {
        std::string out;
        writer.Draw(shown, next, false, cursorX, cursorY, out);
        return out;
    }
    FrameWriter writer;
    ScreenBuffer shown;
    ScreenBuffer next;
};

TEST(FrameWriter, OneSequencePerChangeOfAttributeAndNoResetAtTheEnd) {
    Drawn d("xterm-256color");
    d.next.Put(2, 1, {'A', 0x1E});  // yellow on blue
    d.next.Put(3, 1, {'B', 0x1F});  // white on blue: only the foreground changes
    d.next.Put(4, 1, {'C', 0x1F});
    EXPECT_EQ(d.Frame(), "\x1b[2;3H\x1b[93;44mA\x1b[97mBC");
    EXPECT_EQ(d.Frame(), "") << "an unchanged frame costs nothing";
    // Bold going away needs a reset, in the same sequence.
    Drawn eight("xterm", ColorDepth::Colors8);
    eight.next.Put(0, 0, {'A', 0x1E});
    eight.next.Put(1, 0, {'B', 0x16});
    EXPECT_EQ(eight.Frame(), "\x1b[H\x1b[1;33;44mA\x1b[0;33;44mB");
}

TEST(FrameWriter, PicksTheShortestMoveAndNoneThatGoesNowhere) {
    Drawn d("xterm-256color");
    d.next.Put(0, 2, {'a', 0x07});
    d.next.Put(3, 2, {'b', 0x07});   // two unchanged blanks in the same colours: printed again
    d.next.Put(15, 2, {'c', 0x07});  // far: a relative move
    d.next.Put(1, 3, {'d', 0x07});   // another row: an absolute one
    EXPECT_EQ(d.Frame(), "\x1b[3Ha  b\x1b[16Gc\x1b[4;2Hd");
    d.next.Put(0, 3, {'e', 0x07});
    EXPECT_EQ(d.Frame(), "\re");
}

TEST(FrameWriter, TheChangeJustBeforeTheCursorComesLastSoTheCursorIsInPlace) {
    Drawn d("xterm-256color");
    d.next.Put(5, 1, {'x', 0x1E});
    d.next.Put(10, 4, {'7', 0x1F});  // the indicator below
    EXPECT_EQ(d.Frame(6, 1), "\x1b[5;11H\x1b[97;44m7\x1b[2;6H\x1b[93mx");
}

TEST(FrameWriter, AFullRowWrapsToTheNextWithoutAMove) {
    Drawn d("xterm-256color", ColorDepth::Colors16, 4, 3);
    for (int x = 0; x < 4; ++x) d.next.Put(x, 0, {'a', 0x07});
    d.next.Put(0, 1, {'b', 0x07});
    d.next.Put(3, 2, {'z', 0x07});  // the bottom-right cell, which xterm draws without scrolling
    EXPECT_EQ(d.Frame(), "\x1b[Haaaab\x1b[3;4Hz");
}

TEST(FrameWriter, ATerminalThatWrapsAtOnceNeverDrawsTheBottomRightCell) {
    terminfo_probe::TerminalCaps caps = CapsOf("vt100");
    caps.EatsNewline = false;
    caps.AutoMarginOff.clear();
    FrameWriter writer(caps, ColorDepth::Mono);
    EXPECT_FALSE(writer.NeedsMarginsOff());
    ScreenBuffer shown(4, 2);
    ScreenBuffer next(4, 2);
    next.Fill({'q', 0x07});
    std::string out;
    writer.Draw(shown, next, false, -1, -1, out);
    EXPECT_EQ(out, "\x1b[H\x1b[m\x0fqqqqqqq") << "the cursor wraps by itself after the last column";
    caps.AutoMarginOff = "\x1b[?7l";
    EXPECT_TRUE(FrameWriter(caps, ColorDepth::Mono).NeedsMarginsOff());
}

TEST(FrameWriter, MonochromeUsesReverseBoldAndUnderlineWithoutPadding) {
    Drawn d("vt100", ColorDepth::Mono);
    d.next.Put(0, 0, {'r', 0x70});
    d.next.Put(1, 0, {'b', 0x0F});
    d.next.Put(2, 0, {'u', 0x01});
    EXPECT_EQ(d.Frame(), "\x1b[H\x1b[7mr\x1b[0;1mb\x1b[0;4mu");
}

}  // namespace
}  // namespace term
