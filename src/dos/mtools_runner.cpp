/*
 * Runs commands as child processes and returns exit code, output and error text. Spawn prepares
 * descriptors, arguments and environment and starts the child; Finish waits for it, reads the
 * memory files and closes the descriptors that Spawn opened. Run does one after the other, while
 * RunTogether starts its whole list before it waits for the first child, so that the commands
 * overlap. A Child that came from Spawn has to go through Finish once, or its descriptors stay
 * open and the ended process is not reaped.
 */
#include "mtools_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace dos::mtools {

namespace {

// Output goes to an anonymous memory file rather than a pipe: no reader has to keep pace
// with the child, and nothing blocks when it writes a lot.
int MemoryFile() { return ::memfd_create("kelva-mtools", MFD_CLOEXEC); }

// The child wrote through a duplicate of this descriptor, which shares its file offset, so the
// offset stands behind the output and must be rewound first. A bad descriptor gives an empty
// string, and a read error gives what was read up to then.
std::string Contents(int fd) {
    std::string text;
    if (fd < 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
        return text;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// The host's environment without the variables that would change what mtools reads or
// prints, then the machine's own.
std::vector<std::string> ChildEnvironment(const std::string& configFile) {
    std::vector<std::string> variables;
    for (char** each = environ; each != nullptr && *each != nullptr; ++each) {
        const std::string_view entry(*each);
        // These are prefix tests: "LANG" drops LANGUAGE too, and "LC_" drops LC_ALL, so the two
        // entries added below have no rivals of the same name.
        if (entry.starts_with("MTOOLS") || entry.starts_with("LC_") || entry.starts_with("LANG")) {
            continue;
        }
        variables.emplace_back(entry);
    }
    variables.push_back("MTOOLSRC=" + configFile);
    variables.emplace_back("LC_ALL=C");
    return variables;
}

// Builds the null-terminated array that posix_spawnp expects. The pointers lead into the strings
// themselves, so the vector passed in must outlive the result and stay unchanged while it is used.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& each : strings) {
        pointers.push_back(each.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// A started child and where its output goes.
struct Child {
    // -1 means that no child is running; Finish then just closes the descriptors and reports
    // Started as false.
    pid_t Process = -1;
    int NullInput = -1;
    int CapturedOutput = -1;
    int CapturedErrors = -1;
};

Child Spawn(const std::vector<std::string>& argv, const std::string& configFile, const Streams& streams) {
    Child child;
    // A descriptor is opened here just for a stream the caller left out. The caller's own
    // descriptors are not put into Child, so Finish leaves them open.
    child.NullInput = streams.Input < 0 ? ::open("/dev/null", O_RDONLY | O_CLOEXEC) : -1;
    child.CapturedOutput = streams.Output < 0 ? MemoryFile() : -1;
    child.CapturedErrors = MemoryFile();
    const int input = streams.Input >= 0 ? streams.Input : child.NullInput;
    const int output = streams.Output >= 0 ? streams.Output : child.CapturedOutput;

    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables = ChildEnvironment(configFile);
    std::vector<char*> argPointers = Pointers(arguments);
    std::vector<char*> envPointers = Pointers(variables);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) {
        // The copy made by dup2 does not inherit close-on-exec, so it survives into the program
        // while the original descriptor closes there.
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    }
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    }
    if (child.CapturedErrors >= 0) {
        posix_spawn_file_actions_adddup2(&actions, child.CapturedErrors, STDERR_FILENO);
    }
    // posix_spawnp returns an error number and does not promise a usable process id on failure,
    // hence the reset to -1.
    if (::posix_spawnp(&child.Process, argPointers[0], &actions, nullptr, argPointers.data(), envPointers.data()) !=
        0) {
        child.Process = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

Outcome Finish(Child& child) {
    Outcome outcome;
    if (child.Process > 0) {
        outcome.Started = true;
        int status = 0;
        while (::waitpid(child.Process, &status, 0) < 0 && errno == EINTR) {
        }
        // A child ended by a signal is reported the way shells do it: signal 9 gives 128 + 9 =
        // 137.
        outcome.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // The output is read after the wait, because before that the child may still be writing.
        if (child.CapturedOutput >= 0) {
            outcome.Output = Contents(child.CapturedOutput);
        }
        outcome.Errors = Contents(child.CapturedErrors);
    }
    for (const int fd : {child.NullInput, child.CapturedOutput, child.CapturedErrors}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    return outcome;
}

}  // namespace

Outcome Run(const std::vector<std::string>& argv, const std::string& configFile, const Streams& streams) {
    if (argv.empty()) {
        return {};
    }
    Child child = Spawn(argv, configFile, streams);
    return Finish(child);
}

std::vector<Outcome> RunTogether(const std::vector<std::vector<std::string>>& commands, const std::string& configFile) {
    std::vector<Child> children;
    for (const std::vector<std::string>& argv : commands) {
        // An empty command takes a place as a Child without a process, so that outcome i still
        // belongs to command i.
        children.push_back(argv.empty() ? Child{} : Spawn(argv, configFile, {}));
    }
    std::vector<Outcome> outcomes;
    for (Child& child : children) {
        outcomes.push_back(Finish(child));
    }
    return outcomes;
}

}  // namespace dos::mtools
