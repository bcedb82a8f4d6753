#pragma once

// The program's editor dialog hook: every editor message box, the Save as dialog and the
// search dialogs.
//
// What info points to, by code:
//   edReadError, edWriteError, edCreateError, edSaveModify, edSaveUntitled,
//     edChangedOnDisk: std::string, the file name;
//   edSaveAs: std::string, the file name, replaced by the chosen full path unless cancelled;
//   edFind, edReplace, edGotoLine: TFindDialogRec, TReplaceDialogRec, TGotoLineRec;
//   edReplacePrompt: tv::TPoint, the cursor in screen coordinates;
//   edOutOfMemory, edSearchFailed: nothing.

#include <cstdint>

namespace editor {

// History list of the Save as dialog's name line.
constexpr uint8_t hlSaveAs = 101;

uint16_t StdEditorDialog(int dialog, void* info);

}  // namespace editor
