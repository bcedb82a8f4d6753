#pragma once

// The program's editor dialog hook: every editor message box, the Save as dialog and the
// search dialogs.

#include <cstdint>

#include "editor/editor_dialog.h"

namespace editor {

// History list of the Save as dialog's name line.
constexpr uint8_t hlSaveAs = 101;

uint16_t StdEditorDialog(const TEditorPrompt& prompt);

}  // namespace editor
