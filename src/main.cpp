// kelva: the DOS boot configuration manager on the terminal.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line_options.h"
#include "app/config_app.h"
#include "app/host_arguments.h"
#include "dos/machine.h"
#include "term/driver.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;

// Sets up in the order the parts depend on each other: the machine, the arguments that are
// processed with it, the terminal driver, and then the application, which takes all three. A step
// that fails returns ExitFailure before the next one begins.
int RunKelva(std::vector<std::string> arguments) {
    std::string message;
    std::unique_ptr<dos::Machine> machine = dos::Machine::Start(dos::MachineOptions(), message);
    if (machine == nullptr) {
        std::fprintf(stderr, "kelva: cannot start the DOS machine: %s\n", message.c_str());
        return ExitFailure;
    }
    if (!app::DosArguments(*machine, arguments)) {
        return ExitFailure;
    }
    // Tested before the curses driver is opened. One redirected stream is enough to refuse, so a
    // run with its output piped elsewhere ends here.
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
    // Declared outside the block because the result is read after the application is gone, and the
    // application has to go before the driver it was given.
    std::optional<dos::RestartResult> restart;
    {
        app::TConfigApp configApp(*driver, *machine, arguments);
        configApp.Run();
        restart = configApp.EndedByRestart();
    }
    // The terminal is given back before the program ends, and before a failed restart is
    // reported, so that the line stays readable.
    driver.reset();
    // No restart and a restart that did not fail both end with 0.
    if (!restart.has_value() || !restart->Failed()) return ExitOk;
    std::fprintf(stderr, "kelva: %s\n", restart->Report().c_str());
    return ExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
    const app::TCommandLine line = app::ParseCommandLine(argc, argv);
    switch (line.Action) {
    // Text that could not be written gives ExitFailure, so the caller can tell.
    case app::TCommandLineAction::ShowHelp: return app::PrintToStandardOutput(app::UsageText()) ? ExitOk : ExitFailure;
    case app::TCommandLineAction::ShowVersion:
        return app::PrintToStandardOutput(app::VersionText()) ? ExitOk : ExitFailure;
    case app::TCommandLineAction::Script: return app::RunScriptCommand(line.Script, line.ScriptArgument);
    case app::TCommandLineAction::Misused: return app::ExitUsage;
    // The one action that leaves the switch; the others return without reaching RunKelva.
    case app::TCommandLineAction::Run: break;
    }
    return RunKelva(line.Arguments);
}
