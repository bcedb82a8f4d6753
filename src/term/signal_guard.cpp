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

constexpr int RestoreSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGSEGV,
                                  SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr size_t MaxRestoreBytes = 512;

// Everything a handler needs, prepared in advance: handlers may only call async-signal-safe
// functions, so nothing here is built or freed while they can run.
struct GuardState {
    std::atomic<bool> isArmed{false};
    std::atomic<bool> isActive{false};
    int inputFd = -1;
    int outputFd = -1;
    int wakeFd = -1;
    bool hasInputModes = false;
    bool hasOutputModes = false;
    termios inputModes{};
    termios outputModes{};
    char restoreBytes[MaxRestoreBytes]{};
    size_t restoreLength = 0;
    struct sigaction previous[NSIG]{};
    struct sigaction previousWinch{};
    bool isExitHookRegistered = false;
};

GuardState state;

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
void RestoreNow() {
    if (!state.isActive.exchange(false)) return;
    if (state.outputFd >= 0) WriteAll(state.outputFd, state.restoreBytes, state.restoreLength);
    if (state.hasOutputModes) tcsetattr(state.outputFd, TCSANOW, &state.outputModes);
    if (state.hasInputModes) tcsetattr(state.inputFd, TCSANOW, &state.inputModes);
}

void OnSignal(int signal) {
    const int savedErrno = errno;
    RestoreNow();
    // Let the signal do what it would have done without us.
    sigaction(signal, &state.previous[signal], nullptr);
    raise(signal);
    errno = savedErrno;
}

void OnWinch(int) {
    const int savedErrno = errno;
    if (state.wakeFd >= 0) {
        const char byte = 'w';
        [[maybe_unused]] const ssize_t ignored = write(state.wakeFd, &byte, 1);
    }
    errno = savedErrno;
}

void OnExit() { RestoreNow(); }

}  // namespace

void SaveModes(int inputFd, int outputFd) {
    state.inputFd = inputFd;
    state.outputFd = outputFd;
    state.hasInputModes = state.inputFd >= 0 && tcgetattr(state.inputFd, &state.inputModes) == 0;
    state.hasOutputModes = state.outputFd >= 0 && tcgetattr(state.outputFd, &state.outputModes) == 0;
}

void Arm(std::string_view restoreBytes, int wakeFd) {
    Disarm();
    state.wakeFd = wakeFd;
    state.restoreLength = std::min(restoreBytes.size(), MaxRestoreBytes);
    std::memcpy(state.restoreBytes, restoreBytes.data(), state.restoreLength);

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int signal : RestoreSignals) {
        sigaction(signal, nullptr, &state.previous[signal]);
        // A signal the user chose to ignore (nohup) stays ignored.
        if (state.previous[signal].sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
    struct sigaction winch {};
    winch.sa_handler = OnWinch;
    sigemptyset(&winch.sa_mask);
    winch.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &winch, &state.previousWinch);

    if (!state.isExitHookRegistered) {
        state.isExitHookRegistered = std::atexit(OnExit) == 0;
    }
    state.isArmed = true;
}

void SetActive(bool isActive) { state.isActive = isActive; }

void Disarm() {
    if (!state.isArmed.exchange(false)) return;
    state.isActive = false;
    for (int signal : RestoreSignals) {
        if (state.previous[signal].sa_handler == SIG_IGN) continue;
        sigaction(signal, &state.previous[signal], nullptr);
    }
    sigaction(SIGWINCH, &state.previousWinch, nullptr);
    state.wakeFd = -1;
}

}  // namespace term::signal_guard
