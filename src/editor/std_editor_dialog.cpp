// The editor messages and the Save as dialog.

#include "editor/std_editor_dialog.h"

#include <string>
#include <string_view>
#include <variant>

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
// Desktop rows; the bottom one is exclusive, so the box is 7 rows high.
constexpr int PromptTop = 1;
constexpr int PromptBottom = 8;

uint16_t FileMessage(std::string_view format, std::string_view fileName, uint16_t options) {
    return tv::MessageBox(format, {fileName}, options);
}

// Works on a copy of the name in rec, so a cancelled dialog leaves the caller's string untouched.
// Without a machine or a running application it answers cmCancel, which a caller cannot tell from
// the user's own.
uint16_t SaveAsDialog(std::string& name, dos::Machine* machine) {
    if (machine == nullptr || tv::Application == nullptr) return tv::cmCancel;
    tv::TFileNameRec rec;
    rec.Set(name);
    auto dialog =
        std::make_unique<tv::TFileDialog>("*.*", "Save file as", "~N~ame", tv::fdOKButton, hlSaveAs, *machine);
    const uint16_t result = tv::Application->ExecuteDialog(std::move(dialog), &rec);
    if (result != tv::cmCancel) name = rec.Get();
    return result;
}

// Takes the function that makes the dialog rather than the dialog, so nothing is built when there
// is no application to run it. The void pointer drops the record's type: each caller must pair a
// dialog with the record it was made for.
uint16_t SearchDialog(std::unique_ptr<tv::TDialog> (*create)(), void* data) {
    if (tv::Application == nullptr) return tv::cmCancel;
    return tv::Application->ExecuteDialog(create(), data);
}

// The cursor comes in screen coordinates and the box in those of the desktop, so the box's lower
// corner is made global before the two are compared. Without a desktop the box stays at the left
// edge.
uint16_t ReplacePrompt(tv::TPoint cursor) {
    tv::TRect r(0, PromptTop, PromptWidth, PromptBottom);
    if (tv::DeskTop != nullptr) {
        r.Move((tv::DeskTop->Size.X - PromptWidth) / 2, 0);
        const tv::TPoint lowerEdge = tv::DeskTop->MakeGlobal(r.B);
        // On a desktop of 80 by 23 whose top is screen row 1, the box first covers rows 1 to 7 and
        // its lower edge is screen row 9. A cursor at screen row 10 or above moves it down by 23 -
        // 8 - 2 = 13, to rows 14 to 20, which leaves two rows free below.
        if (cursor.Y <= lowerEdge.Y + 1) r.Move(0, tv::DeskTop->Size.Y - PromptBottom - 2);
    }
    return tv::MessageBoxRect(r, "Replace this occurence?", QuestionBox);
}

// One overload for each record kind and no generic one: a kind added to TEditorPrompt does not
// compile here until it has its answer.
struct TStdPrompts {
    uint16_t operator()(const TOutOfMemoryPrompt&) const {
        return tv::MessageBox("Not enough memory for this operation.", ErrorBox);
    }
    uint16_t operator()(const TReadErrorPrompt& p) const {
        return FileMessage("Error reading file %s.", p.FileName, ErrorBox);
    }
    uint16_t operator()(const TWriteErrorPrompt& p) const {
        return FileMessage("Error writing file %s.", p.FileName, ErrorBox);
    }
    uint16_t operator()(const TCreateErrorPrompt& p) const {
        return FileMessage("Error creating file %s.", p.FileName, ErrorBox);
    }
    uint16_t operator()(const TSaveModifyPrompt& p) const {
        return FileMessage("%s has been modified. Save?", p.FileName, QuestionBox);
    }
    uint16_t operator()(const TSaveUntitledPrompt&) const { return tv::MessageBox("Save untitled file?", QuestionBox); }
    uint16_t operator()(const TChangedOnDiskPrompt& p) const {
        return FileMessage("%s was changed by another program. Overwrite it?", p.FileName,
                           tv::mfConfirmation | tv::mfYesButton | tv::mfNoButton | tv::mfLeftAlign);
    }
    // The prompt is const, but its FileName is a reference, so the chosen path still reaches the
    // caller's string.
    uint16_t operator()(const TSaveAsPrompt& p) const { return SaveAsDialog(p.FileName, p.Machine); }
    uint16_t operator()(const TFindPrompt& p) const { return SearchDialog(CreateFindDialog, &p.Data); }
    uint16_t operator()(const TSearchFailedPrompt&) const {
        return tv::MessageBox("Search string not found.", ErrorBox);
    }
    uint16_t operator()(const TReplacePrompt& p) const { return SearchDialog(CreateReplaceDialog, &p.Data); }
    uint16_t operator()(const TConfirmReplacePrompt& p) const { return ReplacePrompt(p.Cursor); }
    uint16_t operator()(const TGotoLinePrompt& p) const { return SearchDialog(CreateGotoLineDialog, &p.Data); }
};

}  // namespace

uint16_t StdEditorDialog(const TEditorPrompt& prompt) { return std::visit(TStdPrompts{}, prompt); }

}  // namespace editor
