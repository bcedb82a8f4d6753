#pragma once

#include <cstdint>
#include <string>

// Whether a host file is a FAT disk image a drive can be served from: a bare FAT volume, or
// a whole disk whose MBR partition table holds a FAT partition (the first one is the drive).
namespace dos {

struct FatVolume {
    uint64_t Offset = 0;  // bytes from the start of the file to the volume's boot sector
};

// The first sector of a file (at least 512 bytes) read as a FAT boot sector.
bool IsFatBootSector(const uint8_t* sector);
// The volume in the first 512 bytes and the sector at a partition's start, if any.
bool FindFatVolume(const std::string& imagePath, FatVolume& volume);

}  // namespace dos
