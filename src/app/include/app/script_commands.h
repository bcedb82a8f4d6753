#pragma once

// Kelva from the shell, for launchers and scripts: the same files and rules as the
// full-screen program, no terminal touched, no question asked. Messages go to standard
// error as "kelva: " and the message; the exit status says how it went.

#include <cstdio>
#include <string>

#include "dos/machine.h"

namespace app {

enum class TScriptCommand {
    List,        // --list: one configuration a line
    Boot,        // --boot NAME
    Swap,        // --swap NAME
    Check,       // --check NAME: the drivers and programs the texts name that are missing
    ExportMenu,  // --export-menu DIR: the whole list as one DOS 6 boot menu
};

constexpr int ScriptDone = 0;
constexpr int ScriptFailed = 1;  // also: --check found something
constexpr int ScriptUsage = 2;   // an unknown configuration name

// Where a command writes: what it was asked for, and its messages.
struct TScriptStreams {
    std::FILE* Out = stdout;
    std::FILE* Err = stderr;
};

// Runs the command; argument is the NAME or DIR it takes, as given on the command line.
// The machine is the user's unless the options name another (tests).
int RunScriptCommand(TScriptCommand command, const std::string& argument, const TScriptStreams& streams = {},
                     const dos::MachineOptions& machineOptions = {});

// One line of --list: "*" for the current configuration or "", the name, the last change
// (date, a blank, time), the comment, separated by tabs; tabs, control characters and
// backslashes in them escaped (\t, \xHH, \\), the rest turned from the code page into UTF-8.
std::string ListLine(bool current, const std::string& name, const std::string& date, const std::string& time,
                     const std::string& comment);

}  // namespace app
