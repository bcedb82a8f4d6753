// Events through the framework's full loop on the headless terminal: a key in, dispatched
// through the desktop to the focused view, the changed view redrawn and the frame presented.

#include <benchmark/benchmark.h>

#include <memory>

#include "term/headless_driver.h"
#include "tv/application.h"

namespace {

// A view that counts keys and shows the count, so every key changes the frame.
class Counter : public tv::TView {
public:
    explicit Counter(const tv::TRect& r) : TView(r) { Options |= tv::ofSelectable; }
    void HandleEvent(tv::TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What == tv::evKeyDown) {
            ++Count;
            DrawView();
            ClearEvent(event);
        }
    }
    void Draw() override {
        tv::TDrawBuffer buf;
        buf.MoveChar(0, static_cast<uint8_t>('0' + Count % 10), MapColor(1), Size.X);
        WriteLine(0, 0, Size.X, Size.Y, buf);
    }
    int Count = 0;
};

void BM_KeyToFrame(benchmark::State& state) {
    term::HeadlessDriver driver(80, 25);
    tv::TApplication app(driver);
    app.InitScreen();
    // Overlapping views with shadows, so clipping has work to do.
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        auto* v = tv::DeskTop->Insert(std::make_unique<Counter>(tv::TRect(i * 3, i, 40 + i * 3, 12 + i)));
        v->SetState(tv::sfShadow, true);
    }
    for (auto _ : state) {
        driver.PushKey('a');
        tv::TEvent event;
        app.GetEvent(event);
        app.HandleEvent(event);
        app.Present();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["cells_changed"] = driver.CellsChangedLastFrame();
}
BENCHMARK(BM_KeyToFrame)->Arg(1)->Arg(8);

void BM_FullRedraw(benchmark::State& state) {
    term::HeadlessDriver driver(80, 25);
    tv::TApplication app(driver);
    app.InitScreen();
    for (int i = 0; i < 8; ++i) {
        auto* v = tv::DeskTop->Insert(std::make_unique<Counter>(tv::TRect(i * 3, i, 40 + i * 3, 12 + i)));
        v->SetState(tv::sfShadow, true);
    }
    for (auto _ : state) {
        app.RedrawAll();
        app.Present();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullRedraw);

}  // namespace

BENCHMARK_MAIN();
