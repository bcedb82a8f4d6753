// The environment file reader and the SET interpreter on any bytes: no crash, the written
// form reads back the same, and a changed environment stays one string a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dos/environment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = text.find('\x1a');
    const std::string_view file = text.substr(0, split);
    dos::Environment environment = dos::Environment::Parse(file);
    if (dos::Environment::Parse(environment.Format()) != environment) {
        std::abort();
    }
    if (split != std::string_view::npos) {
        dos::ExecuteSet(environment, text.substr(split + 1));
        if (dos::Environment::Parse(environment.Format()) != environment) {
            std::abort();
        }
    }
    for (std::size_t i = 0; i <= environment.Count() + 1; ++i) {
        (void)environment.Str(i);
    }
    return 0;
}
