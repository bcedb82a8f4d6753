#include "dos/bios.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace dos {

void SystemBios::EndProcess(int exitCode, std::string_view report) {
    if (!report.empty()) {
        std::fprintf(stderr, "%s\n", std::string(report).c_str());
    }
    // exit, not _exit: buffered output and the layers' exit handlers still run.
    std::exit(exitCode);
}

}  // namespace dos
