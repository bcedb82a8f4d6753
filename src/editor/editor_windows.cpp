// Stream registration of the editor windows and their editors.

#include "editor/editor_windows.h"

#include "editor/config_edit_window.h"
#include "editor/edit_window.h"
#include "tv/streamable.h"

namespace editor {

void RegisterEditorWindows() {
    tv::RegisterType(otFileEditor, &TFileEditor::Build);
    tv::RegisterType(otEditWindow, &TEditWindow::Build);
    tv::RegisterType(otConfigEditor, &TConfigEditor::Build);
    tv::RegisterType(otConfigEditWindow, &TConfigEditWindow::Build);
}

}  // namespace editor
