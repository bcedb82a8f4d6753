/*
 * Checks a clock view against a time that the tests set by hand. The view sits in the top right
 * corner of a test application and asks a callback for the time, which returns the fixture's now.
 * A test sets now, calls Update and then looks at the number of draws, the stored text or the
 * screen.
 */
#include "appearance/clock_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tv/test_app.h"

namespace {

using appearance::TClockView;

// The date stays fixed at 29 February 2024, so two times differ only in the fields a test passes.
dos::DateTime TimeOfDay(uint16_t hour, uint16_t minute, uint16_t second, uint16_t hundredths = 0) {
    dos::DateTime time;
    time.Year = 2024;
    time.Month = 2;
    time.Day = 29;
    time.Hour = hour;
    time.Min = minute;
    time.Sec = second;
    time.Sec100 = hundredths;
    return time;
}

class CountingClock : public TClockView {
public:
    using TClockView::TClockView;
    void Draw() override {
        ++Draws;
        TClockView::Draw();
    }
    int Draws = 0;
};

class ClockViewTest : public ::testing::Test {
protected:
    ClockViewTest() {
        clock = h.App().Insert(std::make_unique<CountingClock>(tv::TRect(71, 0, 80, 1), [this] { return now; }));
        // Clears any draws that the insertion itself caused.
        clock->Draws = 0;
    }

    // Declared before h, so it is destroyed after the application whose clock reads it through the
    // callback.
    dos::DateTime now = TimeOfDay(13, 45, 30);
    tvtest::TestHarness<> h{80, 25};
    CountingClock* clock = nullptr;
};

TEST_F(ClockViewTest, FormatsTwoDigitsEach) {
    struct Case {
        uint16_t H, M, S;
        const char* Text;
    };
    const Case cases[] = {
        {9, 5, 0, "09:05:00"}, {0, 0, 0, "00:00:00"}, {23, 59, 59, "23:59:59"}, {10, 1, 42, "10:01:42"}};
    for (const Case& c : cases) EXPECT_EQ(clock->FormatTimeStr(c.H, c.M, c.S), c.Text);
}

TEST_F(ClockViewTest, StartsEmptyWithEveryByteOfTheLastTimeSet) {
    EXPECT_EQ(clock->Refresh, 1);
    EXPECT_TRUE(clock->TimeStr.empty());
    const appearance::TClockTime& t = clock->LastTime;
    // 0xFFFF is no valid month, hour or second, so the first Update finds a difference whatever
    // the time is.
    for (uint16_t field : {t.Year, t.Month, t.Day, t.Hour, t.Min, t.Sec}) EXPECT_EQ(field, 0xFFFF);
}

TEST_F(ClockViewTest, RedrawsOnlyWhenTheSecondChanges) {
    struct Step {
        dos::DateTime Time;
        bool Draws;
        const char* Shown;
    };
    const Step steps[] = {
        {TimeOfDay(13, 45, 30), true, "13:45:30"},       // the first update always draws
        {TimeOfDay(13, 45, 30, 50), false, "13:45:30"},  // hundredths alone
        {TimeOfDay(13, 45, 31), true, "13:45:31"},      {TimeOfDay(13, 45, 59), true, "13:45:59"},
        {TimeOfDay(13, 46, 0), true, "13:46:00"},                                                // seconds wrap to 0
        {TimeOfDay(23, 59, 59), true, "23:59:59"},      {TimeOfDay(0, 0, 0), true, "00:00:00"},  // midnight
        {TimeOfDay(0, 0, 0, 99), false, "00:00:00"},
    };
    // The steps build on one another: each is compared with the time the view kept from earlier
    // ones.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Shown);
        now = step.Time;
        const int before = clock->Draws;
        clock->Update();
        EXPECT_EQ(clock->Draws - before, step.Draws ? 1 : 0);
        EXPECT_EQ(clock->TimeStr, step.Shown);
        EXPECT_EQ(clock->LastTime.Sec, step.Time.Sec);
    }
}

TEST_F(ClockViewTest, ALongerRefreshWaitsThatManySeconds) {
    clock->Refresh = 5;
    // 10 is drawn as the first update. 14 is only four seconds later and is skipped, 15 completes
    // the five, and 20 is five after 15.
    const std::vector<std::pair<uint16_t, bool>> seconds = {
        {10, true}, {14, false}, {15, true}, {19, false}, {20, true}};
    for (const auto& [second, draws] : seconds) {
        now = TimeOfDay(8, 0, second);
        const int before = clock->Draws;
        clock->Update();
        EXPECT_EQ(clock->Draws - before, draws ? 1 : 0) << "second " << second;
    }
}

TEST_F(ClockViewTest, DrawsTheTimeAndABlankInApplicationEntryTwo) {
    clock->Update();
    h.App().Present();
    // Eight characters and a blank fill the nine columns 71 to 79.
    EXPECT_EQ(h.Text(71, 0, 9), "13:45:30 ");
    const uint8_t menuNormal = h.App().GetPalette()[2];
    for (int x = 71; x < 80; ++x) EXPECT_EQ(h.Attr(x, 0), menuNormal) << "column " << x;
}

}  // namespace
