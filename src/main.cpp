// kelva: the DOS boot configuration manager on the terminal.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/config_app.h"
#include "app/info_commands.h"
#include "dos/bios.h"
#include "dos/machine.h"
#include "term/driver.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;

constexpr std::string_view Usage =
    "Usage: kelva [FILE | PATTERN]...\n"
    "       kelva --help | --version\n"
    "\n"
    "Kelva keeps named DOS boot configurations (AUTOEXEC.BAT and CONFIG.SYS texts),\n"
    "edits them, compares them and boots with the one chosen.\n"
    "\n"
    "Each FILE is opened in an edit window; a PATTERN with * or ?, or a directory\n"
    "ending in a backslash, opens the \"Open file\" dialog on it.\n"
    "\n"
    "The DOS machine lives in ${XDG_DATA_HOME:-$HOME/.local/share}/kelva.\n"
    "Press Alt+X to quit.\n";

int RunKelva(const std::vector<std::string>& arguments) {
    std::string message;
    // A restart ends the run through the application, which gives the terminal back.
    dos::RecordingBios bios;
    dos::MachineOptions options;
    options.BiosChip = &bios;
    std::unique_ptr<dos::Machine> machine = dos::Machine::Start(options, message);
    if (machine == nullptr) {
        std::fprintf(stderr, "kelva: cannot start the DOS machine: %s\n", message.c_str());
        return ExitFailure;
    }
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fputs("kelva: standard input and output must be a terminal\n", stderr);
        return ExitFailure;
    }
    std::string error;
    std::unique_ptr<term::Driver> driver = term::OpenCursesDriver(&error);
    if (driver == nullptr) {
        std::fprintf(stderr, "kelva: %s\n", error.c_str());
        return ExitFailure;
    }
    {
        app::TConfigApp configApp(*driver, *machine, arguments);
        configApp.Run();
    }
    // The terminal is given back before the program ends, and before a failed restart is
    // reported, so that the line stays readable.
    driver.reset();
    if (bios.Endings.empty()) return ExitOk;
    const dos::RecordingBios::Ending& ending = bios.Endings.back();
    if (!ending.Report.empty()) std::fprintf(stderr, "kelva: %s\n", ending.Report.c_str());
    return ending.ExitCode;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--help") {
            std::fputs(std::string(Usage).c_str(), stdout);
            return ExitOk;
        }
        if (argument == "--version") {
            std::printf("%s\n", std::string(app::VersionLine).c_str());
            return ExitOk;
        }
        arguments.emplace_back(argument);
    }
    return RunKelva(arguments);
}
