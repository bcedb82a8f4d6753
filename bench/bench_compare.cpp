// What a user waits for when comparing: two texts of the largest size, similar ones with
// scattered edits, and ones that differ almost everywhere.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "compare/compare_texts.h"

namespace {

constexpr std::size_t TextSize = 32750;

// A configuration-like text of the largest size; every line is numbered, as lines of real
// files seldom repeat.
std::string ConfigText(unsigned seed) {
    static const char* const lines[] = {
        "DEVICE=C:\\DOS\\HIMEM.SYS", "DEVICEHIGH=C:\\DOS\\EMM386.EXE NOEMS", "DOS=HIGH,UMB",
        "FILES=40", "BUFFERS=30", "SET PATH=C:\\DOS;C:\\WINDOWS;C:\\UTIL",
        "LH C:\\MOUSE\\MOUSE.COM", "SET TEMP=C:\\TEMP", "PROMPT $P$G", "REM ---- section ----"};
    std::mt19937 random(seed);
    std::string text;
    for (int line = 0; text.size() < TextSize; ++line) {
        text += lines[random() % 10];
        text += " REM " + std::to_string(line) + "\r\n";
    }
    text.resize(TextSize);
    return text;
}

// The text with count single-byte changes at random places.
std::string WithEdits(std::string text, int count, unsigned seed) {
    std::mt19937 random(seed);
    for (int k = 0; k < count; ++k) text[random() % text.size()] = static_cast<char>('0' + random() % 10);
    return text;
}

std::string RandomBytes(unsigned seed) {
    std::mt19937 random(seed);
    std::string text(TextSize, '\0');
    for (char& ch : text) ch = static_cast<char>(random());
    return text;
}

std::string Alternating(char unit, char change) {
    std::string text;
    while (text.size() < TextSize) {
        text += unit;
        text += change;
    }
    text.resize(TextSize);
    return text;
}

void Run(benchmark::State& state, const std::string& first, const std::string& second) {
    std::size_t merged = 0;
    for (auto _ : state) {
        const compare::TComparison result = compare::CompareBytes(first, second);
        merged = result.Merged.size();
        benchmark::DoNotOptimize(result.Runs.data());
    }
    state.counters["merged_bytes"] = static_cast<double>(merged);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (first.size() + second.size())));
}

void BM_CompareIdentical(benchmark::State& state) {
    const std::string text = ConfigText(1);
    Run(state, text, text);
}
BENCHMARK(BM_CompareIdentical)->Unit(benchmark::kMillisecond);

void BM_CompareScatteredEdits(benchmark::State& state) {
    const std::string text = ConfigText(1);
    Run(state, text, WithEdits(text, static_cast<int>(state.range(0)), 2));
}
BENCHMARK(BM_CompareScatteredEdits)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CompareDifferentConfigs(benchmark::State& state) { Run(state, ConfigText(1), ConfigText(2)); }
BENCHMARK(BM_CompareDifferentConfigs)->Unit(benchmark::kMillisecond);

void BM_CompareRandomBytes(benchmark::State& state) { Run(state, RandomBytes(1), RandomBytes(2)); }
BENCHMARK(BM_CompareRandomBytes)->Unit(benchmark::kMillisecond);

// Many one-byte blocks: the slowest shape for the search.
void BM_CompareAlternatingChanges(benchmark::State& state) { Run(state, Alternating('a', 'X'), Alternating('a', 'Y')); }
BENCHMARK(BM_CompareAlternatingChanges)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
