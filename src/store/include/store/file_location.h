#pragma once

// Where the program's files live, and the small file-system tests the rest of the program
// uses. Every path is a DOS path of the machine.

#include <string>
#include <string_view>

namespace dos {
class Machine;
}

namespace store {

class TSetupOptions;
class TStoreHost;

// The path is not empty and the file can be opened for reading (it is closed again at
// once). Paths longer than 79 characters are cut to 79.
bool FileExists(dos::Machine& machine, std::string_view path);
// Something (a file, a folder, a device) is there, readable or not.
bool EntryExists(dos::Machine& machine, std::string_view path);
// The directory exists; a relative path starts from the current directory of its drive.
bool DirExists(dos::Machine& machine, std::string_view path);
// The drive with that letter can be made the current drive; the current drive stays.
bool DriveValid(dos::Machine& machine, char letter);

// The directory, without a trailing backslash, in which the program file `name` (a bare
// name with extension) is read or written; callers form the path as the result, a
// backslash and the name. ".STP" files go to MainDir, ".BAT" and ".SYS" to BootDir,
// ".CNF" and ".DSK" to ListDir, anything else to the name's own directory part.
// An empty setting means the current directory, so a directory found is never empty text.
// An entry of that name that is not a readable file (a folder, a FIFO) counts as there, so
// that its reader reports it. With report, a file missing there is looked for in the current directory and along PATH,
// and if it is nowhere "<name> not found." is shown. A directory that does not exist shows
// "Invalid Path to <name>" whatever report says. Both failures return empty text.
std::string FileDir(TStoreHost& host, const TSetupOptions& options, std::string_view name, bool report);

// Where a save of the program file `name` goes: where FileDir with reporting finds the file,
// and when it is nowhere yet, the configured directory (a new file is no error). Only a
// directory that does not exist is reported ("Invalid Path to <name>"), with empty text.
std::string SaveFileDir(TStoreHost& host, const TSetupOptions& options, std::string_view name);

// The configured directory of `name` as FileDir without report gives it, but silent: empty
// text when it does not exist.
std::string QuietFileDir(TStoreHost& host, const TSetupOptions& options, std::string_view name);

// The full path dir + "\" + name, as callers of FileDir form it.
std::string FilePath(std::string_view dir, std::string_view name);

}  // namespace store
