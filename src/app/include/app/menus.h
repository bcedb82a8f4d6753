#pragma once

// The menu bar: File, Edit, Search, Configurations, Options, Window and Help.

#include <memory>
#include <string>
#include <string_view>

#include "tv/geometry.h"

namespace tv {
class TMenuBar;
}

namespace app {

// The label of the two items that show a current file name: "Sa~v~e  " and the name.
std::string SaveItemLabel(std::string_view fileName);

// The menu bar over the first line of r, with the save items for the two file names.
std::unique_ptr<tv::TMenuBar> MakeMenuBar(const tv::TRect& r, std::string_view listFileName,
                                          std::string_view setupFileName);

}  // namespace app
