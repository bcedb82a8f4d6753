/*
 * Matches file names against DOS patterns without regard to the case of a to z. Pattern and name
 * are each split at their last dot, and both the name part and the extension part have to match.
 */
#include "dos/wildcard.h"

#include "dos/path.h"

namespace dos {

namespace {

struct NameParts {
    std::string_view Name;
    std::string_view Ext;
    bool HasDot = false;
};

// A missing extension is the same as an empty one: "*.*" matches "README", while "*" alone does
// not match "A.TXT".
NameParts Split(std::string_view text) {
    if (text == "." || text == "..") {
        return {text, {}, false};
    }
    const std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) {
        return {text, {}, false};
    }
    return {text.substr(0, dot), text.substr(dot + 1), true};
}

// One part of a name: "*" takes the rest of it, "?" exactly one character.
bool MatchPart(std::string_view pattern, std::string_view part) {
    std::size_t i = 0;
    for (const char p : pattern) {
        if (p == '*') {
            // What follows the star within this part is ignored, so "A*B" also matches "AXC".
            return true;
        }
        if (i >= part.size()) {
            return false;
        }
        if (p != '?' && UpCase(p) != UpCase(part[i])) {
            return false;
        }
        ++i;
    }
    return i == part.size();
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    const NameParts wanted = Split(pattern);
    const NameParts given = Split(name);
    return MatchPart(wanted.Name, given.Name) && MatchPart(wanted.Ext, given.Ext);
}

bool HasWildcards(std::string_view path) { return path.find_first_of("?*") != std::string_view::npos; }

}  // namespace dos
