// Reading a configuration list as the program does at start and on Load list: every
// configuration finds or gets its two windows on the desktop and takes its texts. From a
// few configurations up to the most a list file holds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "app/stream_types.h"
#include "bench_machine.h"
#include "dos/dos.h"
#include "editor/file_editor.h"
#include "store/config_list.h"
#include "store/list_file.h"
#include "store/program_files.h"
#include "store/program_store_host.h"
#include "term/headless_driver.h"
#include "tv/application.h"

namespace {

void Word(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void String(std::string& out, const std::string& text) {
    out.push_back(static_cast<char>(text.size()));
    out += text;
}

void Fixed(std::string& out, const std::string& text, std::size_t size) {
    String(out, text);
    out.append(size - text.size(), '\0');
}

void TextRecord(std::string& out, const std::string& text) {
    Word(out, static_cast<uint16_t>(text.size()));
    out += text;
    for (int word = 0; word < 3; ++word) Word(out, 0);
}

// A list file of `count` configurations, the first one current.
std::string ListFile(int count) {
    std::string out(store::ListSignature);
    Word(out, 1005);
    for (int word = 0; word < 2; ++word) Word(out, static_cast<uint16_t>(count));
    Word(out, 1);
    for (int i = 0; i < count; ++i) {
        const std::string number = std::to_string(i);
        Word(out, 1004);
        String(out, "Config " + number);
        Fixed(out, "22/12/2026", 10);
        Fixed(out, "12:00:00", 8);
        String(out, "comment " + number);
        TextRecord(out, "@ECHO OFF\r\nPATH C:\\DOS;C:\\BIN" + number + "\r\n");
        TextRecord(out, "FILES=30\r\nBUFFERS=" + number + "\r\n");
    }
    Word(out, 0);
    return out;
}

void BM_LoadList(benchmark::State& state) {
    bench::TemporaryMachine machine;
    if (machine.Machine == nullptr) {
        state.SkipWithError("no DOS machine");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::ofstream(machine.DriveC() / "KCONF.CNF", std::ios::binary) << ListFile(count);
    term::HeadlessDriver driver(80, 25);
    tv::TApplication application(driver);
    application.InitScreen();
    app::RegisterStreamTypes();
    editor::CurrentMachine = machine.Machine.get();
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
    editor::CurrentMachine = nullptr;
    state.counters["configurations"] = count;
}
BENCHMARK(BM_LoadList)->Arg(20)->Arg(1000)->Arg(16380)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
