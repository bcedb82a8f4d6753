#include "store/program_file_guard.h"

#include <set>

#include "dos/machine.h"
#include "dos/path.h"
#include "store/file_location.h"
#include "store/store_host.h"
#include "tv/message_box.h"
#include "tv/commands.h"

namespace store {

namespace {

// Host paths, so that one file is one entry however the program spells its name.
std::set<std::string>& DamagedFiles() {
    static std::set<std::string> files;
    return files;
}

std::string HostKey(dos::Machine& machine, std::string_view path) { return machine.HostPath(machine.FExpand(path)); }

}  // namespace

std::string ChangedOnDiskQuestion(std::string_view path) {
    const dos::SplitPath parts = dos::FSplit(path);
    return parts.Name + parts.Ext + " was changed by another program. Overwrite it?";
}

bool MayOverwrite(TStoreHost& host, std::string_view path, std::string_view newBytes) {
    if (!host.Machine().ChangedOnDisk(path)) return true;
    if (!newBytes.empty() && host.Machine().Holds(path, newBytes)) return true;
    return host.Ask(ChangedOnDiskQuestion(path), tv::mfConfirmation | tv::mfYesButton | tv::mfNoButton) == tv::cmYes;
}

std::string DamagedCopyPath(dos::Machine& machine, std::string_view path) {
    const dos::SplitPath parts = dos::FSplit(path);
    const std::string base = parts.Dir + parts.Name;
    // KCONF.CNF and KCONF.DSK share a name, and an older copy may still wait for the user.
    if (!EntryExists(machine, base + ".BAD")) return base + ".BAD";
    for (char digit = '1'; digit <= '9'; ++digit) {
        std::string candidate = base + ".BA" + digit;
        if (!EntryExists(machine, candidate)) return candidate;
    }
    return base + ".BAD";
}

void NoteDamaged(dos::Machine& machine, std::string_view path) {
    const std::string key = HostKey(machine, path);
    if (!key.empty()) DamagedFiles().insert(key);
}

void KeepDamagedCopy(dos::Machine& machine, std::string_view path) {
    const auto found = DamagedFiles().find(HostKey(machine, path));
    if (found == DamagedFiles().end()) return;
    DamagedFiles().erase(found);
    if (machine.FileExists(path)) machine.CopyFile(path, DamagedCopyPath(machine, path));
}

}  // namespace store
