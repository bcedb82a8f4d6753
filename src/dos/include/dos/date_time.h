#pragma once

#include <cstdint>

namespace dos {

// A broken-down date and time as the DOS services give it.
struct DateTime {
    uint16_t Year = 1980;
    uint16_t Month = 1;  // 1..12
    uint16_t Day = 1;    // 1..31
    uint16_t Hour = 0;
    uint16_t Min = 0;
    uint16_t Sec = 0;
    uint16_t Sec100 = 0;     // hundredths; not kept in the packed form
    uint16_t DayOfWeek = 2;  // 0 = Sunday; 1 January 1980 was a Tuesday

    bool operator==(const DateTime&) const = default;
};

// Packed directory stamp: date in the high word (year - 1980, month, day), time in the low
// word (hour, minute, seconds / 2). Years outside 1980..2107 are clamped.
uint32_t PackTime(const DateTime& stamp);
DateTime UnpackTime(uint32_t packed);

// 0 = Sunday .. 6 = Saturday, for the Gregorian calendar.
uint16_t WeekDay(uint16_t year, uint16_t month, uint16_t day);

}  // namespace dos
