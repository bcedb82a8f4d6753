/*
 * Maps drive letters to host folders through links in the devices folder, and host paths back to
 * drives. Folder resolves one link, and both ValidLetters and Locate are built on it by trying A
 * to Z. Nothing is cached, so each Locate resolves up to 26 links.
 */
#include "drive_table.h"

#include <climits>
#include <cstdlib>

#include "dos/path.h"
#include "host_files.h"

namespace dos {

DriveTable::DriveTable(std::string devicesFolder) : DevicesFolder(std::move(devicesFolder)) {}

std::string DriveTable::Folder(char letter) const {
    const char drive = UpCase(letter);
    if (drive < 'A' || drive > 'Z') {
        return {};
    }
    const std::string link = host::Join(DevicesFolder, std::string{static_cast<char>(drive - 'A' + 'a'), ':'});
    char resolved[PATH_MAX];
    if (::realpath(link.c_str(), resolved) == nullptr || !host::IsDirectory(resolved)) {
        return {};
    }
    return resolved;
}

std::string DriveTable::ValidLetters() const {
    std::string letters;
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        if (Valid(drive)) {
            letters += drive;
        }
    }
    return letters;
}

// Paths are compared as text, so canonicalPath must be resolved the same way as the folders. When
// false is returned, letter and below are left unchanged.
bool DriveTable::Locate(const std::string& canonicalPath, char& letter,
                        std::string& below) const {
    std::size_t bestLength = 0;
    bool found = false;
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        const std::string folder = Folder(drive);
        if (folder.empty()) {
            continue;
        }
        // The slash after the prefix matters: /srv/data must not claim /srv/database. The root
        // already ends in its slash and holds any absolute path.
        const bool holds =
            folder == "/" ||
            canonicalPath == folder ||
            (canonicalPath.size() > folder.size() &&
             canonicalPath.compare(0, folder.size(), folder) == 0 &&
             canonicalPath[folder.size()] == '/');
        // The longest folder wins; on equal length the earlier letter stays.
        if (holds && (!found || folder.size() > bestLength)) {
            found = true;
            bestLength = folder.size();
            letter = drive;
            below = canonicalPath.size() > folder.size()
                        ? canonicalPath.substr(folder == "/" ? 1 : folder.size() + 1)
                        : std::string();
        }
    }
    return found;
}

}  // namespace dos
