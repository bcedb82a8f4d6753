// Start-up as a user waits for it, on a pseudo-terminal of 80 x 25: from starting the kelva
// process to its first frame (the status line has come) and to its complete first frame (the
// clock has come too), once with an empty machine folder (a first start, which shows its "not
// found." box) and once with a machine folder and an options file from an earlier run; nano's
// complete first frame in the same run, where nano is installed, as the measure to meet. Then
// a list of 16380 configurations, the most a list holds: start, idle processor time and quit.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "list_file_image.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Text of the status line, which the first frame ends with; the clock completes it.
constexpr std::string_view FirstFrameMark = "Exit";
// The last item of nano's help lines.
constexpr std::string_view NanoFrameMark = "Go To Line";
constexpr int WaitMs = 10000;
constexpr int MostConfigurations = 16380;

// kelva sits in the build folder, one level above this program.
fs::path KelvaPath() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "kelva"; }

fs::path NanoPath() {
    for (const char* candidate : {"/usr/bin/nano", "/bin/nano"}) {
        if (access(candidate, X_OK) == 0) return candidate;
    }
    return {};
}

struct Run {
    pid_t Child = -1;
    int Master = -1;
    std::string Seen;
};

// Starts program in home, on a pseudo-terminal of 80 x 25.
Run Start(const fs::path& home, const fs::path& program) {
    Run run;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int slave = -1;
    if (openpty(&run.Master, &slave, nullptr, nullptr, &size) != 0) return run;
    const std::string path = program.string();
    const std::string homeVar = "HOME=" + home.string();
    const std::string dataVar = "XDG_DATA_HOME=" + (home / "share").string();
    run.Child = fork();
    if (run.Child == 0) {
        setsid();
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        dup2(slave, STDERR_FILENO);
        if (slave > STDERR_FILENO) close(slave);
        close(run.Master);
        const char* const environment[] = {homeVar.c_str(), dataVar.c_str(), "TERM=xterm-256color", nullptr};
        const char* const arguments[] = {path.c_str(), nullptr};
        if (chdir(home.c_str()) != 0) _exit(126);
        execve(path.c_str(), const_cast<char* const*>(arguments), const_cast<char* const*>(environment));
        _exit(127);
    }
    close(slave);
    return run;
}

Run StartKelva(const fs::path& home) { return Start(home, home / "bin" / "kelva"); }

bool HasClock(const std::string& seen) {
    static const std::regex clock("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]");
    return std::regex_search(seen, clock);
}

// Reads until done(what was seen) holds; false when it does not come in time.
template <class Done>
bool WaitUntil(Run& run, Done done) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(WaitMs);
    char buffer[65536];
    while (Clock::now() < deadline) {
        pollfd fd{run.Master, POLLIN, 0};
        if (poll(&fd, 1, 10) <= 0) continue;
        const ssize_t got = read(run.Master, buffer, sizeof buffer);
        if (got <= 0) return false;
        run.Seen.append(buffer, static_cast<size_t>(got));
        if (done(run.Seen)) return true;
    }
    return false;
}

bool WaitFor(Run& run, std::string_view mark) {
    return WaitUntil(run, [mark](const std::string& seen) { return seen.find(mark) != std::string::npos; });
}

void Stop(Run& run) {
    if (run.Child > 0) {
        kill(run.Child, SIGTERM);
        int status = 0;
        waitpid(run.Child, &status, 0);
        run.Child = -1;
    }
    if (run.Master >= 0) close(run.Master);
    run.Master = -1;
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

fs::path MakeHome() {
    char pattern[] = "/tmp/kelva-startup-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) return {};
    fs::path home = made;
    fs::create_directories(home / "bin");
    fs::copy_file(KelvaPath(), home / "bin" / "kelva");
    return home;
}

// The folder where the run wrote its options file.
fs::path OptionsFolder(const fs::path& home) {
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(home, error)) {
        if (entry.path().filename() == "KSETUP.STP") return entry.path().parent_path();
    }
    return {};
}

// One first start that answers its three "not found." boxes and quits, leaving the options
// and desktop files; then the list file of `count` configurations beside the options file
// (without a current configuration, so that no boot file is checked: later starts are quiet).
// The folder of the files, or empty on failure.
fs::path PrepareHome(const fs::path& home, int count) {
    Run run = StartKelva(home);
    if (WaitFor(run, FirstFrameMark)) {
        for (int box = 0; box < 3; ++box) {
            write(run.Master, "\r", 1);
            usleep(200000);
        }
        write(run.Master, "\x1bx", 2);
        int status = 0;
        waitpid(run.Child, &status, 0);
        run.Child = -1;
    }
    Stop(run);
    fs::path folder = OptionsFolder(home);
    if (folder.empty()) return {};
    std::ofstream(folder / "KCONF.CNF", std::ios::binary) << bench::ListFileImage(count, false);
    return folder;
}

struct FirstFrame {
    double StatusLineMs = -1;  // the first frame's status line has come
    double CompleteMs = -1;    // and the clock
};

FirstFrame TimeFirstFrame(const fs::path& home) {
    FirstFrame frame;
    const auto start = Clock::now();
    Run run = StartKelva(home);
    if (run.Child > 0 && WaitFor(run, FirstFrameMark)) {
        frame.StatusLineMs = MsSince(start);
        if (HasClock(run.Seen) || WaitUntil(run, HasClock)) frame.CompleteMs = MsSince(start);
    }
    Stop(run);
    return frame;
}

// nano on an empty buffer until its help lines are complete; negative without nano.
double TimeNanoFrame(const fs::path& home) {
    const fs::path nano = NanoPath();
    if (nano.empty()) return -1;
    const auto start = Clock::now();
    Run run = Start(home, nano);
    const bool shown = run.Child > 0 && WaitFor(run, NanoFrameMark);
    const double ms = MsSince(start);
    Stop(run);
    return shown ? ms : -1;
}

void Report(benchmark::State& state, const std::vector<FirstFrame>& frames, const std::vector<double>& nano) {
    auto median = [](std::vector<double> values) {
        if (values.empty()) return -1.0;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    std::vector<double> statusLine;
    std::vector<double> complete;
    for (const FirstFrame& f : frames) {
        statusLine.push_back(f.StatusLineMs);
        complete.push_back(f.CompleteMs);
    }
    state.counters["first_frame_ms"] = median(statusLine);
    state.counters["complete_frame_ms"] = median(complete);
    if (!nano.empty() && median(nano) >= 0) state.counters["nano_frame_ms"] = median(nano);
}

void BM_StartupEmptyMachineFolder(benchmark::State& state) {
    if (!fs::exists(KelvaPath())) {
        state.SkipWithError("kelva is not built");
        return;
    }
    std::vector<FirstFrame> frames;
    std::vector<double> nano;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path home = MakeHome();
        state.ResumeTiming();
        frames.push_back(TimeFirstFrame(home));
        state.PauseTiming();
        nano.push_back(TimeNanoFrame(home));
        fs::remove_all(home);
        state.ResumeTiming();
    }
    Report(state, frames, nano);
}
BENCHMARK(BM_StartupEmptyMachineFolder)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartupWithOptionsFile(benchmark::State& state) {
    if (!fs::exists(KelvaPath())) {
        state.SkipWithError("kelva is not built");
        return;
    }
    const fs::path home = MakeHome();
    if (PrepareHome(home, 0).empty()) {
        state.SkipWithError("the first run left no options file");
        fs::remove_all(home);
        return;
    }
    std::vector<FirstFrame> frames;
    std::vector<double> nano;
    // kelva and nano take turns, so that both see the same machine.
    for (auto _ : state) {
        frames.push_back(TimeFirstFrame(home));
        state.PauseTiming();
        nano.push_back(TimeNanoFrame(home));
        state.ResumeTiming();
    }
    Report(state, frames, nano);
    fs::remove_all(home);
}
BENCHMARK(BM_StartupWithOptionsFile)->Unit(benchmark::kMillisecond)->Iterations(10);

// Processor time a process has run so far, in milliseconds, to the nanosecond as the
// scheduler counts it (/proc/PID/schedstat), where clock ticks would only see 10 ms steps.
double CpuMs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
    double runNs = -1;
    if (!(stat >> runNs)) return -1;
    return runNs / 1e6;
}

double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct LargeListRound {
    double StartMs = -1;  // to the complete first frame
    double IdleCpuUsPerS = -1;
    double QuitMs = -1;  // from Alt+X to the end of the process
};

constexpr int SettleMs = 1000;

// One start on the large list: the complete first frame, a second to settle, a few idle
// seconds, Alt+X.
LargeListRound RunLargeList(const fs::path& home, int idleMs) {
    LargeListRound round;
    const auto start = Clock::now();
    Run run = StartKelva(home);
    const bool shown =
        run.Child > 0 && WaitFor(run, FirstFrameMark) && (HasClock(run.Seen) || WaitUntil(run, HasClock));
    if (!shown) {
        Stop(run);
        return round;
    }
    round.StartMs = MsSince(start);
    // What the start leaves for its first idle rounds is done by then.
    std::this_thread::sleep_for(std::chrono::milliseconds(SettleMs));
    const double cpuBefore = CpuMs(run.Child);
    std::this_thread::sleep_for(std::chrono::milliseconds(idleMs));
    round.IdleCpuUsPerS = (CpuMs(run.Child) - cpuBefore) * 1e6 / idleMs;
    const auto quit = Clock::now();
    write(run.Master, "\x1bx", 2);
    // Keep reading, so that the terminal never blocks the last frames.
    char buffer[65536];
    int status = 0;
    bool ended = false;
    while (!ended && MsSince(quit) < WaitMs) {
        ended = waitpid(run.Child, &status, WNOHANG) == run.Child;
        pollfd fd{run.Master, POLLIN, 0};
        if (!ended && poll(&fd, 1, 1) > 0 && read(run.Master, buffer, sizeof buffer) <= 0) {
            ended = waitpid(run.Child, &status, 0) == run.Child;
        }
    }
    if (ended) {
        round.QuitMs = MsSince(quit);
        run.Child = -1;
    }
    Stop(run);
    return round;
}

// The list of 16380 configurations, the most a list holds. Rounds with a desktop file
// without windows (put back before each): the list makes the 32760 windows, and the quit
// writes them into the desktop file. Then rounds with that desktop file: the start reads
// its windows first, and the quit finds it holding the same bytes. Medians of the rounds; idle processor time
// in microseconds per second over the idle seconds of each round.
void BM_LargeListStartIdleQuit(benchmark::State& state) {
    if (!fs::exists(KelvaPath())) {
        state.SkipWithError("kelva is not built");
        return;
    }
    const fs::path home = MakeHome();
    const fs::path folder = PrepareHome(home, MostConfigurations);
    if (folder.empty()) {
        state.SkipWithError("the first run left no options file");
        fs::remove_all(home);
        return;
    }
    // The first run left a desktop file without windows; the rounds without the large one
    // start with it.
    const fs::path desktop = folder / "KCONF.DSK";
    const fs::path emptyDesktop = folder / "EMPTY.DSK";
    std::error_code error;
    fs::copy_file(desktop, emptyDesktop, error);
    constexpr int Rounds = 5;
    constexpr int IdleMs = 2000;
    std::vector<double> startNoDesktop, quitWriting, start, quit, idle;
    for (auto _ : state) {
        for (int i = 0; i < Rounds; ++i) {
            fs::copy_file(emptyDesktop, desktop, fs::copy_options::overwrite_existing, error);
            const LargeListRound round = RunLargeList(home, IdleMs);
            startNoDesktop.push_back(round.StartMs);
            quitWriting.push_back(round.QuitMs);
            idle.push_back(round.IdleCpuUsPerS);
        }
        for (int i = 0; i < Rounds; ++i) {
            const LargeListRound round = RunLargeList(home, IdleMs);
            start.push_back(round.StartMs);
            quit.push_back(round.QuitMs);
            idle.push_back(round.IdleCpuUsPerS);
        }
    }
    state.counters["configurations"] = MostConfigurations;
    state.counters["start_no_desktop_ms"] = Median(startNoDesktop);
    state.counters["quit_writing_desktop_ms"] = Median(quitWriting);
    state.counters["start_ms"] = Median(start);  // with the desktop file
    state.counters["quit_ms"] = Median(quit);
    state.counters["idle_cpu_us_per_s"] = Median(idle);
    state.counters["desktop_file_mb"] = static_cast<double>(fs::file_size(folder / "KCONF.DSK", error)) / 1e6;
    fs::remove_all(home);
}
BENCHMARK(BM_LargeListStartIdleQuit)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
