// What a user waits for in the DOS machine: a file list of a large folder, and opening a
// file whose host name differs in case from the DOS name (a scan of the folder).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "dos/dos.h"

namespace {

namespace fs = std::filesystem;

constexpr int FileCount = 2000;

class LargeFolder {
public:
    LargeFolder() {
        std::string pattern = (fs::temp_directory_path() / "kelva-bench-XXXXXX").string();
        Root = ::mkdtemp(pattern.data());
        fs::create_directories(Root / "drive_c" / "texts");
        for (int i = 0; i < FileCount; ++i) {
            std::ofstream(Root / "drive_c" / "texts" / ("note" + std::to_string(i) + ".txt")) << i;
        }
        dos::MachineOptions options;
        options.Folder = Root.string();
        options.WorkingDirectory = (Root / "drive_c").string();
        options.PrinterDevice = &Printer;
        options.BiosChip = &Bios;
        std::string message;
        Machine = dos::Machine::Start(options, message);
    }
    ~LargeFolder() {
        Machine.reset();
        std::error_code ignored;
        fs::remove_all(Root, ignored);
    }
    LargeFolder(const LargeFolder&) = delete;
    LargeFolder& operator=(const LargeFolder&) = delete;

    fs::path Root;
    dos::RecordingBios Bios;
    dos::FilePrinter Printer{"/dev/null"};
    std::unique_ptr<dos::Machine> Machine;
};

void BM_FileListOfALargeFolder(benchmark::State& state) {
    LargeFolder folder;
    for (auto _ : state) {
        dos::SearchRec rec;
        int count = 0;
        for (bool found = folder.Machine->FindFirst("C:\\TEXTS\\*.TXT", dos::faDirectory, rec);
             found; found = folder.Machine->FindNext(rec)) {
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
