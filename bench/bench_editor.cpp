// A key press to the next frame in a 64 KB text: an editor filling the desktop of the
// headless terminal, keys dispatched through the full loop, the frame presented.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "editor/editor.h"
#include "editor/indicator.h"
#include "term/headless_driver.h"
#include "tv/application.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"

namespace {

constexpr uint16_t TextSize = 65000;

std::string SampleText() {
    std::string text;
    for (int line = 0; text.size() < TextSize; ++line)
        text += "SET VAR" + std::to_string(line) + "=C:\\DOS;C:\\WINDOWS\\SYSTEM\tREM line\r\n";
    text.resize(TextSize);
    return text;
}

void Fill(editor::TEditor& e, const std::string& text) {
    std::memcpy(e.Buffer + e.BufSize - text.size(), text.data(), text.size());
    e.SetBufLen(static_cast<uint16_t>(text.size()));
}

struct Screen {
    Screen() : app(driver) {
        app.InitScreen();
        tv::TRect r = tv::DeskTop->GetExtent();
        auto* window = new tv::TWindow(r, "BIG.TXT", tv::wnNoNumber);
        const int w = r.B.X - r.A.X;
        const int h = r.B.Y - r.A.Y;
        auto* hBar = new tv::TScrollBar(tv::TRect(18, h - 1, w - 2, h));
        auto* vBar = new tv::TScrollBar(tv::TRect(w - 1, 1, w, h - 1));
        auto* indicator = new editor::TIndicator(tv::TRect(2, h - 1, 16, h));
        window->Insert(hBar);
        window->Insert(vBar);
        window->Insert(indicator);
        ed = new editor::TEditor(tv::TRect(1, 1, w - 1, h - 1), hBar, vBar, indicator,
                                 static_cast<uint16_t>(editor::MaxBufLength));
        window->Insert(ed);
        tv::DeskTop->Insert(window);
        Fill(*ed, SampleText());
        app.Present();
    }
    void Key(uint16_t key) {
        driver.PushKey(key);
        tv::TEvent event;
        app.GetEvent(event);
        app.HandleEvent(event);
        app.Present();
    }
    term::HeadlessDriver driver{80, 25};
    tv::TApplication app;
    editor::TEditor* ed = nullptr;
};

// Typing in the middle of the text: a character, then Backspace, so the text stays 64 KB.
void BM_TypeInMiddle(benchmark::State& state) {
    Screen s;
    s.ed->SetCurPtr(TextSize / 2, 0);
    s.ed->TrackCursor(true);
    for (auto _ : state) {
        s.Key('x');
        s.Key(tv::kbBack);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["cells_changed"] = s.driver.CellsChangedLastFrame();
}
BENCHMARK(BM_TypeInMiddle);

// Moving down a line at a time through the whole text.
void BM_LineDown(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        if (s.ed->CurPtr == s.ed->BufLen) s.Key(tv::kbCtrlPgUp);
        s.Key(tv::kbDown);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineDown);

// The worst jumps: the whole text moves across the gap each time.
void BM_TextStartToEnd(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        s.Key(tv::kbCtrlPgDn);
        s.Key(tv::kbCtrlPgUp);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TextStartToEnd);

// The primitives alone, without a screen: move the cursor and insert a byte.
void BM_MoveAndInsert(benchmark::State& state) {
    editor::TEditor e(tv::TRect(0, 0, 80, 23), nullptr, nullptr, nullptr, static_cast<uint16_t>(editor::MaxBufLength));
    const std::string text = SampleText();
    Fill(e, text);
    uint32_t seed = 1;
    for (auto _ : state) {
        seed = seed * 1103515245 + 12345;
        e.SetCurPtr(static_cast<uint16_t>((seed >> 8) % e.BufLen), 0);
        e.InsertText("x", 1, false);
        e.DeleteRange(e.PrevChar(e.CurPtr), e.CurPtr, true);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MoveAndInsert);

}  // namespace
BENCHMARK_MAIN();
