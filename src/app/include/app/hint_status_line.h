#pragma once

// The status line with the program's one-line hints, and its three key definitions.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tv/status_line.h"

namespace app {

struct THint {
    uint16_t HelpCtx;
    std::string_view Text;
};

// Every hint of the program, by help context.
std::span<const THint> Hints();
// The hint of a help context; empty text for a context without one.
std::string_view HintText(uint16_t helpCtx);

// The key definitions in the order they are searched.
std::vector<tv::TStatusDef> StatusDefs();

class THintStatusLine : public tv::TStatusLine {
public:
    // Over the last line of r, with StatusDefs.
    explicit THintStatusLine(const tv::TRect& r);

    std::string Hint(uint16_t helpCtx) override;
    // The framework hands presses to the status line before the application's filter sees
    // them: presses other than the left button's are dropped here too.
    void HandleEvent(tv::TEvent& event) override;
};

}  // namespace app
