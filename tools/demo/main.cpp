// kelva-demo: the text-mode framework's showcase and manual test bed, on the real terminal.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "demo_app.h"
#include "dos/machine.h"
#include "term/driver.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitNoTerminal = 1;
constexpr int ExitUsage = 2;

constexpr std::string_view Usage =
    "Usage: kelva-demo [--help]\n"
    "\n"
    "Shows the parts of Kelva's text-mode framework: the menu bar (F10), the status line,\n"
    "numbered windows to open (F3), move, size, tile and cascade, a file dialog on the DOS\n"
    "machine's drives, a dialog with one of every control whose data is shown when it\n"
    "closes with OK, and a message box.\n"
    "\n"
    "Press Alt+X to quit.\n";

int RunDemo() {
    // Without a terminal there is nothing to show, and input at its end would never come.
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fputs("kelva-demo: standard input and output must be a terminal\n", stderr);
        return ExitNoTerminal;
    }
    std::string error;
    std::unique_ptr<term::Driver> driver = term::OpenCursesDriver(&error);
    if (driver == nullptr) {
        std::fprintf(stderr, "kelva-demo: %s\n", error.c_str());
        return ExitNoTerminal;
    }
    // Without a machine folder the demo still runs; only Open file is left out.
    std::string machineMessage;
    std::unique_ptr<dos::Machine> machine = dos::Machine::Start(dos::MachineOptions{}, machineMessage);
    {
        demo::TDemoApp app(*driver, machine.get());
        app.Run();
    }
    // Gives the terminal back before the program ends.
    driver.reset();
    return ExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--help" || argument == "-h") {
            std::fputs(std::string(Usage).c_str(), stdout);
            return ExitOk;
        }
        std::fprintf(stderr, "kelva-demo: unknown argument '%s'\nTry 'kelva-demo --help'.\n", argv[index]);
        return ExitUsage;
    }
    return RunDemo();
}
