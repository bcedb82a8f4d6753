#pragma once

#include <string>
#include <vector>

// Running a host program without a shell and waiting for it.
namespace dos::host {

struct RunOptions {
    std::string WorkingDirectory;   // "" = the process's own
    int StandardInput = -1;         // -1 = inherited
    bool QuietOutput = false;       // standard output and error to /dev/null
    bool IgnoreInterrupts = false;  // Ctrl+C and Ctrl+\ reach only the child
};

struct RunResult {
    bool Started = false;
    int HostError = 0;  // why it was not started
    int ExitCode = 0;   // 128 + signal number when the child was killed, -1 when lost
    int Signal = 0;     // the signal that ended the child, or 0
};

RunResult Run(const std::string& program, const std::vector<std::string>& argv, const RunOptions& options);

}  // namespace dos::host
