#pragma once

#include <string>
#include <string_view>

// Looking a name up without regard to case lists its folder. The listing of the folders
// looked in last is kept and used again while the folder stays as it was: a start-up that
// asks for a handful of files below the same folders lists each of them once.
namespace dos::host {

// The smallest name in folder (byte order) that equals name but for case; false when there
// is none or the folder cannot be read.
bool FindNameIgnoringCase(const std::string& folder, std::string_view name, std::string& found);

}  // namespace dos::host
