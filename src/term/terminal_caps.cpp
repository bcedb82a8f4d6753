/*
 * Copies a terminfo entry into a plain struct and later fills in the parameters of its strings.
 * Load makes the entry current just long enough to read it, then deletes it and puts the previous
 * terminal back, so that curses code already running keeps its own. Plain strings lose their
 * padding while loading; parameterised ones stay raw until Format has run them through tiparm.
 */
#include "terminal_caps.h"

#include <algorithm>
#include <cstdint>

#include <curses.h>
#include <term.h>

namespace terminfo_probe {

namespace {

// Padding ($<5>, $<2*/>) is for real serial lines; a pseudo-terminal needs none.
std::string WithoutPadding(const char* text) {
    // "ab$<5>c" becomes "abc"; a "$<" that is never closed is copied as it stands.
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = p + 2;
            while (*end != '\0' && *end != '>') ++end;
            if (*end == '>') {
                // Stops on the '>', and the loop's own step then passes it.
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

// tigetstr marks a name that is no string capability with (char*)-1.
bool IsStringCapability(const char* value) { return value != nullptr && reinterpret_cast<std::intptr_t>(value) != -1; }

// Returns a copy, because the text tigetstr points to goes away with the entry at the end of Load.
std::string String(const char* name) {
    char* value = tigetstr(name);
    if (!IsStringCapability(value)) return {};
    return WithoutPadding(value);
}

std::string Raw(const char* name) {
    char* value = tigetstr(name);
    if (!IsStringCapability(value)) return {};
    return value;
}

// tigetflag gives 0 for an absent flag and -1 for a name that is no flag; both count as false.
bool Flag(const char* name) { return tigetflag(name) > 0; }

}  // namespace

bool Load(const std::string& name, TerminalCaps& caps) {
    // With a place for the error code setupterm returns on failure; given a null pointer it would
    // print a message and exit.
    int result = 0;
    TERMINAL* previous = cur_term;
    // No descriptor: the entry is only read, the terminal's modes are the driver's business.
    if (setupterm(name.c_str(), -1, &result) != OK) return false;
    // Reset only after success, so a failed Load leaves the caller's values alone.
    caps = TerminalCaps{};
    caps.Name = name;
    caps.AutoMargin = Flag("am");
    caps.EatsNewline = Flag("xenl");
    caps.IsXtermFamily = Flag("XT");
    // tigetnum reports a missing number as negative; it becomes 0.
    caps.Colors = std::max(tigetnum("colors"), 0);
    caps.Columns = std::max(tigetnum("cols"), 0);
    caps.Lines = std::max(tigetnum("lines"), 0);
    caps.EnterScreen = String("smcup");
    caps.ExitScreen = String("rmcup");
    caps.Clear = String("clear");
    caps.CarriageReturn = String("cr");
    caps.CursorLeft = String("cub1");
    caps.CursorInvisible = String("civis");
    caps.CursorNormal = String("cnorm");
    caps.ExitAttributes = String("sgr0");
    caps.Bold = String("bold");
    caps.Reverse = String("rev");
    caps.Underline = String("smul");
    caps.KeypadTransmit = String("smkx");
    caps.KeypadLocal = String("rmkx");
    caps.AutoMarginOff = String("rmam");
    caps.AutoMarginOn = String("smam");
    caps.BracketedPasteOn = String("BE");
    caps.BracketedPasteOff = String("BD");
    caps.MouseKey = String("kmous");
    caps.CursorAddress = Raw("cup");
    caps.ColumnAddress = Raw("hpa");
    caps.ParmRight = Raw("cuf");
    caps.ParmLeft = Raw("cub");
    caps.Foreground = Raw("setaf");
    caps.Background = Raw("setab");
    caps.CursorStyle = Raw("Ss");
    caps.SetClipboard = Raw("Ms");
    del_curterm(cur_term);
    set_curterm(previous);
    return true;
}

std::string Format(const std::string& capability, int first, int second) {
    if (capability.empty()) return {};
    const char* out = tiparm(capability.c_str(), first, second);
    return out == nullptr ? std::string() : WithoutPadding(out);
}

// The parameters are passed as C strings, so each ends at its first null byte.
std::string Format(const std::string& capability, const std::string& first, const std::string& second) {
    if (capability.empty()) return {};
    const char* out = tiparm(capability.c_str(), first.c_str(), second.c_str());
    return out == nullptr ? std::string() : WithoutPadding(out);
}

}  // namespace terminfo_probe
