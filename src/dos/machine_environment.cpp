/*
 * Reads and changes the master environment, which lives in the file "environment" in the machine
 * folder. Nothing is cached between calls: each one reads and parses the file anew, and the
 * commands save it as a whole only after a real change. MasterEnvironment reports a missing file
 * as an error, while the commands start from an empty environment.
 */
#include <cerrno>

#include "dos/machine.h"
#include "host_files.h"

namespace dos {

Environment Machine::MasterEnvironment() {
    std::string text;
    const int error = host::ReadWholeFile(host::Join(MachineFolder, "environment"), text);
    if (error != 0) {
        LastError = host::DosErrorOf(error);
        return {};
    }
    LastError = deSuccess;
    return Environment::Parse(text);
}

bool Machine::ExecuteCommand(std::string_view commandLine, SetOutcome* outcome) {
    if (outcome != nullptr) {
        *outcome = SetOutcome::Unchanged;
    }
    const std::string file = host::Join(MachineFolder, "environment");
    std::string text;
    // A missing file is an empty master environment; any other read error is a failure.
    const int readError = host::ReadWholeFile(file, text);
    if (readError != 0 && readError != ENOENT) {
        return Fail(host::DosErrorOf(readError));
    }
    Environment master = Environment::Parse(text);
    const SetOutcome result = ExecuteSet(master, commandLine);
    if (outcome != nullptr) {
        *outcome = result;
    }
    // Without a change the file is not rewritten, so a missing one is not created either.
    if (result != SetOutcome::Changed) {
        return Succeed();
    }
    if (const int error = host::SaveAtomically(file, master.Format()); error != 0) {
        return Fail(error == ENOENT ? dePathNotFound : host::DosErrorOf(error));
    }
    return Succeed();
}

bool Machine::ExecuteCommands(const std::vector<std::string>& commandLines) {
    const std::string file = host::Join(MachineFolder, "environment");
    std::string text;
    const int readError = host::ReadWholeFile(file, text);
    if (readError != 0 && readError != ENOENT) {
        return Fail(host::DosErrorOf(readError));
    }
    Environment master = Environment::Parse(text);
    bool changed = false;
    for (const std::string& commandLine : commandLines) {
        // ExecuteSet stands left of the "||" so that every command runs; the other way round, the
        // first change would skip all later ones.
        changed = ExecuteSet(master, commandLine) == SetOutcome::Changed || changed;
    }
    if (!changed) {
        return Succeed();
    }
    if (const int error = host::SaveAtomically(file, master.Format()); error != 0) {
        return Fail(error == ENOENT ? dePathNotFound : host::DosErrorOf(error));
    }
    return Succeed();
}

}  // namespace dos
