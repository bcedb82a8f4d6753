// One line of the viewer's log for each event, in CP437 bytes.
#pragma once

#include <string>

#include "term/input_event.h"

namespace keys {

struct ScreenSize {
    int Width = 0;
    int Height = 0;
};

// number counts the events from 1; size is the screen size after the event (for Resize).
std::string DescribeEvent(int number, const term::InputEvent& event, ScreenSize size);

// "Shift Ctrl Alt" for the bits that are set, "-" for none.
std::string ShiftFlagNames(uint8_t shift);

}  // namespace keys
