/*
 * Loads terminfo entries by name and checks which features DecideFeatures derives from the entry,
 * the NoColor value and the tmux flag. A second group checks the Base64 coder and the clipboard
 * sequence built on it, where text in the DOS code page has to come out as UTF-8.
 */
#include "terminal_features.h"

#include <gtest/gtest.h>

#include "clipboard_sequence.h"

namespace term {
namespace {

struct FeatureCase {
    const char* Name;
    const char* TermName;
    // Setting "1" turns the depth to Mono and leaves the other features as they are, as the
    // Xterm256 and NoColorSet rows show.
    const char* NoColor;
    bool InsideTmux;
    ColorDepth Depth;
    bool Shape, Mouse, Paste, Clipboard, Meta;
};

void PrintTo(const FeatureCase& test, std::ostream* out) { *out << test.Name; }

constexpr ColorDepth C16 = ColorDepth::Colors16;
constexpr ColorDepth C8 = ColorDepth::Colors8;
constexpr ColorDepth Mono = ColorDepth::Mono;

// The same "screen" entry appears twice: the tmux flag alone adds cursor shape, paste and
// clipboard, while depth and mouse stay the same.
const FeatureCase FeatureCases[] = {
    {"Xterm256", "xterm-256color", "", false, C16, true, true, true, true, true},
    {"Xterm", "xterm", "", false, C8, true, true, true, true, true},
    {"NoColorSet", "xterm-256color", "1", false, Mono, true, true, true, true, true},
    {"NoColorEmptyIsNotSet", "xterm-256color", "", false, C16, true, true, true, true, true},
    {"Tmux", "tmux-256color", "", true, C16, true, true, true, true, false},
    {"ScreenTypeInsideTmux", "screen", "", true, C8, true, true, true, true, false},
    {"ScreenItself", "screen", "", false, C8, false, true, false, false, false},
    {"St", "st-256color", "", false, C16, true, true, true, true, false},
    {"Rxvt", "rxvt-unicode-256color", "", false, C16, true, true, true, false, false},
    {"LinuxConsole", "linux", "", false, C8, false, true, false, false, false},
    {"Vt100", "vt100", "", false, Mono, false, false, false, false, false},
    {"Vt220", "vt220", "", false, Mono, false, false, false, false, false},
};

class Features : public testing::TestWithParam<FeatureCase> {};

TEST_P(Features, FollowTheEntryAndTheFamily) {
    const FeatureCase& c = GetParam();
    terminfo_probe::TerminalCaps caps;
    // A missing entry ends the test here, since the checks below would otherwise judge
    // capabilities that were never filled in.
    ASSERT_TRUE(terminfo_probe::Load(c.TermName, caps));
    const TerminalFeatures f = DecideFeatures(caps, {c.NoColor, c.InsideTmux});
    EXPECT_EQ(f.Depth, c.Depth);
    EXPECT_EQ(f.CursorShape, c.Shape);
    EXPECT_EQ(f.Mouse, c.Mouse);
    EXPECT_EQ(f.BracketedPaste, c.Paste);
    EXPECT_EQ(f.Clipboard, c.Clipboard);
    EXPECT_EQ(f.MetaSendsEscape, c.Meta);
}

INSTANTIATE_TEST_SUITE_P(Terminals, Features, testing::ValuesIn(FeatureCases),
                         [](const testing::TestParamInfo<FeatureCase>& p) { return std::string(p.param.Name); });

// One leftover byte gives two padding signs and two give one. The last case has bytes above 0x7F,
// which must be taken as unsigned: FF FE FD splits into 63, 63, 59, 61, which is "//79".
TEST(ClipboardSequence, Base64PadsTheLastGroup) {
    EXPECT_EQ(Base64(""), "");
    EXPECT_EQ(Base64("f"), "Zg==");
    EXPECT_EQ(Base64("fo"), "Zm8=");
    EXPECT_EQ(Base64("foo"), "Zm9v");
    EXPECT_EQ(Base64("foob"), "Zm9vYg==");
    EXPECT_EQ(Base64("\xff\xfe\xfd"), "//79");
}

TEST(ClipboardSequence, CarriesTheTextAsUtf8WithLinuxLineBreaks) {
    // café, a CR LF, a box line and a tab: "café\n═\tx"
    const std::string expected = "\x1b]52;c;" + Base64("caf\xc3\xa9\n\xe2\x95\x90\tx") + "\x07";
    // In the input 0x82 is é and 0xCD is the double line of code page 437. They become two and
    // three bytes, so the conversion must come before the Base64 step.
    EXPECT_EQ(ClipboardSequence("caf\x82\r\n\xcd\tx", ""), expected);
    terminfo_probe::TerminalCaps caps;
    ASSERT_TRUE(terminfo_probe::Load("xterm-256color", caps));
    // The sequence made from the capability loaded for xterm-256color must match byte for byte.
    EXPECT_EQ(ClipboardSequence("caf\x82\r\n\xcd\tx", caps.SetClipboard), expected);
}

}  // namespace
}  // namespace term
