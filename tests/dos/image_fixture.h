#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "machine_fixture.h"

extern char** environ;

namespace dos::testing {

// Runs a host tool with its output thrown away; its exit code, or -1.
inline int RunTool(const std::vector<std::string>& argv, const std::string& input = {}) {
    std::vector<char*> pointers;
    std::vector<std::string> arguments = argv;
    for (std::string& each : arguments) pointers.push_back(each.data());
    pointers.push_back(nullptr);
    int feed[2] = {-1, -1};
    if (::pipe(feed) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, feed[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, feed[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int error = ::posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(feed[0]);
    if (error == 0 && !input.empty()) {
        [[maybe_unused]] const ssize_t written = ::write(feed[1], input.data(), input.size());
    }
    ::close(feed[1]);
    int status = 0;
    if (error != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

enum class ImageKind { Bare, Partitioned };

inline const char* KindName(ImageKind kind) { return kind == ImageKind::Bare ? "BareVolume" : "PartitionedDisk"; }
inline void PrintTo(ImageKind kind, std::ostream* out) { *out << KindName(kind); }

// The mtools name of an image: the offset of the volume rides on the name.
inline std::string MtoolsImage(const std::filesystem::path& image, ImageKind kind) {
    return kind == ImageKind::Partitioned ? image.string() + "@@32256" : image.string();
}

// A 4 MB FAT disk image: a bare volume, or a whole disk whose only partition starts at
// sector 63 as old partitioning tools placed it.
inline bool MakeImage(const std::filesystem::path& image, ImageKind kind) {
    constexpr int Sectors = 8192;
    if (kind == ImageKind::Bare) {
        return RunTool({"mkfs.fat", "-C", image.string(), std::to_string(Sectors / 2)}) == 0;
    }
    if (RunTool({"truncate", "-s", std::to_string(Sectors * 512), image.string()}) != 0 ||
        RunTool({"sfdisk", "-q", image.string()}, "start=63, type=06\n") != 0) {
        return false;
    }
    return RunTool({"mkfs.fat", "--offset", "63", "-h", "63", image.string(), std::to_string((Sectors - 63) / 2)}) == 0;
}

// Copies a host file into the image under a DOS path ("::/DIR/NAME").
inline bool PutFile(const std::filesystem::path& image, ImageKind kind, const std::filesystem::path& file,
                    const std::string& target) {
    return RunTool({"mcopy", "-o", "-i", MtoolsImage(image, kind), file.string(), target}) == 0;
}

// The file's bytes from the image, read with mtools; "" when there is none.
inline std::string ImageFileText(const std::filesystem::path& image, ImageKind kind, const std::string& target,
                                 const std::filesystem::path& scratch) {
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
    if (RunTool({"mcopy", "-n", "-i", MtoolsImage(image, kind), target, scratch.string()}) != 0) return {};
    return ReadFile(scratch);
}

}  // namespace dos::testing
