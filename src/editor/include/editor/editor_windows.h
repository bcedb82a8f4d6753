#pragma once

// Stream registration of the file editor, the edit window, the configuration editor and
// the configuration editor window (types 72, 74, 1000, 1001).

namespace editor {

void RegisterEditorWindows();

}  // namespace editor
