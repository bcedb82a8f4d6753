// What a user waits for when comparing: the comparison of two texts of the largest size in
// every shape the tests know (equal, edited, random over large and small alphabets, regular
// patterns with changes), the whole command after Enter up to the compare window on the
// screen, and beside them the time the usual command-line tools take on the same files.
//
//   bench_compare                        the benchmarks, after a line per pair of the tools
//   bench_compare --write-pair NAME DIR  writes the pair NAME as DIR/first and DIR/second
//   bench_compare --compare-once NAME    compares the pair NAME once (for instruction counts,
//                                        see compare_instructions.sh)
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/compare/text_shapes.h"
#include "bench_machine.h"
#include "compare/compare_texts.h"
#include "compare/compare_window.h"
#include "compare/desktop_compare_window_maker.h"
#include "compare/desktop_reporter.h"
#include "compare/load_compare_text.h"
#include "compare/run_compare.h"
#include "term/headless_driver.h"
#include "tv/application.h"
#include "tv/desk_top.h"

namespace {

namespace fs = std::filesystem;
using comparetest::Shape;

constexpr std::size_t TextSize = compare::MaxCompareSize;

// A boot-file text of about 2 KB, and the same with a few of its lines changed.
std::string BootText(bool changed) {
    std::string text;
    for (int line = 0; text.size() < 2048; ++line) {
        const bool isChanged = changed && line % 17 == 5;
        text += isChanged ? "SET TEMP=D:\\SCRATCH" : "DEVICEHIGH=C:\\DOS\\DRIVER" + std::to_string(line) + ".SYS";
        text += "\r\n";
    }
    return text;
}

struct Pair {
    std::string Name;
    std::string First;
    std::string Second;
};

// The pairs measured against the command-line tools: printable text throughout, so that the
// tools compare it as text.
const std::vector<Pair>& Corpus() {
    static const std::vector<Pair> corpus = [] {
        std::vector<Pair> pairs;
        pairs.push_back({"boot-files-2k", BootText(false), BootText(true)});
        const auto add = [&pairs](const char* name, Shape shape) {
            auto [first, second] = comparetest::MakePair(shape, TextSize, 1);
            pairs.push_back({name, std::move(first), std::move(second)});
        };
        add("identical", Shape::Identical);
        add("one-percent-changed", Shape::OnePercentChanged);
        add("random-printable", Shape::RandomPrintable);
        add("random-with-line-ends", Shape::RandomWithLineEnds);
        add("one-byte-inserted", Shape::OneByteInserted);
        return pairs;
    }();
    return corpus;
}

const Pair* FindPair(std::string_view name) {
    for (const Pair& pair : Corpus()) {
        if (pair.Name == name) return &pair;
    }
    return nullptr;
}

void Compare(benchmark::State& state, const std::string& first, const std::string& second) {
    std::size_t merged = 0;
    for (auto _ : state) {
        const compare::TComparison result = compare::CompareBytes(first, second);
        merged = result.Merged.size();
        benchmark::DoNotOptimize(result.Runs.data());
    }
    state.counters["merged_bytes"] = static_cast<double>(merged);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (first.size() + second.size())));
}

// Every shape at the largest size.
void RegisterShapes() {
    for (const auto& [shape, name] : comparetest::AllShapes()) {
        const auto texts = comparetest::MakePair(shape, TextSize, 1);
        benchmark::RegisterBenchmark(("BM_Compare/" + std::string(name)).c_str(), [texts](benchmark::State& state) {
            Compare(state, texts.first, texts.second);
        })->Unit(benchmark::kMillisecond);
    }
}

void BM_CompareBootFiles(benchmark::State& state) { Compare(state, BootText(false), BootText(true)); }
BENCHMARK(BM_CompareBootFiles)->Unit(benchmark::kMicrosecond);

// The compare command once its dialog was left with Enter: both files read from drive C:,
// the "Information" box, the comparison, the compare window filled, shown and drawn.
void CompareCommand(benchmark::State& state, const std::string& first, const std::string& second) {
    bench::TemporaryMachine machine;
    std::ofstream(machine.DriveC() / "FIRST.TXT", std::ios::binary) << first;
    std::ofstream(machine.DriveC() / "SECOND.TXT", std::ios::binary) << second;
    term::HeadlessDriver driver(80, 25);
    tv::TApplication app(driver);
    app.InitScreen();
    app.Present();
    compare::TDesktopCompareWindowMaker windows;
    int shown = 0;
    for (auto _ : state) {
        compare::TDesktopReporter reporter;
        compare::TLoadedText one =
            compare::LoadCompareText("C:\\FIRST.TXT", *machine.Machine, compare::FindConfigEditorText, reporter);
        compare::TLoadedText two =
            compare::LoadCompareText("C:\\SECOND.TXT", *machine.Machine, compare::FindConfigEditorText, reporter);
        compare::CompareTexts(one.Text, two.Text, one.Length, two.Length, "C:\\FIRST.TXT", "C:\\SECOND.TXT", windows,
                              reporter);
        app.Present();
        state.PauseTiming();
        if (auto* window = dynamic_cast<compare::TCompareWindow*>(tv::DeskTop->Current)) {
            ++shown;
            tv::DeskTop->Delete(window);
        }
        app.Present();
        state.ResumeTiming();
    }
    // Every run must have ended with its window in front.
    state.counters["windows_shown"] = benchmark::Counter(shown, benchmark::Counter::kAvgIterations);
}

void RegisterCommands() {
    for (const Pair& pair : Corpus()) {
        benchmark::RegisterBenchmark(("BM_CompareCommand/" + pair.Name).c_str(), [&pair](benchmark::State& state) {
            CompareCommand(state, pair.First, pair.Second);
        })->Unit(benchmark::kMillisecond);
    }
    for (Shape shape : {Shape::RandomBytes, Shape::RandomOverTwoLetters, Shape::AlternatingChanges}) {
        const auto texts = comparetest::MakePair(shape, TextSize, 1);
        std::string name = "BM_CompareCommand/";
        for (const auto& [known, shapeName] : comparetest::AllShapes()) {
            if (known == shape) name += shapeName;
        }
        benchmark::RegisterBenchmark(name.c_str(), [texts](benchmark::State& state) {
            CompareCommand(state, texts.first, texts.second);
        })->Unit(benchmark::kMillisecond);
    }
}

// Milliseconds one run of a tool takes on two files, its output read through a pipe as a
// user's terminal or script would read it; negative when the tool is missing or failed.
double TimeTool(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int output[2];
    if (pipe(output) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (failed != 0) {
        close(output[0]);
        return -1;
    }
    char buffer[65536];
    while (read(output[0], buffer, sizeof buffer) > 0) {
    }
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const auto stop = std::chrono::steady_clock::now();
    // Both tools exit 1 when the files differ; anything else means the tool could not run.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return -1;
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

// The middle of several runs.
double Median(const std::function<double()>& run) {
    std::vector<double> times;
    for (int k = 0; k < 7; ++k) times.push_back(run());
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::string Milliseconds(double ms) {
    if (ms < 0) return "n/a";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", ms);
    return text;
}

void WritePair(const Pair& pair, const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "first", std::ios::binary) << pair.First;
    std::ofstream(folder / "second", std::ios::binary) << pair.Second;
}

void PrintToolTimes() {
    const fs::path folder = fs::temp_directory_path() / ("kelva-bench-" + std::to_string(getpid()));
    for (const Pair& pair : Corpus()) {
        WritePair(pair, folder);
        const std::string first = (folder / "first").string();
        const std::string second = (folder / "second").string();
        std::size_t merged = 0;
        const double ours = Median([&] {
            const auto start = std::chrono::steady_clock::now();
            merged = compare::CompareBytes(pair.First, pair.Second).Merged.size();
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        });
        const double cmp = Median([&] { return TimeTool({"cmp", "-l", first, second}); });
        const double gitDiff = Median([&] {
            return TimeTool({"git", "diff", "--no-index", "--no-color", "--word-diff-regex=.", first, second});
        });
        std::printf("%-22s kelva %9s (%5zu merged bytes)   cmp -l %9s   git diff --word-diff-regex=. %9s\n",
                    pair.Name.c_str(), Milliseconds(ours).c_str(), merged, Milliseconds(cmp).c_str(),
                    Milliseconds(gitDiff).c_str());
    }
    fs::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--write-pair") == 0) {
        const Pair* pair = FindPair(argv[2]);
        if (pair == nullptr) return 2;
        WritePair(*pair, argv[3]);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--compare-once") == 0) {
        const Pair* pair = FindPair(argv[2]);
        if (pair == nullptr) return 2;
        const compare::TComparison result = compare::CompareBytes(pair->First, pair->Second);
        std::printf("%zu merged bytes\n", result.Merged.size());
        return 0;
    }
    PrintToolTimes();
    RegisterShapes();
    RegisterCommands();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
