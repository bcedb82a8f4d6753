#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "dos/dos.h"

namespace dos::testing {

// A temporary folder that is removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelva-dos-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            Path = std::filesystem::canonical(pattern);
        }
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::permissions(Path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(Path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::filesystem::path Path;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives an empty string, not an error.
    text << in.rdbuf();
    return text.str();
}

// The entries of a host folder other than the program directory KELVA, which the machine
// makes in drive C's root.
inline int EntriesBesideProgramDir(const std::filesystem::path& folder) {
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() != "KELVA") ++entries;
    }
    return entries;
}

inline void WriteScript(const std::filesystem::path& path, const std::string& body) {
    WriteFile(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
}

// Runs `step` in a child process without root's rights (root may write anywhere), so that
// folder permissions count; true when it returned true.
inline bool WithoutRootRights(const std::function<bool()>& step) {
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t Nobody = 65534;
        // The group changes first, because after setuid the process may no longer change it. Exit
        // code 2 makes the caller return false, just as 1 does. _exit skips the exit handlers and
        // buffers copied from the parent.
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) ::_exit(2);
        ::_exit(step() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A tmpfs of a few KB mounted on a folder: a real disk that fills up. Needs root (or the
// right to mount); Mounted() tells whether it could be made.
class SmallFileSystem {
public:
    SmallFileSystem(const std::filesystem::path& folder, std::size_t kilobytes) : Folder(folder) {
        std::filesystem::create_directories(folder);
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
        IsMounted = ::mount("kelva-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (IsMounted) ::umount2(Folder.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return IsMounted; }
    // Fills what is left with one file, so that no new page can be had (a file may still
    // grow within its last page).
    void Fill() const {
        const int fd = ::open((Folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const std::string block(4096, 'x');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
        }
        while (fd >= 0 && ::write(fd, "x", 1) > 0) {
        }
        if (fd >= 0) ::close(fd);
    }

private:
    std::filesystem::path Folder;
    bool IsMounted = false;
};

// A machine in a temporary folder with a fixed clock and a file printer.
// It starts in drive C's root unless a test starts it elsewhere.
class MachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = Temp.Path / "machine";
        DriveC = Folder / "drive_c";
        PrinterFile = Temp.Path / "printer.txt";
        StartMachine(DriveC);
    }

    void StartMachine(const std::filesystem::path& workingDirectory) {
        Machine.reset();
        MachineOptions options;
        options.Folder = Folder.string();
        std::filesystem::create_directories(workingDirectory);
        options.WorkingDirectory = workingDirectory.string();
        options.ExecutablePath = (Temp.Path / "bin" / "kelva").string();
        options.HostSearchPath = (Temp.Path / "no-spooler").string();
        options.ClockSource = &TestClock;
        options.PrinterDevice = &TestPrinter;
        Options = options;
        std::string message;
        Machine = Machine::Start(options, message);
        ASSERT_NE(Machine, nullptr) << message;
    }

    // Starts the machine again with changed options.
    void Restart(const MachineOptions& options) {
        Machine.reset();
        std::string message;
        Machine = Machine::Start(options, message);
        ASSERT_NE(Machine, nullptr) << message;
    }

    std::filesystem::path Devices() const { return Folder / "dosdevices"; }

    TemporaryFolder Temp;
    std::filesystem::path Folder;
    std::filesystem::path DriveC;
    std::filesystem::path PrinterFile;
    FixedClock TestClock{DateTime{2024, 2, 29, 13, 45, 30, 12, 0}};
    FilePrinter TestPrinter{(Temp.Path / "printer.txt").string()};
    MachineOptions Options;
    // Declared last so that it is destroyed first, while the clock, BIOS and printer it was given
    // still exist.
    std::unique_ptr<dos::Machine> Machine;
};

}  // namespace dos::testing
