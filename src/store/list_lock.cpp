#include "store/list_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace store {

namespace {

constexpr const char* LockFileName = "lists.lock";

std::string LockFilePath(const std::string& machineFolder) {
    return (std::filesystem::path(machineFolder) / LockFileName).string();
}

// One byte per list: the same file reached by another spelling of its path is the same list.
off_t ListByte(const std::string& listHostPath) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(listHostPath, error);
    const std::string key = error ? listHostPath : canonical.string();
    uint64_t hash = 14695981039346656037ULL;
    for (const char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return static_cast<off_t>(hash & 0x3FFFFFFFFFFFULL);
}

struct flock ByteRange(short type, off_t byte) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    return range;
}

}  // namespace

TListLock::~TListLock() { Release(); }

bool TListLock::Hold(const std::string& machineFolder, const std::string& listHostPath) {
    const off_t byte = ListByte(listHostPath);
    if (fd_ >= 0 && byte == byte_) {
        heldPath_ = listHostPath;
        return true;
    }
    Release();
    // One descriptor for the whole run: closing any other one on the file would let go of
    // every lock the process holds on it.
    fd_ = ::open(LockFilePath(machineFolder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    struct flock range = ByteRange(F_WRLCK, byte);
    if (::fcntl(fd_, F_SETLK, &range) != 0) {
        Release();
        return false;
    }
    byte_ = byte;
    heldPath_ = listHostPath;
    return true;
}

void TListLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    heldPath_.clear();
}

pid_t ListHolder(const std::string& machineFolder, const std::string& listHostPath) {
    const int fd = ::open(LockFilePath(machineFolder).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return 0;
    struct flock range = ByteRange(F_WRLCK, ListByte(listHostPath));
    const bool asked = ::fcntl(fd, F_GETLK, &range) == 0;
    ::close(fd);
    return asked && range.l_type != F_UNLCK ? range.l_pid : 0;
}

}  // namespace store
