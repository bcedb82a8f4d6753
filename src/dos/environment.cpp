/*
 * Holds a DOS environment as an ordered list of NAME=value strings, reads and writes it as one
 * string a line, and carries out SET commands on it. Lookups by name pass over strings without an
 * equals sign, though these are kept, counted and written out. ExecuteSet validates a command line
 * before it touches the list, so a rejected command changes nothing.
 */
#include "dos/environment.h"

#include <algorithm>

#include "dos/path.h"

namespace dos {

namespace {

// Without an equals sign find gives npos, and the minimum turns that into the whole entry.
std::string_view NameOf(std::string_view entry) { return entry.substr(0, std::min(entry.find('='), entry.size())); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Bytes that would break the one-string-a-line form of the environment file.
bool HasLineBreakingByte(std::string_view text) {
    // The length is given explicitly, since the zero byte among the characters would otherwise end
    // the set early.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

Environment Environment::Defaults() { return Environment({"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\DOS", "PROMPT=$P$G"}); }

// Blank lines are dropped and a last line without a newline still counts: "A=1\r\n\r\nB=2" gives
// two strings. Lines are not checked for an equals sign.
Environment Environment::Parse(std::string_view text) {
    std::vector<std::string> strings;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            strings.emplace_back(line);
        }
        start = end + 1;
    }
    return Environment(std::move(strings));
}

std::string Environment::Format() const {
    std::string text;
    for (const std::string& entry : Strings) {
        text += entry;
        text += '\n';
    }
    return text;
}

// Counts from 1; 0 or an index past the end gives an empty string.
std::string Environment::Str(std::size_t index) const {
    if (index < 1 || index > Strings.size()) {
        return {};
    }
    return Strings[index - 1];
}

// An empty result means either no such name or an empty value; Has tells them apart.
std::string Environment::Get(std::string_view name) const {
    for (const std::string& entry : Strings) {
        if (entry.find('=') != std::string::npos && NamesEqual(NameOf(entry), name)) {
            // Cut at the first equals sign, so a value may contain more of them: "A=b=c" gives
            // "b=c".
            return entry.substr(entry.find('=') + 1);
        }
    }
    return {};
}

bool Environment::Has(std::string_view name) const {
    return std::any_of(Strings.begin(), Strings.end(), [&](const std::string& entry) {
        return entry.find('=') != std::string::npos && NamesEqual(NameOf(entry), name);
    });
}

// An existing variable is replaced where it stands, which keeps the order and so the numbering
// used by Str. The name is stored as passed in; upper case comes from ExecuteSet.
void Environment::Set(std::string_view name, std::string_view value) {
    std::string entry = std::string(name) + "=" + std::string(value);
    for (std::string& existing : Strings) {
        if (existing.find('=') != std::string::npos && NamesEqual(NameOf(existing), name)) {
            existing = std::move(entry);
            return;
        }
    }
    Strings.push_back(std::move(entry));
}

void Environment::Remove(std::string_view name) {
    std::erase_if(Strings, [&](const std::string& entry) {
        return entry.find('=') != std::string::npos && NamesEqual(NameOf(entry), name);
    });
}

SetOutcome ExecuteSet(Environment& environment, std::string_view commandLine) {
    std::string_view line = commandLine;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
    // The word must end after three letters, so "SETUP" is rejected, as is "SET=1".
    if (line.size() < 3 || !NamesEqual(line.substr(0, 3), "SET") || (line.size() > 3 && !IsBlank(line[3]))) {
        return SetOutcome::Rejected;
    }
    line.remove_prefix(3);
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
    // A bare SET asks for no change, and it is not an error.
    if (line.empty()) {
        return SetOutcome::Unchanged;
    }
    const std::size_t equals = line.find('=');
    // The name may not be empty, and a line break or zero byte within the line would split the
    // string when the file is read back.
    if (equals == std::string_view::npos || equals == 0 || HasLineBreakingByte(line)) {
        return SetOutcome::Rejected;
    }
    // Blanks next to the equals sign are kept: "SET A =1" sets a variable named "A ", with the
    // blank.
    const std::string name = UpperCase(line.substr(0, equals));
    const std::string_view value = line.substr(equals + 1);
    // An empty value deletes the variable; when there was none, the caller learns that nothing
    // changed.
    if (value.empty()) {
        if (!environment.Has(name)) {
            return SetOutcome::Unchanged;
        }
        environment.Remove(name);
        return SetOutcome::Changed;
    }
    environment.Set(name, value);
    return SetOutcome::Changed;
}

}  // namespace dos
