/*
 * Turns a list of configurations into one CONFIG.SYS with a DOS 6 menu and one AUTOEXEC.BAT that
 * branches to the part chosen. BuildBootMenu derives the block names first, because the check of
 * the batch labels needs them, and then writes both texts. One block name serves as menu item,
 * [block] header and batch label, which is what lets GOTO %CONFIG% land on the right part. Clashes
 * are judged by LabelKey: eight characters, in upper case.
 */
#include "boot/boot_menu.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "text_lines.h"

namespace boot {

namespace {

constexpr std::size_t MaxBlockName = 70;
constexpr std::size_t MaxMenuText = 70;
constexpr std::size_t LabelLength = 8;
constexpr std::string_view CrLf = "\r\n";

// Plain letters for the accented letters of code page 437 (80h to A5h); "" drops one.
constexpr std::array<std::string_view, 0xA6 - 0x80> PlainLetters = {
    "C", "u",  "e",  "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "A", "A",  // 80h
    "E", "ae", "AE", "o", "o", "o", "u", "u", "y", "O", "U", "",  "",  "",  "",  "f",  // 90h
    "a", "i",  "o",  "u", "n", "N"};                                                   // A0h

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string UpperText(std::string_view s) {
    std::string result;
    for (const char c : s) result += Upper(c);
    return result;
}

// A run of blanks, underscores, hyphens and dots gives a single underscore, and none is put at the
// front: "Games - DOS 6.2" becomes "Games_DOS_6_2". A character that fits no case here is dropped,
// so "C&A" becomes "CA".
std::string PlainName(std::string_view name) {
    std::string result;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 && byte < 0x80) {
            result += c;
        } else if (byte >= 0x80 && byte < 0xA6) {
            result += PlainLetters[byte - 0x80];
        } else if (byte == 0xE1) {
            result += "ss";
        } else if ((c == ' ' || c == '_' || c == '-' || c == '.') && !result.empty() && result.back() != '_') {
            result += '_';
        }
    }
    while (!result.empty() && result.back() == '_') result.pop_back();
    if (result.size() > MaxBlockName) result.resize(MaxBlockName);
    // A header and a label need a name, so one with nothing usable in it, such as "***", becomes
    // CONFIG; BlockNames turns a second one into CONFIG_2.
    return result.empty() ? "CONFIG" : result;
}

std::string LabelKey(std::string_view name) { return UpperText(name.substr(0, LabelLength)); }

// Stops at the first character that is not a letter, so "MenuItem=WORK" gives MENUITEM.
std::string Keyword(std::string_view line) {
    std::size_t end = 0;
    while (end < line.size() && std::isalpha(static_cast<unsigned char>(line[end])) != 0) ++end;
    return UpperText(line.substr(0, end));
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// A block line, or a line only a menu block may hold, in a configuration's own CONFIG.SYS.
bool CheckConfigText(const TMenuConfiguration& configuration, std::string& error) {
    static const std::set<std::string> MenuKeywords = {"MENUITEM", "MENUDEFAULT", "MENUCOLOR", "SUBMENU", "INCLUDE"};
    const std::vector<std::string_view> lines = SplitLines(configuration.ConfigText);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = TrimLeft(lines[n]);
        if (!line.empty() && (line.front() == '[' || MenuKeywords.count(Keyword(line)) != 0)) {
            error = "Configuration " + Quoted(configuration.Name) + ": CONFIG.SYS line " + std::to_string(n + 1) +
                    " is a menu or block line of its own; a boot menu cannot hold another.";
            return false;
        }
    }
    return true;
}

// A label of a configuration's AUTOEXEC.BAT that GOTO would take for a block or END.
bool CheckAutoexecLabels(const TMenuConfiguration& configuration, const std::set<std::string>& taken,
                         std::string& error) {
    const std::vector<std::string_view> lines = SplitLines(configuration.AutoexecText);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string_view line = TrimLeft(lines[n]);
        // A label needs a colon and at least one more character; a line with two colons is the
        // usual batch remark, not a jump target.
        if (line.size() < 2 || line.front() != ':' || line[1] == ':') continue;
        line = TrimLeft(line.substr(1));
        const std::size_t end = line.find_first_of(" \t");
        // Only the first word counts: ":end of part" clashes with END, while ":ending" does not.
        if (taken.count(LabelKey(line.substr(0, end))) == 0) continue;
        error = "Configuration " + Quoted(configuration.Name) + ": AUTOEXEC.BAT line " + std::to_string(n + 1) +
                " has a label that the boot menu uses itself.";
        return false;
    }
    return true;
}

// Control characters become blanks, since a line break in a name would split the menuitem line.
std::string MenuText(const TMenuConfiguration& configuration) {
    std::string text;
    for (const char c : configuration.Name) text += static_cast<unsigned char>(c) < ' ' ? ' ' : c;
    // Only the comment's first line is used, and it is left out whole rather than cut when it does
    // not fit: a name of 20 characters and the 3 of " - " leave room for 47.
    const std::string_view comment = configuration.Comment.substr(0, configuration.Comment.find_first_of("\r\n"));
    if (!comment.empty() && text.size() + 3 + comment.size() <= MaxMenuText) {
        text += " - ";
        for (const char c : comment) text += static_cast<unsigned char>(c) < ' ' ? ' ' : c;
    }
    return text;
}

// A text as it stands, then a line end unless it has one: the next line must start fresh.
void AppendText(std::string& out, std::string_view text) {
    out += text;
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') out += CrLf;
}

}  // namespace

std::vector<std::string> BlockNames(const std::vector<std::string_view>& names) {
    std::set<std::string> taken = {"MENU", "COMMON", "END"};
    std::vector<std::string> blocks;
    for (const std::string_view name : names) {
        const std::string plain = PlainName(name);
        std::string block = plain;
        // The suffix must fall within the eight characters compared, so the stem gives way to it:
        // after "Configuration A", "Configuration B" has the same key CONFIGUR and becomes
        // Config_2. Underscores left at the end of the cut stem go too, so a second "Games 1"
        // becomes Games_2, not Games__2.
        for (int n = 2; taken.count(LabelKey(block)) != 0; ++n) {
            const std::string suffix = "_" + std::to_string(n);
            std::string stem = plain.substr(0, LabelLength - std::min(LabelLength, suffix.size()));
            while (!stem.empty() && stem.back() == '_') stem.pop_back();
            block = stem + suffix;
        }
        taken.insert(LabelKey(block));
        blocks.push_back(block);
    }
    return blocks;
}

bool BuildBootMenu(const std::vector<TMenuConfiguration>& configurations, std::size_t current, TBootMenu& menu,
                   std::string& error) {
    if (configurations.empty()) {
        error = "The list holds no configuration.";
        return false;
    }
    std::vector<std::string_view> names;
    for (const TMenuConfiguration& configuration : configurations) names.push_back(configuration.Name);
    const std::vector<std::string> blocks = BlockNames(names);
    // MENU and COMMON are not needed here: the AUTOEXEC.BAT built below gets labels of its own
    // only for the blocks and END.
    std::set<std::string> taken = {"END"};
    for (const std::string& block : blocks) taken.insert(LabelKey(block));
    // These checks come before menu is touched, so a refused list leaves the caller's menu as it
    // was.
    for (const TMenuConfiguration& configuration : configurations) {
        if (!CheckConfigText(configuration, error) || !CheckAutoexecLabels(configuration, taken, error)) return false;
    }
    if (current >= configurations.size()) current = 0;

    menu = {};
    menu.ConfigSys = "[menu]\r\n";
    for (std::size_t i = 0; i < configurations.size(); ++i) {
        menu.ConfigSys += "menuitem=" + blocks[i] + "," + MenuText(configurations[i]) + "\r\n";
    }
    menu.ConfigSys += "menudefault=" + blocks[current] + ",10\r\n";
    menu.AutoexecBat = "GOTO %CONFIG%\r\n";
    for (std::size_t i = 0; i < configurations.size(); ++i) {
        menu.ConfigSys += "\r\n[" + blocks[i] + "]\r\n";
        AppendText(menu.ConfigSys, configurations[i].ConfigText);
        menu.AutoexecBat += ":" + blocks[i] + "\r\n";
        AppendText(menu.AutoexecBat, configurations[i].AutoexecText);
        // Without this jump DOS would run on into the next configuration's part.
        menu.AutoexecBat += "GOTO END\r\n";
    }
    menu.AutoexecBat += ":END\r\n";
    return true;
}

}  // namespace boot
