#pragma once

#include <sys/stat.h>

#include <array>
#include <memory>
#include <string>

namespace dos {

class ImageDrive;

// The drive letters of a machine: dosdevices/<letter>: links to host folders or to FAT disk
// images. A drive without a link, or whose link leads to neither, is not valid. The links are
// resolved once and again only after the dosdevices folder changed (a link added, removed or
// replaced), so a change there shows at once; whether the folder exists is asked each time.
class DriveTable {
public:
    explicit DriveTable(std::string devicesFolder);
    ~DriveTable();

    // Canonical host folder of the drive; "" when it is not valid.
    std::string Folder(char letter) const;
    // The image the drive is served from; null when its link leads to no FAT image.
    std::shared_ptr<ImageDrive> Image(char letter) const;
    bool Valid(char letter) const { return !Folder(letter).empty() || Image(letter) != nullptr; }
    std::string ValidLetters() const;

    // The drive whose folder holds the canonical host path most closely, and the path below
    // that folder ("" for the folder itself). False when no drive holds it.
    bool Locate(const std::string& canonicalPath, char& letter, std::string& below) const;

private:
    // The links as resolved, again when the dosdevices folder no longer looks as it did.
    void Refresh() const;
    // The resolved folder of drive index (0 is A:) when it exists; "" otherwise.
    std::string ExistingFolder(std::size_t index) const;

    std::string DevicesFolder;
    mutable std::array<std::string, 26> resolved_;
    mutable bool isResolved_ = false;
    mutable struct stat devicesStat_ {};
    // Kept while the link leads to the same image, with its cached listings.
    mutable std::array<std::shared_ptr<ImageDrive>, 26> Images;
};

}  // namespace dos
