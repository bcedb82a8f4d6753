#pragma once

// Writing a configuration text over a boot file (its backup is the store's MakeBackup).

#include <string>
#include <string_view>

namespace dos {
class Machine;
}

namespace editor {
class TEditor;
}

namespace boot {

// Creates or truncates the file and writes the editor's whole text into it, byte for byte:
// the bytes before the gap, then those after it, nothing added. The editor's modified flag
// stays. A file that cannot be created goes to EditorDialog with edCreateError, one that
// cannot be written (or committed) with edWriteError, the path as the name. True on success.
bool WriteBootFile(dos::Machine& machine, std::string_view path, const editor::TEditor* editor);

}  // namespace boot
