// The clock view of the menu-bar line.

#include "appearance/clock_view.h"

#include <algorithm>
#include <utility>

#include "tv/draw_buffer.h"

namespace appearance {

namespace {

constexpr uint8_t ClockColor = 2;

// At least two decimal digits.
std::string TwoDigits(uint16_t value) {
    std::string digits = std::to_string(value);
    // 7 becomes "07", while 12 and 100 stay as they are.
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return digits;
}

}  // namespace

TClockView::TClockView(const tv::TRect& bounds, TTimeSource timeSource)
    : tv::TView(bounds), timeSource_(std::move(timeSource)) {}

void TClockView::Draw() {
    const uint8_t color = MapColor(ClockColor);
    tv::TDrawBuffer line;
    // Blanks the whole row first, so that nothing of a longer earlier text remains.
    line.MoveChar(0, ' ', color, Size.X);
    line.MoveStr(0, TimeStr, color);
    WriteLine(0, 0, Size.X, 1, line);
}

std::string TClockView::FormatTimeStr(uint16_t hours, uint16_t minutes, uint16_t seconds) const {
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

void TClockView::Update() {
    if (!timeSource_) return;
    const dos::DateTime now = timeSource_();
    // Hundredths are cut, not rounded: waiting this long never wakes before the second ends.
    msUntilNextSecond_ = (100 - std::min<int>(now.Sec100, 99)) * 10;
    const auto passed = static_cast<uint16_t>(now.Sec - LastTime.Sec);
    if (passed < Refresh) return;
    LastTime.Hour = now.Hour;
    LastTime.Min = now.Min;
    LastTime.Sec = now.Sec;
    TimeStr = FormatTimeStr(now.Hour, now.Min, now.Sec).substr(0, MaxTimeStrLength);
    DrawView();
}

}  // namespace appearance
