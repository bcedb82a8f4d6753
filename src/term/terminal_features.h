// Which of the sequences beyond terminfo's basics a terminal gets, and how many colours it
// shows: a pure decision from its terminfo entry, its name and the environment.
#pragma once

#include <string_view>

#include "term/driver.h"
#include "terminal_caps.h"

namespace term {

struct TerminalFeatures {
    ColorDepth Depth = ColorDepth::Mono;
    bool CursorShape = false;  // DECSCUSR
    bool Mouse = false;        // SGR mouse reports with drags
    bool BracketedPaste = false;
    bool Clipboard = false;        // OSC 52
    bool MetaSendsEscape = false;  // xterm's Alt as ESC prefix (mode 1036)
};

struct TerminalEnvironment {
    std::string_view NoColor;  // $NO_COLOR
    bool InsideTmux = false;   // $TMUX is set: a screen-type TERM is tmux
};

TerminalFeatures DecideFeatures(const terminfo_probe::TerminalCaps& caps, const TerminalEnvironment& environment);

}  // namespace term
