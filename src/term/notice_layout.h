#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace term {

// The lines of a notice of UTF-8 text for a terminal width columns wide: broken at blanks,
// a word longer than a line cut into pieces; one column per character.
std::vector<std::u32string> WrapNotice(std::string_view utf8, int width);

}  // namespace term
