// What a user waits for in the DOS machine: a file list of a large folder, and opening a
// file whose host name differs in case from the DOS name (a scan of the folder).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_machine.h"
#include "dos/dos.h"

namespace {

namespace fs = std::filesystem;

constexpr int FileCount = 2000;

// A machine whose C:\TEXTS holds FileCount small files.
class LargeFolder : public bench::TemporaryMachine {
public:
    LargeFolder() {
        fs::create_directories(DriveC() / "texts");
        for (int i = 0; i < FileCount; ++i) {
            std::ofstream(DriveC() / "texts" / ("note" + std::to_string(i) + ".txt")) << i;
        }
    }
};

void BM_FileListOfALargeFolder(benchmark::State& state) {
    LargeFolder folder;
    for (auto _ : state) {
        dos::SearchRec rec;
        int count = 0;
        for (bool found = folder.Machine->FindFirst("C:\\TEXTS\\*.TXT", dos::faDirectory, rec); found;
             found = folder.Machine->FindNext(rec)) {
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
}
BENCHMARK(BM_FileListOfALargeFolder)->Unit(benchmark::kMillisecond);

void BM_OpenByCaseInsensitiveName(benchmark::State& state) {
    LargeFolder folder;
    for (auto _ : state) {
        const dos::FileHandle handle = folder.Machine->Open("C:\\TEXTS\\NOTE1999.TXT");
        benchmark::DoNotOptimize(handle);
        folder.Machine->Close(handle);
    }
}
BENCHMARK(BM_OpenByCaseInsensitiveName)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
