#pragma once

#include <cstdint>

namespace dos {

// Test switches for the machine's file services, like those of the fail-safe allocation: a
// disk that fills up and single operations that fail, so that every "cannot create" and
// "cannot write" path can be taken without a real broken disk. Process-wide for the same
// reason: the services they govern are called from anywhere in the program.

enum class FileOperation : uint8_t {
    Create,  // Create and CreateNew: deAccessDenied
    Write,   // Write, and each write of a save: deWriteFault, nothing written
    Rename,  // Rename: deAccessDenied, nothing moved
    Erase,   // Erase: deAccessDenied, nothing removed
};

// After `skip` more calls of the operation succeed, the next `count` fail.
void FailNextFileOperations(FileOperation operation, unsigned count, unsigned skip = 0) noexcept;
// A full disk: from now on, writes store `bytes` more bytes in all; past that they fail with
// deDiskFull (a write that fits in part stores that part, as on a real disk).
void LimitDiskSpace(uint64_t bytes) noexcept;
// Back to normal.
void ResetFileFaults() noexcept;

// Consulted by the services: true when this call of the operation is to fail (counting the
// switch down).
bool FileOperationFails(FileOperation operation) noexcept;
// How many of `count` bytes a write may store (taking them from the space left).
uint32_t WritableBytes(uint32_t count) noexcept;
// The space a full disk leaves without taking any (a reservation asks); UINT64_MAX when the
// disk is not limited.
uint64_t SpaceLeftOnDisk() noexcept;

// Resets the switches when a test scope ends.
class ScopedFileFaults {
public:
    ScopedFileFaults() = default;
    ~ScopedFileFaults() { ResetFileFaults(); }
    ScopedFileFaults(const ScopedFileFaults&) = delete;
    ScopedFileFaults& operator=(const ScopedFileFaults&) = delete;
};

}  // namespace dos
