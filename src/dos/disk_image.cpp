/*
 * Decides whether a host file holds a FAT volume and where it begins. FindFatVolume first tests
 * sector 0 as a boot sector, then treats it as a partition table and tests the start of each
 * FAT-typed entry until one passes. The order matters because both kinds of sector end in the same
 * signature.
 */
#include "disk_image.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>

namespace dos {

namespace {

constexpr std::size_t SectorSize = 512;
constexpr std::size_t PartitionTable = 446;
constexpr std::size_t PartitionEntry = 16;

// Assembled byte by byte, so the little-endian disk fields read the same on any host and at any
// alignment.
uint16_t Word(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

uint32_t Long(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

bool HasSignature(const uint8_t* sector) { return sector[510] == 0x55 && sector[511] == 0xAA; }

bool IsFatPartitionType(uint8_t type) {
    switch (type) {
    case 0x01:
    case 0x04:
    case 0x06:
    case 0x0B:
    case 0x0C:
    case 0x0E:
    case 0x11:
    case 0x14:
    case 0x16:
    case 0x1B:
    case 0x1C:
    case 0x1E:  // hidden ones
        return true;
    default: return false;
    }
}

// pread may return fewer bytes than asked, so it is repeated until the sector is full. End of file
// counts as failure, which rules out files under 512 bytes.
bool ReadSector(int fd, uint64_t offset, std::array<uint8_t, SectorSize>& sector) {
    std::size_t done = 0;
    while (done < sector.size()) {
        const ssize_t got = ::pread(fd, sector.data() + done, sector.size() - done, static_cast<off_t>(offset + done));
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

// The signature alone also fits a partition table, so the jump opcode and the plausibility of the
// volume's fields have to agree as well.
bool IsFatBootSector(const uint8_t* sector) {
    if (!HasSignature(sector) || (sector[0] != 0xEB && sector[0] != 0xE9)) {
        return false;
    }
    const uint16_t bytesPerSector = Word(sector + 11);
    const uint8_t sectorsPerCluster = sector[13];
    const uint16_t reserved = Word(sector + 14);
    const uint8_t fats = sector[16];
    // A power of two has a single bit set: 8 & 7 is 0, while 6 & 5 is 4.
    const bool powerOfTwo = sectorsPerCluster != 0 && (sectorsPerCluster & (sectorsPerCluster - 1)) == 0;
    return (bytesPerSector == 512 || bytesPerSector == 1024 || bytesPerSector == 2048 || bytesPerSector == 4096) &&
           powerOfTwo && reserved != 0 && fats != 0;
}

// volume is written only on success.
bool FindFatVolume(const std::string& imagePath, FatVolume& volume) {
    const int fd = ::open(imagePath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    std::array<uint8_t, SectorSize> sector{};
    bool found = false;
    if (ReadSector(fd, 0, sector)) {
        if (IsFatBootSector(sector.data())) {
            volume.Offset = 0;
            found = true;
        } else if (HasSignature(sector.data())) {
            for (std::size_t index = 0; index < 4 && !found; ++index) {
                const uint8_t* entry = sector.data() + PartitionTable + index * PartitionEntry;
                // The entry counts in 512-byte sectors whatever sector size the volume uses: start
                // 63 gives offset 32256. Widening to 64 bits first keeps partitions beyond 4 GiB
                // from wrapping.
                const uint64_t start = uint64_t{Long(entry + 8)} * SectorSize;
                std::array<uint8_t, SectorSize> boot{};
                if (IsFatPartitionType(entry[4]) && start != 0 && ReadSector(fd, start, boot) &&
                    IsFatBootSector(boot.data())) {
                    volume.Offset = start;
                    found = true;
                }
            }
        }
    }
    ::close(fd);
    return found;
}

}  // namespace dos
