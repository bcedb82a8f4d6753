/*
 * Carries out the DOS file operations on host files, on files inside disk images and on the
 * printer. Path methods resolve the name first, pass image targets to the Image methods, and check
 * for missing parts, roots and read-only files before the host call, so that the DOS error fits
 * the cause. Open and Create put an entry into the file table; Read, Write, Seek, Flush and Close
 * find it again by its handle. Printer text is collected in its entry and becomes a job at Flush
 * or Close. SaveAtomically and NoteFileVersion record the versions that ChangedOnDisk compares
 * with.
 */
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "dos/file_faults.h"
#include "dos/machine.h"
#include "file_table.h"
#include "file_versions.h"
#include "host_files.h"
#include "host_names.h"
#include "image_files.h"
#include "resolution.h"

namespace dos {

namespace {

// The printer answers to its bare device names only: on this host a file such as
// ~/prn.txt is a file, not the printer.
bool NamesPrinter(std::string_view path) {
    std::string_view name = path;
    // One trailing colon is allowed: "prn" and "LPT1:" match, "C:PRN" and "PRN.TXT" do not.
    if (!name.empty() && name.back() == ':') {
        name.remove_suffix(1);
    }
    return NamesEqual(name, "LPT1") || NamesEqual(name, "PRN");
}

// The read-only attribute of DOS stands for a file without the owner's write permission.
bool IsReadOnlyFile(const std::string& hostPath) {
    struct stat info {};
    // stat follows links, so the target's permissions count. A missing file is not read-only,
    // which lets Create pass new names through this test.
    return ::stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0;
}

// Opens without blocking (a FIFO would wait for its other end) and keeps only a regular
// file: -1 with errno EISDIR for a folder, EACCES for a device, FIFO or socket.
int OpenRegularFile(const std::string& hostPath, int flags, mode_t createMode = 0) {
    return host::OpenRegular(hostPath, flags, createMode);
}

int OpenFlags(OpenMode mode) {
    switch (mode) {
    case OpenMode::Read: return O_RDONLY;
    case OpenMode::Write: return O_WRONLY;
    case OpenMode::ReadWrite: return O_RDWR;
    }
    return O_RDONLY;
}

}  // namespace

FileHandle Machine::Open(std::string_view path, OpenMode mode) {
    if (NamesPrinter(path)) {
        FileTable::Entry entry;
        // No device is opened yet. The entry only gathers text, so a printer that is not ready
        // shows up at Flush or Close.
        entry.IsPrinter = true;
        Succeed();
        return Files->Add(std::move(entry));
    }
    Resolution target;
    if (!Resolve(path, target)) {
        return InvalidHandle;
    }
    if (target.Image != nullptr) {
        return ImageOpen(target, mode, ImageCreation::None);
    }
    if (!target.AllExist()) {
        Fail(target.MissingError());
        return InvalidHandle;
    }
    // The superuser can open a file for writing without the write permission, so the attribute is
    // checked here rather than left to the open.
    if (mode != OpenMode::Read && IsReadOnlyFile(target.Host)) {
        Fail(deAccessDenied);
        return InvalidHandle;
    }
    const int fd = OpenRegularFile(target.Host, OpenFlags(mode));
    if (fd < 0) {
        Fail(errno == EISDIR ? deAccessDenied : host::DosErrorOf(errno));
        return InvalidHandle;
    }
    FileTable::Entry entry;
    entry.Descriptor = fd;
    Succeed();
    return Files->Add(std::move(entry));
}

FileHandle Machine::Create(std::string_view path) {
    if (NamesPrinter(path)) {
        return Open(path, OpenMode::Write);
    }
    Resolution target;
    if (!Resolve(path, target)) {
        return InvalidHandle;
    }
    if (target.Image != nullptr) {
        return ImageOpen(target, OpenMode::ReadWrite, ImageCreation::Truncate);
    }
    if (target.IsRoot()) {
        Fail(deAccessDenied);
        return InvalidHandle;
    }
    if (!target.ParentExists()) {
        Fail(dePathNotFound);
        return InvalidHandle;
    }
    if (IsReadOnlyFile(target.Host) || FileOperationFails(FileOperation::Create)) {
        Fail(deAccessDenied);
        return InvalidHandle;
    }
    // Truncated only once it is known to be a regular file.
    const int fd = OpenRegularFile(target.Host, O_RDWR | O_CREAT, 0666);
    if (fd < 0) {
        Fail(errno == ENOENT ? dePathNotFound : errno == EISDIR ? deAccessDenied : host::DosErrorOf(errno));
        return InvalidHandle;
    }
    if (::ftruncate(fd, 0) != 0) {
        // close may overwrite errno, so the reason for the failed truncation is saved first.
        const int error = errno;
        ::close(fd);
        Fail(host::DosErrorOf(error));
        return InvalidHandle;
    }
    FileTable::Entry entry;
    entry.Descriptor = fd;
    Succeed();
    return Files->Add(std::move(entry));
}

// Returns the number of bytes read, or -1 with LastError set. Fewer bytes than asked for are still
// a success and mean that the end of the file was reached.
int64_t Machine::Read(FileHandle handle, void* buffer, uint32_t count) {
    FileTable::Entry* entry = Files->Find(handle);
    if (entry == nullptr) {
        Fail(deInvalidHandle);
        return -1;
    }
    if (entry->IsPrinter) {
        // The printer reads like an empty file.
        Succeed();
        return 0;
    }
    auto* bytes = static_cast<char*>(buffer);
    uint32_t done = 0;
    // One read may deliver less than asked for, so the loop goes on until the count is met or read
    // gives 0. A call interrupted by a signal is repeated.
    while (done < count) {
        const ssize_t got = ::read(entry->Descriptor, bytes + done, count - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // EBADF comes from a handle opened for writing only, which DOS calls access denied.
            Fail(errno == EISDIR || errno == EBADF ? deAccessDenied : deReadFault);
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<uint32_t>(got);
    }
    Succeed();
    return done;
}

// Returns the bytes written, or -1 when none could be. A full disk can give a partial count
// together with deDiskFull, so the caller has to compare the result with count.
int64_t Machine::Write(FileHandle handle, const void* buffer, uint32_t count) {
    FileTable::Entry* entry = Files->Find(handle);
    if (entry == nullptr) {
        Fail(deInvalidHandle);
        return -1;
    }
    const auto* bytes = static_cast<const char*>(buffer);
    if (entry->IsPrinter) {
        entry->PrinterText.append(bytes, count);
        Succeed();
        return count;
    }
    if (FileOperationFails(FileOperation::Write)) {
        Fail(deWriteFault);
        return -1;
    }
    // May be less than count, to act as a disk with limited room. With 600 of 1000 bytes allowed,
    // 600 are written and returned with deDiskFull; with no room at all the result is -1.
    const uint32_t room = WritableBytes(count);
    uint32_t done = 0;
    while (done < room) {
        const ssize_t put = ::write(entry->Descriptor, bytes + done, room - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == ENOSPC || errno == EDQUOT) {
                // What already reached the file is reported along with the error, so the caller
                // knows how far it got.
                if (done > 0) {
                    Fail(deDiskFull);
                    return done;
                }
                Fail(deDiskFull);
                return -1;
            }
            Fail(errno == EBADF ? deAccessDenied : deWriteFault);
            return -1;
        }
        done += static_cast<uint32_t>(put);
    }
    entry->ImageChanged = entry->ImageChanged || (entry->Image != nullptr && done > 0);
    if (done < count) {
        Fail(deDiskFull);
        return done > 0 ? static_cast<int64_t>(done) : int64_t{-1};
    }
    Succeed();
    return done;
}

int64_t Machine::Seek(FileHandle handle, int64_t offset, SeekOrigin origin) {
    FileTable::Entry* entry = Files->Find(handle);
    if (entry == nullptr) {
        Fail(deInvalidHandle);
        return -1;
    }
    if (entry->IsPrinter) {
        Succeed();
        return 0;
    }
    // lseek accepts a position beyond the end of the file; one before its start fails and becomes
    // deSeekError.
    const int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::End ? SEEK_END : SEEK_CUR;
    const off_t position = ::lseek(entry->Descriptor, static_cast<off_t>(offset), whence);
    if (position < 0) {
        Fail(deSeekError);
        return -1;
    }
    Succeed();
    return position;
}

// Moving by 0 from the current position changes nothing and returns where the handle stands.
int64_t Machine::FilePos(FileHandle handle) { return Seek(handle, 0, SeekOrigin::Current); }

int64_t Machine::FileSize(FileHandle handle) {
    FileTable::Entry* entry = Files->Find(handle);
    if (entry == nullptr) {
        Fail(deInvalidHandle);
        return -1;
    }
    if (entry->IsPrinter) {
        Succeed();
        return 0;
    }
    struct stat info {};
    if (::fstat(entry->Descriptor, &info) != 0) {
        Fail(host::DosErrorOf(errno));
        return -1;
    }
    Succeed();
    // Sizes are 32-bit on DOS.
    constexpr int64_t Largest = std::numeric_limits<uint32_t>::max();
    // A file of 5 GiB reports 4294967295, the largest size 32 bits can hold.
    return info.st_size > Largest ? Largest : static_cast<int64_t>(info.st_size);
}

bool Machine::Flush(FileHandle handle) {
    FileTable::Entry* entry = Files->Find(handle);
    if (entry == nullptr) {
        return Fail(deInvalidHandle);
    }
    if (entry->IsPrinter) {
        // Without new text no empty job is sent.
        if (entry->PrinterText.empty()) {
            return Succeed();
        }
        if (const uint16_t error = ActivePrinter->Print(entry->PrinterText); error != deSuccess) {
            return Fail(error);
        }
        // Cleared only after the job was accepted: after a failure the text stays, and the next
        // Flush or Close tries it again.
        entry->PrinterText.clear();
        return Succeed();
    }
    if (entry->Image != nullptr) {
        const uint16_t error = WriteBackToImage(*entry);
        return error == deSuccess ? Succeed() : Fail(error);
    }
    // EINVAL and EROFS mean that the descriptor does not support syncing, which is not a failed
    // write.
    if (::fsync(entry->Descriptor) != 0 && errno != EINVAL && errno != EROFS) {
        return Fail(deWriteFault);
    }
    return Succeed();
}

// The handle is gone afterwards even when the result is false. Printing or writing back comes
// first because both need the entry that Remove takes away, and their error takes precedence over
// one from closing.
bool Machine::Close(FileHandle handle) {
    FileTable::Entry* entry = Files->Find(handle);
    if (entry == nullptr) {
        return Fail(deInvalidHandle);
    }
    uint16_t error = deSuccess;
    if (entry->IsPrinter && !entry->PrinterText.empty()) {
        error = ActivePrinter->Print(entry->PrinterText);
    }
    if (entry->Image != nullptr) {
        error = WriteBackToImage(*entry);
    }
    const int closeError = Files->Remove(handle);
    if (error == deSuccess && closeError != 0) {
        error = deWriteFault;
    }
    return error == deSuccess ? Succeed() : Fail(error);
}

bool Machine::Erase(std::string_view path) {
    Resolution target;
    if (!Resolve(path, target)) {
        return false;
    }
    if (target.Image != nullptr) {
        return ImageErase(target);
    }
    if (!target.AllExist()) {
        return Fail(target.MissingError());
    }
    struct stat info {};
    // lstat looks at the link itself, so a link to a folder can be erased like a file. The
    // read-only test is needed because unlink depends on the permissions of the folder, not on
    // those of the file.
    if (target.IsRoot() || (::lstat(target.Host.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) ||
        IsReadOnlyFile(target.Host) || FileOperationFails(FileOperation::Erase)) {
        return Fail(deAccessDenied);
    }
    if (::unlink(target.Host.c_str()) != 0) {
        return Fail(host::DosErrorOf(errno));
    }
    return Succeed();
}

bool Machine::Rename(std::string_view oldPath, std::string_view newPath) {
    Resolution from;
    Resolution to;
    if (!Resolve(oldPath, from) || !Resolve(newPath, to)) {
        return false;
    }
    // One image side is enough to leave the host path, since a plain rename cannot reach into an
    // image.
    if (from.Image != nullptr || to.Image != nullptr) {
        return ImageRename(from, to);
    }
    if (!from.AllExist()) {
        return Fail(from.MissingError());
    }
    if (from.Drive != to.Drive) {
        return Fail(deNotSameDevice);
    }
    if (from.IsRoot() || to.IsRoot()) {
        return Fail(deAccessDenied);
    }
    if (!to.ParentExists()) {
        return Fail(dePathNotFound);
    }
    if (FileOperationFails(FileOperation::Rename)) {
        return Fail(deAccessDenied);
    }
    std::string destination = to.Host;
    if (to.AllExist()) {
        // Only a change of case of the same entry may land on an existing name.
        struct stat source {};
        struct stat target {};
        // Device and inode number together identify a host file, so equal pairs mean that both
        // names lead to the same one.
        const bool same = ::lstat(from.Host.c_str(), &source) == 0 && ::lstat(to.Host.c_str(), &target) == 0 &&
                          source.st_dev == target.st_dev && source.st_ino == target.st_ino;
        if (!same) {
            return Fail(deAccessDenied);
        }
        // to.Host carries the spelling found on disk, so renaming readme.txt to README.TXT would
        // otherwise rename the file to its old name. The last component is taken as the caller
        // spelled it.
        destination = host::Join(host::FolderOf(to.Host), HostNameOf(to.Components.back()));
        if (::rename(from.Host.c_str(), destination.c_str()) != 0) {
            return Fail(host::DosErrorOf(errno));
        }
        return Succeed();
    }
    // RENAME_NOREPLACE makes the kernel refuse a destination that appeared after the check above;
    // that gives the same access denied as one found earlier.
    if (::renameat2(AT_FDCWD, from.Host.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) {
            return Fail(errno == EEXIST ? deAccessDenied : host::DosErrorOf(errno));
        }
        // A file system without no-replace renames: the check above has to do.
        if (::rename(from.Host.c_str(), destination.c_str()) != 0) {
            return Fail(host::DosErrorOf(errno));
        }
    }
    return Succeed();
}

bool Machine::FileExists(std::string_view path) {
    Resolution target;
    if (!Resolve(path, target)) {
        return false;
    }
    if (target.Image != nullptr) {
        return ImageFileExists(target);
    }
    if (!target.AllExist()) {
        return Fail(target.MissingError());
    }
    struct stat info {};
    // Whatever is not a directory counts as a file, devices included. stat follows links, so a
    // link to a folder or to nothing does not count.
    if (target.IsRoot() || ::stat(target.Host.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        return Fail(deFileNotFound);
    }
    return Succeed();
}

bool Machine::Holds(std::string_view path, std::string_view data) {
    // Open would accept the printer's name, but there is no content to compare.
    if (NamesPrinter(path)) return false;
    const FileHandle file = Open(path, OpenMode::Read);
    if (file == InvalidHandle) return false;
    // Files of another size are told apart without being read.
    bool same = FileSize(file) == static_cast<int64_t>(data.size());
    // A piece at a time rather than a second copy of megabytes.
    std::vector<char> piece(same ? std::min<std::size_t>(data.size(), 1 << 16) : 0);
    // 150000 bytes are compared in pieces of 65536, 65536 and 18928. Empty data never enters the
    // loop and matches an empty file. A failed or short read counts as a difference.
    for (std::size_t at = 0; same && at < data.size(); at += piece.size()) {
        const std::size_t count = std::min(piece.size(), data.size() - at);
        same = Read(file, piece.data(), static_cast<uint32_t>(count)) == static_cast<int64_t>(count) &&
               std::memcmp(piece.data(), data.data() + at, count) == 0;
    }
    Close(file);
    return same;
}

bool Machine::SaveAtomically(std::string_view path, std::string_view data) {
    if (NamesPrinter(path)) {
        const FileHandle printer = Open(path, OpenMode::Write);
        const bool written =
            Write(printer, data.data(), static_cast<uint32_t>(data.size())) == static_cast<int64_t>(data.size());
        // Close sets LastError anew, so the error from writing is saved first. If Close fails as
        // well, its error is the one reported.
        const uint16_t writeError = LastError;
        if (!Close(printer)) return false;
        return written ? Succeed() : Fail(writeError);
    }
    Resolution target;
    if (!Resolve(path, target)) {
        return false;
    }
    if (target.Image != nullptr) {
        return ImageSaveAtomically(target, data);
    }
    if (target.IsRoot()) {
        return Fail(deAccessDenied);
    }
    // The parent's name may exist and yet belong to a file, so it must also be a directory.
    if (!target.ParentExists() || !host::IsDirectory(host::FolderOf(target.Host))) {
        return Fail(dePathNotFound);
    }
    if (host::IsDirectory(target.Host) || IsReadOnlyFile(target.Host)) {
        return Fail(deAccessDenied);
    }
    if (const int error = host::SaveAtomically(target.Host, data); error != 0) {
        Fail(error == ENOENT ? dePathNotFound : error == EIO ? deWriteFault : host::DosErrorOf(error));
        // Set after Fail, which clears it; HostReason can then name the exact host error instead
        // of one derived from the DOS code.
        LastHostError = error;
        return false;
    }
    // Noted after the save, so that ChangedOnDisk does not take the machine's own write for a
    // change from outside. The canonical path makes different spellings of one file share an
    // entry.
    Versions->Note(host::Canonical(target.Host));
    return Succeed();
}

bool Machine::CopyFile(std::string_view path, std::string_view newPath) {
    Resolution from;
    Resolution to;
    if (!Resolve(path, from) || !Resolve(newPath, to)) {
        return false;
    }
    if (from.Image != nullptr || to.Image != nullptr) {
        return ImageCopyFile(from, to);
    }
    if (!from.AllExist()) {
        return Fail(from.MissingError());
    }
    if (from.IsRoot() || to.IsRoot()) {
        return Fail(deAccessDenied);
    }
    if (!to.ParentExists()) {
        return Fail(dePathNotFound);
    }
    std::string text;
    // The whole content is held in memory, so the size of a copy is bounded by what fits there.
    if (const int error = host::ReadWholeFile(from.Host, text); error != 0) {
        return Fail(error == EISDIR ? deAccessDenied : host::DosErrorOf(error));
    }
    struct stat info {};
    if (::stat(from.Host.c_str(), &info) != 0) {
        return Fail(host::DosErrorOf(errno));
    }
    // The source's mode goes along, so a read-only file gives a read-only copy.
    if (const int error = host::SaveAtomically(to.Host, text, info.st_mode); error != 0) {
        return Fail(error == ENOENT ? dePathNotFound : host::DosErrorOf(error));
    }
    return Succeed();
}

void Machine::NoteFileVersion(std::string_view path) {
    Resolution target;
    // The printer, roots, image files and paths that do not resolve have no version to note and
    // are passed over silently; ChangedOnDisk leaves out the same ones.
    if (NamesPrinter(path) || !Resolve(path, target) || target.IsRoot() || target.Image != nullptr) {
        return;
    }
    Versions->Note(host::Canonical(target.Host));
}

// False can also mean that the question does not apply, as for the printer or a file in an image.
// A path that does not resolve still leaves its error in LastError.
bool Machine::ChangedOnDisk(std::string_view path) {
    Resolution target;
    if (NamesPrinter(path) || !Resolve(path, target) || target.IsRoot() || target.Image != nullptr) {
        return false;
    }
    return Versions->Changed(host::Canonical(target.Host));
}

}  // namespace dos
