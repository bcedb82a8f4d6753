#pragma once

// A DOS machine in a temporary folder for the benchmarks, removed with everything in it;
// drive C: is its drive_c folder, the printer goes nowhere.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "dos/dos.h"

namespace bench {

class TemporaryMachine {
public:
    TemporaryMachine() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelva-bench-XXXXXX").string();
        Root = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(DriveC());
        dos::MachineOptions options;
        options.Folder = Root.string();
        options.WorkingDirectory = DriveC().string();
        options.PrinterDevice = &Printer;
        std::string message;
        Machine = dos::Machine::Start(options, message);
    }
    ~TemporaryMachine() {
        Machine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }
    TemporaryMachine(const TemporaryMachine&) = delete;
    TemporaryMachine& operator=(const TemporaryMachine&) = delete;

    std::filesystem::path DriveC() const { return Root / "drive_c"; }

    std::filesystem::path Root;
    dos::FilePrinter Printer{"/dev/null"};
    std::unique_ptr<dos::Machine> Machine;
};

}  // namespace bench
