/*
 * Creates a file only if its name is not taken yet, and hands back a read-write handle. Checks on
 * the resolved path give the precise DOS error first; the exclusive open then settles the matter.
 * Disk images take their own route through ImageOpen.
 */
#include <fcntl.h>

#include <cerrno>

#include "dos/file_faults.h"
#include "dos/machine.h"
#include "file_table.h"
#include "host_files.h"
#include "resolution.h"

namespace dos {

FileHandle Machine::CreateNew(std::string_view path) {
    Resolution target;
    if (!Resolve(path, target)) {
        return InvalidHandle;
    }
    if (target.Image != nullptr) {
        return ImageOpen(target, OpenMode::ReadWrite, ImageCreation::New);
    }
    if (target.IsRoot()) {
        Fail(deAccessDenied);
        return InvalidHandle;
    }
    if (!target.ParentExists()) {
        Fail(dePathNotFound);
        return InvalidHandle;
    }
    if (target.AllExist()) {
        Fail(deFileExists);
        return InvalidHandle;
    }
    if (FileOperationFails(FileOperation::Create)) {
        Fail(deAccessDenied);
        return InvalidHandle;
    }
    // O_EXCL: never through a link, never over a name that appeared meanwhile.
    const int fd = ::open(target.Host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        // EEXIST means the name appeared after the check above, ENOENT that the parent folder
        // vanished since.
        Fail(errno == EEXIST ? deFileExists : errno == ENOENT ? dePathNotFound : host::DosErrorOf(errno));
        return InvalidHandle;
    }
    FileTable::Entry entry;
    entry.Descriptor = fd;
    Succeed();
    return Files->Add(std::move(entry));
}

}  // namespace dos
