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

// No colon follows either letter, so neither takes an argument. Both letters are also the values
// of the long rows for help and version, so each pair of spellings ends in one case of the switch.
constexpr char ShortOptions[] = "hV";
// Long options without a short form take values past any character.
enum : int { OptList = 0x100, OptBoot, OptSwap, OptCheck, OptExportMenu };

// The null third field makes getopt_long return the fourth as its result. The row of zeros must
// stay last, because getopt_long finds the end of the table by it.
constexpr option LongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"list", no_argument, nullptr, OptList},
    {"boot", required_argument, nullptr, OptBoot},
    {"swap", required_argument, nullptr, OptSwap},
    {"check", required_argument, nullptr, OptCheck},
    {"export-menu", required_argument, nullptr, OptExportMenu},
    {nullptr, 0, nullptr, 0},
};

// Always returns false, so that TakeScript can hand the refusal straight on to the parser. It
// replaces whatever action was chosen before.
bool Misuse(TCommandLine& line, const char* why) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", ProgramName, why, ProgramName);
    line.Action = TCommandLineAction::Misused;
    return false;
}

// One command for scripts a run, and then no files to open.
bool TakeScript(TCommandLine& line, TScriptCommand command) {
    // Repeating the same command is refused too: the second --list in "--list --list" already
    // finds Script set.
    if (line.Action == TCommandLineAction::Script) {
        return Misuse(line, "only one of --list, --boot, --swap, --check and --export-menu may be given");
    }
    // An earlier -h or -V keeps its place: "-h --list" still ends as ShowHelp, although the script
    // command is recorded below.
    if (line.Action == TCommandLineAction::Run) line.Action = TCommandLineAction::Script;
    line.Script = command;
    // optarg is null after --list, the one script command without an argument.
    line.ScriptArgument = optarg != nullptr ? optarg : "";
    return true;
}

}  // namespace

// The result is told by Action alone. Misuse has already been reported on standard error when the
// function returns, so a caller need not print a message for it.
TCommandLine ParseCommandLine(int argc, char** argv) {
    TCommandLine line;
    // getopt_long may move the pointers to bring options before files. It does so in this copy,
    // and the caller's array keeps its order.
    std::vector<char*> args(argv, argv + argc);
    // With an argc of 0 there would be no slot for the program name set below.
    if (args.empty()) args.push_back(nullptr);
    std::string name = ProgramName;
    // The array points into name, which therefore has to live until the scan is over.
    args[0] = name.data();
    args.push_back(nullptr);
    // The closing null pointer is not counted, just as argc leaves it out.
    const int count = static_cast<int>(args.size()) - 1;

    optind = 0;  // a fresh scan, also when called again (tests)
    opterr = 1;
    int option = 0;
    while ((option = getopt_long(count, args.data(), ShortOptions, LongOptions, nullptr)) != -1) {
        switch (option) {
        case 'h':
            // The first of help, version and script command wins: "-V -h" shows the version.
            if (line.Action == TCommandLineAction::Run) line.Action = TCommandLineAction::ShowHelp;
            break;
        case 'V':
            if (line.Action == TCommandLineAction::Run) line.Action = TCommandLineAction::ShowVersion;
            break;
        case OptList:
            if (!TakeScript(line, TScriptCommand::List)) return line;
            break;
        case OptBoot:
            if (!TakeScript(line, TScriptCommand::Boot)) return line;
            break;
        case OptSwap:
            if (!TakeScript(line, TScriptCommand::Swap)) return line;
            break;
        case OptCheck:
            if (!TakeScript(line, TScriptCommand::Check)) return line;
            break;
        case OptExportMenu:
            if (!TakeScript(line, TScriptCommand::ExportMenu)) return line;
            break;
        // With opterr set, getopt_long has already printed what is wrong with the option, so just
        // the hint is added.
        default:
            std::fprintf(stderr, "Try '%s --help' for more information.\n", ProgramName);
            line.Action = TCommandLineAction::Misused;
            return line;
        }
    }
    // The files now stand last, wherever they were typed: "kelva A.BAT --list" has become kelva,
    // --list, A.BAT, with optind 2 and count 3. Under POSIXLY_CORRECT the scan stops at the first
    // file instead.
    for (int index = optind; index < count; ++index) line.Arguments.emplace_back(args[static_cast<std::size_t>(index)]);
    // Checked after the scan, since a file may come before the command. Files beside -h or -V are
    // no error.
    if (line.Action == TCommandLineAction::Script && !line.Arguments.empty()) {
        Misuse(line, "files cannot be opened together with a command for scripts");
    }
    return line;
}

// The program name and options are written out here, so a change to ProgramName or LongOptions has
// to be repeated in this text.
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
           "For scripts (no terminal needed, no question asked):\n"
           "  --list             print the configurations, one a line: * for the current\n"
           "                     one, name, last change and comment, separated by tabs\n"
           "  --boot NAME        make NAME current, write the boot files, save the list and\n"
           "                     restart the machine, as Boot does\n"
           "  --swap NAME        the same without the restart\n"
           "  --check NAME       print the drivers and programs NAME's boot files name that\n"
           "                     the machine lacks\n"
           "  --export-menu DIR  write the whole list to DIR as one DOS 6 boot menu\n"
           "                     (CONFIG.SYS and AUTOEXEC.BAT)\n"
           "\n"
           "Files:\n"
           "  The DOS machine lives in ${XDG_DATA_HOME:-$HOME/.local/share}/kelva: drive C:\n"
           "  is its folder drive_c. Kelva's own files (KSETUP.STP, KCONF.CNF, KCONF.DSK,\n"
           "  KSTARTUP.DAT) are in C:\\KELVA\\ there, unless the Directories options name\n"
           "  others.\n"
           "\n"
           "In Kelva, F1 shows help and Alt+X quits.\n"
           "Exit status: 0 if OK, 1 on a failure (--check: something is missing), 2 on a\n"
           "wrong command line or an unknown configuration NAME.\n"
           "Full documentation: man kelva\n";
}

std::string VersionText() {
    return std::string(ProgramName) + " " + std::string(ProgramVersion) + "\n" +
           "A text-mode manager of DOS boot configurations for Linux terminals.\n";
}

bool PrintToStandardOutput(std::string_view text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // The flush comes first and runs even after a short write. fwrite may merely fill the buffer,
    // so a full disk can show up only here. ferror also catches a failure left by earlier output.
    if (std::fflush(stdout) == 0 && written && std::ferror(stdout) == 0) return true;
    std::fprintf(stderr, "%s: write error: %s\n", ProgramName, std::strerror(errno));
    return false;
}

}  // namespace app
