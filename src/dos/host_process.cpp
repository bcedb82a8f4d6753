/*
 * Starts a host program with posix_spawn, waits for it to end and reports how it ended. Run
 * collects redirections and signal settings in a SpawnSetup, which frees them on every return, and
 * holds an InterruptGuard from before the spawn until after the wait. A program that could not be
 * started is told from one that failed by Started.
 */
#include "host_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace dos::host {

namespace {

// Ignores SIGINT and SIGQUIT in this process while a child has the terminal, as system()
// does, and puts the old handling back afterwards.
class InterruptGuard {
public:
    // The old handling is saved only when active, and the destructor tests the same flag, so an
    // inactive guard leaves the signals alone.
    explicit InterruptGuard(bool active) : Active(active) {
        if (Active) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            ::sigaction(SIGINT, &ignore, &OldInterrupt);
            ::sigaction(SIGQUIT, &ignore, &OldQuit);
        }
    }
    ~InterruptGuard() {
        if (Active) {
            ::sigaction(SIGINT, &OldInterrupt, nullptr);
            ::sigaction(SIGQUIT, &OldQuit, nullptr);
        }
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    bool Active;
    struct sigaction OldInterrupt {};
    struct sigaction OldQuit {};
};

// Owns the two spawn objects from init to destroy. It cannot be copied, as a copy would destroy
// them a second time.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&Actions);
        posix_spawnattr_init(&Attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&Actions);
        posix_spawnattr_destroy(&Attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t Actions;
    posix_spawnattr_t Attributes;
};

}  // namespace

RunResult Run(const std::string& program, const std::vector<std::string>& argv, const RunOptions& options) {
    RunResult result;
    SpawnSetup setup;
    if (!options.WorkingDirectory.empty()) {
        posix_spawn_file_actions_addchdir_np(&setup.Actions, options.WorkingDirectory.c_str());
    }
    if (options.StandardInput >= 0) {
        // The copy made by dup2 has no close-on-exec flag, so a descriptor opened with O_CLOEXEC
        // can be handed over this way.
        posix_spawn_file_actions_adddup2(&setup.Actions, options.StandardInput, 0);
    }
    if (options.QuietOutput) {
        posix_spawn_file_actions_addopen(&setup.Actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&setup.Actions, 2, "/dev/null", O_WRONLY, 0);
    }
    // The child starts with default signal handling and nothing blocked, whatever the
    // terminal layer has set up for this process.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD}) {
        sigaddset(&defaults, signal);
    }
    sigset_t none;
    sigemptyset(&none);
    // An exec resets caught signals but leaves ignored ones ignored. Without this set the child
    // would inherit the SIG_IGN of the guard below and not react to Ctrl+C.
    posix_spawnattr_setsigdefault(&setup.Attributes, &defaults);
    posix_spawnattr_setsigmask(&setup.Attributes, &none);
    // posix_spawn looks at the two sets only when these flags are given.
    posix_spawnattr_setflags(&setup.Attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) {
        // The pointers borrow the strings of argv, which outlive the call. Nothing is added in
        // front: argv[0] is whatever the caller put there.
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);

    InterruptGuard guard(options.IgnoreInterrupts);
    pid_t child = 0;
    const int error =
        posix_spawn(&child, program.c_str(), &setup.Actions, &setup.Attributes, arguments.data(), environ);
    // posix_spawn returns the error itself, not through errno.
    if (error != 0) {
        result.HostError = error;
        return result;
    }
    result.Started = true;
    int status = 0;
    // A signal to this process may interrupt the wait; giving up then would leave the child
    // unreaped.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            // The child ran but its status cannot be had, so Started stays true beside the -1.
            result.ExitCode = -1;
            return result;
        }
    }
    if (WIFEXITED(status)) {
        result.ExitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.Signal = WTERMSIG(status);
        // The way shells report it: a child ended by SIGKILL, signal 9, gives 137.
        result.ExitCode = 128 + result.Signal;
    }
    return result;
}

}  // namespace dos::host
