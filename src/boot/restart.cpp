/*
 * Carries out a boot's last steps through the machine object: the flush command is split and run,
 * the restart passed straight on.
 */
#include "boot/restart.h"

#include <thread>

#include "dos/machine.h"

namespace boot {

void SleepFor(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

TFlushCommand SplitFlushCommand(std::string_view command) {
    const std::size_t blank = command.find(' ');
    if (blank == std::string_view::npos) return {std::string(command), std::string()};
    // Just one blank is dropped: "A  B" gives "A" and " B".
    return {std::string(command.substr(0, blank)), std::string(command.substr(blank + 1))};
}

bool RunFlushCommand(dos::Machine& machine, std::string_view command, const TWaitFunction& wait) {
    const TFlushCommand flush = SplitFlushCommand(command);
    const dos::ExecResult run = machine.Exec(flush.Program, flush.Arguments);
    // An empty wait function means no pause; calling it would throw.
    if (!run.Started && wait) wait(FlushFailureWait);
    return run.Started;
}

dos::RestartResult RestartMachine(dos::Machine& machine, bool coldStart) { return machine.Restart(coldStart); }

}  // namespace boot
