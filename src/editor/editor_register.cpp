// Stream registration of the editor module's types.

#include "editor/editor.h"
#include "editor/indicator.h"
#include "editor/memo.h"
#include "tv/streamable.h"

namespace editor {

void RegisterEditors() {
    tv::RegisterType(otEditor, &TEditor::Build);
    tv::RegisterType(otMemo, &TMemo::Build);
    tv::RegisterType(otIndicator, &TIndicator::Build);
}

}  // namespace editor
