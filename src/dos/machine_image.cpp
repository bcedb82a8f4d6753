/*
 * Carries out DOS file operations on drives that live inside a disk image. Opening a file copies
 * it whole into a memory file, which the program then uses through a file table entry;
 * WriteBackToImage later returns the bytes to the image if the entry is marked as changed. The
 * Machine methods look their target up and refuse what is not allowed before they change the
 * image, and report through Succeed and Fail. Saving and copying share one path by way of a
 * temporary entry.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "dos/file_faults.h"
#include "dos/machine.h"
#include "dos/wildcard.h"
#include "file_table.h"
#include "image_drive.h"
#include "image_files.h"
#include "resolution.h"

namespace dos {

namespace {

using mtools::ListedEntry;

constexpr uint8_t Special = faHidden | faSysFile | faDirectory;

// Directories count as not writable, so callers refuse them by the same test as read-only files.
bool IsWritableFile(const ListedEntry& entry) { return !entry.IsDirectory && (entry.Attr & faReadOnly) == 0; }

// An image file's bytes while it is open: memory that mtools fills and empties.
int MemoryFile() { return ::memfd_create("kelva-image-file", MFD_CLOEXEC); }

// The same bytes, for reading only, at the start.
int ReadOnlyCopy(int fd) {
    // Opening the /proc link makes a new open file with its own offset and access mode; a dup
    // would share the offset and stay writable.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::open(self.c_str(), O_RDONLY | O_CLOEXEC);
}

// The empty path is its own parent; the guard keeps the end from stepping before begin().
ImageDrive::Path Parent(const ImageDrive::Path& path) { return {path.begin(), path.end() - (path.empty() ? 0 : 1)}; }

// Temporary names beside a file in the image: its name with the extensions .$00 to .$99.
bool FreeTemporaryName(ImageDrive& image, const ImageDrive::Path& path, ImageDrive::Path& temporary) {
    const std::string& name = path.back();
    // The stem ends at the first dot, if there is one: LETTER.TXT is tried as LETTER.$00, then
    // LETTER.$01.
    const std::string stem = name.substr(0, name.find('.'));
    for (int number = 0; number < 100; ++number) {
        char extension[16];
        std::snprintf(extension, sizeof extension, ".$%02d", number);
        temporary = Parent(path);
        temporary.push_back(stem + extension);
        ListedEntry entry;
        // Only a clear "not found" makes a name free; other errors count as taken.
        if (image.Lookup(temporary, entry) == deFileNotFound) {
            return true;
        }
    }
    return false;
}

}  // namespace

uint16_t WriteBackToImage(FileTable::Entry& entry) {
    // Files outside an image and unchanged ones have nothing to write. ImageChanged is cleared
    // only after success, so a failed write is tried again on the next call.
    if (entry.Image == nullptr || !entry.ImageChanged) {
        return deSuccess;
    }
    // The program goes on reading or writing at this offset, so it is put back whatever WriteFrom
    // does to it.
    const off_t position = ::lseek(entry.Descriptor, 0, SEEK_CUR);
    const uint16_t error = entry.Image->WriteFrom(entry.ImagePath, entry.Descriptor);
    ::lseek(entry.Descriptor, position < 0 ? 0 : position, SEEK_SET);
    if (error == deSuccess) {
        entry.ImageChanged = false;
    }
    // The file is already open here, so these two codes are turned into a write fault; others pass
    // unchanged.
    return error == deAccessDenied || error == deFileNotFound ? deWriteFault : error;
}

FileHandle Machine::ImageOpen(const Resolution& target, OpenMode mode, ImageCreation creation) {
    ImageDrive& image = *target.Image;
    if (target.IsRoot()) {
        Fail(deAccessDenied);
        return InvalidHandle;
    }
    ListedEntry entry;
    const uint16_t lookup = image.Lookup(target.Components, entry);
    const bool exists = lookup == deSuccess;
    // A missing file is acceptable only when one is to be created; other lookup errors end the
    // call even then.
    if (!exists && (creation == ImageCreation::None || lookup != deFileNotFound)) {
        Fail(lookup);
        return InvalidHandle;
    }
    if (exists && creation == ImageCreation::New) {
        Fail(deFileExists);
        return InvalidHandle;
    }
    if (exists && (entry.IsDirectory || (mode != OpenMode::Read && !IsWritableFile(entry)))) {
        Fail(deAccessDenied);
        return InvalidHandle;
    }
    if (creation != ImageCreation::None && FileOperationFails(FileOperation::Create)) {
        Fail(deAccessDenied);
        return InvalidHandle;
    }
    int fd = MemoryFile();
    if (fd < 0) {
        Fail(deTooManyOpenFiles);
        return InvalidHandle;
    }
    // A new or emptied file is there at once, as on a folder drive.
    const uint16_t error = creation == ImageCreation::None ? image.ReadInto(target.Components, fd)
                                                           : image.WriteFrom(target.Components, fd);
    // The handle must start at byte 0, wherever the transfer left the offset.
    if (error != deSuccess || ::lseek(fd, 0, SEEK_SET) != 0) {
        ::close(fd);
        Fail(error != deSuccess ? error : deReadFault);
        return InvalidHandle;
    }
    if (mode == OpenMode::Read) {
        // The second descriptor is opened before the first is closed, because the memory file
        // vanishes with its last descriptor.
        const int readOnly = ReadOnlyCopy(fd);
        ::close(fd);
        fd = readOnly;
        if (fd < 0) {
            Fail(deTooManyOpenFiles);
            return InvalidHandle;
        }
    }
    FileTable::Entry opened;
    opened.Descriptor = fd;
    // WriteBackToImage works from the entry alone, so it has to carry both the image and the path.
    opened.Image = target.Image;
    opened.ImagePath = target.Components;
    Succeed();
    return Files->Add(std::move(opened));
}

bool Machine::ImageErase(const Resolution& target) {
    ListedEntry entry;
    // The lookup comes first so that a missing file reports its own error and not "access denied".
    if (const uint16_t error = target.Image->Lookup(target.Components, entry); error != deSuccess) {
        return Fail(error);
    }
    if (target.IsRoot() || !IsWritableFile(entry) || FileOperationFails(FileOperation::Erase)) {
        return Fail(deAccessDenied);
    }
    const uint16_t error = target.Image->Erase(target.Components);
    return error == deSuccess ? Succeed() : Fail(error);
}

bool Machine::ImageRename(const Resolution& from, const Resolution& to) {
    // Both names must lie in the same ImageDrive object; two null images are refused as well.
    if (from.Image == nullptr || to.Image != from.Image) {
        return Fail(deNotSameDevice);
    }
    ImageDrive& image = *from.Image;
    ListedEntry source;
    if (const uint16_t error = image.Lookup(from.Components, source); error != deSuccess) {
        return Fail(error);
    }
    if (from.IsRoot() || to.IsRoot()) {
        return Fail(deAccessDenied);
    }
    ListedEntry existing;
    const uint16_t lookup = image.Lookup(to.Components, existing);
    if (lookup == deSuccess) {
        // Short names carry no case: the same name differently spelt is the same entry.
        const bool same = Parent(from.Components) == Parent(to.Components) && existing.ShortName == source.ShortName;
        // Renaming LETTER.TXT to letter.txt thus succeeds with the image untouched, while a
        // different existing target is refused, not overwritten.
        return same ? Succeed() : Fail(deAccessDenied);
    }
    if (lookup != deFileNotFound) {
        return Fail(lookup);
    }
    if (FileOperationFails(FileOperation::Rename)) {
        return Fail(deAccessDenied);
    }
    const uint16_t error = image.Rename(from.Components, to.Components);
    return error == deSuccess ? Succeed() : Fail(error);
}

bool Machine::ImageFileExists(const Resolution& target) {
    ListedEntry entry;
    if (const uint16_t error = target.Image->Lookup(target.Components, entry); error != deSuccess) {
        return Fail(error);
    }
    return entry.IsDirectory ? Fail(deFileNotFound) : Succeed();
}

// The new text under a temporary name first; only then the old file goes and the new one
// takes its name. A crash in between leaves the new text under the temporary name.
bool Machine::ImageSaveAtomically(const Resolution& target, std::string_view data) {
    if (target.IsRoot()) {
        return Fail(deAccessDenied);
    }
    ImageDrive& image = *target.Image;
    ListedEntry entry;
    const uint16_t lookup = image.Lookup(target.Components, entry);
    if (lookup != deSuccess && lookup != deFileNotFound) {
        return Fail(lookup);
    }
    const bool exists = lookup == deSuccess;
    // A read-only file or a directory is refused here, before a temporary entry is made in the
    // image.
    if (exists && !IsWritableFile(entry)) {
        return Fail(deAccessDenied);
    }
    ImageDrive::Path temporary;
    if (!FreeTemporaryName(image, target.Components, temporary)) {
        return Fail(deCannotMake);
    }
    const int fd = MemoryFile();
    if (fd < 0) {
        return Fail(deTooManyOpenFiles);
    }
    std::size_t done = 0;
    // A write may take fewer bytes than asked: if 4096 of 10000 go in, the next round offers the
    // other 5904.
    while (done < data.size()) {
        const ssize_t put = ::write(fd, data.data() + done, data.size() - done);
        if (put <= 0) {
            ::close(fd);
            return Fail(deWriteFault);
        }
        done += static_cast<std::size_t>(put);
    }
    uint16_t error = image.WriteFrom(temporary, fd);
    ::close(fd);
    // Each step runs only if the one before succeeded, so the old file is erased only once its
    // replacement is in the image.
    if (error == deSuccess && exists) {
        error = image.Erase(target.Components);
    }
    if (error == deSuccess) {
        error = image.Rename(temporary, target.Components);
    }
    return error == deSuccess ? Succeed() : Fail(error);
}

bool Machine::ImageCopyFile(const Resolution& from, const Resolution& to) {
    // Between a folder drive and an image a copy would have to be done twice over; a backup
    // lies beside its file, so that is never asked for.
    if (from.Image == nullptr || to.Image != from.Image) {
        return Fail(deNotSameDevice);
    }
    ListedEntry entry;
    if (const uint16_t error = from.Image->Lookup(from.Components, entry); error != deSuccess) {
        return Fail(error);
    }
    if (from.IsRoot() || to.IsRoot() || entry.IsDirectory) {
        return Fail(deAccessDenied);
    }
    const int fd = MemoryFile();
    if (fd < 0) {
        return Fail(deTooManyOpenFiles);
    }
    std::string text;
    uint16_t error = from.Image->ReadInto(from.Components, fd);
    if (error == deSuccess && ::lseek(fd, 0, SEEK_SET) == 0) {
        char buffer[8192];
        ssize_t got = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        // The loop ends with 0 at the end of the file and a negative result on failure.
        error = got < 0 ? deReadFault : deSuccess;
    }
    ::close(fd);
    return error == deSuccess ? ImageSaveAtomically(to, text) : Fail(error);
}

// Gathers the matches in rec.Pending and lets FindNext hand out the first. FindFirst must have
// emptied Pending and set Next to 0 beforehand.
bool Machine::ImageFindFirst(const Resolution& folder, const std::string& pattern, uint8_t attr, SearchRec& rec) {
    std::vector<ListedEntry> entries;
    if (const uint16_t error = folder.Image->List(folder.Components, entries); error != deSuccess) {
        return Fail(error == deFileNotFound ? dePathNotFound : error);
    }
    for (const ListedEntry& entry : entries) {
        const uint8_t entryAttr = static_cast<uint8_t>(entry.Attr | (entry.IsDirectory ? faDirectory : 0));
        // What the masking leaves is a special attribute the caller did not ask for: a hidden file
        // leaves faHidden when attr is 0 and is skipped, but leaves 0 when attr contains faHidden.
        if (!MatchesWildcard(pattern, entry.ShortName) || (entryAttr & Special & ~attr) != 0) {
            continue;
        }
        SearchRec::Found found;
        found.Name = entry.ShortName;
        found.HostName = entry.ShortName;
        found.Attr = entryAttr;
        found.Size = entry.IsDirectory ? 0 : entry.Size;
        found.Time = PackTime(entry.Stamp);
        rec.Pending.push_back(std::move(found));
    }
    if (rec.Pending.empty()) {
        return Fail(deNoMoreFiles);
    }
    return FindNext(rec);
}

bool Machine::ImageChDir(const Resolution& target, std::string_view path) {
    ListedEntry entry;
    if (target.Image->Lookup(target.Components, entry) != deSuccess || !entry.IsDirectory) {
        return Fail(dePathNotFound);
    }
    std::string dir;
    for (const std::string& name : target.Components) {
        if (!dir.empty()) {
            dir += '\\';
        }
        dir += UpperCase(name);
    }
    // The directory is kept without drive or leading backslash: games and chess become
    // GAMES\CHESS, and no components give an empty string.
    Context.DirOf(target.Drive) = dir;
    // The current drive follows only when the path names one: B:\GAMES switches, \GAMES does not.
    if (path.size() >= 2 && path[1] == ':') {
        Context.CurrentDrive = target.Drive;
    }
    return Succeed();
}

bool Machine::ImageMkDir(const Resolution& target) {
    ListedEntry entry;
    const uint16_t lookup = target.Image->Lookup(target.Components, entry);
    // An existing file of that name blocks the new directory just as an existing directory does.
    if (target.IsRoot() || lookup == deSuccess) {
        return Fail(deAccessDenied);
    }
    if (lookup != deFileNotFound) {
        return Fail(lookup);
    }
    const uint16_t error = target.Image->MakeDirectory(target.Components);
    return error == deSuccess ? Succeed() : Fail(error);
}

}  // namespace dos
