// Bytes the curses driver writes per frame, and the time to draw a full 80 x 25 frame, on a
// pseudo-terminal of its own (TERM xterm-256color).
#include <benchmark/benchmark.h>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "term/driver.h"

namespace {

constexpr int Width = 80;
constexpr int Height = 25;

// A pseudo-terminal whose output side is counted by a reader thread.
class CountingTerminal {
public:
    CountingTerminal() {
        winsize size{};
        size.ws_row = Height;
        size.ws_col = Width;
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
        reader_ = std::thread([this] {
            char buffer[16384];
            while (!stop_) {
                pollfd fd{master_, POLLIN, 0};
                if (poll(&fd, 1, 10) <= 0) continue;
                const ssize_t got = read(master_, buffer, sizeof buffer);
                if (got <= 0) break;
                bytes_ += static_cast<size_t>(got);
            }
        });
    }
    ~CountingTerminal() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }
    bool IsOpen() const { return slave_ >= 0; }
    int Slave() const { return slave_; }

    // Bytes written since the last call, once the output has settled.
    size_t TakeBytes() {
        size_t last = SIZE_MAX;
        while (bytes_ != last) {
            last = bytes_;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        return bytes_.exchange(0);
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> bytes_{0};
};

term::ScreenBuffer Frame(int variant) {
    term::ScreenBuffer screen(Width, Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const auto ch = static_cast<uint8_t>(0x20 + (x * 7 + y * 3 + variant) % 224);
            const auto attr = static_cast<uint8_t>((x / 10 + y + variant) % 128);
            screen.Put(x, y, {ch, attr});
        }
    }
    return screen;
}

std::unique_ptr<term::Driver> Open(CountingTerminal& terminal) {
    term::CursesOptions options;
    options.InputFd = terminal.Slave();
    options.OutputFd = terminal.Slave();
    options.TermName = "xterm-256color";
    std::string error;
    auto driver = term::OpenCursesDriver(options, &error);
    if (!driver) std::fprintf(stderr, "cannot open the driver: %s\n", error.c_str());
    return driver;
}

void BM_TermFrameBytes(benchmark::State& state) {
    CountingTerminal terminal;
    auto driver = terminal.IsOpen() ? Open(terminal) : nullptr;
    if (!driver) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    terminal.TakeBytes();
    term::ScreenBuffer screen = Frame(0);
    size_t full = 0;
    size_t oneCell = 0;
    size_t unchanged = 0;
    for (auto _ : state) {
        driver->Present(Frame(1));
        terminal.TakeBytes();
        driver->Present(screen);
        full = terminal.TakeBytes();
        screen.Put(40, 12, {0xDB, 0x4E});
        driver->Present(screen);
        oneCell = terminal.TakeBytes();
        driver->Present(screen);
        unchanged = terminal.TakeBytes();
        screen.Put(40, 12, Frame(0).At(40, 12));
    }
    state.counters["full_frame_bytes"] = static_cast<double>(full);
    state.counters["one_cell_bytes"] = static_cast<double>(oneCell);
    state.counters["unchanged_bytes"] = static_cast<double>(unchanged);
    std::printf("bytes written: full 80x25 frame %zu, one changed cell %zu, unchanged frame %zu\n", full,
                oneCell, unchanged);
}
BENCHMARK(BM_TermFrameBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

// A full redraw of every cell, alternating two frames that differ everywhere.
void BM_TermFullFrame(benchmark::State& state) {
    CountingTerminal terminal;
    auto driver = terminal.IsOpen() ? Open(terminal) : nullptr;
    if (!driver) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    const term::ScreenBuffer frames[2] = {Frame(0), Frame(1)};
    int next = 0;
    for (auto _ : state) {
        driver->Present(frames[next]);
        next ^= 1;
    }
}
BENCHMARK(BM_TermFullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
