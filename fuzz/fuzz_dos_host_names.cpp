// Host names of any bytes through the code page: a DOS name never has a byte the host name
// did not lead to, never grows, and comes back unchanged from its own host spelling.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dos/host_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view hostName(reinterpret_cast<const char*>(data), size);
    const std::string dosName = dos::DosNameOf(hostName);
    if (dosName.size() > hostName.size()) std::abort();
    for (const char c : dosName) {
        const auto byte = static_cast<uint8_t>(c);
        // Control bytes come only from the host name's own ASCII.
        if ((byte < 0x20 || byte == 0x7F) && hostName.find(c) == std::string_view::npos) std::abort();
    }
    if (dos::DosNameOf(dos::HostNameOf(dosName)) != dosName) std::abort();
    // Any DOS bytes have a host spelling that maps back to them.
    if (dos::DosNameOf(dos::HostNameOf(hostName)) != hostName) std::abort();
    return 0;
}
