#include "store/file_location.h"

#include <string_view>

#include "dos/machine.h"
#include "dos/path.h"
#include "dos/search_rec.h"
#include "store/program_files.h"
#include "store/setup_options.h"
#include "store/store_host.h"

namespace store {

namespace {

// A path of this length or less, once expanded, is a drive root ("C:\").
constexpr std::size_t RootPathLength = 3;

// Which setting holds the directory of each kind of file.
struct ExtensionEntry {
    std::string_view Ext;
    // A pointer to member lets the table be constant while the setting is read from whichever
    // options object the caller passes.
    std::string TSetupOptions::*Dir;
};

constexpr ExtensionEntry ExtensionTable[] = {
    {SetupFileExt, &TSetupOptions::MainDir},   {".BAT", &TSetupOptions::BootDir},
    {".SYS", &TSetupOptions::BootDir},         {ListFileExt, &TSetupOptions::ListDir},
    {DesktopFileExt, &TSetupOptions::ListDir},
};

std::string CutPath(std::string_view path) { return std::string(path.substr(0, MaxPathLength)); }

void DropTrailingBackslash(std::string& dir) {
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
}

// The current directory of the current drive, in the form FileDir returns.
std::string CurrentDir(dos::Machine& machine) {
    std::string dir = machine.GetDir();
    DropTrailingBackslash(dir);
    return dir;
}

}  // namespace

bool FileExists(dos::Machine& machine, std::string_view path) {
    if (path.empty()) return false;
    const dos::FileHandle handle = machine.Open(CutPath(path), dos::OpenMode::Read);
    if (handle == dos::InvalidHandle) return false;
    machine.Close(handle);
    return true;
}

bool EntryExists(dos::Machine& machine, std::string_view path) {
    const std::string cut = CutPath(path);
    if (cut.empty() || cut.find_first_of("*?") != std::string::npos) return false;
    dos::SearchRec entry;
    return machine.FindFirst(cut, dos::faAnyFile, entry);
}

bool DriveValid(dos::Machine& machine, char letter) {
    const char wanted = dos::UpCase(letter);
    if (wanted < 'A' || wanted > 'Z') return false;
    const char remembered = machine.GetCurDrive();
    // DOS ignores a request for a drive it does not have, so the drive is tested by selecting it
    // and reading the current one back. On a mismatch the old drive is still current and needs no
    // restoring.
    machine.SetCurDrive(wanted);
    if (machine.GetCurDrive() != wanted) return false;
    machine.SetCurDrive(remembered);
    return true;
}

bool DirExists(dos::Machine& machine, std::string_view path) {
    std::string expanded = CutPath(machine.FExpand(path));
    // A pattern would match some directory without naming one.
    if (expanded.empty() || expanded.find_first_of("*?") != std::string::npos) return false;
    // A root has no directory entry that FindFirst could find, so only its drive is tested: "C:\"
    // has 3 characters and leads to DriveValid('C').
    if (expanded.size() <= RootPathLength) return DriveValid(machine, expanded.front());
    DropTrailingBackslash(expanded);
    dos::SearchRec entry;
    // Searching with faDirectory finds ordinary files too, so the attribute is checked; a plain
    // file named C:\DATA must not pass as a directory.
    return machine.FindFirst(expanded, dos::faDirectory, entry) && (entry.Attr & dos::faDirectory) != 0;
}

// The backslash is added without looking, so dir must not end in one: "C:" and "CONFIG.SYS" give
// "C:\CONFIG.SYS".
std::string FilePath(std::string_view dir, std::string_view name) {
    std::string path(dir);
    path += '\\';
    path += name;
    return path;
}

namespace {

enum class TMissingFile { Candidate, SearchAndReport, SearchElseCandidate, Quiet };

std::string ResolveFileDir(TStoreHost& host, const TSetupOptions& options, std::string_view name,
                           TMissingFile missing) {
    dos::Machine& machine = host.Machine();
    const dos::SplitPath parts = dos::FSplit(name);
    std::string candidate = parts.Dir;
    for (const ExtensionEntry& entry : ExtensionTable) {
        if (parts.Ext == entry.Ext) candidate = options.*entry.Dir;
    }
    DropTrailingBackslash(candidate);
    if (!DirExists(machine, candidate)) {
        if (missing != TMissingFile::Quiet) host.ErrorBox("Invalid Path to " + std::string(name));
        return {};
    }
    // An empty setting means the current directory, not the root a bare backslash names.
    if (candidate.empty()) candidate = CurrentDir(machine);
    if (missing == TMissingFile::Candidate || missing == TMissingFile::Quiet) return candidate;
    // Something that is not a readable file (a folder, a FIFO) is there all the same: its
    // reader says it cannot be opened rather than that it is missing.
    if (EntryExists(machine, FilePath(candidate, name))) return candidate;

    const std::string found = machine.FSearch(name, machine.GetEnv("PATH"));
    if (!found.empty()) {
        std::string dir = dos::FSplit(machine.FExpand(found)).Dir;
        DropTrailingBackslash(dir);
        return dir;
    }
    if (missing == TMissingFile::SearchElseCandidate) return candidate;
    host.ErrorBox(std::string(name) + " not found.");
    return {};
}

}  // namespace

std::string FileDir(TStoreHost& host, const TSetupOptions& options, std::string_view name, bool report) {
    return ResolveFileDir(host, options, name, report ? TMissingFile::SearchAndReport : TMissingFile::Candidate);
}

std::string QuietFileDir(TStoreHost& host, const TSetupOptions& options, std::string_view name) {
    return ResolveFileDir(host, options, name, TMissingFile::Quiet);
}

std::string SaveFileDir(TStoreHost& host, const TSetupOptions& options, std::string_view name) {
    return ResolveFileDir(host, options, name, TMissingFile::SearchElseCandidate);
}

}  // namespace store
