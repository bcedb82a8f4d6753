/*
 * Maps drive letters to the host folders or disk images their links lead to, and host paths back
 * to letters. The public lookups go through Refresh, which keeps resolved_ in step with the links
 * folder; that cache is mutable, so even const calls may rewrite it. Whether a resolved folder
 * still exists is asked of the host at each lookup, not cached.
 */
#include "drive_table.h"

#include <time.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "dos/path.h"
#include "host_files.h"
#include "image_drive.h"

namespace dos {

DriveTable::DriveTable(std::string devicesFolder) : DevicesFolder(std::move(devicesFolder)) {}
DriveTable::~DriveTable() = default;

void DriveTable::Refresh() const {
    struct stat now {};
    const bool exists = ::stat(DevicesFolder.c_str(), &now) == 0;
    if (isResolved_ && exists && host::SameStat(now, devicesStat_)) return;
    // The stat and this time are both taken before the listing, so a change made while the links
    // are being read is not mistaken for one already seen.
    timespec readAt{};
    clock_gettime(CLOCK_REALTIME, &readAt);
    // Only the links that are there are followed: one listing instead of 26 failed lookups.
    std::vector<std::string> names;
    host::ListFolder(DevicesFolder, names);
    for (char drive = 'a'; drive <= 'z'; ++drive) {
        std::string& folder = resolved_[static_cast<std::size_t>(drive - 'a')];
        folder.clear();
        const std::string name{drive, ':'};
        // Binary search relies on ListFolder giving the names in sorted order. Links are looked up
        // in lower case, such as "c:".
        if (!std::binary_search(names.begin(), names.end(), name)) continue;
        char resolved[PATH_MAX];
        // A link that cannot be resolved leaves the folder empty, which the lookups treat as no
        // drive.
        if (::realpath(host::Join(DevicesFolder, name).c_str(), resolved) != nullptr) folder = resolved;
    }
    // Kept only for a folder that had been still for a while; otherwise read again next time.
    isResolved_ = exists && host::IsStillAt(now, readAt);
    devicesStat_ = now;
}

std::string DriveTable::Folder(char letter) const {
    const char drive = UpCase(letter);
    if (drive < 'A' || drive > 'Z') {
        return {};
    }
    Refresh();
    return ExistingFolder(static_cast<std::size_t>(drive - 'A'));
}

std::string DriveTable::ExistingFolder(std::size_t index) const {
    const std::string& resolved = resolved_[index];
    if (resolved.empty() || !host::IsDirectory(resolved)) {
        return {};
    }
    return resolved;
}

// The resolved path goes along with the drive's slot in Images, so an image opened earlier can be
// used again.
std::shared_ptr<ImageDrive> DriveTable::Image(char letter) const {
    const char drive = UpCase(letter);
    if (drive < 'A' || drive > 'Z') {
        return nullptr;
    }
    Refresh();
    const auto index = static_cast<std::size_t>(drive - 'A');
    return ImageDriveOf(resolved_[index], DevicesFolder, Images[index]);
}

std::string DriveTable::ValidLetters() const {
    Refresh();
    std::string letters;
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        if (!ExistingFolder(static_cast<std::size_t>(drive - 'A')).empty() || Image(drive) != nullptr) {
            letters += drive;
        }
    }
    return letters;
}

// When drives are nested, the longest folder wins; of two letters with the same folder, the
// earlier one does. letter and below are left alone when nothing holds the path.
bool DriveTable::Locate(const std::string& canonicalPath, char& letter, std::string& below) const {
    std::size_t bestLength = 0;
    bool found = false;
    Refresh();
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        const std::string& folder = resolved_[static_cast<std::size_t>(drive - 'A')];
        if (folder.empty()) {
            continue;
        }
        // The slash after the prefix is required, or "/srv/dos" would seem to hold
        // "/srv/dosgames". The root already ends in one and is handled separately.
        const bool holds =
            folder == "/" || canonicalPath == folder ||
            (canonicalPath.size() > folder.size() && canonicalPath.compare(0, folder.size(), folder) == 0 &&
             canonicalPath[folder.size()] == '/');
        // The host is asked last, and only about a folder that would beat the best so far. This
        // also leaves out links to image files.
        if (holds && (!found || folder.size() > bestLength) && host::IsDirectory(folder)) {
            found = true;
            bestLength = folder.size();
            letter = drive;
            // Folder "/srv/c" and path "/srv/c/GAMES/A" give "GAMES/A"; for the root only the
            // leading slash is dropped.
            below = canonicalPath.size() > folder.size() ? canonicalPath.substr(folder == "/" ? 1 : folder.size() + 1)
                                                         : std::string();
        }
    }
    return found;
}

}  // namespace dos
