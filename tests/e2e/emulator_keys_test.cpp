// The keys Kelva's menus, status line and editor use, pressed as real X key events (xdotool
// through XTEST) in real terminal emulators under a virtual X server of the test's own, and
// read back from the key viewer's log: what each emulator sends must decode to the key's code.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "command_runner.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr const char* KeysPath = KELVA_KEYS_PATH;

// A program started in a process group of its own, ended with that group when the test ends.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Stop(); }

    // keepFd stays open in the child (for Xvfb's -displayfd); its output goes to outputPath.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::filesystem::path& outputPath, int keepFd = -1) {
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        std::vector<char*> env;
        for (const std::string& entry : environment) env.push_back(const_cast<char*>(entry.c_str()));
        env.push_back(nullptr);
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            setpgid(0, 0);
            const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int in = open("/dev/null", O_RDONLY);
            if (out >= 0) {
                dup2(out, STDOUT_FILENO);
                dup2(out, STDERR_FILENO);
            }
            if (in >= 0) dup2(in, STDIN_FILENO);
            if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
            execvpe(args[0], args.data(), env.data());
            _exit(127);
        }
        setpgid(pid_, pid_);
        return true;
    }

    pid_t Pid() const { return pid_; }

    void Stop() {
        if (pid_ <= 0) return;
        kill(-pid_, SIGTERM);
        for (int i = 0; i < 50; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

struct KeyCase {
    const char* Name;  // xdotool's name of the key
    uint16_t Code;
    uint8_t Shift;
};

constexpr uint8_t S = 0x02;
constexpr uint8_t C = 0x04;
constexpr uint8_t A = 0x08;

// The editor's key table, the keys that select with Shift, and the keys of the menus and the
// status line. Shift+Ins is not here: every one of these emulators pastes with it itself.
// clang-format off
const KeyCase Keys[] = {
    {"ctrl+a", 0x1E01, C}, {"ctrl+c", 0x2E03, C}, {"ctrl+d", 0x2004, C}, {"ctrl+e", 0x1205, C},
    {"ctrl+f", 0x2106, C}, {"ctrl+g", 0x2207, C}, {"ctrl+h", 0x0E08, 0}, {"BackSpace", 0x0E08, 0},
    {"ctrl+k", 0x250B, C}, {"ctrl+l", 0x260C, C}, {"Return", 0x1C0D, 0}, {"ctrl+o", 0x180F, C},
    {"ctrl+q", 0x1011, C}, {"ctrl+r", 0x1312, C}, {"ctrl+s", 0x1F13, C}, {"ctrl+t", 0x1414, C},
    {"ctrl+u", 0x1615, C}, {"ctrl+v", 0x2F16, C}, {"ctrl+x", 0x2D18, C}, {"ctrl+y", 0x1519, C},
    {"Left", 0x4B00, 0}, {"Right", 0x4D00, 0}, {"ctrl+Left", 0x7300, C}, {"ctrl+Right", 0x7400, C},
    {"Home", 0x4700, 0}, {"End", 0x4F00, 0}, {"Up", 0x4800, 0}, {"Down", 0x5000, 0},
    {"Prior", 0x4900, 0}, {"Next", 0x5100, 0}, {"ctrl+Prior", 0x8400, C}, {"ctrl+Next", 0x7600, C},
    {"Insert", 0x5200, 0}, {"Delete", 0x5300, 0}, {"shift+Delete", 0x0700, S}, {"ctrl+Insert", 0x0400, C},
    {"ctrl+Delete", 0x0600, C},
    {"shift+Left", 0x4B00, S}, {"shift+Right", 0x4D00, S}, {"shift+Up", 0x4800, S},
    {"shift+Down", 0x5000, S}, {"shift+Home", 0x4700, S}, {"shift+End", 0x4F00, S},
    {"ctrl+Home", 0x7700, C}, {"ctrl+End", 0x7500, C},
    {"F1", 0x3B00, 0}, {"F2", 0x3C00, 0}, {"F3", 0x3D00, 0}, {"F4", 0x3E00, 0}, {"shift+F4", 0x5700, S},
    {"F5", 0x3F00, 0}, {"ctrl+F5", 0x6200, C}, {"F6", 0x4000, 0}, {"shift+F6", 0x5900, S},
    {"F7", 0x4100, 0}, {"F8", 0x4200, 0}, {"shift+F8", 0x5B00, S}, {"F9", 0x4300, 0}, {"F10", 0x4400, 0},
    {"alt+F3", 0x6A00, A}, {"alt+x", 0x2D00, A}, {"alt+b", 0x3000, A}, {"alt+e", 0x1200, A},
    {"alt+0", 0x8100, A}, {"alt+BackSpace", 0x0800, A}, {"Escape", 0x011B, 0}, {"Tab", 0x0F09, 0},
    {"shift+Tab", 0x0F00, S},
};
// clang-format on

struct Emulator {
    const char* Name;
    std::vector<std::string> Command;        // up to and with the option that runs a program
    std::vector<std::string> SameAsAnother;  // keys the emulator itself sends as another key
};

void PrintTo(const Emulator& test, std::ostream* out) { *out << test.Name; }

const Emulator Emulators[] = {
    {"xterm", {"xterm", "-geometry", "80x25", "-e"}, {}},
    {"urxvt", {"urxvt", "-geometry", "80x25", "-e"}, {}},
    // st has no Ctrl form of Home: it sends Home.
    {"st", {"stterm", "-g", "80x25", "-e"}, {"ctrl+Home"}},
};

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "Key 3B00h ... Shift 00h": the code and the shift byte of a logged key line.
std::optional<std::pair<unsigned, unsigned>> KeyOfLine(const std::string& line) {
    const size_t key = line.find("Key ");
    const size_t shift = line.rfind("Shift ");
    if (key == std::string::npos || shift == std::string::npos) return std::nullopt;
    return std::make_pair(std::stoul(line.substr(key + 4, 4), nullptr, 16),
                          std::stoul(line.substr(shift + 6, 2), nullptr, 16));
}

class EmulatorKeys : public testing::TestWithParam<Emulator> {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelva-x-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        emulator_.Stop();
        server_.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Xvfb picks a free display itself and tells its number on a pipe.
    testing::AssertionResult StartServer() {
        int fds[2];
        if (pipe(fds) != 0) return testing::AssertionFailure() << "no pipe";
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        fcntl(fds[1], F_SETFD, FD_CLOEXEC);
        const bool started = server_.Start(
            {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
            BaseEnvironment(), root_ / "xvfb.log", fds[1]);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (started && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return testing::AssertionFailure() << "Xvfb did not start: " << Log("xvfb.log");
        display_ = ":" + number;
        return testing::AssertionSuccess();
    }

    std::vector<std::string> BaseEnvironment() const {
        std::vector<std::string> env = {"HOME=" + root_.string(), "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
        if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
        if (!display_.empty()) env.push_back("DISPLAY=" + display_);
        return env;
    }

    std::string Log(const char* name) const {
        std::ifstream in(root_ / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Lines the viewer logged after its "ready" line.
    std::vector<std::string> Events() const {
        std::vector<std::string> lines = ReadLines(root_ / "keys.log");
        if (!lines.empty()) lines.erase(lines.begin());
        return lines;
    }

    testing::AssertionResult WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        for (auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < timeout;) {
            if (done()) return testing::AssertionSuccess();
            std::this_thread::sleep_for(20ms);
        }
        return testing::AssertionFailure();
    }

    std::string Xdotool(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv = {"xdotool"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return RunCommand(argv, BaseEnvironment()).Output;
    }

    std::filesystem::path root_;
    std::string display_;
    Child server_;
    Child emulator_;
};

TEST_P(EmulatorKeys, EveryKeyOfTheTablesArrivesWithItsCode) {
    const Emulator& emulator = GetParam();
    ASSERT_TRUE(StartServer());
    std::vector<std::string> command = emulator.Command;
    command.insert(command.end(), {KeysPath, "--log", (root_ / "keys.log").string()});
    ASSERT_TRUE(emulator_.Start(command, BaseEnvironment(), root_ / "emulator.log"));
    ASSERT_TRUE(WaitFor([&] { return !ReadLines(root_ / "keys.log").empty(); }, 15s))
        << emulator.Name << " did not start the key viewer: " << Log("emulator.log");

    std::string window;
    ASSERT_TRUE(WaitFor(
        [&] {
            std::istringstream found(Xdotool({"search", "--pid", std::to_string(emulator_.Pid())}));
            return static_cast<bool>(found >> window);
        },
        10s))
        << "no window of " << emulator.Name;
    // No window manager: the focus is set directly, and the pointer rests on the window.
    Xdotool({"windowfocus", "--sync", window});
    Xdotool({"mousemove", "--window", window, "20", "20"});

    size_t seen = 0;
    for (const KeyCase& key : Keys) {
        if (std::find(emulator.SameAsAnother.begin(), emulator.SameAsAnother.end(), key.Name) !=
            emulator.SameAsAnother.end()) {
            continue;
        }
        Xdotool({"key", key.Name});
        const bool arrived = WaitFor([&] { return Events().size() > seen; }, 3s);
        // A key that sends two events (or arrives late) must not shift the ones after it.
        std::this_thread::sleep_for(30ms);
        const std::vector<std::string> events = Events();
        if (!arrived) {
            ADD_FAILURE() << emulator.Name << ": " << key.Name << " arrived as nothing";
            continue;
        }
        for (size_t i = seen; i < events.size(); ++i) {
            const auto decoded = KeyOfLine(events[i]);
            const bool matches = i == seen && decoded && decoded->first == key.Code && decoded->second == key.Shift;
            EXPECT_TRUE(matches) << emulator.Name << ": " << key.Name << " arrived as \"" << events[i]
                                 << "\", expected " << std::hex << key.Code << "h, Shift " << int{key.Shift} << "h";
        }
        seen = events.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Emulators, EmulatorKeys, testing::ValuesIn(Emulators),
                         [](const testing::TestParamInfo<Emulator>& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace e2e
