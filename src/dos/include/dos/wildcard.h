#pragma once

#include <string_view>

namespace dos {

// DOS wildcard matching, case-insensitive. Pattern and name are split at their last dot into
// name and extension, matched separately: "?" matches one character, "*" the rest of that
// part. A pattern without a dot matches only names without an extension; "*.*" matches
// every name, also one without an extension. "." and ".." are names without an extension.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

bool HasWildcards(std::string_view path);

}  // namespace dos
