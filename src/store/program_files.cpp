/*
 * Derives the desktop file's name from the list file's, cut to MaxBareFileName.
 */
#include "store/program_files.h"

#include "dos/path.h"

namespace store {

std::string DesktopNameFor(std::string_view listFileName) {
    return (dos::FSplit(listFileName).Name + std::string(DesktopFileExt)).substr(0, MaxBareFileName);
}

}  // namespace store
