/*
 * Runs a child process to its end and captures its two output streams separately. RunCommand opens
 * a pipe per stream, spawns the child with the write ends as its standard output and error, closes
 * its own copies, drains the read ends and then collects the exit status. That order matters: end
 * of file arrives once no write end is open, and waiting before draining could hang on a full
 * pipe. Failures to start are told in Errors, with ExitStatus left at -1.
 */
#include "command_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace e2e {
namespace {

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    FileDescriptor() = default;
    // A copy would close the same number twice, and by then it could belong to another file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    int Get() const { return descriptor_; }
    void Reset(int descriptor) {
        Close();
        descriptor_ = descriptor;
    }
    void Close() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = -1;
    }

private:
    int descriptor_ = -1;
};

struct Pipe {
    FileDescriptor Read;
    FileDescriptor Write;
};

bool OpenPipe(Pipe& pipe) {
    std::array<int, 2> ends{};
    // Close-on-exec keeps the original pipe ends out of the child. The duplicates made by dup2 do
    // not inherit the flag, so its standard streams stay open.
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        return false;
    }
    pipe.Read.Reset(ends[0]);
    pipe.Write.Reset(ends[1]);
    return true;
}

// The pointers refer into the given strings, which must outlive the result and stay unchanged. The
// closing null is what exec expects: two strings give three pointers.
std::vector<char*> PointerArray(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Reads both pipes until the child has closed them, so neither can fill up and block it.
void Drain(Pipe& output, Pipe& errors, CommandResult& result) {
    std::array<pollfd, 2> watched{pollfd{output.Read.Get(), POLLIN, 0}, pollfd{errors.Read.Get(), POLLIN, 0}};
    std::array<std::string*, 2> targets{&result.Output, &result.Errors};
    int open = 2;
    std::array<char, 4096> chunk{};
    while (open > 0) {
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        for (size_t i = 0; i < watched.size(); ++i) {
            // poll skips negative descriptors, so a finished pipe stays in the array without
            // waking the loop. Any event leads to a read, as a hang-up may come without POLLIN.
            if (watched[i].fd < 0 || watched[i].revents == 0) {
                continue;
            }
            const ssize_t count = ::read(watched[i].fd, chunk.data(), chunk.size());
            if (count > 0) {
                targets[i]->append(chunk.data(), static_cast<size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                watched[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    CommandResult result;
    if (argv.empty()) {
        result.Errors = "no program given";
        return result;
    }
    Pipe output;
    Pipe errors;
    if (!OpenPipe(output) || !OpenPipe(errors)) {
        result.Errors = std::string("pipe: ") + std::strerror(errno);
        return result;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.Write.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.Write.Get(), STDERR_FILENO);

    // The spawn call takes pointers to non-const characters, so it gets copies rather than the
    // caller's strings.
    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables = environment;
    std::vector<char*> argumentPointers = PointerArray(arguments);
    std::vector<char*> variablePointers = PointerArray(variables);

    pid_t child = 0;
    // The error comes back as the return value, not in errno.
    const int spawnError = ::posix_spawnp(&child, argumentPointers[0], &actions, nullptr, argumentPointers.data(),
                                          variablePointers.data());
    posix_spawn_file_actions_destroy(&actions);
    output.Write.Close();
    errors.Write.Close();
    if (spawnError != 0) {
        result.Errors = argv[0] + ": " + std::strerror(spawnError);
        return result;
    }

    Drain(output, errors, result);

    int status = 0;
    // A signal may interrupt the wait, which is then repeated. On another error the output read so
    // far is returned with status -1.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return result;
        }
    }
    // A child killed by a signal has no exit code and keeps the -1.
    if (WIFEXITED(status)) {
        result.ExitStatus = WEXITSTATUS(status);
    }
    return result;
}

}  // namespace e2e
