/*
 * Writes an editor's text to a boot file in its two gap-buffer halves, with create and write
 * failures reported through the editors' dialog hook.
 */
#include "boot/boot_files.h"

#include <cstdint>
#include <span>

#include "boot/editor_text.h"
#include "dos/machine.h"
#include "dos/path.h"
#include "editor/editor.h"

namespace boot {

namespace {

// True when every byte went out.
bool WriteAll(dos::Machine& machine, dos::FileHandle handle, std::span<const uint8_t> bytes) {
    // An empty half counts as written without a call to Write, so an empty text leaves a created
    // file of zero bytes.
    if (bytes.empty()) return true;
    return machine.Write(handle, bytes.data(), static_cast<uint32_t>(bytes.size())) ==
           static_cast<int64_t>(bytes.size());
}

void ReportToEditorDialog(int dialog, std::string_view path) {
    std::string name(path);
    editor::EditorDialog(dialog, &name);
}

}  // namespace

bool WriteBootFile(dos::Machine& machine, std::string_view path, const editor::TEditor* editor) {
    const dos::FileHandle handle = machine.Create(path);
    if (handle == dos::InvalidHandle) {
        ReportToEditorDialog(editor::edCreateError, path);
        return false;
    }
    const TGapText text = GapText(editor);
    // Committed before the close: a restart follows, and the next start reads these files.
    bool written = WriteAll(machine, handle, text.BeforeGap) && WriteAll(machine, handle, text.AfterGap) &&
                   machine.Flush(handle);
    // Close stands first so that the handle is released even after a failed write; a failing close
    // also turns success into failure.
    written = machine.Close(handle) && written;
    if (!written) ReportToEditorDialog(editor::edWriteError, path);
    return written;
}

}  // namespace boot
