// Path expansion, splitting and wildcard matching on any text: a full path always comes out,
// expanding it again changes nothing, and a split joins back to what was split.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dos/path.h"
#include "dos/wildcard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    dos::PathContext context;
    context.CurrentDrive = 'C';
    context.DirOf('C') = "DIR\\SUB";

    const std::string full = dos::FExpand(text, context);
    if (full.size() < 3 || full[1] != ':' || full[2] != '\\' || full.find("\\.\\") != std::string::npos ||
        full.find("\\..\\") != std::string::npos || full.find("\\\\") != std::string::npos) {
        std::abort();
    }
    if (dos::FExpand(full, context) != full) {
        std::abort();
    }
    const dos::SplitPath parts = dos::FSplit(text);
    if (parts.Dir + parts.Name + parts.Ext != text) {
        std::abort();
    }
    const std::size_t half = size / 2;
    (void)dos::MatchesWildcard(text.substr(0, half), text.substr(half));
    return 0;
}
