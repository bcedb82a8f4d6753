#pragma once

// The editor dialog hook: every question and error message of an editor goes to it as one
// prompt record, and it answers with a command (cmOK, cmCancel, cmYes, cmNo). Each record
// says which dialog it asks for (its Code) and carries exactly what that dialog needs. The
// records of Save as and of the search dialogs refer to the caller's name or data record,
// which the dialog replaces with what the user chose unless it was cancelled.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "editor/editor.h"
#include "editor/find_dialog.h"
#include "tv/geometry.h"

namespace dos {
class Machine;
}

namespace editor {

// A prompt that carries nothing but its code, one that carries a file name, and one that
// runs a dialog on the caller's data record.
template <int DialogCode>
struct TBarePrompt {
    static constexpr int Code = DialogCode;
};
template <int DialogCode>
struct TFileNamePrompt {
    static constexpr int Code = DialogCode;
    std::string_view FileName;
};
template <int DialogCode, class Record>
struct TDialogPrompt {
    static constexpr int Code = DialogCode;
    Record& Data;
};

using TOutOfMemoryPrompt = TBarePrompt<edOutOfMemory>;
using TReadErrorPrompt = TFileNamePrompt<edReadError>;
using TWriteErrorPrompt = TFileNamePrompt<edWriteError>;
using TCreateErrorPrompt = TFileNamePrompt<edCreateError>;
using TSaveModifyPrompt = TFileNamePrompt<edSaveModify>;
using TSaveUntitledPrompt = TBarePrompt<edSaveUntitled>;
struct TSaveAsPrompt {
    static constexpr int Code = edSaveAs;
    std::string& FileName;  // becomes the chosen full path
    // Whose files the dialog shows: the editor's machine. Without one there is nothing to
    // choose from and the dialog is cancelled.
    dos::Machine* Machine = nullptr;
};
using TFindPrompt = TDialogPrompt<edFind, TFindDialogRec>;
using TSearchFailedPrompt = TBarePrompt<edSearchFailed>;
using TReplacePrompt = TDialogPrompt<edReplace, TReplaceDialogRec>;
// Replace this occurrence? Yes, No or Cancel.
struct TConfirmReplacePrompt {
    static constexpr int Code = edReplacePrompt;
    tv::TPoint Cursor;  // in screen coordinates: the box keeps away from it
};
using TGotoLinePrompt = TDialogPrompt<edGotoLine, TGotoLineRec>;
using TChangedOnDiskPrompt = TFileNamePrompt<edChangedOnDisk>;

using TEditorPrompt =
    std::variant<TOutOfMemoryPrompt, TReadErrorPrompt, TWriteErrorPrompt, TCreateErrorPrompt, TSaveModifyPrompt,
                 TSaveUntitledPrompt, TSaveAsPrompt, TFindPrompt, TSearchFailedPrompt, TReplacePrompt,
                 TConfirmReplacePrompt, TGotoLinePrompt, TChangedOnDiskPrompt>;

// The dialog code (edOutOfMemory ...) of a prompt.
constexpr int PromptCode(const TEditorPrompt& prompt) {
    return std::visit([](const auto& record) { return record.Code; }, prompt);
}

// A visitor of prompts made of one lambda per record kind; a generic lambda can answer the
// rest: std::visit(TPromptVisitor{[](const TFindPrompt&) {...}, [](const auto&) {...}}, prompt).
template <class... Answers>
struct TPromptVisitor : Answers... {
    using Answers::operator()...;
};
template <class... Answers>
TPromptVisitor(Answers...) -> TPromptVisitor<Answers...>;

using TEditorDialog = std::function<uint16_t(const TEditorPrompt& prompt)>;

// Answers cmCancel to everything; the hook until the program installs its own.
uint16_t DefEditorDialog(const TEditorPrompt& prompt);

// Shared by every editor of the run, as the clipboard is.
inline TEditorDialog EditorDialog = DefEditorDialog;

}  // namespace editor
