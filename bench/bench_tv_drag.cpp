// Bytes written to the terminal when a window is dragged by one cell: the curses driver on a
// pseudo-terminal of its own (TERM xterm-256color), 80 x 25, one 40 x 12 window with a
// title, icons and a shadow on the patterned desktop. The drag goes through the frame with
// the mouse (press on the top line, move one cell, release) and with the keyboard after
// cmResize (Right, Enter). The headless driver's count of changed cells is shown beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "counting_terminal.h"
#include "term/driver.h"
#include "term/headless_driver.h"
#include "tv/application.h"
#include "tv/window.h"

namespace {

constexpr int Width = 80;
constexpr int Height = 25;
constexpr tv::TRect WindowBounds{10, 5, 50, 17};

tv::TEvent Mouse(uint16_t what, int x, int y) {
    tv::TEvent e;
    e.What = what;
    e.Mouse.Where = tv::TPoint(x, y);
    e.Mouse.Buttons = what == tv::evMouseUp ? 0 : tv::mbLeftButton;
    return e;
}

// One application with one window; each drag moves the window one cell right or back.
class DragScene {
public:
    explicit DragScene(term::Driver& driver) : app_(driver) {
        app_.InitScreen();
        window_ = static_cast<tv::TWindow*>(
            tv::DeskTop->Insert(std::make_unique<tv::TWindow>(WindowBounds, "C:\\AUTOEXEC.BAT", 1)));
        app_.Present();
    }

    void DragByMouse() {
        const tv::TPoint at = window_->MakeGlobal(tv::TPoint(10, 0));
        const int dx = Step();
        app_.PutEvent(Mouse(tv::evMouseMove, at.X + dx, at.Y));
        app_.PutEvent(Mouse(tv::evMouseUp, at.X + dx, at.Y));
        tv::TEvent down = Mouse(tv::evMouseDown, at.X, at.Y);
        app_.HandleEvent(down);
        app_.Present();
    }

    void DragByKeyboard() {
        app_.PutEvent(tv::TEvent::Key(Step() > 0 ? tv::kbRight : tv::kbLeft));
        app_.PutEvent(tv::TEvent::Key(tv::kbEnter));
        tv::TEvent resize = tv::TEvent::Command(tv::cmResize);
        app_.HandleEvent(resize);
        app_.Present();
    }

    int WindowX() const { return window_->Origin.X; }

private:
    // Right on odd drags, back on even ones, so the window stays in place over a run.
    int Step() { return (++drags_ % 2 == 1) ? 1 : -1; }

    tv::TApplication app_;
    tv::TWindow* window_ = nullptr;
    int drags_ = 0;
};

template <class Drag>
void MeasureBytes(benchmark::State& state, Drag drag, const char* how) {
    bench::CountingTerminal terminal(Width, Height);
    auto driver = bench::OpenCurses(terminal);
    if (!driver) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    size_t bytes = 0;
    int moved = 0;
    {
        DragScene scene(*driver);
        terminal.TakeBytes();
        for (auto _ : state) {
            const int before = scene.WindowX();
            drag(scene);
            moved = scene.WindowX() - before;
            bytes = terminal.TakeBytes();
        }
    }
    state.counters["bytes_per_drag"] = static_cast<double>(bytes);
    std::printf("bytes written for a one-cell drag (%s): %zu (window moved %d)\n", how, bytes, moved);
}

void BM_DragBytesMouse(benchmark::State& state) {
    MeasureBytes(
        state, [](DragScene& s) { s.DragByMouse(); }, "mouse on the frame");
}

void BM_DragBytesKeyboard(benchmark::State& state) {
    MeasureBytes(
        state, [](DragScene& s) { s.DragByKeyboard(); }, "Ctrl+F5, Right, Enter");
}

void BM_DragCellsHeadless(benchmark::State& state) {
    term::HeadlessDriver driver(Width, Height);
    int cells = 0;
    {
        DragScene scene(driver);
        for (auto _ : state) {
            scene.DragByMouse();
            cells = driver.CellsChangedLastFrame();
        }
    }
    state.counters["cells_per_drag"] = static_cast<double>(cells);
    std::printf("cells changed by a one-cell drag (headless): %d\n", cells);
}

}  // namespace

BENCHMARK(BM_DragBytesMouse)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragBytesKeyboard)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragCellsHeadless)->Iterations(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
