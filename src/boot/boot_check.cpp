/*
 * Looks through the text of AUTOEXEC.BAT and CONFIG.SYS for the program a line starts or loads,
 * and reports those whose file is not there. A line is reduced to one token, the token is
 * completed to an upper-case path with drive and root, and the caller's probe decides whether that
 * path exists; the disk is not touched in any other way. Findings come out with AUTOEXEC.BAT
 * first, then CONFIG.SYS, each in line order. The text functions then turn them into a question
 * for the user.
 */
#include "boot/boot_check.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "text_lines.h"

namespace boot {

namespace {

constexpr std::string_view AutoexecName = "AUTOEXEC.BAT";
constexpr std::string_view ConfigName = "CONFIG.SYS";
constexpr std::size_t ListedFindings = 8;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The cast matters because toupper is undefined for negative values, which characters above 127
// have where char is signed.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

// Splits at blanks and the given extra separators; empty tokens are dropped.
std::vector<std::string_view> Tokens(std::string_view s, std::string_view separators) {
    // The tokens are views into s, so they are valid only as long as the text behind it.
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (IsBlank(s[i]) || separators.find(s[i]) != std::string_view::npos)) ++i;
        const std::size_t start = i;
        while (i < s.size() && !IsBlank(s[i]) && separators.find(s[i]) == std::string_view::npos) ++i;
        // Separators at the end of s leave an empty stretch here. Dropping it lets callers use
        // front() on a token without a check.
        if (i > start) tokens.push_back(s.substr(start, i - start));
    }
    return tokens;
}

bool IsDriveOnly(std::string_view token) { return token.size() == 2 && token[1] == ':'; }

bool LooksLikePath(std::string_view token) {
    if (token.find('%') != std::string_view::npos) return false;  // a variable: not known before boot
    if (IsDriveOnly(token)) return false;                         // a change of drive
    // A bare command such as MOUSE or ECHO fails both tests, as does the empty view that stands
    // for no command, so neither is looked up on disk.
    return token.find('\\') != std::string_view::npos || (token.size() > 1 && token[1] == ':');
}

// Completes a path from the root, also when it is relative: with boot drive c, dos\mouse becomes
// C:\DOS\MOUSE and D:X.SYS becomes D:\X.SYS.
std::string FullPath(std::string_view path, char bootDrive) {
    std::string full;
    if (path.size() >= 2 && path[1] == ':') {
        full += Upper(path[0]);
        full += ':';
        path.remove_prefix(2);
    } else {
        full += Upper(bootDrive);
        full += ':';
    }
    if (path.empty() || path.front() != '\\') full += '\\';
    for (const char c : path) full += Upper(c);
    return full;
}

// The last dot counts only behind the last backslash or colon: C:\UTIL.V2\MOUSE has no extension,
// C:\MOUSE.COM has one.
bool HasExtension(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\:");
    const std::size_t dot = path.find_last_of('.');
    return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

// The program a CONFIG.SYS line loads, or "" when the line loads none.
std::string_view ConfigProgram(std::string_view line) {
    static constexpr std::array<std::string_view, 5> Keywords = {"DEVICE", "DEVICEHIGH", "INSTALL", "INSTALLHIGH",
                                                                 "SHELL"};
    line = TrimLeft(line);
    std::size_t end = 0;
    while (end < line.size() && std::isalpha(static_cast<unsigned char>(line[end])) != 0) ++end;
    // The keyword is the whole run of letters, so DEVICEHIGH is not taken for DEVICE with
    // something after it.
    const std::string_view keyword = line.substr(0, end);
    if (std::none_of(Keywords.begin(), Keywords.end(), [&](std::string_view k) { return SameWord(k, keyword); })) {
        return {};
    }
    std::string_view rest = TrimLeft(line.substr(end));
    if (!rest.empty() && rest.front() == '?') rest = TrimLeft(rest.substr(1));  // asked at boot
    if (rest.empty() || (rest.front() != '=' && rest.front() != '/' && !SameWord(rest.substr(0, 4), "SIZE"))) {
        return {};
    }
    // DEVICEHIGH's options may come before the program: /L:1,12048 /S, or SIZE=1AB0.
    const std::vector<std::string_view> tokens = Tokens(rest, "=");
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].front() == '/') continue;
        if (SameWord(tokens[i], "SIZE")) {
            // Steps over the value, and the loop's own increment then moves on to the program:
            // SIZE=1AB0 C:\X.SYS gives the tokens SIZE, 1AB0 and C:\X.SYS, and the index goes from
            // 0 to 2.
            ++i;
            continue;
        }
        return tokens[i];
    }
    return {};
}

// The command an AUTOEXEC.BAT line runs, after LH, LOADHIGH and CALL; "" for none.
std::string_view AutoexecCommand(std::string_view line) {
    line = TrimLeft(line);
    if (!line.empty() && line.front() == '@') line = TrimLeft(line.substr(1));
    if (line.empty() || line.front() == ':') return {};  // a label or a comment
    const std::vector<std::string_view> tokens = Tokens(line, "");
    std::size_t i = 0;
    // Loops because prefixes can follow one another; LH /L:1 C:\DOS\MOUSE drops LH and its switch
    // before the command is reached.
    while (i < tokens.size()) {
        const std::string_view token = tokens[i];
        if (SameWord(token, "LH") || SameWord(token, "LOADHIGH")) {
            ++i;
            while (i < tokens.size() && tokens[i].front() == '/') ++i;
            continue;
        }
        if (SameWord(token, "CALL")) {
            ++i;
            continue;
        }
        // "C:\DOS\MOUSE/Q" or "C:\X.EXE>NUL": DOS ends the command at a switch or a redirection.
        return token.substr(0, token.find_first_of("/,;=<>|"));
    }
    return {};
}

void CheckAutoexec(std::string_view text, char bootDrive, const TFileProbe& exists,
                   std::vector<TBootFinding>& findings) {
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view command = AutoexecCommand(lines[n]);
        if (!LooksLikePath(command)) continue;
        const std::string path = FullPath(command, bootDrive);
        if (HasExtension(path)) {
            // Lines are counted from 1 in a finding, from 0 in the loop.
            if (!exists(path)) findings.push_back({AutoexecName, n + 1, path});
            continue;
        }
        // Without an extension, one match among the three is enough. If none exists, the finding
        // shows the path as completed, without an extension.
        static constexpr std::array<std::string_view, 3> Runnable = {".COM", ".EXE", ".BAT"};
        if (std::none_of(Runnable.begin(), Runnable.end(),
                         [&](std::string_view ext) { return exists(path + std::string(ext)); })) {
            findings.push_back({AutoexecName, n + 1, path});
        }
    }
}

void CheckConfig(std::string_view text, char bootDrive, const TFileProbe& exists, std::vector<TBootFinding>& findings) {
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view program = ConfigProgram(lines[n]);
        // Unlike in AUTOEXEC.BAT, a bare name is checked too: DEVICE=HIMEM.SYS is looked up in the
        // root of the boot drive. The name is probed as written, with no extensions tried.
        if (program.empty() || program.find('%') != std::string_view::npos) continue;
        const std::string path = FullPath(program, bootDrive);
        if (!exists(path)) findings.push_back({ConfigName, n + 1, path});
    }
}

}  // namespace

std::vector<TBootFinding> FindMissingFiles(std::string_view autoexecText, std::string_view configText, char bootDrive,
                                           const TFileProbe& exists) {
    std::vector<TBootFinding> findings;
    CheckAutoexec(autoexecText, bootDrive, exists, findings);
    CheckConfig(configText, bootDrive, exists, findings);
    return findings;
}

std::string FindingText(const TBootFinding& finding) {
    return std::string(finding.FileName) + " line " + std::to_string(finding.Line) + ": " + finding.Path;
}

std::string FindingsWarning(const std::vector<TBootFinding>& findings, bool swapOnly) {
    std::string text = "Not found on this machine:";
    // With ten findings, eight are listed and the text goes on with "and 2 more"; with eight or
    // fewer that line is left out.
    const std::size_t listed = std::min(findings.size(), ListedFindings);
    for (std::size_t i = 0; i < listed; ++i) text += "\n" + FindingText(findings[i]);
    if (findings.size() > listed) text += "\nand " + std::to_string(findings.size() - listed) + " more";
    text += swapOnly ? "\nSwap anyway?" : "\nBoot anyway?";
    return text;
}

}  // namespace boot
