#pragma once

#include <cstdint>
#include <string>

namespace dos {

// How the machine's restart program ended.
enum class RestartOutcome : uint8_t {
    NoProgram,      // the machine folder has none: the restart is complete without it
    Exited,         // it ran and exited with ExitStatus
    NotExecutable,  // it is there but is no executable file
    NotStarted,     // it could not be started (HostError)
    Killed,         // a signal ended it (Signal)
    NotWaitedFor,   // it started, but how it ended could not be learnt
};

struct RestartResult {
    RestartOutcome Outcome = RestartOutcome::NoProgram;
    std::string Program;  // its host path
    int ExitStatus = 0;
    int Signal = 0;
    int HostError = 0;

    // The program is there but did not run to a clean end.
    bool Failed() const;
    // "" unless it failed; then one line, without a line end, that says how
    // ("the restart program /m/restart ended with exit status 3").
    std::string Report() const;
};

}  // namespace dos
