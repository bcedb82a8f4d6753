// What a user waits for when comparing: two texts of the largest size, similar ones with
// scattered edits, and ones that differ almost everywhere; beside them, the time the usual
// command-line tools take on the same files, when they are installed.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "compare/compare_texts.h"

namespace {

// Builds pairs of texts in memory, the same bytes in each run because the random builders take
// fixed seeds, and measures compare::CompareBytes on them. The benchmark functions pass a pair to
// Run, which times the call alone and reports the size of the merged result. PrintToolTimes takes
// five such pairs, writes them to files and sets one call beside cmp and git, which TimeTool
// starts as child processes. main prints that table before the benchmark library takes over.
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
    // The loop stops at or past the limit, so this cuts the last line to bring the text to exactly
    // TextSize bytes.
    text.resize(TextSize);
    return text;
}

// The text with count single-byte changes at random places.
std::string WithEdits(std::string text, int count, unsigned seed) {
    std::mt19937 random(seed);
    // Places may repeat and a digit may replace an equal one, so count is an upper bound on the
    // bytes that differ. The text must not be empty, as its size is the divisor.
    for (int k = 0; k < count; ++k) text[random() % text.size()] = static_cast<char>('0' + random() % 10);
    return text;
}

std::string RandomBytes(unsigned seed) {
    std::mt19937 random(seed);
    std::string text(TextSize, '\0');
    for (char& ch : text) ch = static_cast<char>(random());
    return text;
}

// Gives "aXaX..." for 'a' and 'X'; set against "aYaY...", every second byte matches, which makes
// 16375 separate blocks of one byte. TextSize is even, so the final resize cuts nothing.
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
        // Uses the result, so that the compiler cannot drop the comparison as dead work.
        benchmark::DoNotOptimize(result.Runs.data());
    }
    state.counters["merged_bytes"] = static_cast<double>(merged);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (first.size() + second.size())));
}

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

// Shifts everything after the tenth byte by one place, so equal content no longer sits at equal
// offsets; the resize then drops the last byte to keep TextSize. The text needs at least 10 bytes.
std::string InsertedNearStart(std::string text) {
    text.insert(text.begin() + 10, '#');
    text.resize(TextSize);
    return text;
}

void BM_CompareOneByteInsertedNearStart(benchmark::State& state) {
    Run(state, ConfigText(1), InsertedNearStart(ConfigText(1)));
}
BENCHMARK(BM_CompareOneByteInsertedNearStart)->Unit(benchmark::kMillisecond);

// About one byte in a hundred changed.
void BM_CompareOnePercentChanged(benchmark::State& state) {
    Run(state, ConfigText(1), WithEdits(ConfigText(1), static_cast<int>(TextSize / 100), 7));
}
BENCHMARK(BM_CompareOnePercentChanged)->Unit(benchmark::kMillisecond);

void BM_CompareBootFiles(benchmark::State& state) { Run(state, BootText(false), BootText(true)); }
BENCHMARK(BM_CompareBootFiles)->Unit(benchmark::kMillisecond);

// Milliseconds one run of a tool takes on two files, or a negative number when it is missing.
double TimeTool(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    // argv borrows the characters of arguments, so those strings must stay untouched until the
    // child is spawned. The list must name at least the program, since argv[0] is what gets looked
    // up on PATH.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    const auto stop = std::chrono::steady_clock::now();
    // Both tools exit 1 when the files differ; anything else means the tool could not run.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return -1;
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

void PrintToolTimes() {
    // The process id keeps the folders of two simultaneous runs apart.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kelva-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    struct Pair {
        const char* Name;
        std::string First;
        std::string Second;
    };
    const Pair pairs[] = {
        {"identical", ConfigText(1), ConfigText(1)},
        {"one byte inserted near the start", ConfigText(1), InsertedNearStart(ConfigText(1))},
        {"1% changed", ConfigText(1), WithEdits(ConfigText(1), static_cast<int>(TextSize / 100), 7)},
        {"random bytes", RandomBytes(1), RandomBytes(2)},
        {"2 KB boot files", BootText(false), BootText(true)},
    };
    for (const Pair& pair : pairs) {
        const std::string first = (folder / "first").string();
        const std::string second = (folder / "second").string();
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a tool opens it. Each pair overwrites the files of the one before.
        std::ofstream(first, std::ios::binary) << pair.First;
        std::ofstream(second, std::ios::binary) << pair.Second;
        const auto start = std::chrono::steady_clock::now();
        // One call on texts already in memory, whereas the tools' times include starting a process
        // and reading both files.
        const compare::TComparison result = compare::CompareBytes(pair.First, pair.Second);
        const double ours = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double cmp = TimeTool({"cmp", "-l", first, second});
        const double gitDiff = TimeTool({"git", "diff", "--no-index", "--word-diff-regex=.", first, second});
        // Six characters of each tool time are kept: 12.345678 becomes 12.345. The c_str()
        // pointers stay valid because their temporary strings live until the printf statement
        // ends.
        std::printf("%-34s kelva %8.2f ms (%zu merged bytes)   cmp -l %s   git diff --word-diff-regex=. %s\n",
                    pair.Name, ours, result.Merged.size(),
                    cmp < 0 ? "n/a" : (std::to_string(cmp).substr(0, 6) + " ms").c_str(),
                    gitDiff < 0 ? "n/a" : (std::to_string(gitDiff).substr(0, 6) + " ms").c_str());
    }
    std::filesystem::remove_all(folder);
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

// Line n ends in " REM n" in both texts, so they still share those parts where the seeds pick
// different lines.
void BM_CompareDifferentConfigs(benchmark::State& state) { Run(state, ConfigText(1), ConfigText(2)); }
BENCHMARK(BM_CompareDifferentConfigs)->Unit(benchmark::kMillisecond);

void BM_CompareRandomBytes(benchmark::State& state) { Run(state, RandomBytes(1), RandomBytes(2)); }
BENCHMARK(BM_CompareRandomBytes)->Unit(benchmark::kMillisecond);

// Many one-byte blocks: the slowest shape for the search.
void BM_CompareAlternatingChanges(benchmark::State& state) { Run(state, Alternating('a', 'X'), Alternating('a', 'Y')); }
BENCHMARK(BM_CompareAlternatingChanges)->Unit(benchmark::kMillisecond);

}  // namespace
int main(int argc, char** argv) {
    // Runs before the arguments are parsed, so the table appears even when an unknown argument
    // then ends the program with 1.
    PrintToolTimes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
