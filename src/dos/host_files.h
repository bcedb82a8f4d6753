#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Host file-system plumbing shared by the machine's services.
namespace dos::host {

uint16_t DosErrorOf(int hostError);

// Writes all of data, going on after interruptions; false on an error (errno set).
bool WriteAll(int fd, std::string_view data);

// Joins a host folder and one name ("/" takes no extra slash).
std::string Join(const std::string& folder, std::string_view name);

// The entry of folder called name: the exact spelling when it exists, otherwise the first
// (in byte order) whose name differs only in case. False when there is none.
bool FindEntry(const std::string& folder, std::string_view name, std::string& found);

// The names in folder without "." and "..", in byte order. False when it cannot be read.
bool ListFolder(const std::string& folder, std::vector<std::string>& names);

// Whole file into text; 0 or the host error.
int ReadWholeFile(const std::string& path, std::string& text);

// Temporary file in the same folder, written, committed, renamed over path; 0 or the host
// error. An existing file keeps its permissions; one in a folder that may not be written to
// is written in place.
int SaveAtomically(const std::string& path, std::string_view data);

bool IsDirectory(const std::string& path);
bool IsExecutableFile(const std::string& path);

// The directory part of a host path ("/" for a name in the root, "." for a bare name).
std::string FolderOf(const std::string& path);

// realpath of the longest existing prefix, the rest appended as given.
std::string Canonical(const std::string& path);

// The first executable called name along a ':'-separated list; "" when there is none.
std::string FindOnSearchPath(std::string_view name, std::string_view searchPath);

}  // namespace dos::host
