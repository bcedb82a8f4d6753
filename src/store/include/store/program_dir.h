#pragma once

// The program directory: C:\KELVA\ on the DOS machine, as a DOS program installed on drive C:
// has it. The options, list, desktop and startup files live there while the directory
// settings are the defaults.

#include <string>

namespace dos {
class Machine;
}

namespace store {

class TSetupOptions;

// C:\KELVA\ with its trailing backslash, or empty text for the current directory: when the
// run starts there (or, should it ever be, when it is longer than an options file can store,
// 67 characters).
std::string FindProgramDir(dos::Machine& machine);

// The directories a run starts with: MainDir and ListDir become the program directory, or
// the current directory when that is empty. A current directory too long to store leaves
// them empty, which means the current directory as well.
void SetStartDirectories(TSetupOptions& options, dos::Machine& machine, const std::string& programDir);

}  // namespace store
