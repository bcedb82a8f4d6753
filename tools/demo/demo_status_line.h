#pragma once

// The demo's status line: its keys, and a hint for the help context of the highlighted
// menu item or the focused control.

#include <string>

#include "tv/status_line.h"

namespace demo {

class TDemoStatusLine : public tv::TStatusLine {
public:
    explicit TDemoStatusLine(const tv::TRect& bounds);

    std::string Hint(uint16_t helpCtx) override;
};

}  // namespace demo
