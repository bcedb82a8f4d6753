#pragma once

// The lines of a boot file's text, for the readers of its commands.

#include <string_view>
#include <vector>

namespace boot {

// Lines end in CR LF, LF or a lone CR; a last line without an end counts too.
std::vector<std::string_view> SplitLines(std::string_view text);

// Without its leading blanks and tabs.
std::string_view TrimLeft(std::string_view s);

}  // namespace boot
