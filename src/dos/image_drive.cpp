#include "image_drive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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
        Descriptor = ::open(image.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (Descriptor < 0) {
            return;
        }
        if (::flock(Descriptor, LOCK_EX | LOCK_NB) != 0) {
            return;
        }
        struct flock range {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        range.l_start = 0;
        range.l_len = 0;
        Held = ::fcntl(Descriptor, F_OFD_GETLK, &range) == 0 && range.l_type == F_UNLCK;
    }
    ~ImageLock() {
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
    if (says("not found")) {
        return deFileNotFound;
    }
    if (says("Disk full") || says("No free cluster") || says("No directory slots")) {
        return deDiskFull;
    }
    if (says("Read-only") || says("read-only") || says("Permission denied")) {
        return deWriteProtected;
    }
    if (says("Cannot initialize") || says("init")) {
        return deGeneralFailure;
    }
    return failure;
}

bool HasWildcardsIn(const ImageDrive::Path& path) {
    for (const std::string& name : path) {
        if (name.find_first_of("*?/") != std::string::npos) {
            return true;
        }
    }
    return false;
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

uint16_t ImageDrive::RunChecked(std::vector<std::string> argv, int input, int output, bool writes,
                                std::string* outputText, uint16_t failure) {
    const ImageLock lock(Image);
    if (!lock.IsHeld()) {
        return deAccessDenied;
    }
    if (writes) {
        Listings.clear();
    }
    mtools::Streams streams;
    streams.Input = input;
    streams.Output = output;
    const mtools::Outcome outcome = mtools::Run(argv, ConfigFile, streams);
    if (!outcome.Started) {
        return deGeneralFailure;
    }
    if (outputText != nullptr) {
        *outputText = outcome.Output;
    }
    if (outcome.ExitCode != 0) {
        return ErrorOf(outcome.Errors, failure);
    }
    return deSuccess;
}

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
        CachedStamp = now;
    }
    const std::string target = TargetOf(folder);
    if (const auto cached = Listings.find(target); cached != Listings.end()) {
        entries = cached->second;
        return deSuccess;
    }
    std::vector<std::string> listing = Command("mdir");
    listing.insert(listing.end(), {"-a", "-f", target});
    std::string text;
    if (const uint16_t error = RunChecked(listing, -1, -1, false, &text, deReadFault); error != deSuccess) {
        return error == deFileNotFound ? dePathNotFound : error;
    }
    entries = mtools::ParseDirectoryListing(text);
    // A file is listed as itself; a folder below the root always holds ".".
    if (!folder.empty() && (entries.empty() || entries.front().ShortName != ".")) {
        return dePathNotFound;
    }
    std::vector<std::string> attributes = Command("mattrib");
    attributes.push_back(target == "::/" ? "::/*" : target + "/*");
    if (RunChecked(attributes, -1, -1, false, &text, deReadFault) == deSuccess) {
        mtools::ApplyAttributes(text, entries);
    }
    Listings[target] = entries;
    return deSuccess;
}

uint16_t ImageDrive::Lookup(const Path& path, mtools::ListedEntry& entry) {
    if (path.empty()) {
        entry = {};
        entry.IsDirectory = true;
        entry.Attr = faDirectory;
        return deSuccess;
    }
    if (HasWildcardsIn(path)) {
        return deFileNotFound;
    }
    const Path folder(path.begin(), path.end() - 1);
    std::vector<mtools::ListedEntry> entries;
    if (const uint16_t error = List(folder, entries); error != deSuccess) {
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
    copy.insert(copy.end(), {"-n", TargetOf(path), "-"});
    return RunChecked(copy, -1, fd, false, nullptr, deReadFault);
}

uint16_t ImageDrive::WriteFrom(const Path& path, int fd) {
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        return deSeekError;
    }
    std::vector<std::string> copy = Command("mcopy");
    copy.insert(copy.end(), {"-n", "-o", "-", TargetOf(path)});
    const uint16_t error = RunChecked(copy, fd, -1, true, nullptr, deWriteFault);
    return error == deFileNotFound ? dePathNotFound : error;
}

uint16_t ImageDrive::Erase(const Path& path) {
    std::vector<std::string> erase = Command("mdel");
    erase.push_back(TargetOf(path));
    return RunChecked(erase, -1, -1, true, nullptr, deAccessDenied);
}

uint16_t ImageDrive::Rename(const Path& path, const Path& newPath) {
    std::vector<std::string> rename = Command("mmove");
    // On a clash mtools would ask; the answer is "skip", and the caller checks beforehand.
    rename.insert(rename.end(), {"-D", "s", TargetOf(path), TargetOf(newPath)});
    return RunChecked(rename, -1, -1, true, nullptr, deAccessDenied);
}

uint16_t ImageDrive::MakeDirectory(const Path& path) {
    std::vector<std::string> make = Command("mmd");
    make.insert(make.end(), {"-D", "s", TargetOf(path)});
    const uint16_t error = RunChecked(make, -1, -1, true, nullptr, deAccessDenied);
    return error == deFileNotFound ? dePathNotFound : error;
}

uint16_t ImageDrive::RemoveDirectory(const Path& path) {
    std::vector<std::string> remove = Command("mrd");
    remove.push_back(TargetOf(path));
    return RunChecked(remove, -1, -1, true, nullptr, deAccessDenied);
}

}  // namespace dos
