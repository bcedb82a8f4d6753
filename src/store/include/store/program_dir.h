#pragma once

// The program directory: the folder of the executable. The help file lives there, and so
// do the options, list, desktop and startup files while the directory settings are the
// defaults.

#include <string>

namespace dos {
class Machine;
}

namespace store {

class TSetupOptions;

// The folder of the running executable with its trailing backslash, or empty text for the
// current directory: when the executable is there, or when the folder is longer than an
// options file can store (67 characters).
std::string FindProgramDir(dos::Machine& machine);

// The directories a run starts with: MainDir and ListDir become the program directory, or
// the current directory when that is empty. A current directory too long to store leaves
// them empty, which means the current directory as well.
void SetStartDirectories(TSetupOptions& options, dos::Machine& machine, const std::string& programDir);

}  // namespace store
