// Reading a configuration list as the program does at start and on Load list: every
// configuration finds or gets its two windows on the desktop and takes its texts. From a
// few configurations up to the most a list file holds; then, at the most, the start with
// the desktop file that the list's windows leave (read the desktop, then the list), saving
// that desktop file, and a broadcast to the desktop with all its windows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "app/stream_types.h"
#include "bench_machine.h"
#include "commands/commands.h"
#include "dos/dos.h"
#include "editor/file_editor.h"
#include "list_file_image.h"
#include "store/config_list.h"
#include "store/list_file.h"
#include "store/program_files.h"
#include "store/program_store_host.h"
#include "term/headless_driver.h"
#include "tv/application.h"
#include "tv/desk_top.h"

namespace {

constexpr int MostConfigurations = 16380;

// An application on a headless screen over a machine whose drive C: holds a list file.
class TListBench {
public:
    explicit TListBench(int count) : application(driver), host(*machine.Machine, application) {
        std::ofstream(machine.DriveC() / "KCONF.CNF", std::ios::binary) << bench::ListFileImage(count);
        application.InitScreen();
        app::RegisterStreamTypes();
    }
    ~TListBench() {
        store::ConfigList.reset();
        store::CurrentConfig = nullptr;
    }
    TListBench(const TListBench&) = delete;
    TListBench& operator=(const TListBench&) = delete;

    bool LoadList(int count) {
        return store::LoadList(host, "C:\\KCONF.CNF") && store::ConfigList != nullptr &&
               store::ConfigList->Count() == count;
    }

    bench::TemporaryMachine machine;
    term::HeadlessDriver driver{80, 25};
    tv::TApplication application;
    store::TProgramStoreHost host;
};

void BM_LoadList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TListBench bench(count);
    if (bench.machine.Machine == nullptr) {
        state.SkipWithError("no DOS machine");
        return;
    }
    for (auto _ : state) {
        // The list read before is let go first, as Load list does.
        if (!bench.LoadList(count)) {
            state.SkipWithError("the list did not load whole");
            break;
        }
    }
    state.counters["configurations"] = count;
}
BENCHMARK(BM_LoadList)->Arg(20)->Arg(1000)->Arg(MostConfigurations)->Unit(benchmark::kMillisecond);

// What a start does with both files: the desktop's 32760 windows read first, then the list,
// whose configurations find their windows by title.
void BM_LoadDesktopThenList(benchmark::State& state) {
    TListBench bench(MostConfigurations);
    if (bench.machine.Machine == nullptr || !bench.LoadList(MostConfigurations) ||
        !store::SaveDesktop(bench.host, "C:\\KCONF.DSK", nullptr)) {
        state.SkipWithError("no desktop file to read");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        store::ConfigList.reset();
        state.ResumeTiming();
        if (!store::LoadDesktop(bench.host, "C:\\KCONF.DSK", nullptr) || !bench.LoadList(MostConfigurations) ||
            tv::DeskTop->SubviewCount() != 2 * MostConfigurations + 1) {
            state.SkipWithError("the desktop and the list did not load whole");
            break;
        }
    }
}
BENCHMARK(BM_LoadDesktopThenList)->Unit(benchmark::kMillisecond);

// Saving the desktop of 32760 windows: arg 1 over a file that holds other bytes (written and
// flushed), arg 0 over the same bytes (read and compared only), as at a quit that changed
// nothing.
void BM_SaveDesktop(benchmark::State& state) {
    TListBench bench(MostConfigurations);
    if (bench.machine.Machine == nullptr || !bench.LoadList(MostConfigurations)) {
        state.SkipWithError("no list");
        return;
    }
    const bool changed = state.range(0) != 0;
    const auto path = bench.machine.DriveC() / "KCONF.DSK";
    store::SaveDesktop(bench.host, "C:\\KCONF.DSK", nullptr);
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            std::ofstream(path, std::ios::binary) << "other";
            bench.machine.Machine->NoteFileVersion("C:\\KCONF.DSK");
            state.ResumeTiming();
        }
        if (!store::SaveDesktop(bench.host, "C:\\KCONF.DSK", nullptr)) {
            state.SkipWithError("the desktop was not saved");
            break;
        }
    }
}
BENCHMARK(BM_SaveDesktop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A broadcast that no window answers, through the desktop and every view of its 32760
// windows (the program sends one whenever the set of enabled commands changed), and the
// editor options sent to each of the windows, as at start.
void BM_DesktopBroadcast(benchmark::State& state) {
    TListBench bench(MostConfigurations);
    if (bench.machine.Machine == nullptr || !bench.LoadList(MostConfigurations)) {
        state.SkipWithError("no list");
        return;
    }
    const bool editorOptions = state.range(0) != 0;
    for (auto _ : state) {
        if (editorOptions) {
            for (tv::TView* view : tv::DeskTop->Subviews())
                tv::message(view, tv::evBroadcast, commands::cmAutoIndentOn, nullptr);
        } else {
            tv::message(&bench.application, tv::evBroadcast, tv::cmCommandSetChanged, nullptr);
        }
    }
}
BENCHMARK(BM_DesktopBroadcast)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
