/*
 * Views a gap buffer as two spans without copying: BufLen 10, CurPtr 4 and GapLen 6 give bytes 0-3
 * and 10-15.
 */
#include "boot/editor_text.h"

#include "editor/editor.h"

namespace boot {

TGapText GapText(const editor::TEditor* editor) {
    if (editor == nullptr || editor->Buffer == nullptr) return {};
    const std::size_t afterGap = editor->BufLen - editor->CurPtr;
    return {{editor->Buffer, editor->CurPtr}, {editor->Buffer + editor->CurPtr + editor->GapLen, afterGap}};
}

}  // namespace boot
