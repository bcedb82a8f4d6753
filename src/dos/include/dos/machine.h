#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dos/bios.h"
#include "dos/clock.h"
#include "dos/date_time.h"
#include "dos/dos_error.h"
#include "dos/environment.h"
#include "dos/path.h"
#include "dos/printer.h"
#include "dos/restart_result.h"
#include "dos/search_rec.h"

namespace dos {

using FileHandle = int;
constexpr FileHandle InvalidHandle = -1;

enum class OpenMode : uint8_t { Read, Write, ReadWrite };
enum class SeekOrigin : uint8_t { Begin, Current, End };

struct MachineOptions {
    // Host folder of the machine; "" = ${XDG_DATA_HOME:-$HOME/.local/share}/kelva.
    std::string Folder;
    // Host directory the run starts in; "" = the process's working directory.
    std::string WorkingDirectory;
    // Host path of the running program, which tells where its read-only data lies;
    // "" = /proc/self/exe.
    std::string ExecutablePath;
    // Host shell of the DOS shell command; "" = $SHELL, else /bin/sh.
    std::string Shell;
    // Where the printer spooler is looked for; "" = the host's PATH.
    std::string HostSearchPath;
    // Not owned; null = the machine's own (host clock, LPT1 of the folder).
    Clock* ClockSource = nullptr;
    Printer* PrinterDevice = nullptr;
};

// How a program run ended.
struct ExecResult {
    bool Started = false;
    uint16_t Error = deSuccess;  // why it was not started
    int ExitCode = 0;            // the child's exit code (128 + signal when killed)
};

// ${XDG_DATA_HOME:-$HOME/.local/share}/kelva, or "" when neither is known.
std::string DefaultMachineFolder();

// The host's words for a DOS error code ("Permission denied" for access denied).
std::string HostReasonOf(uint16_t dosError);

// The program's own folder on the machine, as a DOS program installed on drive C: has it.
constexpr std::string_view ProgramDirectory = "C:\\KELVA\\";

class DriveTable;
class FileTable;
class FileVersions;

// The DOS machine the program runs on: drives mapped to host folders through the links of
// the machine folder, files, directory search, environment, programs, clock, BIOS, printer.
// Every path given and returned is a DOS path. Services leave the DOS error code of the
// call (0 on success) for DosError(); none throws.
class Machine {
public:
    // Makes the machine folder on first start. Null (with a message) when it cannot be made.
    static std::unique_ptr<Machine> Start(const MachineOptions& options, std::string& message);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    uint16_t DosError() const { return LastError; }
    // The host's words for why the last service failed ("Read-only file system"); "" after
    // a success.
    std::string HostReason() const;
    const std::string& Folder() const { return MachineFolder; }

    // Drives and directories.
    char GetCurDrive() const { return Context.CurrentDrive; }
    // Selects the drive when it is valid; otherwise the current drive stays.
    void SetCurDrive(char letter);
    // The valid drive letters in order ("CZ").
    std::string ValidDrives() const;
    // Current directory of the drive (0 = current drive) as "C:\\DIR", or "" for an invalid
    // drive.
    std::string GetDir(char drive = 0);
    // Changes the current directory of the drive named in path; a drive letter in path also
    // selects that drive.
    bool ChDir(std::string_view path);
    bool MkDir(std::string_view path);
    const PathContext& Paths() const { return Context; }

    // Paths.
    std::string FExpand(std::string_view path) const;
    // FSearch along a ';'-separated list, against this machine's files.
    std::string FSearch(std::string_view name, std::string_view dirList);
    // Host path of a DOS path, existing components in their host spelling (exact match
    // first, then without regard to case), the rest as given. "" for an invalid drive.
    std::string HostPath(std::string_view dosPath);
    // DOS path of a host path: on the drive whose folder holds it most closely.
    std::string DosPath(std::string_view hostPath) const;
    // The program directory C:\KELVA\ (made with the machine); "" when it is the current
    // directory.
    std::string ProgramDir();
    // Host folder of the program's read-only data (the help file): share/kelva beside the
    // executable's bin folder when installed, else the executable's own folder (the build
    // tree). "" when the executable is not known.
    std::string DataFolder() const;

    // Files. "LPT1" and "PRN" (bare, or with a colon) name the printer: what is written
    // goes to the printer as one job on Flush or Close.
    FileHandle Open(std::string_view path, OpenMode mode = OpenMode::Read);
    // Creates the file, or truncates it when it exists. Only regular files are opened or
    // created: a folder, device, FIFO or socket is refused (deAccessDenied), and opening
    // never blocks.
    FileHandle Create(std::string_view path);
    // Creates a file that does not exist yet (DOS "create new file"): deFileExists when an
    // entry of that name is there, even a dangling link.
    FileHandle CreateNew(std::string_view path);
    // Bytes read (0 at the end), or -1.
    int64_t Read(FileHandle handle, void* buffer, uint32_t count);
    // Bytes written (fewer on a full disk, DosError deDiskFull), or -1.
    int64_t Write(FileHandle handle, const void* buffer, uint32_t count);
    // New position, or -1.
    int64_t Seek(FileHandle handle, int64_t offset, SeekOrigin origin = SeekOrigin::Begin);
    int64_t FilePos(FileHandle handle);
    int64_t FileSize(FileHandle handle);
    // Commits written data to the disk; for the printer, hands the text over (kept for a
    // retry when the printer is not ready).
    bool Flush(FileHandle handle);
    // Releases the handle even when its last Flush fails.
    bool Close(FileHandle handle);
    bool Erase(std::string_view path);
    // Fails when newPath exists or lies on another drive.
    bool Rename(std::string_view oldPath, std::string_view newPath);
    // True when path names an existing entry that is not a directory.
    bool FileExists(std::string_view path);
    // True when path names a file (not the printer) that holds exactly data.
    bool Holds(std::string_view path, std::string_view data);
    // Writes the whole text to a temporary file beside path, commits and renames it over,
    // keeping owner, group and mode; a file with other names, or in a folder that may not be
    // written to, is written in place once its space is reserved. A folder, device, FIFO or
    // socket is never replaced (deAccessDenied); the printer takes the text as one job.
    // The file's new version is noted (see NoteFileVersion).
    bool SaveAtomically(std::string_view path, std::string_view data);
    // Copies a regular file with its mode over newPath, atomically (for backups that must
    // leave the original file, its other names and its owner untouched).
    bool CopyFile(std::string_view path, std::string_view newPath);

    // Two programs on the same files: the program notes the version of a file it holds a
    // copy of (when it reads it, and when it finds none), and before it writes the copy back
    // asks whether the file changed on disk since. ChangedOnDisk is false for a file never
    // noted or gone now.
    void NoteFileVersion(std::string_view path);
    bool ChangedOnDisk(std::string_view path);

    // Directory search. path may hold wildcards in its last component.
    bool FindFirst(std::string_view path, uint8_t attr, SearchRec& rec);
    bool FindNext(SearchRec& rec);

    // Environment: the program's own copy (the master environment as it was at start).
    std::size_t EnvCount() const { return OwnEnvironment.Count(); }
    std::string EnvStr(std::size_t index) const { return OwnEnvironment.Str(index); }
    std::string GetEnv(std::string_view name) const { return OwnEnvironment.Get(name); }
    const Environment& ProgramEnvironment() const { return OwnEnvironment; }
    // The master environment as the environment file holds it now.
    Environment MasterEnvironment();
    // The command interpreter: carries out one command line (only SET is known) on the
    // master environment and saves it. Rejected lines change nothing and are no DOS error;
    // when the file cannot be written the answer is false with the DOS error set.
    bool ExecuteCommand(std::string_view commandLine, SetOutcome* outcome = nullptr);
    // The command lines one after the other on the master environment in memory, which is
    // then saved once, atomically: a failure (DOS error set) leaves the file as it was.
    bool ExecuteCommands(const std::vector<std::string>& commandLines);

    // Programs. program is a DOS path, arguments are split at blanks. No shell is involved.
    // The screen is left as it is.
    ExecResult Exec(std::string_view program, std::string_view arguments);
    // The DOS shell: the host shell in the current directory, the screen suspended around it.
    ExecResult DosShell();
    void SetScreenHooks(std::function<void()> suspend, std::function<void()> resume);

    // Date and time of day.
    DateTime GetDate() const { return Now(); }
    DateTime GetTime() const { return Now(); }
    DateTime Now() const;

    // BIOS.
    Bios& BiosData() { return BiosArea; }
    uint8_t ShiftState() const { return BiosArea.ShiftState(); }
    // Warm (flag 1234h) or cold (flag unchanged) restart: the screen is given back, then
    // the folder's "restart" program runs with "warm" or "cold" when there is one, and how
    // it ended is returned. The host is never rebooted; ending the run is the caller's.
    [[nodiscard]] RestartResult Restart(bool coldStart);

    // Printer LPT1: one job; 0 or a DOS error code (deNotReady).
    uint16_t Print(std::string_view text);

private:
    Machine();
    bool Fail(uint16_t error);
    bool Succeed();
    struct Resolution;
    // Maps a DOS path to the host; false (DOS error set) only for an invalid drive.
    bool Resolve(std::string_view dosPath, Resolution& out);
    std::string CurrentHostFolder();
    // The services on a drive served from a disk image (machine_image.cpp).
    enum class ImageCreation : uint8_t { None, Truncate, New };
    FileHandle ImageOpen(const Resolution& target, OpenMode mode, ImageCreation creation);
    bool ImageErase(const Resolution& target);
    bool ImageRename(const Resolution& from, const Resolution& to);
    bool ImageFileExists(const Resolution& target);
    bool ImageSaveAtomically(const Resolution& target, std::string_view data);
    bool ImageCopyFile(const Resolution& from, const Resolution& to);
    bool ImageFindFirst(const Resolution& folder, const std::string& pattern, uint8_t attr, SearchRec& rec);
    bool ImageChDir(const Resolution& target, std::string_view path);
    bool ImageMkDir(const Resolution& target);
    ExecResult RunHost(const std::string& hostProgram, const std::vector<std::string>& argv, bool ignoreInterrupts);

    std::string MachineFolder;
    std::string Executable;
    std::string ProgramData;
    std::string ShellProgram;
    PathContext Context;
    Environment OwnEnvironment;
    uint16_t LastError = deSuccess;
    // The host error behind LastError, when the host gave one.
    int LastHostError = 0;
    std::unique_ptr<DriveTable> Drives;
    std::unique_ptr<FileTable> Files;
    std::unique_ptr<FileVersions> Versions;
    std::unique_ptr<Clock> OwnClock;
    std::unique_ptr<Printer> OwnPrinter;
    Bios BiosArea;
    Clock* ActiveClock = nullptr;
    Printer* ActivePrinter = nullptr;
    std::function<void()> SuspendScreen;
    std::function<void()> ResumeScreen;
};

}  // namespace dos
