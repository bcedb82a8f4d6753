// A DOS machine in a temporary folder, made once per fuzz program, for the targets whose
// reader takes a file: each run writes its input to a file on C: and reads it back through
// the machine, as the program does. The folder goes when the program ends.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "dos/machine.h"

namespace fuzz {

class TFuzzMachine {
public:
    TFuzzMachine() {
        // In memory where there is a tmpfs for it: every run writes files.
        char shared[] = "/dev/shm/kelva-fuzz-XXXXXX";
        char temporary[] = "/tmp/kelva-fuzz-XXXXXX";
        const char* made = mkdtemp(shared);
        if (made == nullptr) made = mkdtemp(temporary);
        if (made == nullptr) std::abort();
        Root = made;
        dos::MachineOptions options;
        options.Folder = (Root / "machine").string();
        options.WorkingDirectory = (Root / "machine" / "drive_c").string();
        std::filesystem::create_directories(options.WorkingDirectory);
        options.ExecutablePath = (Root / "bin" / "kelva").string();
        options.HostSearchPath = (Root / "no-spooler").string();
        std::string message;
        Machine = dos::Machine::Start(options, message);
        if (Machine == nullptr) std::abort();
    }
    ~TFuzzMachine() {
        Machine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }
    TFuzzMachine(const TFuzzMachine&) = delete;
    TFuzzMachine& operator=(const TFuzzMachine&) = delete;

    std::filesystem::path DriveC() const { return Root / "machine" / "drive_c"; }

    // Writes the bytes as the file of that name in C:\ (its host name as given).
    void WriteOnC(std::string_view name, std::string_view bytes) const {
        std::ofstream(DriveC() / std::string(name), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path Root;
    std::unique_ptr<dos::Machine> Machine;
};

// One machine for the whole fuzz program, removed at its end.
inline TFuzzMachine& SharedMachine() {
    static TFuzzMachine machine;
    return machine;
}

inline void Check(bool condition) {
    if (!condition) std::abort();
}

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
