#include "dos/bios.h"

#include <cstdlib>

namespace dos {

void SystemBios::EndProcess(int exitCode) {
    // exit, not _exit: buffered output and the layers' exit handlers still run.
    std::exit(exitCode);
}

}  // namespace dos
