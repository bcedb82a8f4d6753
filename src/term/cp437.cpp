/*
 * Converts text between code page 437 bytes and Unicode in both directions. Towards UTF-8, a byte
 * becomes a code point and AppendUtf8 encodes it. On the way back Utf8ToCp437 decodes a sequence
 * and UnicodeToCp437 finds its byte: ASCII as it stands, then a sorted table of the upper half
 * with look-alikes, then the glyphs of the control bytes. Characters without a byte are dropped,
 * so that direction can lose text.
 */
#include "term/cp437.h"

#include <algorithm>
#include <utility>

namespace term {

namespace {

struct Reverse {
    char32_t CodePoint;
    uint8_t Byte;
};

// Extra code points accepted on input only; the bytes still turn into their own glyphs on output.
// A new entry must not repeat a code point of the upper half, because the sort does not say which
// of two equals comes first.
constexpr std::pair<char32_t, uint8_t> LookAlikes[] = {
    {U'\u03B2', 0xE1},  // Greek beta, drawn as the sharp s
    {U'\u2126', 0xEA},  // ohm sign
    {U'\u2205', 0xED},  // empty set
    {U'\u2208', 0xEE},  // element of
    {U'\u03BC', 0xE6},  // Greek mu
};

// Sorted by code point, built once; immutable afterwards.
const std::array<Reverse, 128 + std::size(LookAlikes)>& ReverseTable() {
    static const auto table = [] {
        std::array<Reverse, 128 + std::size(LookAlikes)> built{};
        size_t n = 0;
        for (int b = 128; b < 256; ++b) built[n++] = {Cp437Glyphs[b], static_cast<uint8_t>(b)};
        for (const auto& [codePoint, byte] : LookAlikes) built[n++] = {codePoint, byte};
        std::sort(built.begin(), built.end(),
                  [](const Reverse& a, const Reverse& b) { return a.CodePoint < b.CodePoint; });
        return built;
    }();
    return table;
}

// The glyphs of the control bytes 1-31 and 127, by code point.
std::optional<uint8_t> ControlGlyph(char32_t codePoint) {
    for (int b = 1; b < 32; ++b) {
        if (Cp437Glyphs[b] == codePoint) return static_cast<uint8_t>(b);
    }
    if (Cp437Glyphs[0x7F] == codePoint) return uint8_t{0x7F};
    return std::nullopt;
}

}  // namespace

std::optional<uint8_t> UnicodeToCp437(char32_t codePoint) {
    // ASCII maps to itself, control codes included, so the glyph search is reached only from 0x80
    // up.
    if (codePoint < 0x80) return static_cast<uint8_t>(codePoint);
    const auto& table = ReverseTable();
    auto it = std::lower_bound(table.begin(), table.end(), codePoint,
                               [](const Reverse& r, char32_t c) { return r.CodePoint < c; });
    if (it != table.end() && it->CodePoint == codePoint) return it->Byte;
    return ControlGlyph(codePoint);
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    // Surrogates and values past the Unicode range have no UTF-8 form and become the replacement
    // character U+FFFD.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // For example U+2591 gives 0xE0|2 = E2, 0x80|0x16 = 96 and 0x80|0x11 = 91.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string Cp437ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
    return out;
}

std::string Utf8ToCp437(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        int length = 0;
        char32_t codePoint = 0;
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            ++i;  // stray continuation or invalid lead byte
            continue;
        }
        int got = 1;
        while (got < length && i + static_cast<size_t>(got) < text.size() &&
               (static_cast<uint8_t>(text[i + static_cast<size_t>(got)]) & 0xC0) == 0x80) {
            codePoint = (codePoint << 6) | (static_cast<uint8_t>(text[i + static_cast<size_t>(got)]) & 0x3F);
            ++got;
        }
        // Skips just the bytes that belonged together. In E2 96 41 the sequence breaks off with
        // got = 2, and the next round still reads 41 as "A".
        i += static_cast<size_t>(got);
        if (got != length) continue;
        constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it is dropped.
        if (codePoint < Smallest[length]) continue;  // overlong
        if (auto byte = UnicodeToCp437(codePoint)) out += static_cast<char>(*byte);
    }
    return out;
}

}  // namespace term
