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

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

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
    double StatusLineMs = -1;   // the first frame's status line has come
    double CompleteMs = -1;     // and the clock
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

// Processor time (user and system) of a process so far, in milliseconds.
double CpuMs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto end = line.rfind(')');
    if (end == std::string::npos) return -1;
    std::vector<std::string> fields;
    std::string field;
    for (std::size_t i = end + 2; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += line[i];
        }
    }
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    if (fields.size() < 13) return -1;
    const double ticks = std::stod(fields[11]) + std::stod(fields[12]);
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Each round starts kelva on the list of 16380 configurations, waits for the complete first
// frame, lets it idle, and quits with Alt+X. The first quit writes the desktop file (every
// configuration's two windows); the rounds after it start with that desktop file as well.
void BM_LargeListStartIdleQuit(benchmark::State& state) {
    if (!fs::exists(KelvaPath())) {
        state.SkipWithError("kelva is not built");
        return;
    }
    const fs::path home = MakeHome();
    if (PrepareHome(home, MostConfigurations).empty()) {
        state.SkipWithError("the first run left no options file");
        fs::remove_all(home);
        return;
    }
    constexpr int IdleMs = 3000;
    std::vector<double> startMs;
    std::vector<double> quitMs;
    double idleCpuMsPerSecond = -1;
    for (auto _ : state) {
        const auto start = Clock::now();
        Run run = StartKelva(home);
        const bool shown = run.Child > 0 && WaitFor(run, FirstFrameMark) && (HasClock(run.Seen) || WaitUntil(run, HasClock));
        startMs.push_back(shown ? MsSince(start) : -1);
        if (!shown) {
            Stop(run);
            state.SkipWithError("no complete first frame");
            break;
        }
        state.PauseTiming();
        const double cpuBefore = CpuMs(run.Child);
        std::this_thread::sleep_for(std::chrono::milliseconds(IdleMs));
        idleCpuMsPerSecond = (CpuMs(run.Child) - cpuBefore) * 1000.0 / IdleMs;
        state.ResumeTiming();
        const auto quit = Clock::now();
        write(run.Master, "\x1bx", 2);
        // Keep reading, so that the terminal never blocks the last frames.
        char buffer[65536];
        int status = 0;
        while (waitpid(run.Child, &status, WNOHANG) == 0) {
            pollfd fd{run.Master, POLLIN, 0};
            if (poll(&fd, 1, 1) > 0 && read(run.Master, buffer, sizeof buffer) <= 0) break;
        }
        if (waitpid(run.Child, &status, WNOHANG) == 0) waitpid(run.Child, &status, 0);
        quitMs.push_back(MsSince(quit));
        run.Child = -1;
        Stop(run);
    }
    std::error_code error;
    const fs::path folder = OptionsFolder(home);
    state.counters["configurations"] = MostConfigurations;
    if (!startMs.empty()) {
        state.counters["start_first_ms"] = startMs.front();   // no desktop file yet
        state.counters["start_ms"] = startMs.back();          // with the desktop file
    }
    if (!quitMs.empty()) {
        state.counters["quit_first_ms"] = quitMs.front();     // writes the desktop file first
        state.counters["quit_ms"] = quitMs.back();
    }
    state.counters["idle_cpu_ms_per_s"] = idleCpuMsPerSecond;
    state.counters["desktop_file_mb"] = static_cast<double>(fs::file_size(folder / "KCONF.DSK", error)) / 1e6;
    fs::remove_all(home);
}
BENCHMARK(BM_LargeListStartIdleQuit)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
