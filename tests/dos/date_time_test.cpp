/*
 * Checks the packed DOS form of a date and time, the day of the week and the two clocks. Packing
 * is tested both by its bits and by unpacking again, and the clocks by the day of the week they
 * must derive from the date.
 */
#include "dos/date_time.h"
#include "dos/clock.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

TEST(PackTime, RoundTripsAtTwoSecondResolution) {
    const DateTime stamp{2024, 2, 29, 23, 59, 59, 99, 4};
    const uint32_t packed = PackTime(stamp);
    // The date fills the high word: years since 1980 from bit 9, the month from bit 5, then the
    // day.
    EXPECT_EQ(packed >> 16, ((2024u - 1980u) << 9) | (2u << 5) | 29u);
    // Seconds are stored halved: 59 becomes 29 and comes back as 58.
    EXPECT_EQ(packed & 0xFFFF, (23u << 11) | (59u << 5) | 29u);
    const DateTime back = UnpackTime(packed);
    EXPECT_EQ(back.Year, 2024);
    EXPECT_EQ(back.Month, 2);
    EXPECT_EQ(back.Day, 29);
    EXPECT_EQ(back.Hour, 23);
    EXPECT_EQ(back.Min, 59);
    EXPECT_EQ(back.Sec, 58);
    EXPECT_EQ(back.DayOfWeek, 4);
}

// Seven bits hold the years 1980 to 2107. A date outside moves to the end of that range as a
// whole, so month, day and time do not survive either.
TEST(PackTime, ClampsYearsDosCannotHold) {
    EXPECT_EQ(UnpackTime(PackTime(DateTime{1970, 6, 1, 10, 0, 0, 0, 0})).Year, 1980);
    EXPECT_EQ(PackTime(DateTime{1970, 6, 1, 10, 0, 0, 0, 0}), PackTime(DateTime{}));
    const DateTime late = UnpackTime(PackTime(DateTime{2200, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(late.Year, 2107);
    EXPECT_EQ(late.Month, 12);
    EXPECT_EQ(late.Day, 31);
}

TEST(WeekDay, CountsFromSunday) {
    EXPECT_EQ(WeekDay(1980, 1, 1), 2);    // Tuesday
    EXPECT_EQ(WeekDay(2000, 2, 29), 2);   // Tuesday
    EXPECT_EQ(WeekDay(2024, 12, 22), 0);  // Sunday
    EXPECT_EQ(WeekDay(2026, 12, 22), 2);  // Tuesday
}

TEST(FixedClock, StandsStillAndDerivesTheDayOfWeek) {
    // The 6 is wrong on purpose: the date is a Sunday, and the clock must answer 0.
    FixedClock clock(DateTime{2024, 12, 22, 9, 5, 7, 42, 6});
    EXPECT_EQ(clock.Now(), (DateTime{2024, 12, 22, 9, 5, 7, 42, 0}));
    clock.Set(DateTime{2024, 12, 23, 0, 0, 0, 0, 0});
    EXPECT_EQ(clock.Now().DayOfWeek, 1);
}

TEST(SystemClock, GivesAPlausibleLocalTime) {
    const DateTime now = SystemClock().Now();
    EXPECT_GE(now.Year, 2024);
    EXPECT_LE(now.Sec100, 99);
    EXPECT_EQ(now.DayOfWeek, WeekDay(now.Year, now.Month, now.Day));
}

}  // namespace
}  // namespace dos
