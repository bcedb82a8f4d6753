/*
 * Breaks a UTF-8 text into lines of at most a given number of code points. The text is decoded
 * first, so the wrapping counts and cuts whole code points, not bytes. Words are then packed
 * greedily, and runs of spaces collapse to one.
 */
#include "notice_layout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace term {

namespace {

// Malformed bytes become U+FFFD, one for each.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        bool isValid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        char32_t codePoint = length == 1 ? lead : length > 1 ? (lead & (0x7F >> length)) : 0;
        for (int k = 1; isValid && k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + static_cast<std::size_t>(k)]);
            isValid = (next & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        out += isValid ? codePoint : U'\uFFFD';
        // A bad sequence advances one byte only, so a character starting inside it survives: C3 41
        // gives U+FFFD, then A.
        i += isValid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

}  // namespace

std::vector<std::u32string> WrapNotice(std::string_view utf8, int width) {
    std::vector<std::u32string> lines;
    if (width <= 0) return lines;
    const auto columns = static_cast<std::size_t>(width);
    const std::u32string text = DecodeUtf8(utf8);
    std::u32string line;
    std::size_t start = 0;
    while (start < text.size()) {
        if (text[start] == U' ') {
            ++start;
            continue;
        }
        std::size_t end = text.find(U' ', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string_view word(text.data() + start, end - start);
        start = end;
        // The 1 is the joining space: at width 9, two four-letter words fit exactly (4 + 1 + 4).
        if (!line.empty() && line.size() + 1 + word.size() <= columns) {
            line += U' ';
            line += word;
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
        // An overlong word is cut into full lines; its rest stays open for the next word. At width
        // 4, ten letters give 4, 4 and an open 2.
        while (word.size() > columns) {
            lines.emplace_back(word.substr(0, columns));
            word.remove_prefix(columns);
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace term
