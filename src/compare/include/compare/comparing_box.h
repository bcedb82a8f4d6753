#pragma once

// The small "Information" box shown while a comparison works.

#include <memory>
#include <string_view>

#include "tv/dialog.h"

namespace compare {

inline constexpr std::string_view ComparingText = "   Now Comparing...";

// A dialog titled "Information", centred, without a close icon, holding the centred text
// ComparingText. The caller inserts it as a window and disposes of it afterwards.
std::unique_ptr<tv::TDialog> NewComparingBox();

}  // namespace compare
