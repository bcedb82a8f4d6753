#pragma once

#include <string>
#include <vector>

// One mtools command as a child process: an argument vector (no shell), the private
// configuration file in MTOOLSRC, the C locale for output that can be parsed.
namespace dos::mtools {

struct Outcome {
    bool Started = false;
    int ExitCode = -1;
    std::string Output;  // standard output, unless it went to a descriptor
    std::string Errors;  // standard error
};

struct Streams {
    int Input = -1;   // -1 = /dev/null
    int Output = -1;  // -1 = captured into Outcome::Output
};

// program is looked for on PATH ("mdir", "mcopy", ...).
Outcome Run(const std::vector<std::string>& argv, const std::string& configFile, const Streams& streams = {});

// Commands that only read, run side by side; their outcomes in the same order.
std::vector<Outcome> RunTogether(const std::vector<std::vector<std::string>>& commands, const std::string& configFile);

}  // namespace dos::mtools
