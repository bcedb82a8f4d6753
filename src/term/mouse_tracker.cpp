#include "term/mouse_tracker.h"

#include <algorithm>
#include <cmath>

namespace term {

namespace {

int64_t TicksToMs(int ticks) { return static_cast<int64_t>(std::llround(std::max(ticks, 0) * TickMs)); }

int64_t OneTickMs() { return TicksToMs(1); }

}  // namespace

uint8_t MouseTracker::MapButton(uint8_t button) const {
    if (!settings_.ButtonsSwapped) return button;
    if (button == ButtonLeft) return ButtonRight;
    if (button == ButtonRight) return ButtonLeft;
    return button;
}

InputEvent MouseTracker::MakeEvent(EventKind kind) const {
    InputEvent event;
    event.Kind = kind;
    event.X = x_;
    event.Y = y_;
    event.Buttons = buttons_;
    event.Shift = shift_;
    return event;
}

void MouseTracker::Report(const MouseReport& report, int64_t nowMs, std::vector<InputEvent>& out) {
    const bool moved = report.X != x_ || report.Y != y_;
    x_ = report.X;
    y_ = report.Y;
    shift_ = report.Shift;
    const uint8_t button = MapButton(report.Button);

    switch (report.Kind) {
    case MouseReport::Action::Press: {
        if (button == 0) return;
        // A press of a button already down means its release was lost: take the press anew.
        const bool isDouble = hasLastPress_ && lastButton_ == button && lastX_ == x_ && lastY_ == y_ &&
                              nowMs - lastPressMs_ <= TicksToMs(settings_.DoubleDelay);
        buttons_ |= button;
        InputEvent event = MakeEvent(EventKind::MouseDown);
        event.IsDoubleClick = isDouble;
        out.push_back(event);
        // A double click ends the pair: a third quick press starts a new one.
        hasLastPress_ = !isDouble;
        lastButton_ = button;
        lastX_ = x_;
        lastY_ = y_;
        lastPressMs_ = nowMs;
        nextAutoMs_ = nowMs + TicksToMs(settings_.RepeatDelay);
        return;
    }
    case MouseReport::Action::Release: {
        // Without a button number, every held button goes up.
        const uint8_t released = button == 0 ? buttons_ : static_cast<uint8_t>(buttons_ & button);
        if (released == 0) return;
        buttons_ = static_cast<uint8_t>(buttons_ & ~released);
        // The mouse goes up when its last button does, as a DOS mouse driver reports it: a
        // second button let go during a drag does not end the drag.
        if (buttons_ == 0) {
            out.push_back(MakeEvent(EventKind::MouseUp));
        } else if (moved) {
            out.push_back(MakeEvent(EventKind::MouseMove));
        }
        return;
    }
    case MouseReport::Action::Motion:
        if (!moved) return;
        out.push_back(MakeEvent(EventKind::MouseMove));
        return;
    case MouseReport::Action::WheelUp: out.push_back(MakeEvent(EventKind::WheelUp)); return;
    case MouseReport::Action::WheelDown: out.push_back(MakeEvent(EventKind::WheelDown)); return;
    }
}

void MouseTracker::Tick(int64_t nowMs, std::vector<InputEvent>& out) {
    if (buttons_ == 0 || nowMs < nextAutoMs_) return;
    out.push_back(MakeEvent(EventKind::MouseAuto));
    // One event however late the call: a slow frame must not bring a burst of repeats.
    nextAutoMs_ += OneTickMs();
    if (nextAutoMs_ <= nowMs) nextAutoMs_ = nowMs + OneTickMs();
}

int64_t MouseTracker::MsUntilNextTick(int64_t nowMs) const {
    if (buttons_ == 0) return -1;
    return std::max<int64_t>(nextAutoMs_ - nowMs, 0);
}

void MouseTracker::Reset() {
    buttons_ = 0;
    hasLastPress_ = false;
}

}  // namespace term
