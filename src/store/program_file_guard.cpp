/*
 * Keeps a save from silently replacing a file that another program changed or that could not be
 * read. MayOverwrite stands before a write and asks when needed. NoteDamaged and KeepDamagedCopy
 * work as a pair through the host's DamagedFiles set: a reader notes the path, and the next writer
 * of that path has the old content copied aside first.
 */
#include "store/program_file_guard.h"

#include <set>

#include "dos/machine.h"
#include "dos/path.h"
#include "store/file_location.h"
#include "store/store_host.h"
#include "tv/commands.h"
#include "tv/message_box.h"

namespace store {

namespace {

std::string HostKey(dos::Machine& machine, std::string_view path) { return machine.HostPath(machine.FExpand(path)); }

}  // namespace

std::string ChangedOnDiskQuestion(std::string_view path) {
    const dos::SplitPath parts = dos::FSplit(path);
    return parts.Name + parts.Ext + " was changed by another program. Overwrite it?";
}

bool MayOverwrite(TStoreHost& host, std::string_view path, std::string_view newBytes) {
    if (!host.Machine().ChangedOnDisk(path)) return true;
    // A file that already holds the new content needs no question; empty newBytes skips this
    // comparison.
    if (!newBytes.empty() && host.Machine().Holds(path, newBytes)) return true;
    return host.Ask(ChangedOnDiskQuestion(path), tv::mfConfirmation | tv::mfYesButton | tv::mfNoButton) == tv::cmYes;
}

std::string DamagedCopyPath(dos::Machine& machine, std::string_view path) {
    const dos::SplitPath parts = dos::FSplit(path);
    const std::string base = parts.Dir + parts.Name;
    // KCONF.CNF and KCONF.DSK share a name, and an older copy may still wait for the user.
    if (!EntryExists(machine, base + ".BAD")) return base + ".BAD";
    // With KCONF.BAD taken the answer is KCONF.BA1, and so on to KCONF.BA9; when those are taken
    // too, it is KCONF.BAD again.
    for (char digit = '1'; digit <= '9'; ++digit) {
        std::string candidate = base + ".BA" + digit;
        if (!EntryExists(machine, candidate)) return candidate;
    }
    return base + ".BAD";
}

void NoteDamaged(TStoreHost& host, std::string_view path) {
    const std::string key = HostKey(host.Machine(), path);
    if (!key.empty()) host.DamagedFiles().insert(key);
}

void KeepDamagedCopy(TStoreHost& host, std::string_view path) {
    std::set<std::string>& damaged = host.DamagedFiles();
    dos::Machine& machine = host.Machine();
    const auto found = damaged.find(HostKey(machine, path));
    if (found == damaged.end()) return;
    // Dropped before the copy, so one note gives one copy at most and later saves do not set the
    // new file aside.
    damaged.erase(found);
    if (machine.FileExists(path)) machine.CopyFile(path, DamagedCopyPath(machine, path));
}

}  // namespace store
