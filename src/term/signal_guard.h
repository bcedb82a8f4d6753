// Gives the terminal back when the process dies of a signal or is stopped. The state is
// process-wide by nature: there is one terminal, and signal handlers can only reach it
// through globals.
#pragma once

#include <string_view>

namespace term::signal_guard {

// Remembers the descriptors, their terminal modes and the signal actions as the program had
// them; call before ncurses or anything else changes them.
void Prepare(int inputFd, int outputFd);

// Arms the handlers: on SIGHUP, SIGTERM, SIGINT, SIGQUIT and the fatal signals the bytes of
// restoreBytes go to the output, both descriptors get their saved modes back, and the signal
// is raised again with its previous action. The same happens at exit() and before a stop
// (SIGTSTP). wakeFd (or -1) receives a byte on SIGWINCH and when a stopped process continues.
void Arm(std::string_view restoreBytes, int wakeFd);

// The terminal is in the program's hands (true) or given back (false): a signal while it is
// given back restores nothing.
void SetActive(bool isActive);

// True once after the process was stopped with the terminal given back and then continued:
// the driver must take the terminal again.
bool TakeContinued();

// Puts the handlers back as they were.
void Disarm();

// While held, SIGHUP, SIGTERM, SIGINT and SIGQUIT only note the signal and wake wakeFd, so
// that the program can save its work in its own time and end itself (EndBySignal). Work
// under way, a save among it, is not interrupted: system calls restart. Letting go with a
// signal noted lets it act as it would have.
void HoldTermination(bool isHeld);

// The termination signal noted while held, once; 0 for none.
int TakeTermination();

// Keeps the termination signals from acting or being noted from now on, for the end of
// the process.
void BlockTermination();

}  // namespace term::signal_guard
