#pragma once

// The safety pool: a reserve of memory taken at start and given back when an allocation
// fails, so that the program can still show its "not enough memory" message and close
// things. While the pool is spent, LowMemory() is true and new views are refused
// (TProgram::ValidView). Allocations go through the DOS machine's fail-safe allocator,
// which tests can make fail.

#include <cstddef>
#include <cstdint>

namespace tv {

// Size of the pool in paragraphs of 16 bytes (the default 256 is 4 KB). A framework
// setting; changing it takes effect at the next RestoreSafetyPool.
inline uint16_t LowMemSize = 256;

// Allocates from the fail-safe allocator; when that refuses, spends the safety pool and
// tries once more. nullptr when there is still no memory.
void* MemAlloc(std::size_t size);
void MemFree(void* block);
// True while the safety pool is spent.
bool LowMemory();
// Takes the pool again (when memory allows); the program calls it on every idle round.
void RestoreSafetyPool();
// Gives the pool back as if memory had run out (used when a view could not be made).
void SpendSafetyPool();

}  // namespace tv
