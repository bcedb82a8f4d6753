#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "term/input_event.h"
#include "term/screen_buffer.h"

namespace term {

enum class CursorShape : uint8_t { Hidden, Underline, Block };

// Colour depth the driver shows; attributes degrade to what the terminal has.
enum class ColorDepth : uint8_t { Mono, Colors8, Colors16 };

// Timing of the mouse, in ticks of the PC timer (1/18.2 s).
struct MouseSettings {
    int DoubleDelay = 8;  // two presses this close together make a double click
    int RepeatDelay = 8;  // first auto-repeat after the press, then every tick
    bool ButtonsSwapped = false;
};

// A screen and an input source. The framework draws into a ScreenBuffer and hands it to
// Present; the driver sends only what changed since the last frame.
class Driver {
public:
    virtual ~Driver() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void Present(const ScreenBuffer& screen) = 0;
    // Shows only a short text (UTF-8, wrapped at blanks) in the middle of an otherwise empty
    // terminal in place of the screen, as while the terminal is too small for it. The next
    // Present draws every cell again.
    virtual void PresentNotice(std::string_view text) = 0;
    virtual void SetCursor(int x, int y, CursorShape shape) = 0;
    virtual ColorDepth Colors() const = 0;

    // Waits up to timeoutMs (0: no wait, negative: forever) for the next event; EventKind::None
    // when the time ran out or the wait was woken without input. The program takes timeoutMs
    // from what its idle work needs (the clock's next second), so a driver must not wait
    // longer, and should not wake more often, than it is told.
    virtual InputEvent GetEvent(int timeoutMs) = 0;
    // The clock those waits run on: milliseconds from a fixed point. The program uses it to
    // run idle work that falls due while input keeps arriving.
    virtual int64_t NowMs() const;

    virtual void SetMouseSettings(const MouseSettings& settings) = 0;

    // Gives the terminal back (for a shell or a child program) and takes it again;
    // Resume makes the next Present redraw every cell.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;

    // Puts text (CP437, CR LF line breaks) on the terminal's own clipboard where the terminal
    // has one that programs may set; a driver without one ignores it.
    virtual void SetClipboard(std::string_view /*text*/) {}

    // SIGHUP, SIGTERM, SIGINT and SIGQUIT give the terminal back and end the process at
    // once, unless held: then the signal only wakes GetEvent, which returns a Terminate
    // event, and the program ends itself with EndBySignal once its work is safe. A driver
    // without signals ignores it.
    virtual void HoldTerminationSignals(bool) {}
};

// The end of a program that held a termination signal: gives the terminal back, writes
// each line of report to standard error, and ends the process by the signal, with the
// status a parent expects of it.
[[noreturn]] void EndBySignal(int signal, const std::vector<std::string>& report);

// Takes over the controlling terminal as its terminfo entry (ncursesw) describes it. On failure
// returns null and says why in *error (a terminal that cannot position the cursor is refused). The terminal is given
// back when the driver is destroyed, and on SIGHUP, SIGTERM, SIGINT and fatal signals.
std::unique_ptr<Driver> OpenCursesDriver(std::string* error);

// Where the curses driver reads and writes; the defaults are the controlling terminal.
struct CursesOptions {
    int InputFd = -1;        // -1: standard input
    int OutputFd = -1;       // -1: standard output
    std::string TermName;    // empty: $TERM
    int EscapeDelayMs = 25;  // how long a lone ESC waits for the rest of a sequence
};

// The same on the given descriptors (a pseudo-terminal or a file, for tests and benchmarks).
// Only one curses driver can be open at a time.
std::unique_ptr<Driver> OpenCursesDriver(const CursesOptions& options, std::string* error);

// Gives the terminal back at once, as before a restart or an exit that will not destroy the
// driver: the open curses driver (if any) restores the screen and stops reading. Safe to call
// more than once.
void RestoreTerminal();

}  // namespace term
