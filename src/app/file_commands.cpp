// The File, Edit and Window commands on edit windows that the editors do not carry out
// themselves: New, Open, Save all, Change dir, Close all and Show clipboard.

#include "app/config_app.h"

#include "commands/commands.h"
#include "editor/editor.h"
#include "tv/chdir_dialog.h"
#include "tv/file_dialog.h"

namespace app {

using namespace commands;

namespace {

// The editor of a window that has unsaved changes, or null.
editor::TEditor* ModifiedEditorOf(tv::TView* view) {
    auto* group = dynamic_cast<tv::TGroup*>(view);
    if (group == nullptr) return nullptr;
    tv::TView* found = group->FirstThat([](tv::TView* p) {
        auto* editorView = dynamic_cast<editor::TEditor*>(p);
        return editorView != nullptr && editorView->Modified;
    });
    return static_cast<editor::TEditor*>(found);
}

}  // namespace

void TConfigApp::NewEditor() { editor::OpenEditor(machine_, "", true); }

std::string TConfigApp::RunOpenDialog(std::string_view initial, uint16_t helpCtx) {
    auto dialog =
        std::make_unique<tv::TFileDialog>("*.*", "Open file", "~N~ame", tv::fdOpenButton, hlOpenFile, machine_);
    dialog->HelpCtx = helpCtx;
    tv::TFileNameRec name{};
    name.Set(initial);
    if (ExecuteDialog(std::move(dialog), &name) == cmCancel) return {};
    return name.Get();
}

void TConfigApp::OpenFile() {
    const std::string path = RunOpenDialog("*.*", hcOpen);
    if (!path.empty()) editor::OpenEditor(machine_, path, true);
}

void TConfigApp::SaveAll() {
    if (tv::DeskTop == nullptr) return;
    tv::DeskTop->ForEach([](tv::TView* view) {
        if (ModifiedEditorOf(view) != nullptr) tv::message(view, tv::evCommand, cmSave, nullptr);
    });
}

void TConfigApp::ChangeDir() {
    auto dialog = std::make_unique<tv::TChDirDialog>(tv::cdNormal, 0, machine_);
    dialog->HelpCtx = hcChangeDir;
    ExecuteDialog(std::move(dialog), nullptr);
}

void TConfigApp::CloseAll() {
    if (tv::DeskTop == nullptr) return;
    tv::DeskTop->ForEach([](tv::TView* view) { tv::message(view, tv::evCommand, cmClose, nullptr); });
}

void TConfigApp::ShowClipboard() {
    if (ClipWindow == nullptr) return;
    if (!ClipWindow->GetState(tv::sfVisible)) ClipWindow->Show();
    ClipWindow->Select();
}

}  // namespace app
