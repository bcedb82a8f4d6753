/*
 * Checks the conversion between code page 437 bytes and Unicode in both directions, for single
 * characters and for UTF-8 strings. Bytes below 0x20 count as glyphs rather than control codes,
 * and characters without a counterpart give no value or are dropped.
 */
#include "term/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace term {
namespace {

TEST(Cp437, EveryByteButNulRoundTrips) {
    // Starts at 1 because byte 0 shows as a blank, and a blank converts back to 0x20.
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t glyph = Cp437ToUnicode(static_cast<uint8_t>(byte));
        const auto back = UnicodeToCp437(glyph);
        ASSERT_TRUE(back.has_value()) << byte;
        EXPECT_EQ(*back, byte) << byte;
    }
}

TEST(Cp437, NulShowsBlankAndEveryOtherGlyphIsDistinct) {
    EXPECT_EQ(Cp437ToUnicode(0), U' ');
    std::set<char32_t> glyphs;
    for (int byte = 1; byte < 256; ++byte) glyphs.insert(Cp437ToUnicode(static_cast<uint8_t>(byte)));
    EXPECT_EQ(glyphs.size(), 255u);
}

TEST(Cp437, KnownGlyphs) {
    const std::pair<uint8_t, char32_t> cases[] = {
        {0x01, U'☺'}, {0x03, U'♥'}, {0x0F, U'☼'}, {0x10, U'►'},      {0x13, U'‼'}, {0x1B, U'←'},
        {0x1F, U'▼'}, {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x9E, U'₧'},      {0xB0, U'░'}, {0xB3, U'│'},
        {0xC4, U'─'}, {0xC9, U'╔'}, {0xCD, U'═'}, {0xDB, U'█'},      {0xE1, U'ß'}, {0xE3, U'π'},
        {0xF9, U'∙'}, {0xFA, U'·'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
    };
    for (const auto& [byte, glyph] : cases) EXPECT_EQ(Cp437ToUnicode(byte), glyph) << int(byte);
}

TEST(Cp437, LookAlikesAndMissingCharacters) {
    // The Greek beta shares the byte of the sharp s, and the ohm sign U+2126 that of the Greek
    // omega, so these conversions do not round-trip.
    EXPECT_EQ(UnicodeToCp437(U'β'), 0xE1);
    EXPECT_EQ(UnicodeToCp437(U'Ω'), 0xEA);
    EXPECT_EQ(UnicodeToCp437(U'\u2126'), 0xEA);
    EXPECT_FALSE(UnicodeToCp437(U'€').has_value());
    EXPECT_FALSE(UnicodeToCp437(U'ł').has_value());
    EXPECT_FALSE(UnicodeToCp437(U'\U0001F600').has_value());
}

TEST(Cp437, Utf8Conversions) {
    EXPECT_EQ(Cp437ToUtf8("A\xC9\xCD\xBB"), "A╔═╗");
    EXPECT_EQ(Utf8ToCp437("A╔═╗"), "A\xC9\xCD\xBB");
    // Unmappable and malformed input is dropped, the rest kept.
    EXPECT_EQ(Utf8ToCp437("a€b\xC3z\x80\xC0\xAFy"), "abzy");
    std::string all;
    // Byte 0 is left out here too, since it would come back as a space.
    for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
}

}  // namespace
}  // namespace term
