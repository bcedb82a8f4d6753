/*
 * Starts host programs on behalf of a DOS program. Exec turns a DOS path into a host file, checks
 * that it can run and passes it to RunHost, which DosShell also uses; RunHost translates the
 * outcome into a DOS error and leaves it in LastError. Restart takes a separate way through
 * RunRestartProgram, whose result tells in more detail how the program ended and leaves LastError
 * alone.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "dos/machine.h"
#include "host_files.h"
#include "host_process.h"
#include "resolution.h"

namespace dos {

namespace {

// Runs of blanks give no empty words, and quotes are ordinary characters: "a b" in quotes still
// becomes two words.
std::vector<std::string> SplitAtBlanks(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) {
            ++start;
        }
        std::size_t end = start;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') {
            ++end;
        }
        if (end > start) {
            words.emplace_back(text.substr(start, end - start));
        }
        start = end;
    }
    return words;
}

// A DOS program (its file starts with "MZ") cannot run on this host.
bool IsDosExecutable(const std::string& hostPath) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A program can be executable without being readable; it then counts as not being a DOS
        // program.
        return false;
    }
    char magic[2] = {};
    const ssize_t got = ::read(fd, magic, sizeof magic);
    ::close(fd);
    return got == 2 && magic[0] == 'M' && magic[1] == 'Z';
}

// Runs the machine's restart program, when there is one, on the terminal as it is.
RestartResult RunRestartProgram(const std::string& program, bool coldStart) {
    RestartResult result;
    result.Program = program;
    struct stat info {};
    // lstat looks at a link itself, so only a name that is not there at all returns the untouched
    // result. A dangling link passes here, fails at stat below and is reported as NotStarted.
    if (::lstat(program.c_str(), &info) != 0 && errno == ENOENT) {
        return result;
    }
    if (::stat(program.c_str(), &info) != 0) {
        result.Outcome = RestartOutcome::NotStarted;
        result.HostError = errno;
        return result;
    }
    // Folders can carry execute bits too, hence the test for a regular file.
    if (!S_ISREG(info.st_mode) || (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0 ||
        ::access(program.c_str(), X_OK) != 0) {
        result.Outcome = RestartOutcome::NotExecutable;
        return result;
    }
    host::RunOptions options;
    options.WorkingDirectory = host::FolderOf(program);
    const host::RunResult run = host::Run(program, {program, coldStart ? "cold" : "warm"}, options);
    // The order matters: an exit status means something only once the program has started, was not
    // killed by a signal and could be waited for.
    if (!run.Started) {
        result.Outcome = RestartOutcome::NotStarted;
        result.HostError = run.HostError;
    } else if (run.Signal != 0) {
        result.Outcome = RestartOutcome::Killed;
        result.Signal = run.Signal;
    } else if (run.ExitCode < 0) {
        result.Outcome = RestartOutcome::NotWaitedFor;
    } else {
        result.Outcome = RestartOutcome::Exited;
        result.ExitStatus = run.ExitCode;
    }
    return result;
}

ExecResult NotStarted(uint16_t error) {
    ExecResult result;
    result.Error = error;
    return result;
}

}  // namespace

ExecResult Machine::RunHost(const std::string& hostProgram, const std::vector<std::string>& argv,
                            bool ignoreInterrupts) {
    host::RunOptions options;
    options.WorkingDirectory = CurrentHostFolder();
    options.IgnoreInterrupts = ignoreInterrupts;
    const host::RunResult run = host::Run(hostProgram, argv, options);
    ExecResult result;
    result.Started = run.Started;
    result.ExitCode = run.ExitCode;
    if (!run.Started) {
        result.Error = host::DosErrorOf(run.HostError);
        // A host error with no DOS counterpart must not make a failed start look like success.
        if (result.Error == deSuccess) {
            result.Error = deGeneralFailure;
        }
    }
    LastError = result.Error;
    return result;
}

ExecResult Machine::Exec(std::string_view program, std::string_view arguments) {
    std::string_view name = program;
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) {
        name.remove_prefix(1);
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) {
        name.remove_suffix(1);
    }
    if (name.empty()) {
        LastError = deFileNotFound;
        return NotStarted(deFileNotFound);
    }
    Resolution target;
    if (!Resolve(name, target)) {
        // Resolve has already set LastError when it fails; the checks below set it themselves.
        return NotStarted(LastError);
    }
    if (!target.AllExist()) {
        LastError = target.MissingError();
        return NotStarted(LastError);
    }
    struct stat info {};
    if (::stat(target.Host.c_str(), &info) != 0) {
        LastError = host::DosErrorOf(errno);
        return NotStarted(LastError);
    }
    if (!S_ISREG(info.st_mode) || ::access(target.Host.c_str(), X_OK) != 0 ||
        (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0) {
        LastError = deAccessDenied;
        return NotStarted(LastError);
    }
    // Tested after the permission checks, so a DOS program without execute permission gives
    // deAccessDenied, not deInvalidFormat.
    if (IsDosExecutable(target.Host)) {
        LastError = deInvalidFormat;
        return NotStarted(LastError);
    }
    // By convention the first argument is the program itself; arguments of "-v  a.txt" add the two
    // words -v and a.txt.
    std::vector<std::string> argv{target.Host};
    for (std::string& word : SplitAtBlanks(arguments)) {
        argv.push_back(std::move(word));
    }
    return RunHost(target.Host, argv, false);
}

ExecResult Machine::DosShell() {
    if (SuspendScreen) {
        SuspendScreen();
    }
    // The result is held back so that the screen is resumed before returning, even if the shell
    // did not start.
    const ExecResult result = RunHost(ShellProgram, {ShellProgram}, true);
    if (ResumeScreen) {
        ResumeScreen();
    }
    return result;
}

RestartResult Machine::Restart(bool coldStart) {
    // Only a warm start leaves the flag in the BIOS area, and it does so before the restart
    // program runs.
    if (!coldStart) {
        BiosArea.SetResetFlag(WarmStartFlag);
    }
    if (SuspendScreen) {
        SuspendScreen();
    }
    return RunRestartProgram(host::Join(MachineFolder, "restart"), coldStart);
}

}  // namespace dos
