// Bytes the curses driver writes per frame, and the time to draw a full 80 x 25 frame, on a
// pseudo-terminal of its own (TERM xterm-256color).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "counting_terminal.h"
#include "term/driver.h"

namespace {

// Measures what Present costs on a real curses driver, in bytes sent and in time. Both benchmarks
// open a CountingTerminal and a driver on it, then present prepared buffers. The byte benchmark
// presents frames in a fixed order, since the cost of each depends on what the screen showed
// before, and empties the counter after each one. The time benchmark only presents and leaves the
// bytes uncounted.
constexpr int Width = 80;
constexpr int Height = 25;

// Fills every cell from its position and the variant. Characters stay within 0x20 to 0xFF, so no
// control codes occur, and attributes within 0 to 127. Variants 0 and 1 differ in every cell: at
// (40, 12) variant 0 gives 0x7C with 0x10, variant 1 gives 0x7D with 0x11.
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

// What Kelva shows at start: the menu bar, the desktop pattern and the status line.
term::ScreenBuffer DesktopFrame() {
    term::ScreenBuffer screen(Width, Height);
    screen.Fill({0xB0, 0x71});
    const std::string menu = "  File  Edit  Search  Configurations  Options  Window  Help            12:34:56";
    const std::string status = " F1 Help  F7 Display Configlist  F10 Menu  Esc Close  Alt-X Exit";
    for (int x = 0; x < Width; ++x) {
        screen.Put(x, 0, {static_cast<uint8_t>(x < static_cast<int>(menu.size()) ? menu[x] : ' '), 0x70});
        screen.Put(x, Height - 1, {static_cast<uint8_t>(x < static_cast<int>(status.size()) ? status[x] : ' '), 0x70});
    }
    return screen;
}

// The counters are the result here, not the time: each TakeBytes waits at least 30 ms for the
// output to settle, so a pass takes 150 ms or more. Every pass overwrites the sizes, and the last
// one is reported.
void BM_TermFrameBytes(benchmark::State& state) {
    bench::CountingTerminal terminal(Width, Height);
    auto driver = bench::OpenCurses(terminal);
    if (!driver) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    // Drops what the driver wrote while opening, so it is not charged to the first frame.
    terminal.TakeBytes();
    term::ScreenBuffer screen = Frame(0);
    size_t full = 0;
    size_t oneCell = 0;
    size_t unchanged = 0;
    size_t desktop = 0;
    for (auto _ : state) {
        driver->Present(DesktopFrame());
        desktop = terminal.TakeBytes();
        // Puts a different value in every cell, uncounted, so that the next Present has the whole
        // screen to change.
        driver->Present(Frame(1));
        terminal.TakeBytes();
        driver->Present(screen);
        full = terminal.TakeBytes();
        screen.Put(40, 12, {0xDB, 0x4E});
        driver->Present(screen);
        oneCell = terminal.TakeBytes();
        driver->Present(screen);
        unchanged = terminal.TakeBytes();
        // Restores the changed cell, so the next pass again starts from a pure Frame(0).
        screen.Put(40, 12, Frame(0).At(40, 12));
    }
    state.counters["full_frame_bytes"] = static_cast<double>(full);
    state.counters["one_cell_bytes"] = static_cast<double>(oneCell);
    state.counters["unchanged_bytes"] = static_cast<double>(unchanged);
    state.counters["desktop_frame_bytes"] = static_cast<double>(desktop);
    std::printf(
        "bytes written: full 80x25 frame %zu, one changed cell %zu, unchanged frame %zu, "
        "the start-up desktop %zu\n",
        full, oneCell, unchanged, desktop);
}
BENCHMARK(BM_TermFrameBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

// A full redraw of every cell, alternating two frames that differ everywhere.
void BM_TermFullFrame(benchmark::State& state) {
    bench::CountingTerminal terminal(Width, Height);
    auto driver = bench::OpenCurses(terminal);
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
