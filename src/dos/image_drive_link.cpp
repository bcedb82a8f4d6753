#include <sys/stat.h>

#include "disk_image.h"
#include "dos/path.h"
#include "host_files.h"
#include "image_drive.h"

namespace dos {

namespace {

// mtools' configuration for the machine's image drives: the formats its listings are read
// in, whatever the host's own configuration says.
constexpr std::string_view ConfigText =
    "MTOOLS_TWENTY_FOUR_HOUR_CLOCK=1\n"
    "MTOOLS_DATE_STRING=\"yyyy-mm-dd\"\n"
    "MTOOLS_NO_VFAT=0\n"
    "MTOOLS_DOTTED_DIR=0\n"
    "MTOOLS_NAME_NUMERIC_TAIL=1\n";

std::string ConfigFileFor(const std::string& devicesFolder) {
    std::string file = host::Join(host::FolderOf(devicesFolder), "mtoolsrc");
    std::string text;
    if (host::ReadWholeFile(file, text) != 0 || text != ConfigText) {
        host::SaveAtomically(file, ConfigText);
    }
    return file;
}

}  // namespace

std::shared_ptr<ImageDrive> ImageDriveOf(const std::string& target, const std::string& devicesFolder,
                                         std::shared_ptr<ImageDrive>& known) {
    struct stat info {};
    // "@@" would be read by mtools as the start of an offset.
    FatVolume volume;
    if (target.empty() || ::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        target.find("@@") != std::string::npos || !FindFatVolume(target, volume)) {
        known.reset();
        return nullptr;
    }
    if (known == nullptr || known->ImagePath() != target || known->Offset() != volume.Offset) {
        known = std::make_shared<ImageDrive>(target, volume.Offset, ConfigFileFor(devicesFolder));
    }
    return known;
}

}  // namespace dos
