#pragma once

// The compare windows of the running program: CompareTexts gets its window from here, and
// the window opens on the desktop.

#include <cstdint>
#include <memory>
#include <string_view>

#include "compare/compare_target.h"

namespace compare {

class TDesktopCompareWindowMaker : public TCompareWindowMaker {
public:
    // A new TCompareWindow covering the desktop (OpenCompareWindow); null when the desktop
    // refused it.
    std::unique_ptr<TCompareTarget> OpenCompareWindow(std::string_view name1, std::string_view name2,
                                                      uint16_t runBufSize) override;
};

}  // namespace compare
