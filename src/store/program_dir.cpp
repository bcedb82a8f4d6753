/*
 * Finds the directories the setup options start with: the program's own, or else the current one.
 */
#include "store/program_dir.h"

#include "dos/machine.h"
#include "store/setup_options.h"

namespace store {

std::string FindProgramDir(dos::Machine& machine) {
    std::string dir = machine.ProgramDir();
    if (dir.size() > MaxSettingLength) return {};
    return dir;
}

void SetStartDirectories(TSetupOptions& options, dos::Machine& machine, const std::string& programDir) {
    std::string dir = programDir;
    if (dir.empty()) {
        dir = machine.GetDir();
        // A directory that is too long is dropped, not cut, as a cut path could name a different
        // directory.
        if (dir.size() > MaxSettingLength) dir.clear();
    }
    options.MainDir = dir;
    options.ListDir = dir;
}

}  // namespace store
