#pragma once

// The program's editor dialog hook: every editor message box and the Save as dialog.
//
// What info points to, by code:
//   edReadError, edWriteError, edCreateError, edSaveModify, edSaveUntitled: std::string,
//     the file name;
//   edSaveAs: std::string, the file name, replaced by the chosen full path unless cancelled;
//   edFind, edReplace, edGotoLine: the data record of the search module's dialog;
//   edReplacePrompt: tv::TPoint, the cursor in screen coordinates;
//   edOutOfMemory, edSearchFailed: nothing.

#include <cstdint>

namespace tv {
class TDialog;
}

namespace editor {

// History list of the Save as dialog's name line.
constexpr uint8_t hlSaveAs = 101;

// The search dialogs (Find, Replace, Goto Line) belong to the search module, which installs
// the builders here; a code whose builder is missing answers cmCancel.
using TEditorDialogBuilder = tv::TDialog* (*)();
inline TEditorDialogBuilder FindDialogBuilder = nullptr;
inline TEditorDialogBuilder ReplaceDialogBuilder = nullptr;
inline TEditorDialogBuilder GotoLineDialogBuilder = nullptr;

uint16_t StdEditorDialog(int dialog, void* info);

}  // namespace editor
