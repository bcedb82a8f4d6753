/*
 * Checks how TStaticText breaks text into lines, draws them and survives a stream round trip. The
 * wrapping cases call WrapStaticText directly and compare plain strings, so they need no
 * application. The drawing case puts a real control into the ControlTest fixture and reads the
 * shown cells back. The stream case stores one control and builds a second from the same bytes.
 */
#include "tv/static_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_fixture.h"
#include "tv/memory_stream.h"
#include "tv/stream.h"

namespace {

using tvtest::ControlTest;

// Each wrapped line is only a start and a length into text, so the slices are cut from the
// original; a leading "^" marks a centred line.
std::vector<std::string> Lines(std::string_view text, int width, int maxLines = 10) {
    std::vector<std::string> out;
    for (const tv::TTextLine& line : tv::WrapStaticText(text, width, maxLines)) {
        out.push_back((line.Centred ? "^" : "") + std::string(text.substr(line.Start, line.Length)));
    }
    return out;
}

struct WrapCase {
    const char* Name;
    std::string Text;
    int Width;
    std::vector<std::string> Expected;
};

TEST(StaticTextWrap, BreaksAtWordsLineBreaksAndCentres) {
    // For "one two three four" at width 9, adding "three" to "one two" would need 13 columns and
    // "three four" needs 10, so three lines result.
    const std::vector<WrapCase> cases = {
        {"fits", "short text", 20, {"short text"}},
        {"wraps before the word that overflows", "one two three four", 9, {"one two", "three", "four"}},
        {"a word longer than the line is cut", "abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"CR starts a line", "first\rsecond", 20, {"first", "second"}},
        {"CR LF is one break", "first\r\nsecond", 20, {"first", "second"}},
        {"empty line between two CRs", "a\r\rb", 20, {"a", "", "b"}},
        {"Ctrl+C centres up to the next break", "\x03one two three\rleft", 8, {"^one two", "^three", "left"}},
        {"blanks at a wrap are dropped", "aaaa    bbbb", 6, {"aaaa", "bbbb"}},
        {"nothing for no width", "text", 0, {}},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(Lines(c.Text, c.Width), c.Expected) << c.Name;
    }
}

TEST(StaticTextWrap, StopsAtTheHeight) { EXPECT_EQ(Lines("a\rb\rc\rd", 5, 2), (std::vector<std::string>{"a", "b"})); }

TEST_F(ControlTest, StaticTextDrawsWrappedAndCentredInItsColour) {
    auto* text = Add(
        std::make_unique<tv::TStaticText>(tv::TRect(2, 2, 22, 5), "\x03Now Comparing\rThe program was written by:"));
    h_.App().Present();
    // The view is 20 columns wide and the text 13, so 7 are spare: 3 go to the left and 4 to the
    // right. The CR ends the centring, so the next line starts at column 0.
    EXPECT_EQ(Shown(text, 0, 0, 20), "   Now Comparing    ");
    EXPECT_EQ(Shown(text, 0, 1, 20), "The program was     ");
    EXPECT_EQ(Shown(text, 0, 2, 20), "written by:         ");
    EXPECT_EQ(AttrOf(text, 0), tvtest::DialogColor(6));
    // Column 19 lies beyond "written by:", which shows that the blank rest of a line gets the
    // text's colour too.
    EXPECT_EQ(AttrOf(text, 19, 2), tvtest::DialogColor(6));
}

TEST(StaticTextStream, StoresAndLoadsItsText) {
    tv::TStaticText original(tv::TRect(1, 2, 30, 4), "line one\rline two");
    tv::TMemoryStream s;
    original.Store(s);
    // Storing leaves the position at the end, so it must go back before loading.
    s.Seek(0);
    tv::TStaticText loaded(s);
    EXPECT_TRUE(s.Ok());
    EXPECT_EQ(loaded.Text, original.Text);
    EXPECT_EQ(loaded.GetBounds(), original.GetBounds());
}

}  // namespace
