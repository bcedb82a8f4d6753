// The options of the command line. Each option is one row of LongOptions and one case of
// the switch, so that new ones (commands for scripts) slot in beside these.

#include "app/command_line_options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace app {

namespace {

// Messages from getopt name the program as users call it, whatever argv[0] says.
constexpr const char* ProgramName = "kelva";

constexpr char ShortOptions[] = "hV";
constexpr option LongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

TCommandLine ParseCommandLine(int argc, char** argv) {
    TCommandLine line;
    std::vector<char*> args(argv, argv + argc);
    if (args.empty()) args.push_back(nullptr);
    std::string name = ProgramName;
    args[0] = name.data();
    args.push_back(nullptr);
    const int count = static_cast<int>(args.size()) - 1;

    optind = 0;  // a fresh scan, also when called again (tests)
    opterr = 1;
    int option = 0;
    while ((option = getopt_long(count, args.data(), ShortOptions, LongOptions, nullptr)) != -1) {
        switch (option) {
            case 'h':
                if (line.Action == TCommandLineAction::Run) line.Action = TCommandLineAction::ShowHelp;
                break;
            case 'V':
                if (line.Action == TCommandLineAction::Run) line.Action = TCommandLineAction::ShowVersion;
                break;
            default:
                std::fprintf(stderr, "Try '%s --help' for more information.\n", ProgramName);
                line.Action = TCommandLineAction::Misused;
                return line;
        }
    }
    for (int index = optind; index < count; ++index) line.Arguments.emplace_back(args[static_cast<std::size_t>(index)]);
    return line;
}

std::string UsageText() {
    return "Usage: kelva [OPTION]... [FILE | PATTERN]...\n"
           "Keep named DOS boot configurations (AUTOEXEC.BAT and CONFIG.SYS texts), edit and\n"
           "compare them, and boot the DOS machine with the one chosen.\n"
           "\n"
           "Each FILE is opened in an edit window. A PATTERN with * or ?, or a directory\n"
           "ending in a backslash or a slash, opens the \"Open file\" dialog on it.\n"
           "A name with a slash, or starting with ~, is a Linux path (sub/ is the folder\n"
           "sub); any other is a DOS path (C:\\CONFIG.SYS, *.BAT, SUB\\).\n"
           "\n"
           "Options:\n"
           "  -h, --help     display this help and exit\n"
           "  -V, --version  output version information and exit\n"
           "  --             end the options; every later argument is a file\n"
           "\n"
           "Files:\n"
           "  The DOS machine lives in ${XDG_DATA_HOME:-$HOME/.local/share}/kelva: drive C:\n"
           "  is its folder drive_c. Kelva's own files (KSETUP.STP, KCONF.CNF, KCONF.DSK,\n"
           "  KSTARTUP.DAT) are in C:\\KELVA\\ there, unless the Directories options name\n"
           "  others.\n"
           "\n"
           "In Kelva, F1 shows help and Alt+X quits.\n"
           "Exit status: 0 if OK, 1 on a failure, 2 on a wrong command line.\n"
           "Full documentation: man kelva\n";
}

std::string VersionText() {
    return std::string(ProgramName) + " " + std::string(ProgramVersion) + "\n" +
           "A text-mode manager of DOS boot configurations for Linux terminals.\n";
}

bool PrintToStandardOutput(std::string_view text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) == 0 && written && std::ferror(stdout) == 0) return true;
    std::fprintf(stderr, "%s: write error: %s\n", ProgramName, std::strerror(errno));
    return false;
}

}  // namespace app
