// What a terminal type can do, as its terminfo entry says: the strings the driver writes.
// Apart from the term namespace because <term.h> declares a struct of that name.
#pragma once

#include <string>

namespace terminfo_probe {

struct TerminalCaps {
    std::string Name;
    bool AutoMargin = false;     // am: writing the last column wraps
    bool EatsNewline = false;    // xenl: ...only once the next character comes
    bool IsXtermFamily = false;  // XT: understands xterm's own sequences
    int Colors = 0;              // colors; 0 when it has none
    int Columns = 0;             // cols and lines: the size when the terminal cannot tell
    int Lines = 0;

    // Ready to send (padding removed); empty when the terminal has none.
    std::string EnterScreen, ExitScreen, Clear, CarriageReturn, CursorLeft;
    std::string CursorInvisible, CursorNormal;
    std::string ExitAttributes, Bold, Reverse, Underline;
    std::string KeypadTransmit, KeypadLocal, AutoMarginOff, AutoMarginOn;
    std::string BracketedPasteOn, BracketedPasteOff;  // BE, BD
    std::string MouseKey;                             // kmous: it reports a mouse

    // Parameterised: give them to Format. Empty when the terminal has none.
    std::string CursorAddress, ColumnAddress, ParmRight, ParmLeft;
    std::string Foreground, Background;
    std::string CursorStyle;   // Ss
    std::string SetClipboard;  // Ms
};

// Reads the terminfo entry of a type; false when the type is unknown.
bool Load(const std::string& name, TerminalCaps& caps);

// A parameterised string with its parameters filled in, padding removed.
std::string Format(const std::string& capability, int first, int second = 0);
std::string Format(const std::string& capability, const std::string& first, const std::string& second);

}  // namespace terminfo_probe
