/*
 * Keeps one process-wide record of how the terminal and the signal actions stood, and uses it to
 * give the terminal back from inside signal handlers. Prepare takes the snapshot, Arm adds the
 * bytes to send and installs the handlers, SetActive says whether a restore is due, and Disarm
 * puts the saved actions back. Signals, stops and exit() share RestoreNow, where an atomic
 * exchange lets just one of them do the work. Holding termination swaps the handler of four
 * signals for one that records the first of them, until TakeTermination or the release collects
 * it.
 */
#include "signal_guard.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <termios.h>
#include <unistd.h>

namespace term::signal_guard {

namespace {

constexpr int RestoreSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int TerminationSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};
constexpr int OtherSignals[] = {SIGWINCH, SIGTSTP};
constexpr size_t MaxRestoreBytes = 512;

// Everything a handler needs, prepared in advance: handlers may only call async-signal-safe
// functions, so nothing here is built or freed while they can run.
struct GuardState {
    std::atomic<bool> isArmed{false};
    std::atomic<bool> isActive{false};
    std::atomic<bool> hasContinued{false};  // given back for a stop, and continued since
    // Independent of isArmed: it can be set before Arm, which then picks the handlers by it, and
    // Disarm leaves it as it is.
    std::atomic<bool> isTerminationHeld{false};
    // 0 stands for none, as no signal has that number.
    std::atomic<int> pendingTermination{0};
    int inputFd = -1;
    int outputFd = -1;
    int wakeFd = -1;
    bool hasInputModes = false;
    bool hasOutputModes = false;
    termios inputModes{};
    termios outputModes{};
    char restoreBytes[MaxRestoreBytes]{};
    size_t restoreLength = 0;
    // Indexed by signal number; Prepare fills the entries of RestoreSignals and OtherSignals and
    // leaves the rest zero.
    struct sigaction previous[NSIG] {};
    bool isExitHookRegistered = false;
};

GuardState state;

// write() may take just a part: if 4 of 10 bytes go out, the pointer moves on by 4 and 6 remain.
// An interrupted call is tried again; after another error the rest is dropped, since a handler has
// nobody to report to.
void WriteAll(int fd, const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

// Async-signal-safe: write() and tcsetattr() only.
bool RestoreNow() {
    // Reads and clears in one step, so that a second signal during the restore, or exit() after
    // it, finds false and does not write the bytes again.
    if (!state.isActive.exchange(false)) return false;
    if (state.outputFd >= 0) WriteAll(state.outputFd, state.restoreBytes, state.restoreLength);
    if (state.hasOutputModes) tcsetattr(state.outputFd, TCSANOW, &state.outputModes);
    if (state.hasInputModes) tcsetattr(state.inputFd, TCSANOW, &state.inputModes);
    return true;
}

// The reason is 't' for a termination signal, 'c' for a continue and 'w' for a new window size.
void Wake(char reason) {
    if (state.wakeFd >= 0) {
        [[maybe_unused]] const ssize_t ignored = write(state.wakeFd, &reason, 1);
    }
}

void OnSignal(int signal) {
    const int savedErrno = errno;
    RestoreNow();
    // Let the signal do what it would have done without us.
    sigaction(signal, &state.previous[signal], nullptr);
    // A signal is blocked while its own handler runs, so this one stays pending and meets the
    // previous action as soon as the handler returns.
    raise(signal);
    errno = savedErrno;
}

// The first termination signal wins; the ones after it change nothing.
void OnTermination(int signal) {
    const int savedErrno = errno;
    int none = 0;
    // Stores only over 0: with SIGTERM noted, a later SIGINT fails the comparison and SIGTERM
    // stays.
    state.pendingTermination.compare_exchange_strong(none, signal);
    Wake('t');
    errno = savedErrno;
}

bool IsTermination(int signal) {
    return std::find(std::begin(TerminationSignals), std::end(TerminationSignals), signal) !=
           std::end(TerminationSignals);
}

void InstallTerminationHandlers() {
    struct sigaction hold {};
    hold.sa_handler = OnTermination;
    sigemptyset(&hold.sa_mask);
    hold.sa_flags = SA_RESTART;
    for (int signal : TerminationSignals) {
        if (state.previous[signal].sa_handler == SIG_IGN) continue;
        sigaction(signal, &hold, nullptr);
    }
}

void OnStop(int) {
    const int savedErrno = errno;
    const bool wasActive = RestoreNow();
    // SIGSTOP, unlike a second SIGTSTP, stops here and now and returns when continued.
    raise(SIGSTOP);
    // If the terminal had already been given back before the stop, there is nothing for the driver
    // to take again.
    if (wasActive) {
        // Set before the wake byte, so that whoever reads the byte finds the flag.
        state.hasContinued = true;
        Wake('c');
    }
    errno = savedErrno;
}

void OnWinch(int) {
    const int savedErrno = errno;
    Wake('w');
    errno = savedErrno;
}

void OnExit() { RestoreNow(); }

}  // namespace

void Prepare(int inputFd, int outputFd) {
    // Without this, a second Prepare would save our own handlers as the previous actions.
    Disarm();
    state.inputFd = inputFd;
    state.outputFd = outputFd;
    // A negative descriptor, or one that is no terminal, leaves the flag false, and RestoreNow
    // then does not touch its modes.
    state.hasInputModes = state.inputFd >= 0 && tcgetattr(state.inputFd, &state.inputModes) == 0;
    state.hasOutputModes = state.outputFd >= 0 && tcgetattr(state.outputFd, &state.outputModes) == 0;
    for (int signal : RestoreSignals) sigaction(signal, nullptr, &state.previous[signal]);
    for (int signal : OtherSignals) sigaction(signal, nullptr, &state.previous[signal]);
}

void Arm(std::string_view restoreBytes, int wakeFd) {
    // The handlers read these fields, so they are filled before the first sigaction below.
    state.wakeFd = wakeFd;
    state.restoreLength = std::min(restoreBytes.size(), MaxRestoreBytes);
    std::memcpy(state.restoreBytes, restoreBytes.data(), state.restoreLength);
    state.hasContinued = false;

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : RestoreSignals) {
        // A signal the user chose to ignore (nohup) stays ignored.
        if (state.previous[signal].sa_handler == SIG_IGN) continue;
        // Left to InstallTerminationHandlers, so that OnSignal is not put in place for a held
        // signal even briefly.
        if (state.isTerminationHeld && IsTermination(signal)) continue;
        sigaction(signal, &action, nullptr);
    }
    if (state.isTerminationHeld) InstallTerminationHandlers();
    struct sigaction winch {};
    winch.sa_handler = OnWinch;
    sigemptyset(&winch.sa_mask);
    winch.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &winch, nullptr);
    if (state.previous[SIGTSTP].sa_handler != SIG_IGN) {
        struct sigaction stop {};
        stop.sa_handler = OnStop;
        sigemptyset(&stop.sa_mask);
        stop.sa_flags = SA_RESTART;
        sigaction(SIGTSTP, &stop, nullptr);
    }

    if (!state.isExitHookRegistered) {
        // The hook cannot be taken out again, so it is registered once however often Arm runs; if
        // atexit fails, the next Arm tries again.
        state.isExitHookRegistered = std::atexit(OnExit) == 0;
    }
    state.isArmed = true;
}

void SetActive(bool isActive) { state.isActive = isActive; }

bool TakeContinued() { return state.hasContinued.exchange(false); }

void Disarm() {
    // A call without Arm ends here, before the saved actions are used.
    if (!state.isArmed.exchange(false)) return;
    // Cleared first: a signal that still meets OnSignal during the loops restores nothing and just
    // goes on to its previous action.
    state.isActive = false;
    for (int signal : RestoreSignals) {
        if (state.previous[signal].sa_handler == SIG_IGN) continue;
        sigaction(signal, &state.previous[signal], nullptr);
    }
    for (int signal : OtherSignals) sigaction(signal, &state.previous[signal], nullptr);
    state.wakeFd = -1;
    state.hasContinued = false;
}

void HoldTermination(bool isHeld) {
    // exchange returns the old value, so repeating a call changes nothing. While unarmed only the
    // flag changes.
    if (state.isTerminationHeld.exchange(isHeld) == isHeld) return;
    if (!state.isArmed) return;
    if (isHeld) {
        InstallTerminationHandlers();
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : TerminationSignals) {
        if (state.previous[signal].sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
    // Comes after OnSignal is back in place: the raised signal then restores the terminal and
    // acts. Raised earlier, it would only be noted again.
    if (const int signal = state.pendingTermination.exchange(0); signal != 0) raise(signal);
}

int TakeTermination() { return state.pendingTermination.exchange(0); }

void BlockTermination() {
    sigset_t termination;
    sigemptyset(&termination);
    for (int signal : TerminationSignals) sigaddset(&termination, signal);
    sigprocmask(SIG_BLOCK, &termination, nullptr);
}

}  // namespace term::signal_guard
