#pragma once

// Printing tests: the machine's own LPT1, pointed at a file of the machine folder through
// the dosdevices/lpt1 link, so a test reads back exactly the bytes that were printed.

#include <filesystem>
#include <string>

#include "../dos/machine_fixture.h"

namespace printtest {

// Links dosdevices/lpt1 to a file beside it and lets the machine use its own printer; the
// caller starts the machine again with the options. Returns the file the printer writes.
inline std::filesystem::path LinkPrinterFile(const std::filesystem::path& machineFolder, dos::MachineOptions& options) {
    std::filesystem::path target = machineFolder / "printout.prn";
    std::filesystem::create_directories(machineFolder / "dosdevices");
    std::filesystem::create_symlink(target, machineFolder / "dosdevices" / "lpt1");
    options.PrinterDevice = nullptr;
    return target;
}

// What the printer got so far ("" when nothing).
inline std::string Printed(const std::filesystem::path& printout) {
    return std::filesystem::exists(printout) ? dos::testing::ReadFile(printout) : std::string();
}

}  // namespace printtest
