/*
 * Simulates failing file operations and a full disk for the code that consults it. Each operation
 * has its own pair of counters, while the space budget is shared, and the state is process-wide,
 * so it lasts until ResetFileFaults.
 */
#include "dos/file_faults.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <limits>

namespace dos {

namespace {

constexpr std::size_t OperationCount = 4;
constexpr uint64_t Unlimited = std::numeric_limits<uint64_t>::max();

struct Switch {
    std::atomic<unsigned> SkipBeforeFailing{0};
    std::atomic<unsigned> FailuresLeft{0};
};

std::array<Switch, OperationCount> Switches;
std::atomic<uint64_t> SpaceLeft{Unlimited};

// The enum value is the array index and is not checked, so OperationCount has to cover every
// operation.
Switch& SwitchOf(FileOperation operation) { return Switches[static_cast<std::size_t>(operation)]; }

}  // namespace

void FailNextFileOperations(FileOperation operation, unsigned count, unsigned skip) noexcept {
    Switch& chosen = SwitchOf(operation);
    chosen.SkipBeforeFailing = skip;
    chosen.FailuresLeft = count;
}

void LimitDiskSpace(uint64_t bytes) noexcept { SpaceLeft = bytes; }

void ResetFileFaults() noexcept {
    for (Switch& each : Switches) {
        each.SkipBeforeFailing = 0;
        each.FailuresLeft = 0;
    }
    SpaceLeft = Unlimited;
}

// Calls are skipped first, then failed: count 2 and skip 1 give one success, two failures and
// success from then on.
bool FileOperationFails(FileOperation operation) noexcept {
    Switch& chosen = SwitchOf(operation);
    if (chosen.FailuresLeft.load() == 0) {
        return false;
    }
    if (chosen.SkipBeforeFailing.load() > 0) {
        --chosen.SkipBeforeFailing;
        return false;
    }
    --chosen.FailuresLeft;
    return true;
}

uint64_t SpaceLeftOnDisk() noexcept { return SpaceLeft.load(); }

// Grants what fits and takes it off the budget: with 100 bytes left, two requests for 60 get 60
// and 40, and the next gets 0.
uint32_t WritableBytes(uint32_t count) noexcept {
    const uint64_t left = SpaceLeft.load();
    // The unlimited mark must not be reduced, or it would turn into an ordinary budget.
    if (left == Unlimited) {
        return count;
    }
    const auto allowed = static_cast<uint32_t>(std::min<uint64_t>(left, count));
    SpaceLeft = left - allowed;
    return allowed;
}

}  // namespace dos
