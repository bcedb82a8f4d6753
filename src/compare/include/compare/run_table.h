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
// The run table may fill this much more than the longer text: the merge gives up before a
// byte once it has written all but one byte of it.
constexpr std::size_t RunBufExtra = 16;
// Bytes of runs one merged byte writes at most (a CR after pending characters), and the
// end of the table at most (the pending run and the end bytes).
constexpr std::size_t MaxRunBytesPerByte = 5;
constexpr std::size_t MaxRunTableEnd = 2 + 12;
// What a table can still write once it has reached its limit less two; the run buffer
// holds this much beyond the limit, so no byte is ever written past its end.
constexpr std::size_t RunBufSlack = MaxRunBytesPerByte + MaxRunTableEnd - 2;
// The largest count one run holds; longer stretches continue in a run of the same kind.
constexpr std::size_t MaxRunCount = 255;

constexpr uint8_t CarriageReturn = 13;

// Bytes that are part of the merged text but of no run.
constexpr bool IsUncounted(uint8_t ch) { return (ch >= 6 && ch <= 12) || ch == 26 || ch == 27; }

}  // namespace compare
