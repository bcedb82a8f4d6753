#pragma once

// The end of a Boot: the disk-cache flush program, then the machine's restart.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "dos/restart_result.h"

namespace dos {
class Machine;
}

namespace boot {

// When the flush program could not be started, a disk cache gets this long to write back
// what it still holds before the restart.
constexpr std::chrono::milliseconds FlushFailureWait{5000};

// Lets the time pass with the screen as it is.
using TWaitFunction = std::function<void(std::chrono::milliseconds)>;
// The real pause: the thread sleeps.
void SleepFor(std::chrono::milliseconds duration);

struct TFlushCommand {
    std::string Program;
    std::string Arguments;
};

// Splits at the first blank: the program is everything before it, the arguments everything
// after it. A text without a blank is the program alone, with no arguments.
TFlushCommand SplitFlushCommand(std::string_view command);

// Runs the flush command as a child program of the machine (no shell, the screen as it is)
// and waits for it to end; when it could not be started, waits FlushFailureWait. True when
// it was started.
bool RunFlushCommand(dos::Machine& machine, std::string_view command, const TWaitFunction& wait);

// A warm start stores the reset flag 1234h in the BIOS first; a cold start leaves the flag
// as it is. Then the machine restarts: the screen is given back through the machine's
// screen hook and its "restart" program runs. Returns how that program ended; the run is
// over either way.
[[nodiscard]] dos::RestartResult RestartMachine(dos::Machine& machine, bool coldStart);

}  // namespace boot
