// Reading a configuration list as the program does at start and on Load list: every
// configuration finds or gets its two windows on the desktop and takes its texts. From a
// few configurations up to the most a list file holds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "app/stream_types.h"
#include "bench_machine.h"
#include "list_file_image.h"
#include "dos/dos.h"
#include "editor/file_editor.h"
#include "store/config_list.h"
#include "store/list_file.h"
#include "store/program_files.h"
#include "store/program_store_host.h"
#include "term/headless_driver.h"
#include "tv/application.h"

namespace {

void BM_LoadList(benchmark::State& state) {
    bench::TemporaryMachine machine;
    if (machine.Machine == nullptr) {
        state.SkipWithError("no DOS machine");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::ofstream(machine.DriveC() / "KCONF.CNF", std::ios::binary) << bench::ListFileImage(count);
    term::HeadlessDriver driver(80, 25);
    tv::TApplication application(driver);
    application.InitScreen();
    app::RegisterStreamTypes();
    store::TProgramStoreHost host(*machine.Machine, application);
    for (auto _ : state) {
        // The list read before is let go first, as Load list does.
        const bool loaded = store::LoadList(host, "C:\\KCONF.CNF");
        if (!loaded || store::ConfigList == nullptr || store::ConfigList->Count() != count) {
            state.SkipWithError("the list did not load whole");
            break;
        }
    }
    store::ConfigList.reset();
    store::CurrentConfig = nullptr;
    state.counters["configurations"] = count;
}
BENCHMARK(BM_LoadList)->Arg(20)->Arg(1000)->Arg(16380)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
