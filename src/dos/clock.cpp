/*
 * Supplies the local date and time from the system, or a fixed moment that stays until it is set
 * again.
 */
#include "dos/clock.h"

#include <ctime>

namespace dos {

DateTime SystemClock::Now() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    DateTime result;
    result.Year = static_cast<uint16_t>(local.tm_year + 1900);
    result.Month = static_cast<uint16_t>(local.tm_mon + 1);
    result.Day = static_cast<uint16_t>(local.tm_mday);
    result.Hour = static_cast<uint16_t>(local.tm_hour);
    result.Min = static_cast<uint16_t>(local.tm_min);
    // A leap second shows as the last second of the minute.
    result.Sec = static_cast<uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    // Whole hundredths, rounded down: 987,654,321 ns gives 98.
    result.Sec100 = static_cast<uint16_t>(now.tv_nsec / 10'000'000);
    result.DayOfWeek = static_cast<uint16_t>(local.tm_wday);
    return result;
}

FixedClock::FixedClock(const DateTime& now) { Set(now); }

void FixedClock::Set(const DateTime& now) {
    Current = now;
    // The weekday is worked out from the date, so whatever the caller put in DayOfWeek is ignored.
    Current.DayOfWeek = WeekDay(now.Year, now.Month, now.Day);
}

}  // namespace dos
