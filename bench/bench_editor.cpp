// A key press to the next frame in a text of nearly the largest size: an editor filling the
// desktop of the headless terminal, keys dispatched through the full loop, the frame
// presented; and the bytes a typed character costs on a real terminal.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "counting_terminal.h"
#include "editor/editor.h"
#include "editor/indicator.h"
#include "term/headless_driver.h"
#include "tv/application.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"

namespace {

// One byte under the limit, so that a typed character still fits.
constexpr uint16_t TextSize = static_cast<uint16_t>(editor::MaxBufLength - 1);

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
    explicit Screen(term::Driver& terminal) : app(terminal) {
        app.InitScreen();
        tv::TRect r = tv::DeskTop->GetExtent();
        auto window = std::make_unique<tv::TWindow>(r, "BIG.TXT", tv::wnNoNumber);
        const int w = r.B.X - r.A.X;
        const int h = r.B.Y - r.A.Y;
        auto* hBar = window->Insert(std::make_unique<tv::TScrollBar>(tv::TRect(18, h - 1, w - 2, h)));
        auto* vBar = window->Insert(std::make_unique<tv::TScrollBar>(tv::TRect(w - 1, 1, w, h - 1)));
        auto* indicator = window->Insert(std::make_unique<editor::TIndicator>(tv::TRect(2, h - 1, 16, h)));
        ed = window->Insert(std::make_unique<editor::TEditor>(tv::TRect(1, 1, w - 1, h - 1), hBar, vBar, indicator,
                                                              static_cast<uint16_t>(editor::MaxBufLength)));
        tv::DeskTop->Insert(std::move(window));
        Fill(*ed, SampleText());
        app.Present();
    }
    void Key(uint16_t key) {
        tv::TEvent event = tv::TEvent::Key(key);
        app.HandleEvent(event);
        app.Present();
    }
    tv::TApplication app;
    editor::TEditor* ed = nullptr;
};

// The editor screen on the headless terminal.
struct HeadlessScreen {
    term::HeadlessDriver driver{80, 25};
    Screen s{driver};
};

// Typing in the middle of the text: a character, then Backspace, so the text stays 64 KB.
void BM_TypeInMiddle(benchmark::State& state) {
    HeadlessScreen h;
    Screen& s = h.s;
    s.ed->SetCurPtr(TextSize / 2, 0);
    s.ed->TrackCursor(true);
    for (auto _ : state) {
        s.Key('x');
        s.Key(tv::kbBack);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["cells_changed"] = h.driver.CellsChangedLastFrame();
}
BENCHMARK(BM_TypeInMiddle);

// Moving down a line at a time through the whole text.
void BM_LineDown(benchmark::State& state) {
    HeadlessScreen h;
    Screen& s = h.s;
    for (auto _ : state) {
        if (s.ed->CurPtr == s.ed->BufLen) s.Key(tv::kbCtrlPgUp);
        s.Key(tv::kbDown);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineDown);

// The worst jumps: the whole text moves across the gap each time.
void BM_TextStartToEnd(benchmark::State& state) {
    HeadlessScreen h;
    Screen& s = h.s;
    for (auto _ : state) {
        s.Key(tv::kbCtrlPgDn);
        s.Key(tv::kbCtrlPgUp);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TextStartToEnd);

// Drawing the whole editor window again.
void BM_DrawFullWindow(benchmark::State& state) {
    HeadlessScreen h;
    for (auto _ : state) {
        h.s.ed->DrawView();
        h.s.app.Present();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawFullWindow);

// A search through the whole text that finds nothing, case-insensitive and case-sensitive.
void BM_FailingSearch(benchmark::State& state) {
    HeadlessScreen h;
    const uint16_t options = static_cast<uint16_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(h.s.ed->Search("NOT IN THE TEXT", options, 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FailingSearch)->Arg(0)->Arg(editor::efCaseSensitive);

// Bytes written to a real terminal for one typed character, the indicator updated: in a new
// file, at the end of a line in the middle of the 64 KB text, and inside that line (where the
// rest of the line moves up to its tab).
enum class TypingPlace { NewFile, LineEndOf64K, InsideLineOf64K };

void BM_TypedCharacterBytes(benchmark::State& state) {
    const auto place = static_cast<TypingPlace>(state.range(0));
    bench::CountingTerminal terminal(80, 25);
    auto driver = bench::OpenCurses(terminal);
    if (!driver) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    Screen s(*driver);
    if (place == TypingPlace::NewFile) {
        s.ed->SetBufLen(0);
        s.ed->DrawView();
    } else {
        const uint16_t middle = s.ed->LineStart(TextSize / 2);
        s.ed->SetCurPtr(place == TypingPlace::LineEndOf64K ? s.ed->LineEnd(middle) : middle + 12, 0);
    }
    s.ed->TrackCursor(true);
    s.app.Present();
    // A few keys first, so that the modified mark and the first column change are behind.
    for (char c : std::string("abc")) s.Key(static_cast<uint16_t>(c));
    terminal.TakeBytes();
    size_t typed = 0;
    std::string typedText;
    size_t erased = 0;
    for (auto _ : state) {
        s.Key('x');
        typed = terminal.TakeBytes();
        typedText = terminal.LastBytesText();
        s.Key(tv::kbBack);
        erased = terminal.TakeBytes();
    }
    constexpr const char* Names[] = {"new file", "64 KB, end of a line", "64 KB, inside a line"};
    state.counters["bytes_per_typed_char"] = static_cast<double>(typed);
    state.counters["bytes_per_backspace"] = static_cast<double>(erased);
    std::printf("bytes per typed character (%s): %zu, for the Backspace after it: %zu\n  %s\n", Names[state.range(0)],
                typed, erased, typedText.c_str());
}
BENCHMARK(BM_TypedCharacterBytes)
    ->Arg(static_cast<int>(TypingPlace::NewFile))
    ->Arg(static_cast<int>(TypingPlace::LineEndOf64K))
    ->Arg(static_cast<int>(TypingPlace::InsideLineOf64K))
    ->Iterations(5);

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

// Replace all in a text of 64000 bytes where nearly every byte is an occurrence, in lines of
// the length given (one line for the whole text at the largest); the screen is drawn after.
void BM_ReplaceAll(benchmark::State& state) {
    HeadlessScreen h;
    const std::size_t lineLength = static_cast<std::size_t>(state.range(0));
    std::string text;
    while (text.size() < 64000) text += std::string(lineLength, 'a') + "\r\n";
    text.resize(64000);
    editor::FindStr = "a";
    editor::ReplaceStr = "b";
    editor::EditorFlags = editor::efDoReplace | editor::efReplaceAll;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(*h.s.ed, text);
        h.s.app.Present();
        state.ResumeTiming();
        h.s.ed->DoSearchReplace(0);
        h.s.app.Present();
    }
    const std::string result = h.s.ed->Text();
    state.counters["replaced"] = static_cast<double>(std::count(result.begin(), result.end(), 'b'));
}
BENCHMARK(BM_ReplaceAll)->Arg(61)->Arg(64000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
