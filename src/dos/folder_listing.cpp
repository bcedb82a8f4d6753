#include "folder_listing.h"

#include <sys/stat.h>
#include <time.h>

#include <array>
#include <cstdint>
#include <vector>

#include "dos/path.h"
#include "host_files.h"

namespace dos::host {

namespace {

struct Listing {
    std::string Folder;
    struct stat Stat {};
    std::vector<std::string> Names;   // byte order
};

// A handful is enough: the folders of one path, and the program's own.
constexpr std::size_t KeptListings = 8;

bool SameStat(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_nlink == b.st_nlink &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

// File times come from a clock that lags by up to a timer tick: a folder changed this close
// before it was listed may change again without a new time, so such a listing is not kept.
constexpr int64_t StampLagNs = 50'000'000;

std::array<Listing, KeptListings>& Kept() {
    static std::array<Listing, KeptListings> kept;
    return kept;
}

std::size_t nextSlot = 0;

const std::vector<std::string>* NamesOf(const std::string& folder, std::vector<std::string>& fresh) {
    struct stat now {};
    if (::stat(folder.c_str(), &now) != 0) return nullptr;
    for (const Listing& listing : Kept()) {
        if (listing.Folder == folder && SameStat(listing.Stat, now)) return &listing.Names;
    }
    timespec listedAt{};
    clock_gettime(CLOCK_REALTIME, &listedAt);
    if (!ListFolder(folder, fresh)) return nullptr;
    const bool isStill = Nanoseconds(now.st_mtim) + StampLagNs < Nanoseconds(listedAt) &&
                         Nanoseconds(now.st_ctim) + StampLagNs < Nanoseconds(listedAt);
    if (!isStill) return &fresh;
    Listing& slot = Kept()[nextSlot];
    nextSlot = (nextSlot + 1) % KeptListings;
    slot.Folder = folder;
    slot.Stat = now;
    slot.Names = fresh;
    return &slot.Names;
}

}  // namespace

bool FindNameIgnoringCase(const std::string& folder, std::string_view name, std::string& found) {
    std::vector<std::string> fresh;
    const std::vector<std::string>* names = NamesOf(folder, fresh);
    if (names == nullptr) return false;
    for (const std::string& candidate : *names) {
        // In byte order the first match is the smallest.
        if (NamesEqual(candidate, name)) {
            found = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace dos::host
