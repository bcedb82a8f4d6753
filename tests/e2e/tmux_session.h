// Runs one program in a detached tmux session on a private tmux server, for end-to-end tests:
// keys in, screen out. Each session has its own server, socket and temporary home, so tests
// can run in parallel; everything is torn down when the session is destroyed.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_runner.h"
#include "screen_capture.h"

namespace e2e {

using namespace std::chrono_literals;

// Waits are generous: under a parallel test run a frame can take a while.
constexpr std::chrono::milliseconds DefaultWait = 10s;
// Longer than the escape delay of the program under test, so that an Esc stays alone.
constexpr std::chrono::milliseconds LoneEscapeGap = 120ms;

struct SessionOptions {
    // The program and its arguments; argv[0] a path or a name in PATH.
    std::vector<std::string> Command;
    int Width = 80;
    int Height = 25;
    // Extra NAME=value entries for the program's environment.
    std::vector<std::string> Environment;
    // Host folder the program starts in; empty: the test's own.
    std::filesystem::path WorkingDirectory;
};

struct CursorPosition {
    int X = 0;
    int Y = 0;
};

// An SGR mouse report of the left button on the cell (the terminal counts from 1); motion:
// a move with the button held.
std::string MouseReport(Cell at, bool motion, bool press);

class TmuxSession {
public:
    TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;
    ~TmuxSession();

    // Starts the program in a pane of the given size with HOME and XDG_DATA_HOME in the
    // session's temporary folder and TERM naming a terminal type that terminfo knows.
    testing::AssertionResult Start(const SessionOptions& options);

    // The temporary folder (HOME is its home/, XDG_DATA_HOME its home/.local/share).
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Home() const { return root_ / "home"; }
    std::filesystem::path DataHome() const { return Home() / ".local" / "share"; }
    // The TERM the pane runs with.
    const std::string& TerminalType() const { return terminalType_; }

    // Named keys as tmux knows them (F1, S-F4, C-Left, M-x, BSpace, ...), in one send-keys.
    testing::AssertionResult SendKeys(const std::vector<std::string>& names);
    // Text typed as it is.
    testing::AssertionResult SendText(std::string_view text);
    // A lone Esc, followed by a pause longer than the escape delay so that it is not read as
    // the start of an Alt key or an escape sequence.
    testing::AssertionResult SendEscape();
    // Bytes written into the pane as the terminal would send them (mouse reports).
    testing::AssertionResult WriteBytes(std::string_view bytes);
    // A press and release of the left button on the cell.
    testing::AssertionResult Click(Cell at);
    testing::AssertionResult Resize(int width, int height);

    // The screen as text, one line per row, trailing blanks removed.
    std::string Screen();
    // The scrollback and the screen. Once the program has ended, tmux writes a line under the
    // last screen that scrolls it up by one, so what the program left is read from here.
    std::string History();
    // The screen with its colours and attributes.
    CapturedScreen StyledScreen();
    std::optional<CursorPosition> Cursor();
    // A tmux format about the pane, such as "#{alternate_on}" or "#{mouse_sgr_flag}".
    std::string PaneInfo(std::string_view format);

    // Any other tmux command on the session's server (set-option, show-buffer ...).
    CommandResult Command(std::vector<std::string> arguments) { return Tmux(std::move(arguments)); }

    // Sends a signal to the program in the pane.
    testing::AssertionResult SendSignal(int signal);

    // Polls the screen until the condition holds; fails with the last screen when it does not.
    testing::AssertionResult WaitUntil(const std::function<bool(const std::string&)>& condition,
                                       std::string_view description, std::chrono::milliseconds timeout = DefaultWait);
    testing::AssertionResult WaitForText(std::string_view text, std::chrono::milliseconds timeout = DefaultWait);
    testing::AssertionResult WaitForTextGone(std::string_view text, std::chrono::milliseconds timeout = DefaultWait);

    // The program's exit code once it has ended; nothing when it still runs after the timeout.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = DefaultWait);

private:
    CommandResult Tmux(std::vector<std::string> arguments);
    testing::AssertionResult TmuxChecked(std::vector<std::string> arguments);
    std::string ChooseTerminalType();
    void WriteConfig() const;

    std::filesystem::path root_;
    std::string serverName_;
    std::string terminalType_;
    std::vector<std::string> clientEnvironment_;
    bool started_ = false;
};

}  // namespace e2e
