// Start-up as a user waits for it: from starting the kelva process to its first frame on a
// pseudo-terminal, once with an empty machine folder (a first start, which shows its "not
// found." box) and once with a machine folder and an options file from an earlier run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// Text of the status line, which the first frame ends with.
constexpr std::string_view FirstFrameMark = "Exit";
constexpr int WaitMs = 5000;

// kelva sits in the build folder, one level above this program.
fs::path KelvaPath() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "kelva"; }

struct Run {
    pid_t Child = -1;
    int Master = -1;
};

// Starts a copy of kelva in home, on a pseudo-terminal of 80 x 25.
Run Start(const fs::path& home) {
    Run run;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int slave = -1;
    if (openpty(&run.Master, &slave, nullptr, nullptr, &size) != 0) return run;
    const std::string program = (home / "bin" / "kelva").string();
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
        const char* const arguments[] = {program.c_str(), nullptr};
        chdir(home.c_str());
        execve(program.c_str(), const_cast<char* const*>(arguments), const_cast<char* const*>(environment));
        _exit(127);
    }
    close(slave);
    return run;
}

// Reads until the mark shows; false when it does not come in time.
bool WaitFor(const Run& run, std::string_view mark) {
    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMs);
    char buffer[8192];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd fd{run.Master, POLLIN, 0};
        if (poll(&fd, 1, 10) <= 0) continue;
        const ssize_t got = read(run.Master, buffer, sizeof buffer);
        if (got <= 0) return false;
        seen.append(buffer, static_cast<size_t>(got));
        if (seen.find(mark) != std::string::npos) return true;
    }
    return false;
}

void Stop(Run& run) {
    if (run.Child > 0) {
        kill(run.Child, SIGTERM);
        int status = 0;
        waitpid(run.Child, &status, 0);
    }
    if (run.Master >= 0) close(run.Master);
}

fs::path MakeHome() {
    char pattern[] = "/tmp/kelva-startup-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) return {};
    const fs::path home = made;
    fs::create_directories(home / "bin");
    fs::copy_file(KelvaPath(), home / "bin" / "kelva");
    return home;
}

// Milliseconds from fork to the first frame; negative when it never came.
double TimeFirstFrame(const fs::path& home) {
    const auto start = std::chrono::steady_clock::now();
    Run run = Start(home);
    const bool shown = run.Child > 0 && WaitFor(run, FirstFrameMark);
    const auto stop = std::chrono::steady_clock::now();
    Stop(run);
    return shown ? std::chrono::duration<double, std::milli>(stop - start).count() : -1;
}

void BM_StartupEmptyMachineFolder(benchmark::State& state) {
    if (!fs::exists(KelvaPath())) {
        state.SkipWithError("kelva is not built");
        return;
    }
    double last = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path home = MakeHome();
        state.ResumeTiming();
        last = TimeFirstFrame(home);
        state.PauseTiming();
        fs::remove_all(home);
        state.ResumeTiming();
    }
    state.counters["first_frame_ms"] = last;
}
BENCHMARK(BM_StartupEmptyMachineFolder)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartupWithOptionsFile(benchmark::State& state) {
    if (!fs::exists(KelvaPath())) {
        state.SkipWithError("kelva is not built");
        return;
    }
    // One first start that answers its three "not found." boxes and quits, leaving the
    // options and desktop files beside kelva; an empty list file makes later starts quiet.
    const fs::path home = MakeHome();
    {
        Run run = Start(home);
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
    }
    {
        std::ofstream list(home / "bin" / "KCONF.CNF", std::ios::binary);
        list << std::string("KELVASYS ConList File\x1A\xED\x03\x00\x00\x05\x00\x01\x00\xFF\xFF", 32);
    }
    if (!fs::exists(home / "bin" / "KSETUP.STP")) {
        state.SkipWithError("the first run left no options file");
        fs::remove_all(home);
        return;
    }
    double last = 0;
    for (auto _ : state) last = TimeFirstFrame(home);
    state.counters["first_frame_ms"] = last;
    fs::remove_all(home);
}
BENCHMARK(BM_StartupWithOptionsFile)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
