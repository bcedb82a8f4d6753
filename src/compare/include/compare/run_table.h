#pragma once

// The run table that goes with a merged text: per line, runs of two bytes (kind, count)
// ended by a 0 byte, lines separated by CR; twelve 0 bytes after the last line. Counts
// are of counted characters only, so they line up with screen columns where a line holds
// no tab or other control byte.

#include <cstddef>
#include <cstdint>

namespace compare {

constexpr uint8_t rkLineEnd = 0;
constexpr uint8_t rkCommon = 1;
constexpr uint8_t rkFirstOnly = 3;
constexpr uint8_t rkSecondOnly = 4;

// The 0 bytes that follow the runs of the last line.
constexpr std::size_t RunTableEndBytes = 12;
// A run buffer is this much larger than the longer text.
constexpr std::size_t RunBufExtra = 16;
// The largest count one run holds; longer stretches continue in a run of the same kind.
constexpr std::size_t MaxRunCount = 255;

constexpr uint8_t CarriageReturn = 13;

// Bytes that are part of the merged text but of no run.
constexpr bool IsUncounted(uint8_t ch) {
    return (ch >= 6 && ch <= 12) || ch == 26 || ch == 27;
}

}  // namespace compare
