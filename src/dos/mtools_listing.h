#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/date_time.h"

// What mdir and mattrib print, read back into entries. Pure: no process, no file.
namespace dos::mtools {

struct ListedEntry {
    std::string ShortName;  // "NAME.EXT" as DOS sees it
    std::string LongName;   // the VFAT name, or "" when there is none
    bool IsDirectory = false;
    uint32_t Size = 0;
    DateTime Stamp;    // to the minute: mdir prints no seconds
    uint8_t Attr = 0;  // read-only, hidden, system, archive (from mattrib)
};

// The entries of `mdir -a -f DIR` in their order; "." and ".." included when listed.
std::vector<ListedEntry> ParseDirectoryListing(std::string_view text);

// `mattrib DIR/*` sets Attr on the entries of the same name (long or short).
void ApplyAttributes(std::string_view text, std::vector<ListedEntry>& entries);

}  // namespace dos::mtools
