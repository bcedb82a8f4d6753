// The comparison of any two texts: the input is split in two at the offset its first two
// bytes give. The merge must hold every byte of both texts once, its common bytes must be a
// common subsequence, and the run table must describe the merged text and fit its buffer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../tests/compare/merge_checks.h"
#include "compare/compare_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t split = (static_cast<std::size_t>(data[0]) << 8 | data[1]) % (rest.size() + 1);
    const std::string_view first = rest.substr(0, split);
    const std::string_view second = rest.substr(split);

    const compare::TComparison result = compare::CompareBytes(first, second);
    const std::string error = comparetest::CheckComparison(first, second, result);
    if (!error.empty()) {
        std::fprintf(stderr, "comparison unsound: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}
