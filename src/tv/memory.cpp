/*
 * Puts a reserve block behind the allocator: when a request fails, the block is released and the
 * request is tried once more. From then on LowMemory() is true until RestoreSafetyPool() gets a
 * new block.
 */
#include "tv/memory.h"

#include "dos/allocation.h"

namespace tv {

namespace {

// The reserve itself: process-wide, like the allocator it backs up.
struct SafetyPool {
    void* Block = nullptr;
    bool Spent = true;
};

SafetyPool& Pool() {
    static SafetyPool pool;
    return pool;
}

}  // namespace

void* MemAlloc(std::size_t size) {
    void* block = dos::SafeAlloc(size);
    if (block == nullptr && !Pool().Spent) {
        SpendSafetyPool();
        block = dos::SafeAlloc(size);
    }
    return block;
}

void MemFree(void* block) { dos::SafeFree(block); }

bool LowMemory() { return Pool().Spent; }

void RestoreSafetyPool() {
    SafetyPool& pool = Pool();
    if (!pool.Spent) return;
    // With no reserve size set, the pool counts as restored although Block stays null.
    if (LowMemSize == 0) {
        pool.Spent = false;
        return;
    }
    pool.Block = dos::SafeAlloc(static_cast<std::size_t>(LowMemSize) * 16);
    pool.Spent = pool.Block == nullptr;
}

void SpendSafetyPool() {
    SafetyPool& pool = Pool();
    dos::SafeFree(pool.Block);
    pool.Block = nullptr;
    pool.Spent = true;
}

}  // namespace tv
