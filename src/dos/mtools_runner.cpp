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
int MemoryFile() {
    return ::memfd_create("kelva-mtools", MFD_CLOEXEC);
}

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
        if (entry.starts_with("MTOOLS") || entry.starts_with("LC_") || entry.starts_with("LANG")) {
            continue;
        }
        variables.emplace_back(entry);
    }
    variables.push_back("MTOOLSRC=" + configFile);
    variables.emplace_back("LC_ALL=C");
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& each : strings) {
        pointers.push_back(each.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

Outcome Run(const std::vector<std::string>& argv, const std::string& configFile,
            const Streams& streams) {
    Outcome outcome;
    if (argv.empty()) {
        return outcome;
    }
    const int nullInput = streams.Input < 0 ? ::open("/dev/null", O_RDONLY | O_CLOEXEC) : -1;
    const int capturedOutput = streams.Output < 0 ? MemoryFile() : -1;
    const int capturedErrors = MemoryFile();
    const int input = streams.Input >= 0 ? streams.Input : nullInput;
    const int output = streams.Output >= 0 ? streams.Output : capturedOutput;

    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables = ChildEnvironment(configFile);
    std::vector<char*> argPointers = Pointers(arguments);
    std::vector<char*> envPointers = Pointers(variables);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) {
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    }
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    }
    if (capturedErrors >= 0) {
        posix_spawn_file_actions_adddup2(&actions, capturedErrors, STDERR_FILENO);
    }
    pid_t child = -1;
    const int spawnError = ::posix_spawnp(&child, argPointers[0], &actions, nullptr,
                                          argPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError == 0) {
        outcome.Started = true;
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        outcome.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (capturedOutput >= 0) {
            outcome.Output = Contents(capturedOutput);
        }
        outcome.Errors = Contents(capturedErrors);
    }
    for (const int fd : {nullInput, capturedOutput, capturedErrors}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    return outcome;
}

}  // namespace dos::mtools
