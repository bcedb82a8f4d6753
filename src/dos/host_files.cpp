/*
 * Wraps POSIX and std::filesystem calls into file operations that report failure by return value,
 * and maps host errors to DOS errors and back. Data goes out through Write, where the test
 * switches and the disk limit act; WriteAll repeats it until nothing is left. SaveAtomically
 * chooses between a temporary file renamed over the old one and an overwrite in place. FindEntry
 * tries the exact spelling first and then FindNameIgnoringCase, which in turn uses ListFolder,
 * SameStat and IsStillAt from here.
 */
#include "host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "dos/dos_error.h"
#include "dos/file_faults.h"
#include "dos/path.h"
#include "folder_listing.h"

namespace dos::host {

namespace fs = std::filesystem;

ssize_t Write(int fd, const void* buffer, std::size_t count) {
    // The test switches of file_faults.h, as the machine's own writes meet them.
    if (FileOperationFails(FileOperation::Write)) {
        errno = EIO;
        return -1;
    }
    // A request beyond 32 bits is cut to UINT32_MAX and so becomes a short write, which WriteAll
    // follows with another.
    const auto wanted = static_cast<uint32_t>(std::min<std::size_t>(count, UINT32_MAX));
    const uint32_t room = WritableBytes(wanted);
    // Fewer bytes than wanted make a short write; only no room at all for a request that is not
    // empty counts as a full disk. A request for zero bytes still reaches write.
    if (room == 0 && wanted > 0) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, buffer, room);
}

int Reserve(int fd, off_t length) {
    struct stat info {};
    const uint64_t left = SpaceLeftOnDisk();
    // UINT64_MAX stands for no limit. Only the growth is held against the space left: a file of
    // 100 bytes reserved to 150 needs 50.
    if (left != UINT64_MAX && ::fstat(fd, &info) == 0 && length > info.st_size &&
        static_cast<uint64_t>(length - info.st_size) > left) {
        return ENOSPC;
    }
    // posix_fallocate returns its error and does not set errno, so the result is passed on as it
    // is. It lengthens a shorter file to length but does not shorten a longer one.
    return ::posix_fallocate(fd, 0, length);
}

FileVersion VersionOf(const std::string& path) {
    FileVersion version;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Whatever makes stat fail, the version says the file does not exist, and two such
        // versions compare equal.
        return version;
    }
    version.Exists = true;
    version.Device = info.st_dev;
    version.Inode = info.st_ino;
    version.Size = info.st_size;
    version.ModifiedSeconds = info.st_mtim.tv_sec;
    version.ModifiedNanoseconds = info.st_mtim.tv_nsec;
    return version;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = Write(fd, data.data(), data.size());
        if (written < 0) {
            // Interrupted before a byte went out: the view is unchanged, so the same bytes are
            // tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

uint16_t DosErrorOf(int hostError) {
    switch (hostError) {
    case 0: return deSuccess;
    case ENOENT: return deFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return dePathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY: return deAccessDenied;
    case EROFS: return deWriteProtected;
    case EMFILE:
    case ENFILE: return deTooManyOpenFiles;
    case EBADF: return deInvalidHandle;
    case ENOMEM: return deNotEnoughMemory;
    case ENOEXEC: return deInvalidFormat;
    case EXDEV: return deNotSameDevice;
    case EEXIST: return deFileExists;
    case ENOSPC:
    case EDQUOT: return deDiskFull;
    case ESPIPE:
    case EINVAL: return deSeekError;
    case EIO:
    default: return deGeneralFailure;
    }
}

int HostErrorOf(uint16_t dosError) {
    // Not the exact reverse of DosErrorOf: several host errors share one DOS error, and ENOTDIR
    // comes back as ENOENT. deSuccess has no case and would give EIO, so call this for failures
    // only.
    switch (dosError) {
    case deFileNotFound:
    case dePathNotFound: return ENOENT;
    case deAccessDenied: return EACCES;
    case deWriteProtected: return EROFS;
    case deTooManyOpenFiles: return EMFILE;
    case deInvalidHandle: return EBADF;
    case deNotEnoughMemory: return ENOMEM;
    case deInvalidFormat: return ENOEXEC;
    case deNotSameDevice: return EXDEV;
    case deFileExists: return EEXIST;
    case deDiskFull: return ENOSPC;
    case deInvalidDrive: return ENODEV;
    default: return EIO;
    }
}

std::string Join(const std::string& folder, std::string_view name) {
    std::string result = folder;
    if (result.empty() || result.back() != '/') {
        result += '/';
    }
    result += name;
    return result;
}

bool ListFolder(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    std::error_code error;
    // The error is tested before the iterator, because a failed construction or increment also
    // makes it equal to end. The test after the loop tells a full listing from a broken one.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        names.push_back(entry->path().filename().string());
    }
    if (error) {
        names.clear();
        return false;
    }
    // FindNameIgnoringCase takes the first match as the smallest and depends on this order.
    std::sort(names.begin(), names.end());
    return true;
}

bool FindEntry(const std::string& folder, std::string_view name, std::string& found) {
    // A slash would lead out of the folder, and a NUL would cut the path short at c_str(), so that
    // another entry would be tested than the one named.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        return false;
    }
    struct stat info {};
    // lstat does not follow links, so a link whose target is gone still counts as an entry.
    if (::lstat(Join(folder, name).c_str(), &info) == 0) {
        found = std::string(name);
        return true;
    }
    // The smallest of the names that differ only in case, so that the choice is the same
    // whatever order the folder lists them in.
    return FindNameIgnoringCase(folder, name, found);
}

int OpenRegular(const std::string& path, int flags, mode_t createMode) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, createMode);
    if (fd < 0) {
        // A socket, or a FIFO nobody reads.
        if (errno == ENXIO) errno = EACCES;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // When fstat itself failed, info is still all zero, which is no directory, and the answer
        // is EACCES.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
        ::close(fd);
        // Set after the close, which may change errno itself.
        errno = error;
        return -1;
    }
    // Non-blocking mode was needed only for the open. It belongs to the open file, so a child that
    // is given the descriptor would otherwise get it too.
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) {
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    }
    return fd;
}

int OpenForReading(const std::string& path) { return OpenRegular(path, O_RDONLY); }

bool SameStat(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_nlink == b.st_nlink &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

namespace {

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

constexpr int64_t StampLagNs = 50'000'000;

}  // namespace

bool IsStillAt(const struct stat& info, const timespec& at) {
    // Both times must be old enough: a change of mode or links moves only ctime, and mtime can be
    // set to any value by a program.
    return Nanoseconds(info.st_mtim) + StampLagNs < Nanoseconds(at) &&
           Nanoseconds(info.st_ctim) + StampLagNs < Nanoseconds(at);
}

int ReadWholeFile(const std::string& path, std::string& text) {
    text.clear();
    const int fd = OpenForReading(path);
    if (fd < 0) {
        return errno;
    }
    char buffer[4096];
    int error = 0;
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Kept before the close can change errno. The bytes read up to the failure stay in
            // text, so callers must look at the result before using it.
            error = errno;
            break;
        }
        if (count == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return error;
}

namespace {

// The new text over the old one in the same file, so that its other names, owner and mode
// stay. The space is reserved before the first byte is overwritten: a full disk fails while
// the old text is still whole.
int WriteInPlace(const std::string& path, std::string_view data) {
    // Opened without O_TRUNC, since the old text has to last until Reserve has succeeded.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0) {
        error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        error = EACCES;
    } else if (static_cast<off_t>(data.size()) > info.st_size) {
        error = Reserve(fd, static_cast<off_t>(data.size()));
    }
    // The chain stops at the first failing step, so errno belongs to that step. The cut comes
    // after the write: 10 bytes over a text of 30 leave 20 old ones behind until ftruncate removes
    // them.
    if (error == 0 && (::lseek(fd, 0, SEEK_SET) != 0 || !WriteAll(fd, data) ||
                       ::ftruncate(fd, static_cast<off_t>(data.size())) != 0 || ::fsync(fd) != 0)) {
        error = errno;
    }
    // A close may report a write that failed late. It counts only if nothing failed earlier, so
    // that the first error is the one returned.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

// The rename is on the disk once its folder is.
void CommitFolder(const std::string& path) {
    // A failure here is not reported, because the rename has already taken place and the new text
    // is under its name.
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A new file takes the place of the old one; it gets the old one's owner, group and mode as
// far as this user may give them (owner before mode: a change of owner clears set-id bits).
int ReplaceByRename(const std::string& path, std::string_view data, const struct stat* existing,
                    std::optional<mode_t> mode) {
    // The temporary lies beside the target because rename cannot cross file systems. mkostemp
    // writes the name it chose over the X's, hence the writable data().
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    if (existing != nullptr) {
        // An ordinary user may not give a file away but may hand it to a group of their own, so
        // the group is tried alone; an owner of -1 leaves the owner as it is.
        if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
            [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), existing->st_gid);
        }
    }
    if (mode) {
        ::fchmod(fd, *mode & 07777);
    } else if (existing != nullptr) {
        ::fchmod(fd, existing->st_mode & 07777);
    } else {
        // umask can be read only by setting it, so it is put back at once. mkostemp creates the
        // file for its owner alone; this gives it the mode of an ordinary new file, 0644 under a
        // mask of 022.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    int error = 0;
    // The text must be on the disk before the rename, or a crash could leave the name leading to
    // an empty or partial file.
    if (!WriteAll(fd, data) || ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    CommitFolder(path);
    return 0;
}

}  // namespace

int SaveAtomically(const std::string& givenPath, std::string_view data, std::optional<mode_t> mode) {
    // A link stays a link: the file it leads to is replaced.
    struct stat entry {};
    const std::string path =
        ::lstat(givenPath.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode) ? Canonical(givenPath) : givenPath;
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists) {
        // Tested here because the in-place path would be reached only after a needless temporary
        // file.
        if (S_ISDIR(existing.st_mode)) {
            return EISDIR;
        }
        // A device, FIFO or socket is never replaced by a file.
        if (!S_ISREG(existing.st_mode)) {
            return EACCES;
        }
        // Other names of the file must see the new text too.
        if (existing.st_nlink > 1) {
            // mode plays no part in this: an overwritten file keeps the one it has.
            return WriteInPlace(path, data);
        }
    }
    const int error = ReplaceByRename(path, data, exists ? &existing : nullptr, mode);
    // A writable file in a folder we may not write to can still be written in place.
    if ((error == EACCES || error == EPERM) && exists) {
        // The failed attempt has removed its temporary and left the old file untouched, so this
        // starts from the old text.
        return WriteInPlace(path, data);
    }
    return error;
}

bool IsDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    // The test for a regular file is needed because X_OK on a folder means only that it may be
    // searched.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string FolderOf(const std::string& path) {
    if (path.find('/') == std::string::npos) {
        return ".";
    }
    // A trailing slash counts as an empty last name: "a/b/" gives "a/b", while "a/b" gives "a".
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "/" : parent.string();
}

std::string Canonical(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    fs::path resolved = fs::weakly_canonical(absolute, error);
    if (error) {
        // Without the file system's help the path is tidied as text only: ".." removes the name
        // before it even where that name is a link.
        resolved = absolute.lexically_normal();
    }
    std::string text = resolved.string();
    // A trailing slash names the folder itself.
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

std::string FindOnSearchPath(std::string_view name, std::string_view searchPath) {
    std::size_t start = 0;
    // The last folder ends at size(), which puts start one past it and ends the loop. "/a::/b"
    // gives "/a", an empty part and "/b"; the empty part is skipped and does not mean the current
    // folder.
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string_view::npos) {
            end = searchPath.size();
        }
        const std::string_view folder = searchPath.substr(start, end - start);
        if (!folder.empty()) {
            std::string candidate = Join(std::string(folder), name);
            if (IsExecutableFile(candidate)) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return {};
}

}  // namespace dos::host
