#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dos/machine.h"

namespace dos {

class ImageDrive;

// A DOS path laid onto the host: the components that exist in their host spelling, the
// rest as the program spells them.
struct Machine::Resolution {
    std::string Expanded;  // full DOS path, case as given
    char Drive = 'C';
    std::string DriveFolder;              // canonical host folder of the drive
    std::vector<std::string> Components;  // below the root, as given
    std::vector<std::string> HostNames;   // host spelling of the leading existing ones
    std::string Host;                     // the host path
    std::shared_ptr<ImageDrive> Image;    // the drive's disk image; then no host path

    bool IsRoot() const { return Components.empty(); }
    bool AllExist() const { return HostNames.size() == Components.size(); }
    bool ParentExists() const { return HostNames.size() + 1 >= Components.size(); }
    // The DOS error for a path whose last component (or a folder above it) is missing.
    uint16_t MissingError() const { return ParentExists() ? deFileNotFound : dePathNotFound; }
};

}  // namespace dos
