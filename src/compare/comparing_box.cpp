/*
 * Builds a small centred dialog with one line of text and no close box, and hands it to the
 * caller, who owns and shows it.
 */
#include "compare/comparing_box.h"

#include "tv/static_text.h"

namespace compare {

std::unique_ptr<tv::TDialog> NewComparingBox() {
    auto box = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 25, 5), "Information");
    box->Options |= tv::ofCentered;
    box->Flags &= static_cast<uint8_t>(~tv::wfClose);
    auto text = std::make_unique<tv::TStaticText>(tv::TRect(0, 0, 20, 1), ComparingText);
    text->Options |= tv::ofCentered;
    box->Insert(std::move(text));
    return box;
}

}  // namespace compare
