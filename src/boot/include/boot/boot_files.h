#pragma once

// Writing the configuration's texts over the boot files: both files or neither.

#include <span>
#include <string>

namespace editor {
class TEditor;
}

namespace store {
class TStoreHost;
}

namespace boot {

// A boot file to write: its full DOS path and the editor whose text goes there.
struct TBootFile {
    std::string Path;
    const editor::TEditor* Editor = nullptr;
};

// Replaces every file with its editor's whole text, byte for byte (the bytes before the gap,
// then those after it, nothing added; the editors' modified flags stay), or none of them:
//   1. each text is written completely to a new temporary file beside its boot file and
//      committed; an existing boot file must be an ordinary file that may be written;
//   2. with makeBackups, each existing boot file becomes its .BAK (an older .BAK is moved
//      aside and deleted only at the end); when that fails the user is asked whether to
//      overwrite the file anyway;
//   3. each temporary file takes its boot file's name (a boot file without a backup is moved
//      aside first and deleted only at the end).
// On any failure every step is undone, so the boot files and their backups stay exactly as
// they were: a boot file that cannot be created (or moved into place) goes to EditorDialog
// with edCreateError, one that cannot be written with edWriteError, the boot file's path
// as the name; a declined overwrite says nothing more. True when all files were replaced.
bool ReplaceBootFiles(store::TStoreHost& host, std::span<const TBootFile> files, bool makeBackups);

}  // namespace boot
