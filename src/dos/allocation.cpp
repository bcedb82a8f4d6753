#include "dos/allocation.h"

#include <atomic>
#include <cstdlib>
#include <limits>

namespace dos {

namespace {

// The test switch. Process-wide because the allocations it governs are made anywhere in the
// program; atomics keep it sound should a test ever allocate from another thread.
std::atomic<unsigned> SkipBeforeFailing{0};
std::atomic<unsigned> FailuresLeft{0};
std::atomic<std::size_t> LargestAllowed{std::numeric_limits<std::size_t>::max()};

}  // namespace

bool AllocationAllowed(std::size_t size) noexcept {
    if (size > LargestAllowed.load()) {
        return false;
    }
    if (FailuresLeft.load() == 0) {
        return true;
    }
    if (SkipBeforeFailing.load() > 0) {
        --SkipBeforeFailing;
        return true;
    }
    --FailuresLeft;
    return false;
}

void* SafeAlloc(std::size_t size) noexcept {
    if (!AllocationAllowed(size)) {
        return nullptr;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* SafeRealloc(void* block, std::size_t size) noexcept {
    if (!AllocationAllowed(size)) {
        return nullptr;
    }
    return std::realloc(block, size == 0 ? 1 : size);
}

void SafeFree(void* block) noexcept { std::free(block); }

void FailNextAllocations(unsigned count, unsigned skip) noexcept {
    SkipBeforeFailing = skip;
    FailuresLeft = count;
}

void FailAllocationsAbove(std::size_t bytes) noexcept { LargestAllowed = bytes; }

void ResetAllocationFailures() noexcept {
    SkipBeforeFailing = 0;
    FailuresLeft = 0;
    LargestAllowed = std::numeric_limits<std::size_t>::max();
}

}  // namespace dos
