// The editor messages and the Save as dialog.

#include "editor/std_editor_dialog.h"

#include <string>
#include <string_view>

#include "editor/editor.h"
#include "editor/file_editor.h"
#include "editor/find_dialog.h"
#include "tv/dialog.h"
#include "tv/file_dialog.h"
#include "tv/message_box.h"
#include "tv/program.h"

namespace editor {

namespace {

constexpr uint16_t ErrorBox = tv::mfError | tv::mfOKButton | tv::mfLeftAlign;
constexpr uint16_t QuestionBox = tv::mfInformation | tv::mfYesNoCancel | tv::mfLeftAlign;

// Where the replace prompt goes: near the top of the desktop, or near its bottom when the
// cursor would be hidden under it.
constexpr int PromptWidth = 40;
constexpr int PromptTop = 1;
constexpr int PromptBottom = 8;

const std::string& NameOf(void* info) {
    static const std::string none;
    return info != nullptr ? *static_cast<const std::string*>(info) : none;
}

uint16_t FileMessage(std::string_view format, void* info, uint16_t options) {
    return tv::MessageBox(format, {NameOf(info)}, options);
}

uint16_t SaveAsDialog(void* info) {
    if (info == nullptr || CurrentMachine == nullptr || tv::Application == nullptr) return tv::cmCancel;
    auto& name = *static_cast<std::string*>(info);
    tv::TFileNameRec rec;
    rec.Set(name);
    auto* dialog = new tv::TFileDialog("*.*", "Save file as", "~N~ame", tv::fdOKButton, hlSaveAs, *CurrentMachine);
    const uint16_t result = tv::Application->ExecuteDialog(dialog, &rec);
    if (result != tv::cmCancel) name = rec.Get();
    return result;
}

uint16_t SearchDialog(tv::TDialog* (*create)(), void* info) {
    if (info == nullptr || tv::Application == nullptr) return tv::cmCancel;
    return tv::Application->ExecuteDialog(create(), info);
}

uint16_t ReplacePrompt(void* info) {
    tv::TRect r(0, PromptTop, PromptWidth, PromptBottom);
    if (tv::DeskTop != nullptr) {
        r.Move((tv::DeskTop->Size.X - PromptWidth) / 2, 0);
        const tv::TPoint lowerEdge = tv::DeskTop->MakeGlobal(r.B);
        const int cursorRow = info != nullptr ? static_cast<const tv::TPoint*>(info)->Y : 0;
        if (cursorRow <= lowerEdge.Y + 1) r.Move(0, tv::DeskTop->Size.Y - PromptBottom - 2);
    }
    return tv::MessageBoxRect(r, "Replace this occurence?", QuestionBox);
}

}  // namespace

uint16_t StdEditorDialog(int dialog, void* info) {
    switch (dialog) {
        case edOutOfMemory: return tv::MessageBox("Not enough memory for this operation.", ErrorBox);
        case edReadError: return FileMessage("Error reading file %s.", info, ErrorBox);
        case edWriteError: return FileMessage("Error writing file %s.", info, ErrorBox);
        case edCreateError: return FileMessage("Error creating file %s.", info, ErrorBox);
        case edSaveModify: return FileMessage("%s has been modified. Save?", info, QuestionBox);
        case edSaveUntitled: return tv::MessageBox("Save untitled file?", QuestionBox);
        case edChangedOnDisk:
            return FileMessage("%s was changed by another program. Overwrite it?", info,
                               tv::mfConfirmation | tv::mfYesButton | tv::mfNoButton | tv::mfLeftAlign);
        case edSaveAs: return SaveAsDialog(info);
        case edFind: return SearchDialog(CreateFindDialog, info);
        case edSearchFailed: return tv::MessageBox("Search string not found.", ErrorBox);
        case edReplace: return SearchDialog(CreateReplaceDialog, info);
        case edReplacePrompt: return ReplacePrompt(info);
        case edGotoLine: return SearchDialog(CreateGotoLineDialog, info);
        default: return tv::cmCancel;
    }
}

}  // namespace editor
