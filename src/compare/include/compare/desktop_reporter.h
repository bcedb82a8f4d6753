#pragma once

// The comparison's messages as the framework's error boxes and its "Information" box on
// the desktop.

#include <string_view>

#include "compare/compare_reporter.h"

namespace tv {
class TView;
}

namespace compare {

class TDesktopReporter : public TCompareReporter {
public:
    TDesktopReporter() = default;
    ~TDesktopReporter() override;
    TDesktopReporter(const TDesktopReporter&) = delete;
    TDesktopReporter& operator=(const TDesktopReporter&) = delete;

    void Error(std::string_view text, bool centred) override;
    void BeginWork() override;
    void EndWork() override;

private:
    tv::TView* busyBox_ = nullptr;
};

}  // namespace compare
