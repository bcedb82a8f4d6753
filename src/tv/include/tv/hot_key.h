#pragma once

// The hot letter of a control text: the character after the first '~', upper-cased
// (0 when the text has none). Buttons, labels and clusters answer to it.

#include <cctype>
#include <cstdint>
#include <string_view>

namespace tv {

inline char HotKey(std::string_view text) {
    size_t at = text.find('~');
    if (at == std::string_view::npos || at + 1 >= text.size()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[at + 1])));
}

// Whether the character typed matches the hot letter (case-insensitive).
inline bool MatchesHotKey(char hot, uint8_t typed) {
    return hot != 0 && typed != 0 && std::toupper(typed) == static_cast<unsigned char>(hot);
}

// Markers that show the focused or default control on a monochrome screen (ShowMarkers).
constexpr uint8_t MarkerFocusedLeft = 175;   // >>
constexpr uint8_t MarkerFocusedRight = 174;  // <<
constexpr uint8_t MarkerDefaultLeft = 26;    // ->
constexpr uint8_t MarkerDefaultRight = 27;   // <-

}  // namespace tv
