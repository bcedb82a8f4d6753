#pragma once

#include <cstdint>
#include <vector>

#include "term/driver.h"
#include "term/input_event.h"

namespace term {

// One mouse report as the terminal sends it, before any timing is applied.
struct MouseReport {
    enum class Action : uint8_t { Press, Release, Motion, WheelUp, WheelDown };
    Action Kind = Action::Press;
    // The button pressed, released or held while moving (ButtonLeft, ButtonRight, ButtonMiddle;
    // 0 when the terminal does not say, as in a release of the old report format).
    uint8_t Button = 0;
    uint8_t Shift = 0;  // ShiftLeft, ShiftAlt, ShiftCtrl bits
    int X = 0;          // 0-based cell
    int Y = 0;

    friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

// Length of a timer tick, 1/18.2 s, in milliseconds.
constexpr double TickMs = 1000.0 / 18.2;

// Turns mouse reports into the events of the framework: presses and releases with the buttons
// held, double clicks, drags and the auto-repeat of a held button. Time is given explicitly in
// milliseconds of any monotonic clock, so the tracker is a pure state machine.
class MouseTracker {
public:
    void SetSettings(const MouseSettings& settings) { settings_ = settings; }
    const MouseSettings& Settings() const { return settings_; }

    // Appends the events that the report causes (none for a move within the same cell).
    void Report(const MouseReport& report, int64_t nowMs, std::vector<InputEvent>& out);

    // Appends the auto-repeat events that are due at nowMs.
    void Tick(int64_t nowMs, std::vector<InputEvent>& out);

    // Milliseconds from nowMs until the next auto-repeat is due (0 when overdue);
    // -1 when no button is held.
    int64_t MsUntilNextTick(int64_t nowMs) const;

    uint8_t Buttons() const { return buttons_; }

    // Forgets held buttons, as when the terminal was handed to another program.
    void Reset();

private:
    InputEvent MakeEvent(EventKind kind) const;
    uint8_t MapButton(uint8_t button) const;

    MouseSettings settings_;
    uint8_t buttons_ = 0;
    uint8_t shift_ = 0;
    int x_ = 0;
    int y_ = 0;
    // The last press, for double clicks.
    bool hasLastPress_ = false;
    uint8_t lastButton_ = 0;
    int lastX_ = 0;
    int lastY_ = 0;
    int64_t lastPressMs_ = 0;
    // Auto-repeat: when the next MouseAuto is due.
    int64_t nextAutoMs_ = 0;
};

}  // namespace term
