// The end of a run: the automatic saves the options ask for and the startup file, which
// exists only while names other than the defaults are in use.

#include "app/config_app.h"
#include "app/program_state.h"
#include "commands/commands.h"
#include "editor/editor.h"
#include "editor/editor_dialog.h"
#include "store/config_list.h"
#include "store/config_ops.h"
#include "store/file_location.h"
#include "store/list_file.h"
#include "store/setup_file.h"
#include "store/startup_file.h"
#include "tv/message_box.h"

namespace app {

using namespace commands;

namespace {

constexpr std::string_view ListNotSavedQuestion =
    "The configuration list was not saved.\nQuit anyway? Its changes are lost.";

}  // namespace

TConfigApp::~TConfigApp() {
    Done();
    // The run is over: its options and file names go, and the next run starts afresh.
    ResetProgramState();
    // The editors and their clipboard go with the desktop; nothing may reach them after.
    editor::Clipboard = nullptr;
    editor::EditorDialog = editor::DefEditorDialog;
    ShellHook = nullptr;
    Bios = nullptr;
}

void TConfigApp::Done() {
    if (done_) return;
    done_ = true;
    // Boot made the saves before it restarted the machine, and a quit before the run ended.
    if (!restart_.has_value() && !savedForQuit_) SaveAtExit();
    // The configurations take their windows with them, before the desktop goes.
    ConfigList.reset();
    CurrentConfig = nullptr;
}

void TConfigApp::SaveAtExit() { RunExitSaves(false); }

bool TConfigApp::SaveBeforeQuit() {
    if (!RunExitSaves(true)) return false;
    savedForQuit_ = true;
    return true;
}

bool TConfigApp::RunExitSaves(bool mayStop) {
    if (SetupOptions == nullptr) return true;
    store::TSaveOutcome outcome = store::TSaveOutcome::NotWritten;
    if (SetupOptions->OptionSet(store::ogAutoSave, store::asSetup)) {
        // A directory that does not exist was reported by FileDir; there is nowhere to save.
        const std::string dir = store::FileDir(storeHost_, *SetupOptions, SetupFileName, false);
        if (!dir.empty()) {
            const store::TSetupState state{SetupOptions, PaletteInUse(), ColorSelection};
            store::SaveSetup(storeHost_, store::FilePath(dir, SetupFileName), state, &outcome);
            if (mayStop && outcome == store::TSaveOutcome::Declined) return false;
        }
    }
    if (SetupOptions->OptionSet(store::ogAutoSave, store::asDesktop)) {
        DesktopFileName = DesktopNameFor(ListFileName);
        const std::string dir = store::FileDir(storeHost_, *SetupOptions, DesktopFileName, false);
        if (!dir.empty()) {
            store::SaveDesktop(storeHost_, store::FilePath(dir, DesktopFileName), ClipWindow, &outcome);
            if (mayStop && outcome == store::TSaveOutcome::Declined) return false;
        }
    }
    if (SetupOptions->OptionSet(store::ogAutoSave, store::asEditor)) {
        tv::message(this, tv::evCommand, cmSaveAll, nullptr);
    }
    // Also when the user removed the last configuration: else it would come back next time.
    if (ConfigList != nullptr && ConfigList->NeedsSave()) {
        ConfigList->StampChanged(store::CurrentDate(machine_), store::CurrentTime(machine_));
        const std::string dir = store::FileDir(storeHost_, *SetupOptions, ListFileName, false);
        outcome = store::TSaveOutcome::Failed;
        if (!dir.empty()) {
            store::TListFileState state = ListFileState();
            store::SaveList(storeHost_, store::FilePath(dir, ListFileName), state, &outcome);
        }
        if (mayStop && outcome == store::TSaveOutcome::Declined) return false;
        // Every configuration change would be gone: the user decides.
        if (mayStop && outcome != store::TSaveOutcome::Saved &&
            tv::MessageBox(ListNotSavedQuestion, tv::mfConfirmation | tv::mfOKCancel) != tv::cmOK) {
            return false;
        }
    }
    store::UpdateStartupFile(storeHost_, startupDir_, store::TStartupNames{SetupFileName, ListFileName});
    return true;
}

}  // namespace app
