/*
 * Decides whether a restart program failed and words the failure as a message. Report asks Failed
 * first and returns an empty string when there is nothing to tell.
 */
#include "dos/restart_result.h"

#include <cstring>

namespace dos {

bool RestartResult::Failed() const {
    switch (Outcome) {
    case RestartOutcome::NoProgram: return false;
    case RestartOutcome::Exited: return ExitStatus != 0;
    case RestartOutcome::NotExecutable:
    case RestartOutcome::NotStarted:
    case RestartOutcome::Killed:
    case RestartOutcome::NotWaitedFor: return true;
    }
    // A value that no case names counts as a failure, though Report has no text for it.
    return true;
}

std::string RestartResult::Report() const {
    if (!Failed()) return {};
    const std::string subject = "the restart program " + Program;
    switch (Outcome) {
    case RestartOutcome::NoProgram: return {};
    case RestartOutcome::Exited: return subject + " ended with exit status " + std::to_string(ExitStatus);
    case RestartOutcome::NotExecutable: return subject + " is not an executable file";
    // strerror reads HostError as an errno value, so it has to be set along with this outcome.
    case RestartOutcome::NotStarted: return subject + " could not be started: " + std::strerror(HostError);
    case RestartOutcome::Killed:
        return subject + " was ended by signal " + std::to_string(Signal) + " (" + strsignal(Signal) + ")";
    case RestartOutcome::NotWaitedFor: return subject + " could not be waited for";
    }
    return {};
}

}  // namespace dos
