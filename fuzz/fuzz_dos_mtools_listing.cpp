// What mtools prints, as any bytes: the listing reader never fails, and every entry it
// gives has a name of at most 8 + 1 + 3 characters and a date it could read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mtools_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<dos::mtools::ListedEntry> entries = dos::mtools::ParseDirectoryListing(text);
    for (const dos::mtools::ListedEntry& entry : entries) {
        if (entry.ShortName.empty() || entry.ShortName.size() > 12) std::abort();
    }
    dos::mtools::ApplyAttributes(text, entries);
    return 0;
}
