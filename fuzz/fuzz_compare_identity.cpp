// The fast comparison against the one that visits every candidate, on any two texts: the
// first byte picks an alphabet that the rest is folded into (small alphabets make many equal
// candidates), the next two where the input splits into the two texts. Merged text, run
// table and status must be the same byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../tests/compare/reference_compare.h"
#include "compare/compare_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    static const unsigned alphabets[] = {2, 3, 4, 16, 256};
    const unsigned letters = alphabets[data[0] % 5];
    std::string rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    if (letters < 256) {
        for (char& ch : rest) ch = static_cast<char>('a' + static_cast<uint8_t>(ch) % letters);
    }
    const std::size_t split = (static_cast<std::size_t>(data[1]) << 8 | data[2]) % (rest.size() + 1);
    const std::string first = rest.substr(0, split);
    const std::string second = rest.substr(split);

    const compare::TComparison fast = compare::CompareBytes(first, second);
    const compare::TComparison reference = comparetest::ReferenceCompareBytes(first, second);
    if (fast.Status != reference.Status || fast.Merged != reference.Merged || fast.Runs != reference.Runs ||
        fast.RunBufSize != reference.RunBufSize) {
        std::fprintf(stderr, "the comparison differs from the reference\n");
        std::abort();
    }
    return 0;
}
