/*
 * Runs a program in a private tmux server and lets a test type into it, read its screen and learn
 * its exit status. Start must come first: it picks a terminal type, writes the config and opens
 * the one session that the other calls address by name. Each of those calls is a separate tmux
 * command sent through Tmux, which ties it to this object's server name, config and environment.
 * Nothing reports back when the program has reacted, so the Wait methods poll until the screen or
 * the pane's state fits. The destructor stops the server and removes its folder.
 */
#include "tmux_session.h"

#include <signal.h>
#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

namespace e2e {
namespace {

constexpr std::string_view SessionName = "main";
constexpr std::chrono::milliseconds PollInterval = 15ms;
constexpr int SignalExitBase = 128;
// Serves both as the delay before WaitForExit's first SIGCHLD and as the gap between later ones.
constexpr std::chrono::milliseconds UnreapedGrace = 100ms;
constexpr std::string_view DefaultPath = "/usr/local/bin:/usr/bin:/bin";

// Returns an empty path on failure; the constructor keeps it and Start then refuses to run.
std::filesystem::path MakeTemporaryFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        base = "/tmp";
    }
    std::string pattern = (base / "kelva-e2e-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the string itself, so pattern holds the real name
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

std::string CommandFailure(const std::vector<std::string>& arguments, const CommandResult& result) {
    std::ostringstream message;
    message << "tmux";
    for (const std::string& argument : arguments) {
        message << ' ' << argument;
    }
    message << " failed with exit code " << result.ExitStatus << ": " << result.Errors;
    return message.str();
}

// Accepts the text only when all of it is a number that fits an int: "12x", an empty field and an
// overflow all give nullopt.
std::optional<int> ParseNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// One reading of the pane. The defaults describe a live pane, so a reading that failed makes
// WaitForExit poll again.
struct PaneState {
    bool IsDead = false;
    std::optional<int> ExitStatus;
    std::optional<int> ServerPid;
};

// "dead|status|signal|server pid" as display-message prints it; a signal counts as
// 128 + its number, the way shells report it.
PaneState ParsePaneState(const CommandResult& result) {
    PaneState state;
    std::istringstream text(result.Output);
    std::string dead;
    std::string status;
    std::string signal;
    std::string server;
    if (result.ExitStatus != 0 || !std::getline(text, dead, '|') || !std::getline(text, status, '|') ||
        !std::getline(text, signal, '|') || !std::getline(text, server)) {
        return state;
    }
    state.IsDead = dead == "1";
    state.ServerPid = ParseNumber(server);
    // The exit status goes first and the signal is used only without one: "1||15|4242" is a dead
    // pane with status 128 + 15 = 143. If both fields are empty the status stays unset.
    if (std::optional<int> code = ParseNumber(status); code.has_value()) {
        state.ExitStatus = code;
    } else if (std::optional<int> number = ParseNumber(signal); number.has_value()) {
        state.ExitStatus = SignalExitBase + *number;
    }
    return state;
}

}  // namespace

TmuxSession::TmuxSession() : root_(MakeTemporaryFolder()) {
    const std::string folder = root_.filename().string();
    // Reuses the random end of the folder's name, so kelva-e2e-Ab12Cd as the folder gives the same
    // server name and sessions running side by side stay apart.
    serverName_ = "kelva-e2e-" + folder.substr(folder.rfind('-') + 1);
    const char* path = std::getenv("PATH");
    // The tmux client and server get a small clean environment: nothing of the caller's
    // terminal, home or tmux leaks into the program under test.
    clientEnvironment_ = {
        "PATH=" + std::string(path != nullptr ? std::string_view(path) : DefaultPath),
        "HOME=" + Home().string(),
        "XDG_DATA_HOME=" + DataHome().string(),
        "LANG=C.UTF-8",
        "TMUX_TMPDIR=" + root_.string(),
    };
}

TmuxSession::~TmuxSession() {
    if (started_) {
        // Has to come before the folder goes: the server's socket lies under TMUX_TMPDIR, which is
        // that folder, and without it the client could not reach the server.
        Tmux({"kill-server"});
    }
    if (!root_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
}

// Returns the raw result and leaves judging the exit status to the caller. The -L name selects
// this object's server instead of the user's own; tmux reads the -f file only when the server
// starts.
CommandResult TmuxSession::Tmux(std::vector<std::string> arguments) {
    std::vector<std::string> command = {"tmux", "-u", "-L", serverName_, "-f", (root_ / "tmux.conf").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCommand(command, clientEnvironment_);
}

testing::AssertionResult TmuxSession::TmuxChecked(std::vector<std::string> arguments) {
    const CommandResult result = Tmux(arguments);
    if (result.ExitStatus != 0) {
        return testing::AssertionFailure() << CommandFailure(arguments, result);
    }
    return testing::AssertionSuccess();
}

// Takes the first candidate that infocmp finds in the terminfo database, from most to least
// capable; empty when none is there.
std::string TmuxSession::ChooseTerminalType() {
    for (const char* candidate : {"tmux-256color", "screen-256color", "screen"}) {
        if (RunCommand({"infocmp", candidate}, clientEnvironment_).ExitStatus == 0) {
            return candidate;
        }
    }
    return {};
}

// Needs terminalType_ to be set and must run before new-session, since the server reads the file
// as it starts.
void TmuxSession::WriteConfig() const {
    std::ofstream config(root_ / "tmux.conf");
    // remain-on-exit keeps the dead pane, its last screen and its exit status for the test.
    config << "set -g remain-on-exit on\n"
           << "set -g status off\n"
           << "set -sg escape-time 10\n"
           << "set -g history-limit 200\n"
           << "set -g default-terminal " << terminalType_ << '\n';
}

// Checks what can be checked before a server exists, then opens a detached session of the given
// size. Once new-session has been tried, a second Start on the same object is refused, even if the
// first one failed.
testing::AssertionResult TmuxSession::Start(const SessionOptions& options) {
    if (root_.empty()) {
        return testing::AssertionFailure() << "cannot make a temporary folder";
    }
    if (started_) {
        return testing::AssertionFailure() << "the session is already running";
    }
    // The command goes through env(1) below, which would take NAME=value as an assignment.
    if (options.Command.empty() || options.Command[0].find('=') != std::string::npos) {
        return testing::AssertionFailure() << "no program to start, or its name holds '='";
    }
    terminalType_ = ChooseTerminalType();
    if (terminalType_.empty()) {
        return testing::AssertionFailure() << "terminfo knows neither tmux-256color nor screen";
    }
    std::error_code error;
    std::filesystem::create_directories(DataHome(), error);
    if (error) {
        return testing::AssertionFailure() << "cannot make " << DataHome() << ": " << error.message();
    }
    WriteConfig();

    // More than one argument after the options: tmux runs the program directly, not through
    // a shell, so no argument is ever parsed as shell text.
    std::vector<std::string> arguments = {"new-session", "-d",
                                          "-s",          std::string(SessionName),
                                          "-x",          std::to_string(options.Width),
                                          "-y",          std::to_string(options.Height)};
    if (!options.WorkingDirectory.empty()) {
        arguments.insert(arguments.end(), {"-c", options.WorkingDirectory.string()});
    }
    // The "--" ends tmux's own options. env then takes each NAME=value up to the first word
    // without '=', which is the program.
    arguments.insert(arguments.end(), {"--", "env", "HOME=" + Home().string(), "XDG_DATA_HOME=" + DataHome().string(),
                                       "TERM=" + terminalType_});
    // Placed after the defaults, so a test can override HOME or TERM: env lets the later
    // assignment win.
    arguments.insert(arguments.end(), options.Environment.begin(), options.Environment.end());
    arguments.insert(arguments.end(), options.Command.begin(), options.Command.end());
    testing::AssertionResult started = TmuxChecked(arguments);
    started_ = true;  // a server may be running even when the command failed
    return started;
}

// Takes tmux key names such as "C-Left". The "--" keeps a name that begins with a dash from being
// read as an option.
testing::AssertionResult TmuxSession::SendKeys(const std::vector<std::string>& names) {
    std::vector<std::string> arguments = {"send-keys", "-t", std::string(SessionName), "--"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    return TmuxChecked(arguments);
}

// With -l tmux looks up no key names: "Enter" arrives as five letters.
testing::AssertionResult TmuxSession::SendText(std::string_view text) {
    return TmuxChecked({"send-keys", "-t", std::string(SessionName), "-l", "--", std::string(text)});
}

testing::AssertionResult TmuxSession::SendEscape() {
    testing::AssertionResult sent = SendKeys({"Escape"});
    // A byte that follows ESC at once can be read as Alt plus that key, so the pause keeps the
    // next key apart from this one.
    std::this_thread::sleep_for(LoneEscapeGap);
    return sent;
}

// Escape sequences can go the same way as text, because -l passes the characters on unchanged.
testing::AssertionResult TmuxSession::WriteBytes(std::string_view bytes) { return SendText(bytes); }

// Sends a left press and then its release at the same cell; if the press cannot be sent, its
// failure is returned and no release follows.
testing::AssertionResult TmuxSession::Click(Cell at) {
    const testing::AssertionResult pressed = WriteBytes(MouseReport(at, false, true));
    return pressed ? WriteBytes(MouseReport(at, false, false)) : pressed;
}

// Builds an SGR mouse report for the left button, where 32 marks motion. Cells count from 0 but
// reports from 1: a press at 9,4 gives ESC[<0;10;5M, and the release ends in a small m.
std::string MouseReport(Cell at, bool motion, bool press) {
    return "\x1b[<" + std::to_string(motion ? 32 : 0) + ";" + std::to_string(at.X + 1) + ";" +
           std::to_string(at.Y + 1) + (press ? "M" : "m");
}

testing::AssertionResult TmuxSession::Resize(int width, int height) {
    return TmuxChecked(
        {"resize-window", "-t", std::string(SessionName), "-x", std::to_string(width), "-y", std::to_string(height)});
}

// The visible part of the pane as plain text, without colours.
std::string TmuxSession::Screen() { return Tmux({"capture-pane", "-p", "-t", std::string(SessionName)}).Output; }

// The "-" for -S and -E reaches from the oldest scrollback line to the last visible one.
std::string TmuxSession::History() {
    return Tmux({"capture-pane", "-p", "-S", "-", "-E", "-", "-t", std::string(SessionName)}).Output;
}

// -e adds the SGR codes that ParseCapture reads. -N keeps trailing spaces, so that blank cells at
// the end of a row still show their background.
CapturedScreen TmuxSession::StyledScreen() {
    return ParseCapture(Tmux({"capture-pane", "-p", "-e", "-N", "-t", std::string(SessionName)}).Output);
}

std::optional<CursorPosition> TmuxSession::Cursor() {
    const CommandResult result =
        Tmux({"display-message", "-p", "-t", std::string(SessionName), "#{cursor_x},#{cursor_y}"});
    CursorPosition position;
    char comma = 0;
    std::istringstream text(result.Output);
    // Expects output such as "12,5"; a failed command or any other form gives nullopt, not a
    // position of 0,0.
    if (result.ExitStatus != 0 || !(text >> position.X >> comma >> position.Y) || comma != ',') {
        return std::nullopt;
    }
    return position;
}

// Expands a tmux format for the pane. The final newline is cut so that callers can compare the
// result directly.
std::string TmuxSession::PaneInfo(std::string_view format) {
    std::string text = Tmux({"display-message", "-p", "-t", std::string(SessionName), std::string(format)}).Output;
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

testing::AssertionResult TmuxSession::SendSignal(int signal) {
    // A dead pane's pid may already belong to another process.
    const std::string state = PaneInfo("#{pane_dead}|#{pane_pid}");
    // "0|1234" yields 1234. A dead pane starts with "1|" and a failed query does not start with
    // "0|", so both give nullopt.
    const std::optional<int> pid =
        state.rfind("0|", 0) == 0 ? ParseNumber(std::string_view(state).substr(2)) : std::nullopt;
    // kill treats 0 and negative numbers as process groups, so such a value must never reach it.
    if (!pid.has_value() || *pid <= 0) {
        return testing::AssertionFailure() << "the pane has no running program";
    }
    if (::kill(*pid, signal) != 0) {
        return testing::AssertionFailure() << "kill " << *pid << ": " << std::strerror(errno);
    }
    return testing::AssertionSuccess();
}

// Polls the plain screen until the condition holds. The screen is captured before the clock is
// checked, so even a timeout of zero gives the condition one try. The condition may run many times
// and should bear being called again on the same screen.
testing::AssertionResult TmuxSession::WaitUntil(const std::function<bool(const std::string&)>& condition,
                                                std::string_view description, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // tmux may show a frame while the program's output is still arriving: the condition counts
    // once two captures in a row agree, so that what the caller reads next is the whole frame.
    std::optional<std::string> held;
    while (true) {
        const std::string screen = Screen();
        if (condition(screen)) {
            if (held == screen) {
                return testing::AssertionSuccess();
            }
            held = screen;
        } else {
            // A screen that fails the condition breaks the run, so two matches with a failure
            // between them do not count as agreeing.
            held.reset();
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            if (held) {
                return testing::AssertionSuccess();  // holds, on a screen that keeps changing
            }
            return testing::AssertionFailure() << "timed out after " << timeout.count() << " ms waiting for "
                                               << description << "; the screen was:\n"
                                               << screen;
        }
        std::this_thread::sleep_for(PollInterval);
    }
}

testing::AssertionResult TmuxSession::WaitForText(std::string_view text, std::chrono::milliseconds timeout) {
    return WaitUntil([text](const std::string& screen) { return screen.find(text) != std::string::npos; },
                     "\"" + std::string(text) + "\"", timeout);
}

// Succeeds as well when the text was not there to begin with, so a caller that wants to see it
// vanish must first wait for it to appear.
testing::AssertionResult TmuxSession::WaitForTextGone(std::string_view text, std::chrono::milliseconds timeout) {
    return WaitUntil([text](const std::string& screen) { return screen.find(text) == std::string::npos; },
                     "\"" + std::string(text) + "\" to go", timeout);
}

// Gives the program's exit code, or 128 plus the signal's number if a signal ended it: 143 for
// SIGTERM. A result of nullopt means that no status was known in time, which a test can also use
// to show that the program is still running.
std::optional<int> TmuxSession::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto nextNudge = std::chrono::steady_clock::now() + UnreapedGrace;
    while (true) {
        const PaneState state = ParsePaneState(Tmux({"display-message", "-p", "-t", std::string(SessionName),
                                                     "#{pane_dead}|#{pane_dead_status}|#{pane_dead_signal}|#{pid}"}));
        // Being dead is not enough: tmux can mark the pane dead before it has collected the
        // child's status, so the loop goes on until both are there.
        if (state.IsDead && state.ExitStatus.has_value()) {
            return state.ExitStatus;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return std::nullopt;
        }
        // Under load tmux 3.3 at times misses the SIGCHLD of a pane whose terminal closed
        // first: the program stays a zombie and the status unread. Another SIGCHLD to our
        // own server makes it reap the child.
        if (state.IsDead && state.ServerPid.has_value() && now >= nextNudge) {
            ::kill(*state.ServerPid, SIGCHLD);
            // Spaces the signals out, so that the server has time to act before it gets another
            // one.
            nextNudge = now + UnreapedGrace;
        }
        std::this_thread::sleep_for(PollInterval);
    }
}

}  // namespace e2e
