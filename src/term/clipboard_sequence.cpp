/*
 * Builds the escape sequence that hands CP437 text to the terminal's clipboard. The text first
 * becomes UTF-8, then Base64, and is last wrapped in the terminal's own string or a fixed OSC 52
 * one.
 */
#include "clipboard_sequence.h"

#include "term/cp437.h"
#include "terminal_caps.h"

namespace term {

std::string Base64(std::string_view bytes) {
    constexpr std::string_view Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t at = 0;
    for (; at + 3 <= bytes.size(); at += 3) {
        // The casts through uint8_t keep a byte above 0x7F from being sign-extended over its
        // neighbours.
        const uint32_t group = (static_cast<uint8_t>(bytes[at]) << 16) | (static_cast<uint8_t>(bytes[at + 1]) << 8) |
                               static_cast<uint8_t>(bytes[at + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out += Digits[(group >> shift) & 0x3F];
    }
    // One leftover byte gives two digits and "==", two give three digits and "=": "M" (0x4D)
    // splits into 19 and 16, hence "TQ==".
    const size_t rest = bytes.size() - at;
    if (rest > 0) {
        uint32_t group = static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) << 16);
        if (rest == 2) group |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1]) << 8);
        out += Digits[(group >> 18) & 0x3F];
        out += Digits[(group >> 12) & 0x3F];
        out += rest == 2 ? Digits[(group >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::string ClipboardSequence(std::string_view cp437Text, const std::string& setClipboard) {
    std::string utf8;
    for (size_t i = 0; i < cp437Text.size(); ++i) {
        const auto byte = static_cast<uint8_t>(cp437Text[i]);
        // The CR of a CR LF pair is dropped, so the pair gives one line break; a lone CR becomes
        // LF below.
        if (byte == '\r' && i + 1 < cp437Text.size() && cp437Text[i + 1] == '\n') continue;
        // Line breaks and tabs are text here, not glyphs.
        if (byte == '\r' || byte == '\n') {
            utf8 += '\n';
        } else if (byte == '\t') {
            utf8 += '\t';
        } else {
            AppendUtf8(utf8, Cp437ToUnicode(byte));
        }
    }
    const std::string encoded = Base64(utf8);
    if (!setClipboard.empty()) return terminfo_probe::Format(setClipboard, std::string("c"), encoded);
    return "\x1b]52;c;" + encoded + "\x07";
}

}  // namespace term
