// Runs a program from an argument vector, never through a shell, and collects what it prints.
#pragma once

#include <string>
#include <vector>

namespace e2e {

struct CommandResult {
    // The exit code, or -1 when the program could not start or died of a signal.
    int ExitStatus = -1;
    std::string Output;
    std::string Errors;
};

// argv[0] is looked up in PATH. environment holds NAME=value entries and is the child's whole
// environment. Standard input is /dev/null.
CommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& environment);

}  // namespace e2e
