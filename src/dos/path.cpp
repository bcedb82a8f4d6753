/*
 * Expands, splits, joins, compares and searches DOS paths as plain text; the one question about
 * real files goes to the isFile function given to FSearch. Expand does the work for both FExpand,
 * which then upper-cases the result, and ExpandPath, which keeps the case. It takes the current
 * drive and the directory of each drive from the PathContext. Case folding covers a to z alone, so
 * other bytes compare and pass through unchanged.
 */
#include "dos/path.h"

#include <vector>

namespace dos {

namespace {

// Gives 0 for A up to 25 for Z. Anything but a letter selects the fallback drive, and the
// remainder keeps the index below 26 even if the fallback is no letter either.
std::size_t DriveIndex(char drive, char fallback) {
    const char letter = UpCase(drive);
    if (letter >= 'A' && letter <= 'Z') {
        return static_cast<std::size_t>(letter - 'A');
    }
    return static_cast<std::size_t>(UpCase(fallback) - 'A') % 26;
}

bool IsDriveLetter(char c) {
    const char letter = UpCase(c);
    return letter >= 'A' && letter <= 'Z';
}

// Uses parts as a stack: ".." removes the last component and does nothing at the root, while "."
// and empty pieces from doubled or outer backslashes are dropped. With parts A, B the text "..\C"
// leaves A, C.
void AppendComponents(std::string_view text, std::vector<std::string>& parts) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\\', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view part = text.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
}

// With C as current drive and WORK as its directory, "sub/../a.txt" becomes "C:\WORK\a.txt".
std::string Expand(std::string_view path, const PathContext& context) {
    std::string text(path);
    for (char& c : text) {
        if (c == '/') {
            c = '\\';
        }
    }
    char drive = UpCase(context.CurrentDrive);
    std::string_view rest = text;
    if (rest.size() >= 2 && rest[1] == ':' && IsDriveLetter(rest[0])) {
        drive = UpCase(rest[0]);
        rest.remove_prefix(2);
    }
    std::vector<std::string> parts;
    // A path without a leading backslash starts from the directory of its own drive, so "D:x"
    // depends on the directory of D and not on that of the current drive.
    if (rest.empty() || rest.front() != '\\') {
        AppendComponents(context.DirOf(drive), parts);
    }
    // A bare "D:" counts as ending in a backslash and gives, for example, "D:\WORK\". At the root
    // nothing is added later, since the result already ends in one.
    const bool trailing = rest.empty() || rest.back() == '\\';
    AppendComponents(rest, parts);

    std::string result{drive, ':', '\\'};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            result += '\\';
        }
        result += parts[i];
    }
    if (trailing && !parts.empty()) {
        result += '\\';
    }
    return result;
}

}  // namespace

const std::string& PathContext::DirOf(char drive) const { return CurrentDir[DriveIndex(drive, CurrentDrive)]; }

std::string& PathContext::DirOf(char drive) { return CurrentDir[DriveIndex(drive, CurrentDrive)]; }

char UpCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = UpCase(c);
    }
    return result;
}

bool NamesEqual(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (UpCase(left[i]) != UpCase(right[i])) {
            return false;
        }
    }
    return true;
}

std::string FExpand(std::string_view path, const PathContext& context) { return UpperCase(Expand(path, context)); }

std::string ExpandPath(std::string_view path, const PathContext& context) { return Expand(path, context); }

// Dir keeps its final backslash or colon and Ext its dot, so the three parts in a row give the
// path back: "C:\A\B.TXT" splits into "C:\A\", "B" and ".TXT". A forward slash is not a separator
// here.
SplitPath FSplit(std::string_view path) {
    SplitPath result;
    const std::size_t dirEnd = path.find_last_of("\\:");
    std::string_view rest = path;
    if (dirEnd != std::string_view::npos) {
        result.Dir = std::string(path.substr(0, dirEnd + 1));
        rest = path.substr(dirEnd + 1);
    }
    const std::size_t dot = rest.rfind('.');
    // Without this test ".." would split into the name "." and the extension ".".
    if (dot == std::string_view::npos || rest == "." || rest == "..") {
        result.Name = std::string(rest);
    } else {
        result.Name = std::string(rest.substr(0, dot));
        result.Ext = std::string(rest.substr(dot));
    }
    return result;
}

// No backslash is added after a colon, so "C:" and "X" give "C:X", which is relative to the
// directory of C.
std::string JoinPath(std::string_view dir, std::string_view name) {
    std::string result(dir);
    if (!result.empty() && result.back() != '\\' && result.back() != ':') {
        result += '\\';
    }
    result += name;
    return result;
}

// The name is tried as given before the folders of the semicolon-separated list, and the first hit
// wins. Empty list entries are skipped; an empty result means not found.
std::string FSearch(std::string_view name, std::string_view dirList,
                    const std::function<bool(const std::string&)>& isFile) {
    if (name.empty()) {
        return {};
    }
    std::string candidate(name);
    if (isFile(candidate)) {
        return candidate;
    }
    std::size_t start = 0;
    while (start < dirList.size()) {
        std::size_t end = dirList.find(';', start);
        if (end == std::string_view::npos) {
            end = dirList.size();
        }
        const std::string_view dir = dirList.substr(start, end - start);
        if (!dir.empty()) {
            candidate = JoinPath(dir, name);
            if (isFile(candidate)) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return {};
}

}  // namespace dos
