#pragma once

// Which Kelva has a list file open. A full-screen run holds a lock on its list for as long
// as it has it open, so that a run from a script never writes the same files beside it.
// The locks are byte ranges of one file in the machine folder, one byte per list (by a
// hash of its host path), taken with fcntl: the system lets go of them when a process ends
// however it ends, and tells who holds one.

#include <sys/types.h>

#include <string>

namespace store {

class TListLock {
public:
    TListLock() = default;
    ~TListLock();
    TListLock(const TListLock&) = delete;
    TListLock& operator=(const TListLock&) = delete;

    // Holds the list at this host path, letting go of the one held before. False when the
    // lock file cannot be made or another process holds the list.
    bool Hold(const std::string& machineFolder, const std::string& listHostPath);
    void Release();
    const std::string& HeldPath() const { return heldPath_; }

private:
    int fd_ = -1;
    off_t byte_ = 0;
    std::string heldPath_;
};

// The process that holds the list at this host path, or 0 when none does (or the lock file
// is not there).
pid_t ListHolder(const std::string& machineFolder, const std::string& listHostPath);

}  // namespace store
