/*
 * Sets a DOS machine up on a host folder and answers its questions about drives, directories and
 * paths. Machine::Start makes the folder with its drive links and environment file, then settles
 * program, shell, clock, printer and starting directory; it returns null with a message when a
 * step it depends on fails. Path operations go through Resolve, which turns a DOS path into
 * components and either a host path or a disk image, and leaves it to the caller to judge missing
 * parts. Fail and Succeed record the outcome in LastError and LastHostError. Context holds the
 * current drive and directories that relative paths build on.
 */
#include "dos/machine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "drive_table.h"
#include "file_table.h"
#include "file_versions.h"
#include "host_files.h"
#include "host_names.h"
#include "resolution.h"

namespace dos {

namespace {

// An unset variable and an empty one both come back as "", so callers need only one test.
std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string HostError(int error) { return std::strerror(error); }

// mkdir -p; 0 or the host error.
int MakeFolders(const std::string& path) {
    std::error_code error;
    // The error_code overload reports failure through error instead of throwing; folders that
    // already exist give 0.
    std::filesystem::create_directories(path, error);
    return error.value();
}

// The folder a new machine gets: the devices with drives C: and Z:, an empty drive C.
int MakeFirstStart(const std::string& folder) {
    const std::string devices = host::Join(folder, "dosdevices");
    // An existing dosdevices folder marks a machine that was set up before. Its links are left
    // alone, so a drive link deleted since then does not come back.
    if (host::IsDirectory(devices)) {
        return 0;
    }
    // EEXIST is no failure here or for the links below: another start may have made the same name
    // in the meantime.
    if (::mkdir(devices.c_str(), 0755) != 0 && errno != EEXIST) {
        return errno;
    }
    if (const int error = MakeFolders(host::Join(folder, "drive_c")); error != 0) {
        return error;
    }
    // The target is relative to dosdevices, so C: still leads to this machine's drive_c after the
    // whole folder has been moved.
    if (::symlink("../drive_c", host::Join(devices, "c:").c_str()) != 0 && errno != EEXIST) {
        return errno;
    }
    if (::symlink("/", host::Join(devices, "z:").c_str()) != 0 && errno != EEXIST) {
        return errno;
    }
    return 0;
}

// Also on machines made before the program had its folder there. Without a drive C: (or
// one that cannot be written) there is none, and the program's files are reported missing.
void MakeProgramFolder(Machine& machine) {
    const std::string_view dir = ProgramDirectory.substr(0, ProgramDirectory.size() - 1);
    const std::string folder = machine.HostPath(dir);
    // HostPath gives "" both when C: cannot be resolved and when it is a disk image, because
    // Resolve fills Host only for drives that are host folders.
    if (!folder.empty()) {
        if (!host::IsDirectory(folder)) ::mkdir(folder.c_str(), 0755);
        return;
    }
    // A drive C: that is a disk image has no host folder: the folder is made in the image.
    machine.MkDir(dir);
}

std::string ProcessWorkingDirectory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string("/");
}

// The run starts where the host working directory lies on the drives; without a drive that
// holds it, in the root of C: (or of the first valid drive).
void PlaceAt(const DriveTable& drives, const std::string& working, PathContext& context) {
    char letter = 'C';
    std::string below;
    if (drives.Locate(host::Canonical(working), letter, below)) {
        context.CurrentDrive = letter;
        context.DirOf(letter) = host::DosPathOf(below);
        return;
    }
    const std::string valid = drives.ValidLetters();
    // C: is chosen when it is valid and also when no drive is. With the letters "DZ" the run
    // starts on D:.
    context.CurrentDrive = valid.empty() || valid.find('C') != std::string::npos ? 'C' : valid.front();
}

}  // namespace

// With HOME=/home/u and no usable XDG_DATA_HOME this gives /home/u/.local/share/kelva. The result
// is "" when HOME is empty too, which Start reports as an error.
std::string DefaultMachineFolder() {
    const std::string data = EnvironmentValue("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts.
    if (!data.empty() && data.front() == '/') {
        return host::Join(data, "kelva");
    }
    const std::string home = EnvironmentValue("HOME");
    if (home.empty()) {
        return {};
    }
    return host::Join(host::Join(home, ".local/share"), "kelva");
}

Machine::Machine() = default;
Machine::~Machine() = default;

// The order of steps matters: the links must exist before the drive table is built on dosdevices,
// PlaceAt needs that table, and MakeProgramFolder needs both the table and Context, since it
// resolves a DOS path. On success message is left empty.
std::unique_ptr<Machine> Machine::Start(const MachineOptions& options, std::string& message) {
    message.clear();
    const std::string folder = options.Folder.empty() ? DefaultMachineFolder() : options.Folder;
    if (folder.empty()) {
        message = "No folder for the machine: neither XDG_DATA_HOME nor HOME is set.";
        return nullptr;
    }
    int error = MakeFolders(folder);
    if (error == 0) {
        error = MakeFirstStart(folder);
    }
    if (error != 0) {
        message = "Cannot create the machine folder " + folder + ": " + HostError(error);
        return nullptr;
    }

    std::unique_ptr<Machine> machine(new Machine());
    machine->MachineFolder = host::Canonical(folder);
    machine->Drives = std::make_unique<DriveTable>(host::Join(machine->MachineFolder, "dosdevices"));
    machine->Files = std::make_unique<FileTable>();
    machine->Versions = std::make_unique<FileVersions>();

    const std::string environmentFile = host::Join(machine->MachineFolder, "environment");
    struct stat info {};
    // lstat also finds a link whose target is missing, so the defaults are written only where the
    // name itself is not there.
    if (::lstat(environmentFile.c_str(), &info) != 0) {
        error = host::SaveAtomically(environmentFile, Environment::Defaults().Format());
        if (error != 0) {
            message = "Cannot create " + environmentFile + ": " + HostError(error);
            return nullptr;
        }
    }
    std::string text;
    // A file that cannot be read does not stop the start; OwnEnvironment then stays as it was
    // constructed.
    if (host::ReadWholeFile(environmentFile, text) == 0) {
        machine->OwnEnvironment = Environment::Parse(text);
    }

    machine->Executable = options.ExecutablePath;
    if (machine->Executable.empty()) {
        char buffer[PATH_MAX];
        // readlink adds no terminating null, so the string is built from the returned length. If
        // it fails, Executable and ProgramData both stay empty.
        const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (length > 0) {
            machine->Executable.assign(buffer, static_cast<std::size_t>(length));
        }
    }
    if (!machine->Executable.empty()) {
        const std::string bin = host::FolderOf(host::Canonical(machine->Executable));
        // An executable /opt/k/bin/prog looks for its data in /opt/k/share/kelva; if that is no
        // directory, the data is taken from /opt/k/bin itself.
        const std::string installed = host::Canonical(host::Join(bin, "../share/kelva"));
        machine->ProgramData = host::IsDirectory(installed) ? installed : bin;
    }
    machine->ShellProgram = options.Shell;
    if (machine->ShellProgram.empty()) {
        machine->ShellProgram = EnvironmentValue("SHELL");
    }
    // A shell given in the options that is not executable goes straight to /bin/sh; SHELL is
    // consulted only when the option is empty.
    if (machine->ShellProgram.empty() || !host::IsExecutableFile(machine->ShellProgram)) {
        machine->ShellProgram = "/bin/sh";
    }

    // A clock or printer passed in the options is used through a plain pointer and stays the
    // caller's, so it has to outlive the machine. Only the defaults are owned here.
    if (options.ClockSource != nullptr) {
        machine->ActiveClock = options.ClockSource;
    } else {
        machine->OwnClock = std::make_unique<SystemClock>();
        machine->ActiveClock = machine->OwnClock.get();
    }
    if (options.PrinterDevice != nullptr) {
        machine->ActivePrinter = options.PrinterDevice;
    } else {
        std::string searchPath = options.HostSearchPath;
        if (searchPath.empty()) {
            searchPath = EnvironmentValue("PATH");
        }
        machine->OwnPrinter =
            std::make_unique<LinePrinter>(host::Join(machine->MachineFolder, "dosdevices/lpt1"), searchPath);
        machine->ActivePrinter = machine->OwnPrinter.get();
    }

    const std::string working = options.WorkingDirectory.empty() ? ProcessWorkingDirectory() : options.WorkingDirectory;
    PlaceAt(*machine->Drives, working, machine->Context);
    MakeProgramFolder(*machine);
    // Making the program folder may have left an error behind, for instance because there is no
    // C:. That does not fail the start, so the code is reset.
    machine->LastError = deSuccess;
    return machine;
}

// Returns false so that callers can write "return Fail(...)". The host error is cleared so that an
// older reason cannot stick to a new DOS error; a caller that knows the exact one sets it after
// this call.
bool Machine::Fail(uint16_t error) {
    LastError = error;
    LastHostError = 0;
    return false;
}

bool Machine::Succeed() {
    LastError = deSuccess;
    LastHostError = 0;
    return true;
}

// Works back from the DOS code to a host error and its text, so it is less exact than a host error
// kept from the failing call.
std::string HostReasonOf(uint16_t dosError) {
    return dosError == deSuccess ? std::string() : HostError(host::HostErrorOf(dosError));
}

std::string Machine::HostReason() const {
    if (LastError == deSuccess) {
        return {};
    }
    return LastHostError != 0 ? HostError(LastHostError) : HostReasonOf(LastError);
}

// Returns true even when the target does not exist: HostNames is then shorter than Components, and
// callers ask AllExist or ParentExists. Success leaves LastError untouched, so the caller has to
// finish with Succeed or Fail.
bool Machine::Resolve(std::string_view dosPath, Resolution& out) {
    out = Resolution{};
    // Host calls take the path as a C string and would stop at the null, acting on a different,
    // shorter path.
    if (dosPath.find('\0') != std::string_view::npos) {
        return Fail(dePathNotFound);
    }
    out.Expanded = ExpandPath(dosPath, Context);
    out.Drive = out.Expanded.front();
    out.DriveFolder = Drives->Folder(out.Drive);
    // A drive is either a host folder or a disk image; the image is looked up only when there is
    // no folder.
    if (out.DriveFolder.empty() && (out.Image = Drives->Image(out.Drive)) == nullptr) {
        return Fail(deInvalidDrive);
    }
    // Skips the drive, colon and root backslash: "C:\FOO\BAR" leaves "FOO\BAR", which becomes the
    // components FOO and BAR.
    const std::string_view below = std::string_view(out.Expanded).substr(3);
    std::size_t start = 0;
    while (start < below.size()) {
        std::size_t end = below.find('\\', start);
        if (end == std::string_view::npos) {
            end = below.size();
        }
        // Empty pieces from a doubled or trailing backslash are dropped, so the root has no
        // components.
        if (end > start) {
            out.Components.emplace_back(below.substr(start, end - start));
        }
        start = end + 1;
    }
    // For an image, Host and HostNames stay empty; the Image methods get the drive's image and
    // Components.
    if (out.Image != nullptr) {
        return true;
    }
    out.Host = out.DriveFolder;
    bool existing = true;
    for (const std::string& component : out.Components) {
        std::string found;
        // After the first missing component nothing more is looked up, but Host keeps growing. If
        // only WORK exists, C:\WORK\NEW\A.TXT gives one entry in HostNames and a Host that ends in
        // all three names, ready for creating the rest.
        if (existing && host::FindDosEntry(out.Host, component, found)) {
            out.HostNames.push_back(found);
            out.Host = host::Join(out.Host, found);
        } else {
            existing = false;
            out.Host = host::Join(out.Host, HostNameOf(component));
        }
    }
    return true;
}

std::string Machine::CurrentHostFolder() {
    Resolution here;
    // The empty path stands for the current directory. The answer is "" when that directory has
    // vanished from the host or lies in a disk image.
    if (!Resolve("", here) || !here.AllExist() || !host::IsDirectory(here.Host)) {
        return {};
    }
    return here.Host;
}

void Machine::SetCurDrive(char letter) {
    const char drive = UpCase(letter);
    if (Drives->Valid(drive)) {
        Context.CurrentDrive = drive;
        Succeed();
    } else {
        Fail(deInvalidDrive);
    }
}

std::string Machine::ValidDrives() const { return Drives->ValidLetters(); }

std::string Machine::GetDir(char drive) {
    const char letter = drive == 0 ? Context.CurrentDrive : UpCase(drive);
    if (!Drives->Valid(letter)) {
        Fail(deInvalidDrive);
        return {};
    }
    Succeed();
    // ChDir stores the directory in the host's spelling, so it is upper-cased only here, on the
    // way out.
    return UpperCase(std::string{letter, ':', '\\'} + Context.DirOf(letter));
}

bool Machine::ChDir(std::string_view path) {
    Resolution target;
    if (!Resolve(path, target)) {
        return false;
    }
    if (target.Image != nullptr) {
        return ImageChDir(target, path);
    }
    if (!target.AllExist() || !host::IsDirectory(target.Host)) {
        return Fail(dePathNotFound);
    }
    // The directory is rebuilt from the names found on the host rather than from what was typed,
    // so later expanded paths carry the real spelling.
    std::string dir;
    for (const std::string& name : target.HostNames) {
        if (!dir.empty()) {
            dir += '\\';
        }
        dir += DosNameOf(name);
    }
    Context.DirOf(target.Drive) = dir;
    // A path that names a drive also makes it current: "D:\X" moves to D:, while "\X" stays on the
    // current drive.
    if (path.size() >= 2 && path[1] == ':') {
        Context.CurrentDrive = target.Drive;
    }
    return Succeed();
}

bool Machine::MkDir(std::string_view path) {
    Resolution target;
    if (!Resolve(path, target)) {
        return false;
    }
    if (target.Image != nullptr) {
        return ImageMkDir(target);
    }
    if (target.IsRoot() || target.AllExist()) {
        return Fail(deAccessDenied);
    }
    if (!target.ParentExists()) {
        return Fail(dePathNotFound);
    }
    if (::mkdir(target.Host.c_str(), 0777) != 0) {
        // The parent was there a moment ago, so ENOENT means it vanished in between: a missing
        // path, not a missing file.
        return Fail(errno == ENOENT ? dePathNotFound : host::DosErrorOf(errno));
    }
    return Succeed();
}

std::string Machine::FExpand(std::string_view path) const { return dos::FExpand(path, Context); }

std::string Machine::FSearch(std::string_view name, std::string_view dirList) {
    // Each probe through FileExists leaves its own error code, so the final code is set from the
    // overall result below.
    std::string found = dos::FSearch(name, dirList, [this](const std::string& path) { return FileExists(path); });
    if (found.empty()) {
        Fail(deFileNotFound);
    } else {
        Succeed();
    }
    return found;
}

// The path need not exist. An empty result with deSuccess means a drive held in an image; with an
// error code, the path could not be resolved.
std::string Machine::HostPath(std::string_view dosPath) {
    Resolution target;
    if (!Resolve(dosPath, target)) {
        return {};
    }
    Succeed();
    return target.Host;
}

std::string Machine::DosPath(std::string_view hostPath) const {
    char letter = 'C';
    std::string below;
    if (!Drives->Locate(host::Canonical(std::string(hostPath)), letter, below)) {
        return {};
    }
    return std::string{letter, ':', '\\'} + host::DosPathOf(below);
}

std::string Machine::ProgramDir() {
    std::string dir(ProgramDirectory);
    // FExpand("") is the current directory with a trailing backslash, so this is true when the run
    // already sits in the program's folder, and "" is returned.
    if (dir == FExpand("")) {
        return {};
    }
    return dir;
}

std::string Machine::DataFolder() const { return ProgramData; }

DateTime Machine::Now() const { return ActiveClock->Now(); }

void Machine::SetScreenHooks(std::function<void()> suspend, std::function<void()> resume) {
    SuspendScreen = std::move(suspend);
    ResumeScreen = std::move(resume);
}

uint16_t Machine::Print(std::string_view text) {
    const uint16_t error = ActivePrinter->Print(text);
    LastError = error;
    return error;
}

}  // namespace dos
