/*
 * Converts between DateTime and the 32-bit DOS stamp, date in the upper half and time in the
 * lower, and computes weekdays. The stamp has seven bits for the year and counts seconds in twos,
 * so packing limits the years to 1980 to 2107 and drops odd seconds and hundredths.
 */
#include "dos/date_time.h"

#include <algorithm>

namespace dos {

namespace {

constexpr uint16_t FirstYear = 1980;
constexpr uint16_t LastYear = FirstYear + 127;

}  // namespace

uint32_t PackTime(const DateTime& stamp) {
    DateTime value = stamp;
    if (value.Year < FirstYear) {
        value = DateTime{};
    } else if (value.Year > LastYear) {
        value = DateTime{LastYear, 12, 31, 23, 59, 58, 0, 0};
    }
    // 1995-07-14 gives 15 << 9 | 7 << 5 | 14 = 0x1EEE; 13:45:31 gives 0x6DAF, which unpacks as
    // 13:45:30.
    const uint32_t date = (static_cast<uint32_t>(value.Year - FirstYear) << 9) |
                          (static_cast<uint32_t>(value.Month & 0x0F) << 5) | static_cast<uint32_t>(value.Day & 0x1F);
    const uint32_t time = (static_cast<uint32_t>(value.Hour & 0x1F) << 11) |
                          (static_cast<uint32_t>(value.Min & 0x3F) << 5) |
                          static_cast<uint32_t>((value.Sec / 2) & 0x1F);
    return (date << 16) | time;
}

DateTime UnpackTime(uint32_t packed) {
    const auto date = static_cast<uint16_t>(packed >> 16);
    const auto time = static_cast<uint16_t>(packed & 0xFFFF);
    DateTime result;
    result.Year = static_cast<uint16_t>(FirstYear + (date >> 9));
    result.Month = static_cast<uint16_t>((date >> 5) & 0x0F);
    result.Day = static_cast<uint16_t>(date & 0x1F);
    result.Hour = static_cast<uint16_t>(time >> 11);
    result.Min = static_cast<uint16_t>((time >> 5) & 0x3F);
    result.Sec = static_cast<uint16_t>((time & 0x1F) * 2);
    result.Sec100 = 0;
    // A stamp may hold month 0 or 15, or day 0. These stay as they are in the result; only the
    // weekday calculation gets values within range.
    result.DayOfWeek =
        WeekDay(result.Year, std::clamp<uint16_t>(result.Month, 1, 12), std::max<uint16_t>(result.Day, 1));
    return result;
}

uint16_t WeekDay(uint16_t year, uint16_t month, uint16_t day) {
    // Offsets of the months for the day-of-week formula that counts March as the year's start.
    static constexpr int MonthOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int y = year;
    const int m = std::clamp<int>(month, 1, 12);
    // January and February count with the year before, so a leap day affects only the dates after
    // it.
    if (m < 3) {
        --y;
    }
    // 2024-03-01 gives 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, Friday, with Sunday
    // as 0.
    const int days = y + y / 4 - y / 100 + y / 400 + MonthOffset[m - 1] + day;
    return static_cast<uint16_t>(days % 7);
}

}  // namespace dos
