/*
 * Translates between key codes and characters, and maps control characters to editing keys. A key
 * code holds the scan code in its high byte and the character in its low byte; the functions share
 * one letter table and keep no state.
 */
#include "tv/keys.h"

#include <array>
#include <cstddef>

namespace tv {

namespace {

// Scan codes of the letter keys A..Z, in alphabetical order.
constexpr std::array<uint8_t, 26> LetterScanCodes = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

char GetAltChar(uint16_t keyCode) {
    // A non-zero low byte means the key produced a character, so it is not an Alt combination.
    if ((keyCode & 0xFF) != 0) return 0;
    uint8_t scan = static_cast<uint8_t>(keyCode >> 8);
    if (scan == 0x02) return ' ';
    if (scan == 0x82) return '-';
    if (scan == 0x83) return '=';
    if (scan >= 0x78 && scan <= 0x80) return static_cast<char>('1' + (scan - 0x78));
    if (scan == 0x81) return '0';
    for (std::size_t i = 0; i < LetterScanCodes.size(); ++i) {
        if (LetterScanCodes[i] == scan) return static_cast<char>('A' + i);
    }
    return 0;
}

uint16_t GetAltCode(char c) {
    c = UpperCase(c);
    // The table is indexed by distance from 'A', so its order matters: 'c' becomes 'C', index 2,
    // scan code 0x2E and result 0x2E00.
    if (c >= 'A' && c <= 'Z') return static_cast<uint16_t>(LetterScanCodes[static_cast<std::size_t>(c - 'A')] << 8);
    if (c >= '1' && c <= '9') return static_cast<uint16_t>((0x78 + (c - '1')) << 8);
    if (c == '0') return kbAlt0;
    if (c == ' ') return kbAltSpace;
    if (c == '-') return kbAltMinus;
    if (c == '=') return kbAltEqual;
    return 0;
}

uint16_t CtrlToArrow(uint16_t keyCode) {
    struct Mapping {
        uint8_t Ctrl;
        uint16_t Key;
    };
    static constexpr std::array<Mapping, 11> Table = {{
        {0x13, kbLeft},
        {0x04, kbRight},
        {0x05, kbUp},
        {0x18, kbDown},
        {0x01, kbHome},
        {0x06, kbEnd},
        {0x07, kbDel},
        {0x16, kbIns},
        {0x12, kbPgUp},
        {0x03, kbPgDn},
        {0x08, kbBack},
    }};
    // Only the low byte is compared, whatever the scan code. Codes without a match come back
    // unchanged, which lets callers detect a translation by comparing.
    uint8_t c = static_cast<uint8_t>(keyCode & 0xFF);
    for (const Mapping& m : Table) {
        if (m.Ctrl == c) return m.Key;
    }
    return keyCode;
}

}  // namespace tv
