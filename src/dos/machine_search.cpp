/*
 * Implements the DOS directory search over host folders and passes searches in disk images on to
 * ImageFindFirst. FindFirst collects the matches in the SearchRec at once, and FindNext then steps
 * through that list without looking at the disk again, so later changes to the folder do not show.
 * The record's Next index is the only position kept between calls.
 */
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <limits>

#include "dos/machine.h"
#include "dos/wildcard.h"
#include "host_files.h"
#include "host_names.h"
#include "resolution.h"

namespace dos {

namespace {

uint32_t PackedStamp(time_t modified) {
    tm local{};
    localtime_r(&modified, &local);
    DateTime stamp;
    // tm_year counts from 1900, and a year below 0 would wrap round in the unsigned field.
    stamp.Year = static_cast<uint16_t>(std::max(local.tm_year + 1900, 0));
    stamp.Month = static_cast<uint16_t>(local.tm_mon + 1);
    stamp.Day = static_cast<uint16_t>(local.tm_mday);
    stamp.Hour = static_cast<uint16_t>(local.tm_hour);
    stamp.Min = static_cast<uint16_t>(local.tm_min);
    // A leap second can give 60, which is brought down to 59.
    stamp.Sec = static_cast<uint16_t>(std::min(local.tm_sec, 59));
    return PackTime(stamp);
}

// The DOS view of a host entry; false for one that cannot be seen (a dangling link).
bool Describe(const std::string& hostPath, std::string_view name, SearchRec::Found& found) {
    struct stat info {};
    // stat follows links, so a link shows the type, size and time of its target.
    if (::stat(hostPath.c_str(), &info) != 0) {
        return false;
    }
    found.Name = DosNameOf(name);
    found.HostName = std::string(name);
    found.Attr = 0;
    if (S_ISDIR(info.st_mode)) {
        found.Attr |= faDirectory;
    } else if (S_ISREG(info.st_mode)) {
        found.Attr |= faArchive;
    } else {
        found.Attr |= faSysFile;
    }
    if ((info.st_mode & S_IWUSR) == 0) {
        found.Attr |= faReadOnly;
    }
    // Host dot files such as .profile count as hidden, but "." and ".." do not.
    if (name.size() > 1 && name.front() == '.' && name != "..") {
        found.Attr |= faHidden;
    }
    constexpr off_t Largest = std::numeric_limits<uint32_t>::max();
    // DOS sizes have 32 bits: a file of 5000000000 bytes shows as 4294967295 instead of wrapping
    // round.
    found.Size = S_ISREG(info.st_mode) ? static_cast<uint32_t>(std::min(info.st_size, Largest)) : 0;
    found.Time = PackedStamp(info.st_mtime);
    return true;
}

// Hidden, system and directory entries show only when the mask asks for them.
bool Wanted(uint8_t entryAttr, uint8_t mask) {
    constexpr uint8_t Special = faHidden | faSysFile | faDirectory;
    return (entryAttr & Special & ~mask) == 0;
}

void Fill(SearchRec& rec) {
    // The caller must make sure that Next is below Pending.size(); it then moves on to the
    // following entry.
    const SearchRec::Found& found = rec.Pending[rec.Next++];
    rec.Attr = found.Attr;
    rec.Time = found.Time;
    rec.Size = found.Size;
    rec.Name = found.Name;
    rec.HostName = found.HostName;
    rec.Stamp = UnpackTime(found.Time);
}

}  // namespace

bool Machine::FindFirst(std::string_view path, uint8_t attr, SearchRec& rec) {
    // A record may be reused, and ImageFindFirst also relies on this reset.
    rec.Pending.clear();
    rec.Next = 0;
    const std::string expanded = ExpandPath(path, Context);
    const std::size_t slash = expanded.rfind('\\');
    const std::string pattern = expanded.substr(slash + 1);
    if (pattern.empty()) {
        return Fail(dePathNotFound);
    }
    Resolution folder;
    if (!Resolve(expanded.substr(0, slash + 1), folder)) {
        return false;
    }
    if (folder.Image != nullptr) {
        return ImageFindFirst(folder, pattern, attr, rec);
    }
    if (!folder.AllExist() || !host::IsDirectory(folder.Host)) {
        return Fail(dePathNotFound);
    }
    std::vector<std::string> names;
    if (!host::ListFolder(folder.Host, names)) {
        return Fail(dePathNotFound);
    }
    // Subdirectories show their "." and ".." entries first, as on DOS.
    if (!folder.IsRoot()) {
        names.insert(names.begin(), {".", ".."});
    }
    for (const std::string& name : names) {
        // The pattern is matched against the DOS name, which may differ from the host's.
        if (!MatchesWildcard(pattern, DosNameOf(name))) {
            continue;
        }
        const std::string hostPath = name == "."    ? folder.Host
                                     : name == ".." ? host::FolderOf(folder.Host)
                                                    : host::Join(folder.Host, name);
        SearchRec::Found found;
        if (Describe(hostPath, name, found) && Wanted(found.Attr, attr)) {
            rec.Pending.push_back(std::move(found));
        }
    }
    if (rec.Pending.empty()) {
        return Fail(deNoMoreFiles);
    }
    Fill(rec);
    return Succeed();
}

bool Machine::FindNext(SearchRec& rec) {
    if (rec.Next >= rec.Pending.size()) {
        // Clearing the list keeps the record at its end, so further calls fail in the same way.
        rec.Pending.clear();
        rec.Next = 0;
        return Fail(deNoMoreFiles);
    }
    Fill(rec);
    return Succeed();
}

}  // namespace dos
