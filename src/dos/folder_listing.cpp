/*
 * Finds a name in a host folder without regard to case, keeping the sorted listings of recent
 * folders so that a repeated search costs a stat and no directory scan. NamesOf compares the
 * folder's present stat with the one stored beside a kept listing and reads the folder anew when
 * none agrees.
 */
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
    std::vector<std::string> Names;  // byte order
};

// A handful is enough: the folders of one path, and the program's own.
constexpr std::size_t KeptListings = 8;

std::array<Listing, KeptListings>& Kept() {
    static std::array<Listing, KeptListings> kept;
    return kept;
}

std::size_t nextSlot = 0;

const std::vector<std::string>* NamesOf(const std::string& folder, std::vector<std::string>& fresh) {
    struct stat now {};
    // An unused slot has an empty Folder; it cannot match, since stat of an empty path fails here.
    if (::stat(folder.c_str(), &now) != 0) return nullptr;
    for (const Listing& listing : Kept()) {
        if (listing.Folder == folder && SameStat(listing.Stat, now)) return &listing.Names;
    }
    timespec listedAt{};
    clock_gettime(CLOCK_REALTIME, &listedAt);
    if (!ListFolder(folder, fresh)) return nullptr;
    // Stat and clock were both read before the listing, so a change made during it shows in the
    // next stat. A folder changed too recently is answered from fresh and not kept.
    const bool isStill = IsStillAt(now, listedAt);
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
