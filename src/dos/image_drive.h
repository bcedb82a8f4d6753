#pragma once

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mtools_listing.h"

namespace dos {

// A drive served from a FAT disk image through mtools. Paths are the components below the
// root as the program gives them; FAT itself ignores their case. Every answer is a DOS error
// code (0 on success). While another program holds a lock on the image (an emulator that has
// it open), every operation fails with deAccessDenied and nothing is read or written.
class ImageDrive {
public:
    using Path = std::vector<std::string>;

    ImageDrive(std::string imagePath, uint64_t offset, std::string configFile);

    const std::string& ImagePath() const { return Image; }
    uint64_t Offset() const { return VolumeOffset; }

    // The entries of a folder; "." and ".." first below the root. Kept until the image
    // changes, so that the searches of one listing cost one run of mtools.
    uint16_t List(const Path& folder, std::vector<mtools::ListedEntry>& entries);
    // The entry a path names; the root is a directory without an entry of its own.
    uint16_t Lookup(const Path& path, mtools::ListedEntry& entry);
    // The file's bytes onto the descriptor / the descriptor's bytes (from its start) as the
    // file, replacing it.
    uint16_t ReadInto(const Path& path, int fd);
    uint16_t WriteFrom(const Path& path, int fd);
    uint16_t Erase(const Path& path);
    // Renames or moves within the image; newPath must not exist.
    uint16_t Rename(const Path& path, const Path& newPath);
    uint16_t MakeDirectory(const Path& path);

    // The mtools name of a path ("::/DIR/NAME").
    static std::string TargetOf(const Path& path);

private:
    struct Stamp {
        ino_t Inode = 0;
        off_t Size = 0;
        timespec Modified{};
        bool operator==(const Stamp& other) const;
    };
    using Listing = std::vector<mtools::ListedEntry>;
    uint16_t RunChecked(const std::vector<std::string>& argv, int input, int output, uint16_t failure);
    // Runs a change; when it succeeded on an image nobody else changed since the last look,
    // `apply` brings the cached listings up to date, otherwise they are forgotten.
    template <typename Apply>
    uint16_t Change(const std::vector<std::string>& argv, int input, uint16_t failure, Apply apply);
    Listing* Cached(const Path& folder);
    void Forget(const Path& folder);
    std::vector<std::string> Command(const char* program) const;
    bool CurrentStamp(Stamp& stamp) const;

    std::string Image;
    uint64_t VolumeOffset;
    std::string ConfigFile;
    Stamp CachedStamp;
    std::map<std::string, Listing> Listings;
};

}  // namespace dos

namespace dos {

// The image drive of a drive link resolved to `target` (canonical; "" for none), kept in
// `known` while the link leads to the same image; null when it leads to no FAT image.
std::shared_ptr<ImageDrive> ImageDriveOf(const std::string& target, const std::string& devicesFolder,
                                         std::shared_ptr<ImageDrive>& known);

}  // namespace dos
