/*
 * Reads an editor's text out of its gap buffer, as two parts or joined into one string.
 */
#include "boot/editor_text.h"

#include "editor/editor.h"

namespace boot {

TGapText GapText(const editor::TEditor* editor) {
    if (editor == nullptr || editor->Buffer == nullptr) return {};
    // BufLen does not count the gap: with BufLen 10, CurPtr 4 and GapLen 6, six bytes follow from
    // offset 10.
    const std::size_t afterGap = editor->BufLen - editor->CurPtr;
    return {{editor->Buffer, editor->CurPtr}, {editor->Buffer + editor->CurPtr + editor->GapLen, afterGap}};
}

std::string TextBytes(const editor::TEditor* editor) {
    const TGapText text = GapText(editor);
    std::string bytes(text.BeforeGap.begin(), text.BeforeGap.end());
    bytes.append(text.AfterGap.begin(), text.AfterGap.end());
    return bytes;
}

}  // namespace boot
