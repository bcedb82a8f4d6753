/*
 * Decides without any input or output: a feature is mostly granted when either the entry has its
 * string or the name starts like that of a terminal known to support it.
 */
#include "terminal_features.h"

#include <array>

namespace term {

namespace {

// Terminals that are known to speak a sequence although their terminfo entry does not say
// so (older entries, or a TERM borrowed from another terminal).
bool HasPrefix(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view prefix : prefixes) {
        if (HasPrefix(name, prefix)) return true;
    }
    return false;
}

}  // namespace

TerminalFeatures DecideFeatures(const terminfo_probe::TerminalCaps& caps, const TerminalEnvironment& environment) {
    const std::string_view name = caps.Name;
    // A "screen" name counts as tmux only when the environment says so; otherwise it gets just
    // what its entry lists.
    const bool isTmux = HasPrefix(name, "tmux") || (HasPrefix(name, "screen") && environment.InsideTmux);
    const bool isXterm = HasPrefix(name, "xterm");
    const bool isModern =
        isXterm || isTmux || IsOneOf(name, {"st", "foot", "alacritty", "kitty", "vte", "gnome", "konsole", "wezterm"});

    TerminalFeatures features;
    // 256 colours also give Colors16, 8 to 15 give Colors8, and fewer stay Mono.
    if (caps.Colors >= 16) {
        features.Depth = ColorDepth::Colors16;
    } else if (caps.Colors >= 8) {
        features.Depth = ColorDepth::Colors8;
    }
    // Comes last to override the entry; whatever the value, even "0", it counts unless empty.
    if (!environment.NoColor.empty()) features.Depth = ColorDepth::Mono;
    features.CursorShape = !caps.CursorStyle.empty() || isModern || HasPrefix(name, "rxvt-unicode");
    features.Mouse = !caps.MouseKey.empty() || isModern;
    features.BracketedPaste = !caps.BracketedPasteOn.empty() || isModern || HasPrefix(name, "rxvt-unicode");
    features.Clipboard = !caps.SetClipboard.empty() || isModern;
    features.MetaSendsEscape = isXterm;
    return features;
}

}  // namespace term
