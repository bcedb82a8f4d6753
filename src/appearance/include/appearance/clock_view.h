#pragma once

// The clock at the right end of the menu-bar line: the time of day as HH:MM:SS, redrawn
// only when the shown second is out of date. It has no palette of its own, so its colour 2
// is its owner's entry 2 (in the application: the normal menu colour).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "dos/date_time.h"
#include "tv/view.h"

namespace appearance {

// Where the clock reads the time of day (the DOS machine's clock, or a test's).
using TTimeSource = std::function<dos::DateTime()>;

// Columns the clock takes: the eight of HH:MM:SS and a blank after them.
constexpr int ClockWidth = 9;

// The longest text the clock keeps.
constexpr std::size_t MaxTimeStrLength = 10;

// The time last shown. Only the hour, minute and second are used; every field starts as
// FFFFh so that the first update always draws.
struct TClockTime {
    uint16_t Year = 0xFFFF;
    uint16_t Month = 0xFFFF;
    uint16_t Day = 0xFFFF;
    uint16_t Hour = 0xFFFF;
    uint16_t Min = 0xFFFF;
    uint16_t Sec = 0xFFFF;
};

class TClockView : public tv::TView {
public:
    TClockView(const tv::TRect& bounds, TTimeSource timeSource);

    // Blanks over the whole row, TimeStr from the left edge, all in colour 2.
    void Draw() override;
    // HH:MM:SS, each number at least two digits.
    virtual std::string FormatTimeStr(uint16_t hours, uint16_t minutes, uint16_t seconds) const;
    // Reads the time; once at least Refresh seconds have passed since the one shown (an
    // unsigned 16-bit difference, so 59 to 0 counts), keeps it, formats it and redraws.
    virtual void Update();
    // Milliseconds from the last Update until the second it read is over: the clock needs
    // its next Update then, and not before.
    int MsUntilNextSecond() const { return msUntilNextSecond_; }

    // Seconds between two redraws.
    uint8_t Refresh = 1;
    TClockTime LastTime;
    std::string TimeStr;

private:
    TTimeSource timeSource_;
    int msUntilNextSecond_ = 1000;
};

}  // namespace appearance
