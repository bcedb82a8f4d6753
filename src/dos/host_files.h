#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Host file-system plumbing shared by the machine's services.
namespace dos::host {

uint16_t DosErrorOf(int hostError);
// A host error that says what the DOS error says, for messages.
int HostErrorOf(uint16_t dosError);

// write(2) as the test switches of file_faults.h let it through.
ssize_t Write(int fd, const void* buffer, std::size_t count);

// Writes all of data, going on after interruptions; false on an error (errno set).
bool WriteAll(int fd, std::string_view data);

// Allocates the file's space up to length; 0 or the host error (ENOSPC on a full disk).
int Reserve(int fd, off_t length);

// Opens a regular file without ever blocking (a FIFO would wait for its other end): the
// descriptor, or -1 with errno set (EISDIR for a folder, EACCES for a device, FIFO or
// socket).
int OpenRegular(const std::string& path, int flags, mode_t createMode = 0);
int OpenForReading(const std::string& path);

// Nothing a stat shows of the entry has changed.
bool SameStat(const struct stat& a, const struct stat& b);
// The entry's times lie far enough before `at` to tell a later change by them: file times
// come from a clock that lags by up to a timer tick, so a change made this close before
// may carry the same time as one made after.
bool IsStillAt(const struct stat& info, const timespec& at);

// What a file on disk looks like: enough to notice that another program changed it.
struct FileVersion {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    long long ModifiedSeconds = 0;
    long ModifiedNanoseconds = 0;
    bool operator==(const FileVersion&) const = default;
};
FileVersion VersionOf(const std::string& path);

// Joins a host folder and one name ("/" takes no extra slash).
std::string Join(const std::string& folder, std::string_view name);

// The entry of folder called name: the exact spelling when it exists, otherwise the first
// (in byte order) whose name differs only in case. False when there is none.
bool FindEntry(const std::string& folder, std::string_view name, std::string& found);

// The names in folder without "." and "..", in byte order. False when it cannot be read.
bool ListFolder(const std::string& folder, std::vector<std::string>& names);

// Whole file into text; 0 or the host error.
int ReadWholeFile(const std::string& path, std::string& text);

// Saves the whole text; 0 or the host error. A regular file is replaced by a temporary file
// of the same folder, written, committed and renamed over it, keeping owner, group and mode
// (mode, when given, is the new file's). A file with other hard links, or in a folder that
// may not be written to, is written in place after its space is reserved. A folder, device,
// FIFO or socket is never replaced (EISDIR, EACCES).
int SaveAtomically(const std::string& path, std::string_view data, std::optional<mode_t> mode = std::nullopt);

bool IsDirectory(const std::string& path);
bool IsExecutableFile(const std::string& path);

// The directory part of a host path ("/" for a name in the root, "." for a bare name).
std::string FolderOf(const std::string& path);

// realpath of the longest existing prefix, the rest appended as given.
std::string Canonical(const std::string& path);

// The first executable called name along a ':'-separated list; "" when there is none.
std::string FindOnSearchPath(std::string_view name, std::string_view searchPath);

}  // namespace dos::host
