#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace dos {

// Pure path arithmetic on DOS paths (drive letter, backslashes); nothing here touches a disk.

// Current drive and the current directory of every drive, as DOS keeps them.
struct PathContext {
    char CurrentDrive = 'C';
    // Per drive A..Z: the directory below the root, without drive and without a trailing
    // backslash ("" is the root, "FOO\\BAR" a subdirectory).
    std::array<std::string, 26> CurrentDir{};

    const std::string& DirOf(char drive) const;
    std::string& DirOf(char drive);
};

// Upper-case of the ASCII letters only; bytes above 127 pass through unchanged.
char UpCase(char c);
std::string UpperCase(std::string_view text);
// Case-insensitive comparison of names (ASCII letters only).
bool NamesEqual(std::string_view left, std::string_view right);

// Full path with drive and directory: "C:FOO" is relative to the current directory of C:,
// "\\FOO" to the root of the current drive; "." and ".." are resolved ("..") above the root
// stays at the root); "/" counts as "\\". A trailing backslash is kept, and an empty relative
// part gives the directory with a trailing backslash ("C:" -> "C:\\DIR\\"). Upper-cased.
std::string FExpand(std::string_view path, const PathContext& context);
// The same without upper-casing, for mapping to host names as the program spells them.
std::string ExpandPath(std::string_view path, const PathContext& context);

struct SplitPath {
    std::string Dir;   // drive and directory with trailing backslash, or ""
    std::string Name;  // without extension
    std::string Ext;   // with its dot, or ""
};
SplitPath FSplit(std::string_view path);

// Joins a directory and a name with one backslash between them ("C:" and "C:\\" take no
// extra backslash).
std::string JoinPath(std::string_view dir, std::string_view name);

// Looks for name as given, then in each directory of the ';'-separated list. Returns the
// path as found (dir + name), or "" when it is nowhere. isFile decides what exists.
std::string FSearch(std::string_view name, std::string_view dirList,
                    const std::function<bool(const std::string&)>& isFile);

}  // namespace dos
