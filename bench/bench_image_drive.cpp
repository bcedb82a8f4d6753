// What a user waits for on a drive C: that is a FAT disk image: the file dialog's first
// listing of a root with 100 files, and a Boot writing both boot files (with backups).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_machine.h"
#include "boot/boot_files.h"
#include "dos/dos.h"
#include "editor/config_edit_window.h"
#include "editor/config_editor.h"
#include "store/silent_store_host.h"
#include "store/store_host.h"
#include "tv/commands.h"

// Times two operations on a drive C: that is an image file: a full directory search of the root,
// and the writing of both boot files. ImageMachine builds the image with outside tools and links
// it in as the drive, and each benchmark checks Ready before it goes on. Ahead of each timed pass
// the image gets a new timestamp while the clock is paused, so the work starts from an image that
// looks changed.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The two boot files are part of this count, so the constructor writes 98 notes, NOTE0.TXT to
// NOTE97.TXT.
constexpr int FileCount = 100;

// Runs a program found through PATH and waits for it; true only when it started, ended normally
// and returned 0. The arguments are taken by value because the spawn call wants writable char
// pointers, which stay valid while these strings live.
bool RunTool(std::vector<std::string> argv) {
    std::vector<char*> pointers;
    for (std::string& each : argv) pointers.push_back(each.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const bool started = ::posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A machine whose drive C: is a bare 8 MB FAT image holding FileCount files and the boot files.
class ImageMachine : public bench::TemporaryMachine {
public:
    ImageMachine() {
        Image = Root / "dos.img";
        const fs::path files = Root / "files";
        fs::create_directories(files);
        std::vector<std::string> copy = {"mcopy", "-i", Image.string()};
        for (int i = 0; i < FileCount - 2; ++i) {
            const fs::path file = files / ("NOTE" + std::to_string(i) + ".TXT");
            std::ofstream(file) << i;
            copy.push_back(file.string());
        }
        std::ofstream(files / "AUTOEXEC.BAT") << "@ECHO OFF\r\n";
        std::ofstream(files / "CONFIG.SYS") << "FILES=30\r\n";
        copy.push_back((files / "AUTOEXEC.BAT").string());
        copy.push_back((files / "CONFIG.SYS").string());
        // mcopy takes its last argument as the target, here the root of the image, so this must
        // follow every source file.
        copy.emplace_back("::/");
        // mkfs.fat counts in blocks of 1024 bytes, so 8192 makes 8 MB. mcopy needs the formatted
        // image and runs only if that step succeeded.
        Ready = RunTool({"mkfs.fat", "-C", Image.string(), "8192"}) && RunTool(copy);
        // create_symlink throws when the name is taken, so an existing entry for c: has to go
        // first.
        fs::remove(Root / "dosdevices" / "c:");
        fs::create_symlink(Image, Root / "dosdevices" / "c:");
    }

    // As if an emulator had written the image since the last look.
    void TouchImage() {
        // Counting up whole seconds, from 1000000001 on the first call, gives every call a
        // different time, even when two come within one tick of the file system's clock.
        ++Seconds;
        const timespec times[2] = {{Seconds, 0}, {Seconds, 0}};
        ::utimensat(AT_FDCWD, Image.c_str(), times, 0);
    }

    fs::path Image;
    bool Ready = false;
    time_t Seconds = 1'000'000'000;
};

void BM_ImageRootListing(benchmark::State& state) {
    ImageMachine machine;
    if (!machine.Ready) {
        state.SkipWithError("cannot build the image (mtools, dosfstools)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        machine.TouchImage();
        state.ResumeTiming();
        dos::SearchRec rec;
        int count = 0;
        for (bool found = machine.Machine->FindFirst("C:\\*.*", dos::faAnyFile, rec); found;
             found = machine.Machine->FindNext(rec)) {
            ++count;
        }
        if (count != FileCount) state.SkipWithError("the listing is short");
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_ImageRootListing)->Unit(benchmark::kMillisecond);

void BM_ImageBootFiles(benchmark::State& state) {
    ImageMachine machine;
    if (!machine.Ready) {
        state.SkipWithError("cannot build the image (mtools, dosfstools)");
        return;
    }
    store::TSilentStoreHost host(*machine.Machine, tv::cmOK);
    editor::TConfigEditWindow autoexec(tv::TRect(0, 0, 60, 12), "AUTOEXEC");
    editor::TConfigEditWindow config(tv::TRect(0, 0, 60, 12), "CONFIG");
    const std::string autoexecText = "@ECHO OFF\r\nPATH C:\\DOS\r\nECHO booted\r\n";
    const std::string configText = "FILES=30\r\nBUFFERS=20\r\n";
    autoexec.Editor->InsertText(autoexecText.data(), static_cast<uint32_t>(autoexecText.size()), false);
    config.Editor->InsertText(configText.data(), static_cast<uint32_t>(configText.size()), false);
    // These entries point at the editors filled above, once and outside the timing; both windows
    // must outlive the loop.
    const boot::TBootFile files[] = {{"C:\\AUTOEXEC.BAT", autoexec.Editor}, {"C:\\CONFIG.SYS", config.Editor}};
    for (auto _ : state) {
        state.PauseTiming();
        machine.TouchImage();
        state.ResumeTiming();
        if (!boot::ReplaceBootFiles(host, files, true)) state.SkipWithError("Boot did not write the files");
    }
}
BENCHMARK(BM_ImageBootFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
