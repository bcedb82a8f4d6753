#pragma once

#include <string>

namespace dos {

// The drive letters of a machine: dosdevices/<letter>: links to host folders. A drive
// without a link, or whose link leads to no folder, is not valid. The links are read on
// each question, so a change in the folder shows at once.
class DriveTable {
public:
    explicit DriveTable(std::string devicesFolder);

    // Canonical host folder of the drive; "" when it is not valid.
    std::string Folder(char letter) const;
    bool Valid(char letter) const { return !Folder(letter).empty(); }
    std::string ValidLetters() const;

    // The drive whose folder holds the canonical host path most closely, and the path below
    // that folder ("" for the folder itself). False when no drive holds it.
    bool Locate(const std::string& canonicalPath, char& letter, std::string& below) const;

private:
    std::string DevicesFolder;
};

}  // namespace dos
