#pragma once

// The backup of a file about to be written over, shared by the list file and the boot
// files: the old file becomes the same name with ".BAK", replacing an older backup.

#include <string>
#include <string_view>

namespace dos {
class Machine;
}

namespace store {

// The directory and name part of path with the extension ".BAK" (C:\AUTOEXEC.BAT gives
// C:\AUTOEXEC.BAK). Paths are never cut short: a shorter one would name another file.
std::string BackupPath(std::string_view path);

// Turns an existing file into its backup: an old backup is deleted, then the file is
// renamed (moved, not copied). True when there was no file to back up, when the file is
// itself a ".BAK" (it is written in place), or when the backup was made; false when the old
// backup could not be deleted or the file not renamed, the file left as it was. A file
// counts as existing even when it cannot be read: it is moved all the same.
bool MakeBackup(dos::Machine& machine, std::string_view path);

}  // namespace store
