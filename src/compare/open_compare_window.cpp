/*
 * Makes the window a comparison fills and gives it to the desktop.
 */
#include "compare/open_compare_window.h"

#include "compare/compare_window.h"
#include "tv/program.h"

namespace compare {

TCompareWindow* OpenCompareWindow(std::string_view name1, std::string_view name2, uint16_t runBufSize) {
    if (tv::Application == nullptr || tv::DeskTop == nullptr) return nullptr;
    const tv::TRect r = tv::DeskTop->GetExtent();
    auto window = std::make_unique<TCompareWindow>(r, "", name1, name2, tv::wnNoNumber, runBufSize);
    // Both come before the insertion, so the still empty window is not drawn on the desktop.
    window->Hide();
    window->Lock();
    return tv::Application->InsertWindow(std::move(window));
}

}  // namespace compare
