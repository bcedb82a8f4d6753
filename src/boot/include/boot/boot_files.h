#pragma once

// Writing a configuration text over a boot file, and the backup of the file it replaces.

#include <string>
#include <string_view>

namespace dos {
class Machine;
}

namespace editor {
class TEditor;
}

namespace boot {

// The directory and name part of path with the extension ".BAK" (C:\AUTOEXEC.BAT gives
// C:\AUTOEXEC.BAK). Paths are never cut short: a shorter one would name another file.
std::string BackupPath(std::string_view path);

// Turns an existing file into its backup: an old backup file is deleted, then the file is
// renamed (moved, not copied). True when there was no file or the backup was made; false
// when the old backup could not be deleted or the file not renamed, the file left as it was.
// A file counts as existing even when it cannot be read: it is moved all the same.
bool BackupBootFile(dos::Machine& machine, std::string_view path);

// Creates or truncates the file and writes the editor's whole text into it, byte for byte:
// the bytes before the gap, then those after it, nothing added. The editor's modified flag
// stays. A file that cannot be created goes to EditorDialog with edCreateError, one that
// cannot be written (or committed) with edWriteError, the path as the name. True on success.
bool WriteBootFile(dos::Machine& machine, std::string_view path, const editor::TEditor* editor);

}  // namespace boot
