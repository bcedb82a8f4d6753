// The options applied to the screen and the editors, at start and after the General dialog.

#include <typeinfo>

#include "app/config_app.h"
#include "app/program_state.h"
#include "commands/commands.h"
#include "editor/config_edit_window.h"
#include "editor/config_editor.h"
#include "editor/editor.h"
#include "store/setup_options.h"

namespace app {

using namespace commands;

namespace {

// How far a list window placed for a tall screen comes up for 25 lines.
constexpr int TallScreenRows = 23;

// A configuration window hands the option broadcasts to its editor alone; with thousands
// of them the broadcast's answer is given directly. False for any other view, or a window
// whose editor the broadcast would not reach as usual: it gets the broadcast itself.
bool AppliedToConfigWindow(tv::TView& view, uint16_t command) {
    if (typeid(view) != typeid(editor::TConfigEditWindow)) return false;
    auto& window = static_cast<editor::TConfigEditWindow&>(view);
    editor::TConfigEditor* editor = window.Editor;
    if (editor == nullptr || editor->Owner != &window || typeid(*editor) != typeid(editor::TConfigEditor) ||
        (editor->EventMask & tv::evBroadcast) == 0) {
        return false;
    }
    editor->ApplyOption(command);
    return true;
}

// To every desktop view but the clipboard window, whose editor keeps undo off.
void BroadcastToDesktop(uint16_t command, const tv::TView* clipWindow) {
    if (tv::DeskTop == nullptr) return;
    tv::DeskTop->ForEach([command, clipWindow](tv::TView* view) {
        if (view == clipWindow || AppliedToConfigWindow(*view, command)) return;
        tv::message(view, tv::evBroadcast, command, nullptr);
    });
}

}  // namespace

void TConfigApp::ApplyVideoOptions() {
    uint16_t mode = store::VideoMode(*SetupOptions);
    if (!SetupOptions->OptionSet(store::ogVideo, store::ovLines4350)) {
        tv::TView* list = tv::message(tv::DeskTop, tv::evBroadcast, cmFindConfigList, nullptr);
        if (list != nullptr && list->Origin.Y >= TallScreenRows) {
            list->MoveTo(list->Origin.X, list->Origin.Y - TallScreenRows);
        }
    }
    if (mode != ScreenMode) SetScreenMode(mode);
    // Snow checking has no meaning on a terminal; the option is only kept.
    RedrawAll();
}

void TConfigApp::ApplyBackupOption() {
    if (SetupOptions->OptionSet(store::ogBackup, store::bkEditorFiles)) {
        editor::EditorFlags |= editor::efBackupFiles;
    } else {
        editor::EditorFlags &= static_cast<uint16_t>(~editor::efBackupFiles);
    }
}

void TConfigApp::ApplyEditorOptions() {
    DefAutoIndent = SetupOptions->OptionSet(store::ogEditor, store::eoAutoIndent);
    BroadcastToDesktop(DefAutoIndent ? cmAutoIndentOn : cmAutoIndentOff, ClipWindow);
    DefCanUndo = SetupOptions->OptionSet(store::ogEditor, store::eoUndo);
    BroadcastToDesktop(DefCanUndo ? cmUndoOn : cmUndoOff, ClipWindow);
}

}  // namespace app
