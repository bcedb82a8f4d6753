#pragma once

#include <string>
#include <string_view>

#include "dos/host_names.h"

namespace dos::host {

// The DOS spelling of a host path below a drive's folder, '/' becoming '\'.
std::string DosPathOf(std::string_view hostPath);

// The entry of folder that the DOS name names: its host spelling (exact, then without regard
// to case), else the first (in byte order) whose DOS spelling is the name, exactly or without
// regard to case, so that a name shown with "?" still finds its file. False when there is none.
bool FindDosEntry(const std::string& folder, std::string_view dosName, std::string& found);

}  // namespace dos::host
