#pragma once

// A new compare window on the desktop, for the comparison to fill.

#include <cstdint>
#include <string_view>

namespace compare {

class TCompareWindow;

// A compare window covering the desktop, hidden and with its drawing suspended, inserted
// into the desktop; null when the desktop refused it (memory low, an invalid editor, or a
// current window that keeps the focus). The window belongs to the desktop.
TCompareWindow* OpenCompareWindow(std::string_view name1, std::string_view name2, uint16_t runBufSize);

}  // namespace compare
