/*
 * Checks how terminal input bytes become key codes and mouse reports. Most cases are table rows of
 * bytes and expected result, decoded once in a single Feed and once byte by byte, because a read
 * may end anywhere inside a sequence. The decoder keeps unfinished input between Feed calls, and
 * Flush stands for the escape delay running out, which settles what is still held. Tests that call
 * Feed and Flush themselves cover what that order changes: a lone Esc, a cut sequence and a paste
 * spread over several reads.
 */
#include "term/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace term {
namespace {

// A key as the tables spell it: the scan code in the high byte of Code, the character or zero in
// the low byte, and the modifier flags in Shift. The defaulted comparison covers both fields, so a
// right code with a wrong modifier fails.
struct Key {
    uint16_t Code;
    uint8_t Shift;
    friend bool operator==(const Key&, const Key&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, where the
// letter a shows as 1E61h/00 and not as raw bytes.
void PrintTo(const Key& key, std::ostream* os) {
    char text[32];
    std::snprintf(text, sizeof text, "%04Xh/%02X", key.Code, key.Shift);
    *os << text;
}

std::vector<Key> KeysOf(const std::vector<DecodedInput>& items) {
    std::vector<Key> keys;
    for (const auto& item : items) {
        if (item.IsMouse) {
            // A mouse report keeps its place as a marker that no expected key equals, so a report
            // in the middle of keys fails the comparison and is not silently skipped.
            keys.push_back({0xFFFF, 0});
        } else {
            keys.push_back({item.Key.KeyCode, item.Key.Shift});
        }
    }
    return keys;
}

// All bytes at once, then the escape delay passes.
std::vector<DecodedInput> DecodeWhole(const std::string& bytes) {
    InputDecoder decoder;
    std::vector<DecodedInput> out;
    decoder.Feed(bytes, out);
    // Without this a trailing Esc would stay inside the decoder, and cases such as LoneEsc or
    // AltBracketAlone would yield nothing.
    decoder.Flush(out);
    return out;
}

// One byte per read, with no delay between them.
std::vector<DecodedInput> DecodeSplit(const std::string& bytes) {
    InputDecoder decoder;
    std::vector<DecodedInput> out;
    // A string of length 1 carries a zero byte too, which the CtrlSpace case needs.
    for (char c : bytes) decoder.Feed(std::string(1, c), out);
    decoder.Flush(out);
    return out;
}

struct KeyCase {
    // Becomes the last part of the test's name, so it must be unique within its table and use only
    // letters, digits and underscores.
    const char* Name;
    // A std::string and not a char pointer, since the input may contain a zero byte that would end
    // a C string.
    std::string Bytes;
    std::vector<Key> Expected;
};

void PrintTo(const KeyCase& test, std::ostream* out) { *out << test.Name; }

// These are constexpr so that a combination such as S | C, which has type int, may stand in the
// braces of a uint8_t field: narrowing is allowed there only for constants that fit.
constexpr uint8_t S = ShiftLeft;
constexpr uint8_t C = ShiftCtrl;
constexpr uint8_t A = ShiftAlt;

// In the xterm form the second parameter is one more than the sum of Shift 1, Alt 2 and Ctrl 4:
// "[1;6D" gives 6 - 1 = 5, Ctrl+Shift+Left. Ctrl or Alt picks the code when Shift is held too, so
// that key has Ctrl+Left's 7300 with both flags set. Shift alone leaves arrows their plain code
// but gives Insert, Delete and the function keys another one. Some literals are split because a
// hex escape takes in all hex digits that follow: "\x1bb" would be one oversized character, not
// Esc and b.
const KeyCase KeyCases[] = {
    // Function keys, as tmux sends them.
    {"F1", "\x1bOP", {{0x3B00, 0}}},
    {"F2", "\x1bOQ", {{0x3C00, 0}}},
    {"F3", "\x1bOR", {{0x3D00, 0}}},
    {"F4", "\x1bOS", {{0x3E00, 0}}},
    {"F1Csi", "\x1b[P", {{0x3B00, 0}}},
    {"F1Rxvt", "\x1b[11~", {{0x3B00, 0}}},
    {"F1LinuxConsole", "\x1b[[A", {{0x3B00, 0}}},
    {"F5LinuxConsole", "\x1b[[E", {{0x3F00, 0}}},
    {"LinuxConsoleUnknownKeepsByte", "\x1b[[Z", {{0x2C5A, 0}}},
    {"F5", "\x1b[15~", {{0x3F00, 0}}},
    {"F6", "\x1b[17~", {{0x4000, 0}}},
    {"F7", "\x1b[18~", {{0x4100, 0}}},
    {"F8", "\x1b[19~", {{0x4200, 0}}},
    {"F9", "\x1b[20~", {{0x4300, 0}}},
    {"F10", "\x1b[21~", {{0x4400, 0}}},
    {"F11", "\x1b[23~", {{0x8500, 0}}},
    {"F12", "\x1b[24~", {{0x8600, 0}}},
    {"ShiftF1", "\x1b[1;2P", {{0x5400, S}}},
    {"ShiftF4", "\x1b[1;2S", {{0x5700, S}}},
    {"ShiftF6", "\x1b[17;2~", {{0x5900, S}}},
    {"ShiftF8", "\x1b[19;2~", {{0x5B00, S}}},
    {"ShiftF10", "\x1b[21;2~", {{0x5D00, S}}},
    {"ShiftF1Ss3", "\x1bO2P", {{0x5400, S}}},
    {"CtrlF1", "\x1b[1;5P", {{0x5E00, C}}},
    {"CtrlF5", "\x1b[15;5~", {{0x6200, C}}},
    {"CtrlF9", "\x1b[20;5~", {{0x6600, C}}},
    {"AltF1", "\x1b[1;3P", {{0x6800, A}}},
    {"AltF3", "\x1b[1;3R", {{0x6A00, A}}},
    {"AltF5", "\x1b[15;3~", {{0x6C00, A}}},
    {"AltF10", "\x1b[21;3~", {{0x7100, A}}},
    {"ShiftF11", "\x1b[23;2~", {{0x8700, S}}},
    {"CtrlF12", "\x1b[24;5~", {{0x8A00, C}}},
    {"AltF12", "\x1b[24;3~", {{0x8C00, A}}},
    // Shift+F3 to Shift+F10 of the Linux console and rxvt, which name them F13 to F20.
    {"ShiftF3Console", "\x1b[25~", {{0x5600, S}}},
    {"ShiftF4Console", "\x1b[26~", {{0x5700, S}}},
    {"ShiftF5Console", "\x1b[28~", {{0x5800, S}}},
    {"ShiftF6Console", "\x1b[29~", {{0x5900, S}}},
    {"ShiftF7Console", "\x1b[31~", {{0x5A00, S}}},
    {"ShiftF8Console", "\x1b[32~", {{0x5B00, S}}},
    {"ShiftF9Console", "\x1b[33~", {{0x5C00, S}}},
    {"ShiftF10Console", "\x1b[34~", {{0x5D00, S}}},
    {"AltShiftF4Rxvt", "\x1b\x1b[26~", {{0x6B00, S | A}}},
    // rxvt: $ Shift, ^ Ctrl, @ Ctrl+Shift in place of ~; lower-case arrows.
    {"CtrlF1Rxvt", "\x1b[11^", {{0x5E00, C}}},
    {"CtrlF5Rxvt", "\x1b[15^", {{0x6200, C}}},
    {"ShiftF11Rxvt", "\x1b[23$", {{0x8700, S}}},
    {"CtrlF12Rxvt", "\x1b[24^", {{0x8A00, C}}},
    {"CtrlShiftF3Rxvt", "\x1b[25^", {{0x6000, S | C}}},
    {"ShiftInsertRxvt", "\x1b[2$", {{0x0500, S}}},
    {"CtrlInsertRxvt", "\x1b[2^", {{0x0400, C}}},
    {"CtrlShiftInsertRxvt", "\x1b[2@", {{0x0400, S | C}}},
    {"ShiftDeleteRxvt", "\x1b[3$", {{0x0700, S}}},
    {"CtrlDeleteRxvt", "\x1b[3^", {{0x0600, C}}},
    {"CtrlPageUpRxvt", "\x1b[5^", {{0x8400, C}}},
    {"CtrlPageDownRxvt", "\x1b[6^", {{0x7600, C}}},
    {"ShiftPageUpRxvt", "\x1b[5$", {{0x4900, S}}},
    {"ShiftHomeRxvt", "\x1b[7$", {{0x4700, S}}},
    {"ShiftEndRxvt", "\x1b[8$", {{0x4F00, S}}},
    {"CtrlHomeRxvt", "\x1b[7^", {{0x7700, C}}},
    {"CtrlEndRxvt", "\x1b[8^", {{0x7500, C}}},
    {"AltShiftDeleteRxvt", "\x1b\x1b[3$", {{0xA300, S | A}}},
    {"ShiftUpRxvt", "\x1b[a", {{0x4800, S}}},
    {"ShiftDownRxvt", "\x1b[b", {{0x5000, S}}},
    {"ShiftRightRxvt", "\x1b[c", {{0x4D00, S}}},
    {"ShiftLeftRxvt", "\x1b[d", {{0x4B00, S}}},
    {"CtrlUpRxvt", "\x1bOa", {{0x8D00, C}}},
    {"CtrlDownRxvt", "\x1bOb", {{0x9100, C}}},
    {"CtrlRightRxvt", "\x1bOc", {{0x7400, C}}},
    {"CtrlLeftRxvt", "\x1bOd", {{0x7300, C}}},
    {"RxvtShiftEndsTheSequence",
     "\x1b[3$"
     "a",
     {{0x0700, S}, {0x1E61, 0}}},
    {"DollarAnswerIsNoKey",
     "\x1b[12;2$y"
     "a",
     {{0x1E61, 0}}},
    // Cursor block, both forms.
    {"UpSs3", "\x1bOA", {{0x4800, 0}}},
    {"DownSs3", "\x1bOB", {{0x5000, 0}}},
    {"RightSs3", "\x1bOC", {{0x4D00, 0}}},
    {"LeftSs3", "\x1bOD", {{0x4B00, 0}}},
    {"HomeSs3", "\x1bOH", {{0x4700, 0}}},
    {"EndSs3", "\x1bOF", {{0x4F00, 0}}},
    {"UpCsi", "\x1b[A", {{0x4800, 0}}},
    {"DownCsi", "\x1b[B", {{0x5000, 0}}},
    {"RightCsi", "\x1b[C", {{0x4D00, 0}}},
    {"LeftCsi", "\x1b[D", {{0x4B00, 0}}},
    {"HomeCsi", "\x1b[H", {{0x4700, 0}}},
    {"EndCsi", "\x1b[F", {{0x4F00, 0}}},
    {"HomeTilde", "\x1b[1~", {{0x4700, 0}}},
    {"EndTilde", "\x1b[4~", {{0x4F00, 0}}},
    {"HomeRxvt", "\x1b[7~", {{0x4700, 0}}},
    {"EndRxvt", "\x1b[8~", {{0x4F00, 0}}},
    {"Insert", "\x1b[2~", {{0x5200, 0}}},
    {"Delete", "\x1b[3~", {{0x5300, 0}}},
    {"PageUp", "\x1b[5~", {{0x4900, 0}}},
    {"PageDown", "\x1b[6~", {{0x5100, 0}}},
    {"ShiftUp", "\x1b[1;2A", {{0x4800, S}}},
    {"ShiftDown", "\x1b[1;2B", {{0x5000, S}}},
    {"ShiftLeft", "\x1b[1;2D", {{0x4B00, S}}},
    {"ShiftRight", "\x1b[1;2C", {{0x4D00, S}}},
    {"ShiftHome", "\x1b[1;2H", {{0x4700, S}}},
    {"ShiftEnd", "\x1b[1;2F", {{0x4F00, S}}},
    {"ShiftPageUp", "\x1b[5;2~", {{0x4900, S}}},
    {"ShiftPageDown", "\x1b[6;2~", {{0x5100, S}}},
    {"ShiftInsert", "\x1b[2;2~", {{0x0500, S}}},
    {"ShiftDelete", "\x1b[3;2~", {{0x0700, S}}},
    {"CtrlInsert", "\x1b[2;5~", {{0x0400, C}}},
    {"CtrlDelete", "\x1b[3;5~", {{0x0600, C}}},
    {"CtrlLeft", "\x1b[1;5D", {{0x7300, C}}},
    {"CtrlRight", "\x1b[1;5C", {{0x7400, C}}},
    {"CtrlUp", "\x1b[1;5A", {{0x8D00, C}}},
    {"CtrlDown", "\x1b[1;5B", {{0x9100, C}}},
    {"CtrlHome", "\x1b[1;5H", {{0x7700, C}}},
    {"CtrlEnd", "\x1b[1;5F", {{0x7500, C}}},
    {"CtrlPageUp", "\x1b[5;5~", {{0x8400, C}}},
    {"CtrlPageDown", "\x1b[6;5~", {{0x7600, C}}},
    {"CtrlShiftLeft", "\x1b[1;6D", {{0x7300, S | C}}},
    {"CtrlShiftEnd", "\x1b[1;6F", {{0x7500, S | C}}},
    {"AltLeft", "\x1b[1;3D", {{0x9B00, A}}},
    {"AltUp", "\x1b[1;3A", {{0x9800, A}}},
    {"AltInsert", "\x1b[2;3~", {{0xA200, A}}},
    {"AltDelete", "\x1b[3;3~", {{0xA300, A}}},
    {"AltPageUp", "\x1b[5;3~", {{0x9900, A}}},
    {"EscBeforeSequenceIsAlt", "\x1b\x1b[A", {{0x9800, A}}},
    // Control bytes.
    {"Enter", "\r", {{0x1C0D, 0}}},
    {"Tab", "\t", {{0x0F09, 0}}},
    {"ShiftTab", "\x1b[Z", {{0x0F00, S}}},
    {"Backspace", "\x7f", {{0x0E08, 0}}},
    {"CtrlHIsBackspace", "\x08", {{0x0E08, 0}}},
    {"CtrlSpace", std::string(1, '\0'), {{0x3920, C}}},
    {"CtrlA", "\x01", {{0x1E01, C}}},
    {"CtrlB", "\x02", {{0x3002, C}}},
    {"CtrlJ", "\n", {{0x240A, C}}},
    {"CtrlK", "\x0b", {{0x250B, C}}},
    {"CtrlQ", "\x11", {{0x1011, C}}},
    {"CtrlS", "\x13", {{0x1F13, C}}},
    {"CtrlY", "\x19", {{0x1519, C}}},
    {"CtrlZ", "\x1a", {{0x2C1A, C}}},
    {"CtrlBackslash", "\x1c", {{0x2B1C, C}}},
    // Alt.
    {"AltX", "\x1bx", {{0x2D00, A}}},
    {"AltB",
     "\x1b"
     "b",
     {{0x3000, A}}},
    {"AltE",
     "\x1b"
     "e",
     {{0x1200, A}}},
    {"AltShiftX", "\x1bX", {{0x2D00, A | S}}},
    {"CtrlAltX", "\x1b\x18", {{0x2D00, A | C}}},
    {"Alt0",
     "\x1b"
     "0",
     {{0x8100, A}}},
    {"Alt1",
     "\x1b"
     "1",
     {{0x7800, A}}},
    {"Alt9",
     "\x1b"
     "9",
     {{0x8000, A}}},
    {"AltMinus", "\x1b-", {{0x8200, A}}},
    {"AltEquals", "\x1b=", {{0x8300, A}}},
    {"AltBackspace", "\x1b\x7f", {{0x0800, A}}},
    {"AltEnter", "\x1b\r", {{0x1C00, A}}},
    {"AltTab", "\x1b\t", {{0xA500, A}}},
    {"AltEscape", "\x1b\x1b", {{0x0100, A}}},
    {"AltOAlone", "\x1bO", {{0x1800, A}}},
    {"AltBracketAlone", "\x1b[", {{0x1A00, A}}},
    {"LoneEsc", "\x1b", {{0x011B, 0}}},
    // Printable characters with the scan code of their key.
    {"LetterA", "a", {{0x1E61, 0}}},
    {"CapitalA", "A", {{0x1E41, 0}}},
    {"Digit1", "1", {{0x0231, 0}}},
    {"Space", " ", {{0x3920, 0}}},
    {"Tilde", "~", {{0x297E, 0}}},
    {"Question", "?", {{0x353F, 0}}},
    // UTF-8.
    {"EAcute", "\xc3\xa9", {{0x0082, 0}}},
    {"BoxDouble", "\xe2\x95\x90", {{0x00CD, 0}}},
    {"SharpS", "\xc3\x9f", {{0x00E1, 0}}},
    {"EuroDropped",
     "\xe2\x82\xac"
     "a",
     {{0x1E61, 0}}},
    {"HeartWouldBeCtrlC",
     "\xe2\x99\xa5"
     "a",
     {{0x1E61, 0}}},
    {"AltEAcute", "\x1b\xc3\xa9", {{0x0082, A}}},
    {"BrokenUtf8KeepsNextKey",
     "\xc3"
     "a",
     {{0x1E61, 0}}},
    {"OverlongDropped",
     "\xc0\xaf"
     "a",
     {{0x1E61, 0}}},
    {"StrayContinuationDropped",
     "\x80"
     "a",
     {{0x1E61, 0}}},
    // Garbage before a valid key.
    {"UnknownFinal",
     "\x1b[99x"
     "a",
     {{0x1E61, 0}}},
    {"UnknownTilde",
     "\x1b[99~"
     "a",
     {{0x1E61, 0}}},
    {"DeviceAnswerDropped",
     "\x1b[?1;2c"
     "a",
     {{0x1E61, 0}}},
    {"SequenceCutByEsc", "\x1b[1;\x1bOP", {{0x3B00, 0}}},
    {"SequenceCutByControl", "\x1b[12\r", {{0x1C0D, 0}}},
    {"OverlongParameters", "\x1b[" + std::string(200, '1') + "~b", {{0x3062, 0}}},
    {"StrayPasteEnd",
     "\x1b[201~"
     "a",
     {{0x1E61, 0}}},
    {"TwoKeys", "\x1bOA\x1b[B", {{0x4800, 0}, {0x5000, 0}}},
};

class DecoderKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(DecoderKeys, DecodesWholeAndByteByByte) {
    const KeyCase& c = GetParam();
    // Both ways must give the same keys. The second also shows that a sequence cut between reads
    // is neither reported early nor lost.
    EXPECT_EQ(KeysOf(DecodeWhole(c.Bytes)), c.Expected);
    EXPECT_EQ(KeysOf(DecodeSplit(c.Bytes)), c.Expected);
}

// The lambda names each test after its case, so a failure or a filter shows F1Rxvt in place of an
// index.
INSTANTIATE_TEST_SUITE_P(Keys, DecoderKeys, testing::ValuesIn(KeyCases),
                         [](const testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.Name); });

TEST(InputDecoder, EveryCtrlLetterHasTheLetterScanCode) {
    // Ctrl+H, Ctrl+I, Ctrl+M and Ctrl+[ are Backspace, Tab, Enter and Esc.
    const uint16_t scan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x0E, 0x0F, 0x24, 0x25, 0x26, 0x1C,
                               0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (int letter = 1; letter <= 26; ++letter) {
        // KeyForByte maps one byte without any decoder state, so no Feed or Flush is needed. Only
        // the high byte is compared below; the low byte holds the character, as in 1E01 for
        // Ctrl+A.
        const InputEvent key = KeyForByte(static_cast<uint8_t>(letter));
        EXPECT_EQ(key.KeyCode >> 8, scan[letter - 1]) << "Ctrl+" << char('@' + letter);
    }
}

// Scan codes run on without gaps along a keyboard row, so the letters are listed row by row and
// each code is the row's first plus the position in it. For s, at index 11 in the row that starts
// at 10, that is 1E + 1 = 1F, so Alt+S must be 1F00.
TEST(InputDecoder, AltLettersUseTheLetterScanCode) {
    const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
    const uint8_t firstScan[] = {0x10, 0x1E, 0x2C};
    const size_t rowStart[] = {0, 10, 19};
    for (int row = 0; row < 3; ++row) {
        // The last row has no following start to end at, so it ends with the string.
        const size_t end = row == 2 ? letters.size() : rowStart[row + 1];
        for (size_t i = rowStart[row]; i < end; ++i) {
            const auto keys = KeysOf(DecodeWhole(std::string("\x1b") + letters[i]));
            // ASSERT and not EXPECT, because keys[0] is read next and an empty result must stop
            // the test here.
            ASSERT_EQ(keys.size(), 1u);
            EXPECT_EQ(keys[0].Code, (firstScan[row] + (i - rowStart[row])) << 8) << letters[i];
        }
    }
}

// Esc may be a key of its own or the start of a sequence or an Alt key, so Feed holds it back and
// IsPending tells the caller that something is waiting. Flush settles it as the Esc key.
TEST(InputDecoder, LoneEscWaitsForTheDelay) {
    InputDecoder decoder;
    std::vector<DecodedInput> out;
    decoder.Feed("\x1b", out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(decoder.IsPending());
    decoder.Flush(out);
    EXPECT_EQ(KeysOf(out), (std::vector<Key>{{0x011B, 0}}));
    EXPECT_FALSE(decoder.IsPending());
}

// The same two bytes without the Flush are Alt+X, 2D00. Once the delay has passed, x is a plain
// character with its own low byte, 2D78.
TEST(InputDecoder, EscThenKeyAfterTheDelayAreTwoKeys) {
    InputDecoder decoder;
    std::vector<DecodedInput> out;
    decoder.Feed("\x1b", out);
    decoder.Flush(out);
    decoder.Feed("x", out);
    EXPECT_EQ(KeysOf(out), (std::vector<Key>{{0x011B, 0}, {0x2D78, 0}}));
}

// Once parameters have arrived the bytes can't be keys the user typed one by one, so Flush
// discards them all, and the next key starts clean. With nothing after the bracket, Flush reports
// Alt+[ instead, as AltBracketAlone shows.
TEST(InputDecoder, UnfinishedSequenceIsDroppedAtTheDelay) {
    InputDecoder decoder;
    std::vector<DecodedInput> out;
    decoder.Feed("\x1b[1;5", out);
    decoder.Flush(out);
    decoder.Feed("a", out);
    EXPECT_EQ(KeysOf(out), (std::vector<Key>{{0x1E61, 0}}));
}

struct PasteCase {
    const char* Name;
    std::string Bytes;
    std::vector<Key> Expected;
};

void PrintTo(const PasteCase& test, std::ostream* out) { *out << test.Name; }

// Between the markers 200~ and 201~ the bytes are text, not keys. A line feed is therefore Enter,
// 1C0D, where outside a paste it is Ctrl+J, and a carriage return followed by a line feed makes
// one Enter, not two. Esc is dropped but what follows it is kept: in AlmostTheEnd the bytes first
// match the end marker, then x breaks the match and "[20x" comes out as text.
const PasteCase PasteCases[] = {
    {"Text", "\x1b[200~ab\x1b[201~", {{0x1E61, 0}, {0x3062, 0}}},
    {"CrLfIsOneEnter", "\x1b[200~a\r\nb\x1b[201~", {{0x1E61, 0}, {0x1C0D, 0}, {0x3062, 0}}},
    {"LfIsEnter", "\x1b[200~a\nb\x1b[201~", {{0x1E61, 0}, {0x1C0D, 0}, {0x3062, 0}}},
    {"CrIsEnter", "\x1b[200~\r\r\x1b[201~", {{0x1C0D, 0}, {0x1C0D, 0}}},
    {"TwoCrLf", "\x1b[200~\r\n\r\n\x1b[201~", {{0x1C0D, 0}, {0x1C0D, 0}}},
    {"TabKept", "\x1b[200~\t\x1b[201~", {{0x0F09, 0}}},
    {"ControlBytesDropped",
     "\x1b[200~\x19\x7f"
     "a\x1b[201~",
     {{0x1E61, 0}}},
    {"EscapeSequencesAreText", "\x1b[200~\x1b[A\x1b[201~", {{0x1A5B, 0}, {0x1E41, 0}}},
    {"Utf8", "\x1b[200~\xc3\xa9\x1b[201~", {{0x0082, 0}}},
    // The euro sign, a star and a control byte's glyph: not in the text, so "?" holds their place.
    {"UnknownCharactersBecomeQuestionMarks",
     "\x1b[200~a\xe2\x82\xac"
     "b\xe2\x98\x85\xe2\x98\xba\x1b[201~",
     {{0x1E61, 0}, {0x353F, 0}, {0x3062, 0}, {0x353F, 0}, {0x353F, 0}}},
    {"KeysAfterPaste", "\x1b[200~a\x1b[201~\x1bOP", {{0x1E61, 0}, {0x3B00, 0}}},
    {"AlmostTheEnd", "\x1b[200~\x1b[20x\x1b[201~", {{0x1A5B, 0}, {0x0332, 0}, {0x0B30, 0}, {0x2D78, 0}}},
};

class DecoderPaste : public testing::TestWithParam<PasteCase> {};

TEST_P(DecoderPaste, DeliversTypedCharacters) {
    const PasteCase& c = GetParam();
    EXPECT_EQ(KeysOf(DecodeWhole(c.Bytes)), c.Expected);
    // Byte by byte, the end marker and a CR LF pair are both split across reads, so the decoder
    // has to remember a partial marker and a preceding CR from one Feed to the next.
    EXPECT_EQ(KeysOf(DecodeSplit(c.Bytes)), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Paste, DecoderPaste, testing::ValuesIn(PasteCases),
                         [](const testing::TestParamInfo<PasteCase>& p) { return std::string(p.param.Name); });

// A long paste can pause for longer than the escape delay, so Flush must neither leave paste mode
// nor throw away the part of the end marker that has arrived.
TEST(InputDecoder, PasteSurvivesTheEscapeDelay) {
    InputDecoder decoder;
    std::vector<DecodedInput> out;
    decoder.Feed("\x1b[200~a", out);
    decoder.Flush(out);
    decoder.Feed("\x1b[20", out);
    decoder.Flush(out);
    // Completes the marker begun before the Flush. Had that part been dropped, "1~" would show up
    // as pasted text; b arrives after the paste and is an ordinary key.
    decoder.Feed("1~b", out);
    EXPECT_EQ(KeysOf(out), (std::vector<Key>{{0x1E61, 0}, {0x3062, 0}}));
    EXPECT_FALSE(decoder.IsInPaste());
}

struct MouseCase {
    const char* Name;
    std::string Bytes;
    // In order: the action, the button, the modifier flags, then column and row counted from 0.
    MouseReport Expected;
};

void PrintTo(const MouseCase& test, std::ostream* out) { *out << test.Name; }

using Action = MouseReport::Action;

// The SGR form sends button, column and row as decimals counted from 1, ending in M for a press
// and m for a release, so 10;5 becomes 9, 4. The button number adds 4 for Shift, 8 for Alt, 16 for
// Ctrl, 32 for motion and 64 for the wheel; 35 is motion with 3, no button. The legacy form sends
// three bytes with 32 added: in "#*%" the 35 gives 3, a release that names no button, 42 gives
// column 10 and 37 gives row 5.
const MouseCase MouseCases[] = {
    {"LeftPress", "\x1b[<0;10;5M", {Action::Press, ButtonLeft, 0, 9, 4}},
    {"LeftRelease", "\x1b[<0;10;5m", {Action::Release, ButtonLeft, 0, 9, 4}},
    {"MiddlePress", "\x1b[<1;1;1M", {Action::Press, ButtonMiddle, 0, 0, 0}},
    {"RightPress", "\x1b[<2;80;25M", {Action::Press, ButtonRight, 0, 79, 24}},
    {"LeftDrag", "\x1b[<32;3;4M", {Action::Motion, ButtonLeft, 0, 2, 3}},
    {"MoveNoButton", "\x1b[<35;3;4M", {Action::Motion, 0, 0, 2, 3}},
    {"WheelUp", "\x1b[<64;7;8M", {Action::WheelUp, 0, 0, 6, 7}},
    {"WheelDown", "\x1b[<65;7;8M", {Action::WheelDown, 0, 0, 6, 7}},
    {"ShiftPress", "\x1b[<4;2;2M", {Action::Press, ButtonLeft, ShiftLeft, 1, 1}},
    {"AltPress", "\x1b[<8;2;2M", {Action::Press, ButtonLeft, ShiftAlt, 1, 1}},
    {"CtrlPress", "\x1b[<16;2;2M", {Action::Press, ButtonLeft, ShiftCtrl, 1, 1}},
    {"BigCoordinates", "\x1b[<0;300;200M", {Action::Press, ButtonLeft, 0, 299, 199}},
    {"LegacyPress", "\x1b[M !!", {Action::Press, ButtonLeft, 0, 0, 0}},
    {"LegacyRelease", "\x1b[M#*%", {Action::Release, 0, 0, 9, 4}},
};

class DecoderMouse : public testing::TestWithParam<MouseCase> {};

TEST_P(DecoderMouse, DecodesReports) {
    const MouseCase& c = GetParam();
    for (const auto& items : {DecodeWhole(c.Bytes), DecodeSplit(c.Bytes)}) {
        // One report must give exactly one item. The ASSERT guards items[0] and also ends the
        // test, so a failure with whole input leaves the split input untried.
        ASSERT_EQ(items.size(), 1u);
        ASSERT_TRUE(items[0].IsMouse);
        EXPECT_EQ(items[0].Mouse, c.Expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Mouse, DecoderMouse, testing::ValuesIn(MouseCases),
                         [](const testing::TestParamInfo<MouseCase>& p) { return std::string(p.param.Name); });

// The reports have, in turn, column 0 where counting starts at 1, a missing row, a wheel button
// that is neither up nor down, a fourth parameter and a number too large for 32 bits. Each must
// vanish as a whole, with none of its digits leaking out as keys, and leave the following a
// intact.
TEST(InputDecoder, MalformedMouseReportsAreDroppedWithoutTheNextKey) {
    for (const std::string bytes :
         {"\x1b[<0;0;5Ma", "\x1b[<0;5Ma", "\x1b[<66;1;1Ma", "\x1b[<0;1;1;1Ma", "\x1b[<999999999999;1;1Ma"}) {
        // The message skips the leading Esc, which a terminal would otherwise act on when the
        // failure is printed.
        EXPECT_EQ(KeysOf(DecodeWhole(bytes)), (std::vector<Key>{{0x1E61, 0}})) << bytes.substr(1);
    }
}

}  // namespace
}  // namespace term
