// kelva-keys: shows what Kelva receives from the terminal for every key, mouse action and
// resize, so that a user can see which keys their terminal delivers.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "key_viewer.h"
#include "term/driver.h"

namespace {

constexpr int ExitOk = 0;
// Also returned when the log file cannot be opened.
constexpr int ExitNoTerminal = 1;
constexpr int ExitUsage = 2;
constexpr int WaitForever = -1;

constexpr std::string_view Usage =
    "Usage: kelva-keys [--log FILE] [--help]\n"
    "\n"
    "Shows, for every key you press, the BIOS key code Kelva receives, the key's name,\n"
    "its character and the Shift state; for the mouse, presses, releases, moves, the wheel\n"
    "and double clicks with the cell position; and the new size when the terminal is resized.\n"
    "The top lines show CP437 glyphs: if some appear as blanks or boxes, the terminal's font\n"
    "lacks them.\n"
    "\n"
    "With --log FILE each event is also written to FILE as the line that shows it (after a\n"
    "first line \"ready\"), so that a script can check what its keys arrive as.\n"
    "\n"
    "Press Esc three times in a row to quit.\n";

keys::ScreenSize SizeOf(const term::Driver& driver) { return keys::ScreenSize{driver.Width(), driver.Height()}; }

// Lines of the log are flushed one by one: a script reads them while the viewer runs.
class EventLog {
public:
    // An empty path means that no log was asked for: it counts as success, and file_ stays null,
    // which turns Write into a no-op. An existing file is emptied.
    bool Open(const std::string& path) {
        if (path.empty()) return true;
        file_ = std::fopen(path.c_str(), "w");
        return file_ != nullptr;
    }
    ~EventLog() {
        if (file_ != nullptr) std::fclose(file_);
    }
    EventLog() = default;
    // A copy would hold the same FILE pointer, and the second destructor would close it again.
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    void Write(const std::string& line) {
        if (file_ == nullptr) return;
        std::fprintf(file_, "%s\n", line.c_str());
        std::fflush(file_);
    }

private:
    std::FILE* file_ = nullptr;
};

// Opens the driver, then the log, and runs until the viewer has seen enough Esc presses in a row.
// Each event is recorded, logged and presented before the next is awaited, so the last Esc also
// reaches the file and the screen.
int RunViewer(const std::string& logPath) {
    // Without a terminal there are no keys to show, and input at its end would never come.
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fputs("kelva-keys: standard input and output must be a terminal\n", stderr);
        return ExitNoTerminal;
    }
    std::string error;
    std::unique_ptr<term::Driver> driver = term::OpenCursesDriver(&error);
    if (driver == nullptr) {
        std::fprintf(stderr, "kelva-keys: %s\n", error.c_str());
        return ExitNoTerminal;
    }
    EventLog log;
    if (!log.Open(logPath)) {
        // The terminal is given back first, so that the message does not go to a screen the driver
        // still holds.
        driver.reset();
        std::fprintf(stderr, "kelva-keys: cannot write %s\n", logPath.c_str());
        return ExitNoTerminal;
    }
    driver->SetCursor(0, 0, term::CursorShape::Hidden);
    keys::KeyViewer viewer(SizeOf(*driver));
    driver->Present(viewer.Draw());
    // Written after the first Present, so a script that waits for this line knows that the driver
    // is open and the first screen has been handed over.
    log.Write("ready");
    // Steps together with the viewer's own count: both skip None and give the first event 1, so a
    // line has the same number in the file as on the screen.
    int eventNumber = 0;
    while (!viewer.IsDone()) {
        const term::InputEvent event = driver->GetEvent(WaitForever);
        if (event.Kind == term::EventKind::None) {
            continue;
        }
        viewer.Record(event, SizeOf(*driver));
        log.Write(keys::DescribeEvent(++eventNumber, event, SizeOf(*driver)));
        driver->Present(viewer.Draw());
    }
    // Gives the terminal back before the program ends.
    driver.reset();
    return ExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    std::string logPath;
    // Arguments are handled from left to right, and --help or an unknown one ends the program at
    // once. --log takes the next argument whatever it looks like, and a later --log replaces an
    // earlier one. As the last argument, --log has no file name and is reported as unknown.
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--help" || argument == "-h") {
            std::fputs(std::string(Usage).c_str(), stdout);
            return ExitOk;
        }
        if (argument == "--log" && index + 1 < argc) {
            logPath = argv[++index];
            continue;
        }
        std::fprintf(stderr, "kelva-keys: unknown argument '%s'\nTry 'kelva-keys --help'.\n", argv[index]);
        return ExitUsage;
    }
    return RunViewer(logPath);
}
