#pragma once

// The command line, GNU style: options through getopt_long, every other argument a file
// name or pattern to open.
//
//   const app::TCommandLine line = app::ParseCommandLine(argc, argv);
//   switch (line.Action) { case app::TCommandLineAction::Help: ... }

#include <string>
#include <string_view>
#include <vector>

#include "app/script_commands.h"

namespace app {

// The version that --version prints, and the package's.
constexpr std::string_view ProgramVersion = "0.9B";

// The exit code of a wrong command line.
constexpr int ExitUsage = 2;

enum class TCommandLineAction {
    Run,          // start the program on Arguments
    ShowHelp,     // -h, --help
    ShowVersion,  // -V, --version
    Script,       // --list, --boot, --swap, --check, --export-menu: Script and ScriptArgument
    Misused,      // getopt has already said why on standard error
};

struct TCommandLine {
    TCommandLineAction Action = TCommandLineAction::Run;
    // The files and patterns, in order, as given.
    std::vector<std::string> Arguments;
    TScriptCommand Script = TScriptCommand::List;
    std::string ScriptArgument;  // NAME or DIR
};

// Parses argv (argv[0] is the program's name) with getopt_long.
TCommandLine ParseCommandLine(int argc, char** argv);

// The texts of --help and --version.
std::string UsageText();
std::string VersionText();

// Writes text to standard output; false (with a message on standard error) when it could
// not be written, for example to a full disk.
bool PrintToStandardOutput(std::string_view text);

}  // namespace app
