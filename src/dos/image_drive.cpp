/*
 * Works on a FAT volume inside an image file by running mtools commands, and keeps the folder
 * listings it has read. Reading and changing commands take an ImageLock for their duration and
 * fail with deAccessDenied when another program holds the image. Listings are valid only while the
 * image file has the stamp in CachedStamp; List drops them when it differs. Changes go through
 * Change, which runs the command and then carries the effect over into the cached listings, or
 * clears them when that cannot be done reliably.
 */
#include "image_drive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "dos/dos_error.h"
#include "dos/path.h"
#include "dos/search_rec.h"
#include "mtools_runner.h"

namespace dos {

namespace {

// Held for the time of one operation: the image is left alone while another program has a
// lock on it, whole-file (flock) or on a range (fcntl, as emulators take them).
class ImageLock {
public:
    explicit ImageLock(const std::string& image) {
        // Reading is enough for both lock calls, so an image that may not be written can still be
        // listed. O_CLOEXEC keeps the mtools children from holding the lock open.
        Descriptor = ::open(image.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (Descriptor < 0) {
            return;
        }
        // LOCK_NB makes a busy image fail at once instead of waiting; Held is then still false.
        if (::flock(Descriptor, LOCK_EX | LOCK_NB) != 0) {
            return;
        }
        // Asks without taking: a write lock from 0 with length 0, meaning to the end of the file,
        // would clash with any range lock held by another. The kernel answers F_UNLCK when there
        // is none. The remaining fields must be zero, as l_pid has to be for this call.
        struct flock range {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        range.l_start = 0;
        range.l_len = 0;
        Held = ::fcntl(Descriptor, F_OFD_GETLK, &range) == 0 && range.l_type == F_UNLCK;
    }
    ~ImageLock() {
        // Closing the descriptor also gives up the flock.
        if (Descriptor >= 0) {
            ::close(Descriptor);
        }
    }
    ImageLock(const ImageLock&) = delete;
    ImageLock& operator=(const ImageLock&) = delete;

    bool IsHeld() const { return Held; }

private:
    int Descriptor = -1;
    bool Held = false;
};

// mtools says what went wrong only in words.
uint16_t ErrorOf(const std::string& errors, uint16_t failure) {
    const auto says = [&errors](const char* words) { return errors.find(words) != std::string::npos; };
    // The first match decides, so the order counts when a message holds several of these phrases.
    // When none is found the caller's own failure code is used.
    if (says("not found")) {
        return deFileNotFound;
    }
    if (says("Disk full") || says("No free cluster") || says("No directory slots")) {
        return deDiskFull;
    }
    if (says("Read-only") || says("read-only") || says("Permission denied")) {
        return deWriteProtected;
    }
    if (says("Cannot initialize")) {
        return deGeneralFailure;
    }
    return failure;
}

bool HasWildcardsIn(const ImageDrive::Path& path) {
    for (const std::string& name : path) {
        // A slash is refused along with the wildcards, because inside one name it would be read as
        // a further folder level.
        if (name.find_first_of("*?/") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The root is its own parent.
ImageDrive::Path Parent(const ImageDrive::Path& path) { return {path.begin(), path.end() - (path.empty() ? 0 : 1)}; }

// A name FAT keeps as it is, without a long name beside it: 1 to 8 characters, then
// optionally a dot and 1 to 3 more, of those DOS allows in short names.
bool IsPlainShortName(std::string_view name) {
    const auto plain = [](std::string_view part, std::size_t longest) {
        return !part.empty() && part.size() <= longest && std::all_of(part.begin(), part.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
        });
    };
    // Split at the first dot: "README.TXT" passes as 6 and 3 characters. "A.B.C" fails, since a
    // dot is not among the allowed characters, and "NAME." fails for its empty second part.
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        return plain(name, 8);
    }
    return plain(name.substr(0, dot), 8) && plain(name.substr(dot + 1), 3);
}

// What mtools writes as the time of a change: the host's local time, to the minute as the
// listings give it.
DateTime LocalNow() {
    const time_t now = ::time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    DateTime stamp;
    // tm counts years from 1900 and months from 0.
    stamp.Year = static_cast<uint16_t>(local.tm_year + 1900);
    stamp.Month = static_cast<uint16_t>(local.tm_mon + 1);
    stamp.Day = static_cast<uint16_t>(local.tm_mday);
    stamp.Hour = static_cast<uint16_t>(local.tm_hour);
    stamp.Min = static_cast<uint16_t>(local.tm_min);
    return stamp;
}

bool NamesEntry(const mtools::ListedEntry& entry, std::string_view name) {
    return NamesEqual(entry.ShortName, name) || (!entry.LongName.empty() && NamesEqual(entry.LongName, name));
}

}  // namespace

bool ImageDrive::Stamp::operator==(const Stamp& other) const {
    return Inode == other.Inode && Size == other.Size && Modified.tv_sec == other.Modified.tv_sec &&
           Modified.tv_nsec == other.Modified.tv_nsec;
}

ImageDrive::ImageDrive(std::string imagePath, uint64_t offset, std::string configFile)
    : Image(std::move(imagePath)), VolumeOffset(offset), ConfigFile(std::move(configFile)) {}

std::string ImageDrive::TargetOf(const Path& path) {
    // Upper case makes names that differ only in case share one key in Listings: {"dir", "a.txt"}
    // gives "::/DIR/A.TXT". The root is "::/", the only target that ends in a slash.
    std::string target = "::/";
    for (std::size_t index = 0; index < path.size(); ++index) {
        if (index > 0) {
            target += '/';
        }
        target += UpperCase(path[index]);
    }
    return target;
}

std::vector<std::string> ImageDrive::Command(const char* program) const {
    // The offset rides on the image name, so no configuration has to quote the path.
    std::string image = Image;
    // A volume that starts at byte 32256 is named as the image path followed by "@@32256".
    if (VolumeOffset != 0) {
        image += "@@" + std::to_string(VolumeOffset);
    }
    return {program, "-i", image};
}

bool ImageDrive::CurrentStamp(Stamp& stamp) const {
    struct stat info {};
    if (::stat(Image.c_str(), &info) != 0) {
        return false;
    }
    stamp.Inode = info.st_ino;
    stamp.Size = info.st_size;
    stamp.Modified = info.st_mtim;
    return true;
}

uint16_t ImageDrive::RunChecked(const std::vector<std::string>& argv, int input, int output, uint16_t failure) {
    // Held until the return, so the image stays locked for as long as the command runs.
    const ImageLock lock(Image);
    if (!lock.IsHeld()) {
        return deAccessDenied;
    }
    mtools::Streams streams;
    streams.Input = input;
    streams.Output = output;
    const mtools::Outcome outcome = mtools::Run(argv, ConfigFile, streams);
    if (!outcome.Started) {
        return deGeneralFailure;
    }
    return outcome.ExitCode == 0 ? deSuccess : ErrorOf(outcome.Errors, failure);
}

template <typename Apply>
uint16_t ImageDrive::Change(const std::vector<std::string>& argv, int input, uint16_t failure, Apply apply) {
    Stamp before;
    // Whether the cached listings describe the image as it is just before the command. If another
    // program has changed it since, adding our own change to them would keep wrong entries alive.
    const bool current = CurrentStamp(before) && before == CachedStamp;
    const uint16_t error = RunChecked(argv, input, -1, failure);
    if (error == deSuccess && current) {
        apply();
    } else {
        // A failed command may still have changed part of the image, so the listings go then too.
        Listings.clear();
    }
    // The new stamp covers our own write, which List would otherwise take for a foreign change and
    // throw the updated listings away.
    if (!CurrentStamp(CachedStamp)) {
        Listings.clear();
    }
    return error;
}

ImageDrive::Listing* ImageDrive::Cached(const Path& folder) {
    // The pointer leads into Listings itself, so what is changed through it changes the cache; it
    // must not be used after Forget or a clear.
    const auto found = Listings.find(TargetOf(folder));
    return found != Listings.end() ? &found->second : nullptr;
}

void ImageDrive::Forget(const Path& folder) { Listings.erase(TargetOf(folder)); }

uint16_t ImageDrive::List(const Path& folder, std::vector<mtools::ListedEntry>& entries) {
    if (HasWildcardsIn(folder)) {
        return dePathNotFound;
    }
    Stamp now;
    if (!CurrentStamp(now)) {
        return deGeneralFailure;
    }
    if (!(now == CachedStamp)) {
        Listings.clear();
        // Taken before the image is read: a change that comes later gives a different stamp and
        // the next call reads again.
        CachedStamp = now;
    }
    const std::string target = TargetOf(folder);
    if (const auto cached = Listings.find(target); cached != Listings.end()) {
        entries = cached->second;
        return deSuccess;
    }
    std::vector<std::string> listing = Command("mdir");
    listing.insert(listing.end(), {"-a", "-f", target});
    std::vector<std::string> attributes = Command("mattrib");
    attributes.push_back(target == "::/" ? "::/*" : target + "/*");
    const ImageLock lock(Image);
    if (!lock.IsHeld()) {
        return deAccessDenied;
    }
    // One look at the image: names, sizes and times from one command, attributes from the
    // other, both at once.
    const std::vector<mtools::Outcome> outcomes = mtools::RunTogether({listing, attributes}, ConfigFile);
    if (!outcomes[0].Started) {
        return deGeneralFailure;
    }
    if (outcomes[0].ExitCode != 0) {
        const uint16_t error = ErrorOf(outcomes[0].Errors, deReadFault);
        // The name that was not found is the folder's own, which DOS reports as a missing path and
        // not as a missing file.
        return error == deFileNotFound ? dePathNotFound : error;
    }
    entries = mtools::ParseDirectoryListing(outcomes[0].Output);
    // A file is listed as itself; a folder below the root always holds ".".
    if (!folder.empty() && (entries.empty() || entries.front().ShortName != ".")) {
        return dePathNotFound;
    }
    // Attributes are an addition: if mattrib fails, the listing still stands with what the parser
    // gave each entry.
    if (outcomes[1].Started && outcomes[1].ExitCode == 0) {
        mtools::ApplyAttributes(outcomes[1].Output, entries);
    }
    Listings[target] = entries;
    return deSuccess;
}

uint16_t ImageDrive::Lookup(const Path& path, mtools::ListedEntry& entry) {
    // The root stands in no listing, so its entry is made up here.
    if (path.empty()) {
        entry = {};
        entry.IsDirectory = true;
        entry.Attr = faDirectory;
        return deSuccess;
    }
    if (HasWildcardsIn(path)) {
        return deFileNotFound;
    }
    std::vector<mtools::ListedEntry> entries;
    // Looking up several names of one folder runs mtools once; the later ones are answered from
    // the cache after a stat.
    if (const uint16_t error = List(Parent(path), entries); error != deSuccess) {
        return error;
    }
    for (const mtools::ListedEntry& each : entries) {
        if (NamesEntry(each, path.back())) {
            entry = each;
            return deSuccess;
        }
    }
    return deFileNotFound;
}

uint16_t ImageDrive::ReadInto(const Path& path, int fd) {
    std::vector<std::string> copy = Command("mcopy");
    // The target "-" sends the file to standard output, which RunChecked connects to fd.
    copy.insert(copy.end(), {"-n", TargetOf(path), "-"});
    return RunChecked(copy, -1, fd, deReadFault);
}

uint16_t ImageDrive::WriteFrom(const Path& path, int fd) {
    // The child shares the descriptor's position, so without the seek mcopy would start wherever
    // the last read or write ended. An empty path is the root, which cannot be written as a file.
    if (path.empty() || ::lseek(fd, 0, SEEK_SET) != 0) {
        return deSeekError;
    }
    struct stat info {};
    const uint32_t size = ::fstat(fd, &info) == 0 ? static_cast<uint32_t>(info.st_size) : 0;
    std::vector<std::string> copy = Command("mcopy");
    copy.insert(copy.end(), {"-n", "-o", "-", TargetOf(path)});
    const uint16_t error = Change(copy, fd, deWriteFault, [&] {
        Listing* listing = Cached(Parent(path));
        if (listing == nullptr) {
            return;
        }
        // Such a name gets a short name that mtools makes up and this code does not know, so the
        // folder is forgotten and read again when next asked for.
        if (!IsPlainShortName(path.back())) {
            Forget(Parent(path));
            return;
        }
        auto entry = std::find_if(listing->begin(), listing->end(),
                                  [&](const mtools::ListedEntry& each) { return NamesEntry(each, path.back()); });
        if (entry == listing->end()) {
            // Only a new file needs a name and attributes; an overwritten one keeps its own.
            // insert may move the whole vector, so the iterator is taken from its result.
            entry = listing->insert(listing->end(), mtools::ListedEntry{});
            entry->ShortName = UpperCase(path.back());
            entry->Attr = faArchive;
        }
        entry->Size = size;
        entry->Stamp = LocalNow();
    });
    // The file need not exist before, so what was not found is a folder on the way to it.
    return error == deFileNotFound ? dePathNotFound : error;
}

uint16_t ImageDrive::Erase(const Path& path) {
    std::vector<std::string> erase = Command("mdel");
    erase.push_back(TargetOf(path));
    return Change(erase, -1, deAccessDenied, [&] {
        // A folder that is not cached needs no change; it is read without the entry when next
        // listed.
        if (Listing* listing = Cached(Parent(path)); listing != nullptr) {
            std::erase_if(*listing, [&](const mtools::ListedEntry& each) { return NamesEntry(each, path.back()); });
        }
    });
}

uint16_t ImageDrive::Rename(const Path& path, const Path& newPath) {
    if (path.empty() || newPath.empty()) {
        return deAccessDenied;
    }
    std::vector<std::string> rename = Command("mmove");
    // On a clash mtools would ask; the answer is "skip", and the caller checks beforehand.
    rename.insert(rename.end(), {"-D", "s", TargetOf(path), TargetOf(newPath)});
    return Change(rename, -1, deAccessDenied, [&] {
        Listing* from = Cached(Parent(path));
        const auto moved = from == nullptr
                               ? Listing::iterator{}
                               : std::find_if(from->begin(), from->end(), [&](const mtools::ListedEntry& each) {
                                     return NamesEntry(each, path.back());
                                 });
        // A moved folder takes the listings below it along: those are read again.
        if (from == nullptr || moved == from->end() || moved->IsDirectory || !IsPlainShortName(newPath.back())) {
            Listings.clear();
            return;
        }
        // Copied first, because the erase ends the iterator.
        mtools::ListedEntry entry = *moved;
        from->erase(moved);
        entry.ShortName = UpperCase(newPath.back());
        // The new name is a plain short one, so the old long name no longer applies.
        entry.LongName.clear();
        // Looked up after the erase, as both paths may lie in the same folder. If the target
        // folder is not cached, the entry is dropped here and found again by the next listing.
        if (Listing* to = Cached(Parent(newPath)); to != nullptr) {
            to->push_back(std::move(entry));
        }
    });
}

uint16_t ImageDrive::MakeDirectory(const Path& path) {
    std::vector<std::string> make = Command("mmd");
    make.insert(make.end(), {"-D", "s", TargetOf(path)});
    // No entry is made up for the new folder: every listing is dropped and read again on demand.
    const uint16_t error = Change(make, -1, deAccessDenied, [this] { Listings.clear(); });
    return error == deFileNotFound ? dePathNotFound : error;
}

}  // namespace dos
