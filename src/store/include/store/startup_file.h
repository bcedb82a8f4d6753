#pragma once

// The startup file: which options file and which list file the program uses. It lives in
// the program directory, is read there at start and written or deleted there at exit, and
// exists only while names other than the defaults are in use.
//
// Byte form: the 22-byte signature, then the options-file name and the list-file name, each
// a length byte (0 to 12) and its characters; nothing else.

#include <optional>
#include <string>
#include <string_view>

namespace dos {
class Machine;
}

namespace store {

class TStoreHost;

struct TStartupNames {
    std::string SetupFileName;
    std::string ListFileName;

    // Both names are the defaults, so no startup file is needed.
    bool AreDefault() const;
    friend bool operator==(const TStartupNames&, const TStartupNames&) = default;
};

// The file's bytes; names longer than 12 characters are cut to 12.
std::string FormatStartupFile(const TStartupNames& names);
// The names, or nothing when the bytes are not exactly one startup file (signature, two
// bare DOS names, no bytes after them).
std::optional<TStartupNames> ParseStartupFile(std::string_view bytes);

// A name of a file in the directory itself: eight characters at most, then optionally a dot
// and up to three, none of them a drive colon, a backslash, a wildcard or a blank; so never
// "..". The startup file names no other.
bool IsBareDosName(std::string_view name);

// programDir is empty (the current directory) or ends with a backslash.
std::string StartupFilePath(std::string_view programDir);

// The full directory (with its backslash) where the startup file of programDir lives, as it
// is now: the run keeps it, so that File, Change dir does not move the file at exit.
std::string StartupFileDir(dos::Machine& machine, std::string_view programDir);

// At start: when the startup file exists, replaces the names by its own and answers true.
// An existing file that cannot be opened shows "Error opening KSTARTUP.DAT.", one that is
// not a startup file "Error: Invalid KSTARTUP.DAT."; the names then stay as they are.
bool ReadStartupFile(TStoreHost& host, std::string_view programDir, TStartupNames& names);

// At exit: writes the names when they are not the defaults, else deletes a startup file
// that exists; an invalid one is kept as KSTARTUP.BAD first. False when that failed, after
// "Could not create KSTARTUP.DAT." or "Could not delete KSTARTUP.DAT.".
bool UpdateStartupFile(TStoreHost& host, std::string_view programDir, const TStartupNames& names);

}  // namespace store
