#pragma once

// Linux paths on the command line: a name with a slash, or one starting with ~, names a
// host file. It is made absolute and expressed on the DOS drive whose folder holds it most
// closely (Z: holds /); a trailing slash becomes the trailing backslash of a directory.
// Every other name is a DOS path and stays as it is.

#include <string>
#include <vector>

namespace dos {
class Machine;
}

namespace app {

bool IsHostArgument(const std::string& argument);

// The DOS form of one argument; "" for a host path that no drive holds.
std::string DosArgument(const dos::Machine& machine, const std::string& argument);

// Every argument in its DOS form. A host path on no drive, or whose DOS path is longer than
// a DOS path may be, is named on standard error and the answer is false.
bool DosArguments(const dos::Machine& machine, std::vector<std::string>& arguments);

}  // namespace app
