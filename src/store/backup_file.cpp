/*
 * Moves a file aside under its own name with .BAK, replacing an earlier backup, so on success the
 * old path is free for a new file.
 */
#include "store/backup_file.h"

#include "dos/machine.h"
#include "dos/path.h"

namespace store {

std::string BackupPath(std::string_view path) {
    const dos::SplitPath parts = dos::FSplit(path);
    return parts.Dir + parts.Name + ".BAK";
}

bool MakeBackup(dos::Machine& machine, std::string_view path) {
    // A missing file, or one that is itself a backup, counts as success.
    if (!machine.FileExists(path) || dos::FSplit(path).Ext == ".BAK") return true;
    const std::string backup = BackupPath(path);
    if (machine.FileExists(backup) && !machine.Erase(backup)) return false;
    return machine.Rename(path, backup);
}

}  // namespace store
