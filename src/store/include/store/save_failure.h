#pragma once

// The message of a program file that could not be written: the program's own text, then a
// second line with the file's DOS path and the host's reason, so that the user can see what
// to put right ("C:\KELVA\KCONF.CNF: Read-only file system").

#include <string>
#include <string_view>

namespace dos {
class Machine;
}

namespace tv {
class TStream;
}

namespace store {

// To be asked right after the failed write, before the machine serves anything else. s is
// the stream that failed: one refused before anything was written (its folder is missing,
// the file read-only) says so by its own error code.
std::string SaveFailureText(std::string_view message, const dos::Machine& machine, std::string_view path,
                            const tv::TStream& s);

}  // namespace store
