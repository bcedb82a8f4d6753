#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dos/date_time.h"

namespace dos {

// Directory entry attributes.
constexpr uint8_t faReadOnly = 0x01;
constexpr uint8_t faHidden = 0x02;    // host names starting with a dot
constexpr uint8_t faSysFile = 0x04;   // host entries that are neither file nor directory
constexpr uint8_t faVolumeID = 0x08;  // never reported
constexpr uint8_t faDirectory = 0x10;
constexpr uint8_t faArchive = 0x20;
constexpr uint8_t faAnyFile = 0x3F;

// One entry of a directory search, filled by FindFirst and FindNext.
struct SearchRec {
    uint8_t Attr = 0;
    uint32_t Time = 0;     // packed stamp of the last change (PackTime)
    uint32_t Size = 0;     // clamped to 32 bits
    std::string Name;      // the name in code page 437, "?" for what it cannot hold
    std::string HostName;  // the host's own spelling
    DateTime Stamp;        // Time broken down

    // What is left of the search; owned by the machine's FindFirst/FindNext.
    struct Found {
        uint8_t Attr;
        uint32_t Time;
        uint32_t Size;
        std::string Name;
        std::string HostName;
    };
    std::vector<Found> Pending;
    std::size_t Next = 0;
};

}  // namespace dos
