#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace dos {

// Fail-safe allocation: a request that cannot be met gives no block instead of throwing, so
// that every "not enough memory" path can be taken. Tests make requests fail on demand
// through a switch; that switch is the one process-wide state of this module, because the
// allocations it governs happen anywhere in the program.

// Consults (and counts down) the test switch; true when a request of size bytes may go on.
bool AllocationAllowed(std::size_t size) noexcept;

void* SafeAlloc(std::size_t size) noexcept;
// Like realloc; on failure the old block stays valid and null is returned.
void* SafeRealloc(void* block, std::size_t size) noexcept;
void SafeFree(void* block) noexcept;

// A new object, or null when memory (or the test switch) says no.
template <class T, class... Args>
std::unique_ptr<T> SafeNew(Args&&... args) {
    if (!AllocationAllowed(sizeof(T))) {
        return nullptr;
    }
    try {
        return std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Test switch: after `skip` more requests succeed, the next `count` requests fail.
void FailNextAllocations(unsigned count, unsigned skip = 0) noexcept;
// Test switch: every request of more than `bytes` bytes fails.
void FailAllocationsAbove(std::size_t bytes) noexcept;
// Back to normal.
void ResetAllocationFailures() noexcept;

// Resets the switch when a test scope ends.
class ScopedAllocationFailures {
public:
    ScopedAllocationFailures() = default;
    ~ScopedAllocationFailures() { ResetAllocationFailures(); }
    ScopedAllocationFailures(const ScopedAllocationFailures&) = delete;
    ScopedAllocationFailures& operator=(const ScopedAllocationFailures&) = delete;
};

}  // namespace dos
