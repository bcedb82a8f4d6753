// Commands that reach the application: Tile and Cascade with the list window first, the
// framework's own handling, then the program's commands.

#include <utility>

#include "app/config_app.h"
#include "app/list_file_commands.h"
#include "app/program_state.h"
#include "app/setup_commands.h"
#include "appearance/colors_command.h"
#include "appearance/directories_dialog.h"
#include "appearance/general_dialog.h"
#include "appearance/mouse_dialog.h"
#include "boot/boot.h"
#include "commands/commands.h"
#include "dos/machine.h"
#include "envtable/environment_window.h"
#include "help/help.h"
#include "listui/config_list_dialog.h"
#include "listui/window_list.h"
#include "print/print_commands.h"
#include "store/file_location.h"
#include "store/setup_options.h"

namespace app {

using namespace commands;

void TConfigApp::HandleEvent(tv::TEvent& event) {
    if (event.What == tv::evCommand && (event.Message.Command == cmTile || event.Message.Command == cmCascade)) {
        // Arranged once to find the list window's place, then again below with it in front,
        // so that it gets the first tile or the front of the cascade.
        if (event.Message.Command == cmTile) {
            Tile();
        } else {
            Cascade();
        }
        if (OptionSet(store::ogBoot, store::boListOnTop)) {
            tv::TView* list = tv::message(tv::DeskTop, tv::evBroadcast, cmFindConfigList, nullptr);
            if (list != nullptr) list->Select();
        }
    }
    tv::TApplication::HandleEvent(event);
    if (event.What == tv::evCommand && DispatchCommand(event.Message.Command)) ClearEvent(event);
}

bool TConfigApp::DispatchCommand(uint16_t command) {
    switch (command) {
    case cmNew: NewEditor(); return true;
    case cmOpen: OpenFile(); return true;
    case cmSaveAll: SaveAll(); return true;
    case cmChangeDir: ChangeDir(); return true;
    case cmCloseAll: CloseAll(); return true;
    case cmShowClipboard: ShowClipboard(); return true;
    case cmChangeAll: ChangeAll(); return true;
    case cmAbout: About(); return true;
    case cmVersion: Version(); return true;
    case cmCompare: compareCommand_.Run(); return true;
    case cmMouseOptions: appearance::MouseOptions(*this); return true;
    case cmColors: appearance::ColorOptions(*this, PaletteInUse(), ColorSelection); return true;
    case cmGeneralOptions:
        appearance::GeneralOptions(
            storeHost_, *SetupOptions,
            {[this] { ApplyVideoOptions(); }, [this] { ApplyBackupOption(); }, [this] { ApplyEditorOptions(); }});
        return true;
    case cmDirectories:
        appearance::DirectoriesOptions(storeHost_, *SetupOptions);
        HoldListLock();
        return true;
    case cmDisplayList: listui::DisplayConfigList(storeHost_); return true;
    case cmAddConfig: addConfig_.Run(storeHost_, *SetupOptions); return true;
    case cmWindowList: listui::WindowList(storeHost_); return true;
    case cmEnvironment: envtable::OpenEnvironmentWindow(machine_); return true;
    case cmPrint: print::PrintCurrentWindow(storeHost_); return true;
    case cmPrintList: print::PrintList(storeHost_, ListFileName); return true;
    case cmBootSwap: BootSwap(); return true;
    case cmSaveSetup:
    case cmLoadSetup:
    case cmSaveSetupAs: {
        TSetupCommandState state{{SetupOptions, PaletteInUse(), ColorSelection}, SetupFileName};
        const bool handled = HandleSetupCommand(storeHost_, state, command);
        HoldListLock();
        return handled;
    }
    case cmNewList:
    case cmSaveList:
    case cmSaveListAs:
    case cmOpenList: {
        store::TListFileState state = ListFileState();
        const bool handled = HandleListFileCommand(storeHost_, state, command);
        HoldListLock();
        return handled;
    }
    default: return false;
    }
}

void TConfigApp::GetEvent(tv::TEvent& event) {
    tv::TApplication::GetEvent(event);
    // The help file is looked for where desktop files go, then where it was installed;
    // whether a desktop file exists yet (it does not before the first exit) must not decide
    // whether help can be found.
    help::FilterEvent(
        help_, event, *this, machine_,
        [this] {
            DesktopFileName = DesktopNameFor(ListFileName);
            return store::FileDir(storeHost_, *SetupOptions, DesktopFileName, false);
        },
        machine_.DataFolder());
}

// The restart program runs on the terminal as the user left it; after a restart the run
// ends at once, its saves already made.
void TConfigApp::BootSwap() {
    machine_.SetScreenHooks([this] { Suspend(); }, [this] { Resume(); });
    boot::TBootOutcome outcome = boot::BootSwap(storeHost_, *SetupOptions, [this] { SaveAtExit(); });
    machine_.SetScreenHooks(nullptr, nullptr);
    if (outcome.Result != boot::TBootResult::Restarted) return;
    restart_ = std::move(outcome.Restart);
    EndModal(cmQuit);
}

bool TConfigApp::Valid(uint16_t command) {
    // The terminal is already given back: nothing may ask any more.
    if (restart_.has_value() && command == cmQuit) return true;
    if (!tv::TApplication::Valid(command)) return false;
    // The saves at exit run while the quit can still be taken back.
    return command != cmQuit || SaveBeforeQuit();
}

void TConfigApp::HoldListLock() {
    const std::string dir = store::FileDir(storeHost_, *SetupOptions, ListFileName, false);
    if (dir.empty()) return;
    const std::string hostPath = machine_.HostPath(store::FilePath(dir, ListFileName));
    // Another full-screen run on the same list keeps it: both go on, as before.
    if (hostPath != listLock_.HeldPath()) listLock_.Hold(machine_.Folder(), hostPath);
}

store::TListFileState TConfigApp::ListFileState() {
    return store::TListFileState{*SetupOptions, ListFileName, DesktopFileName, ClipWindow};
}

}  // namespace app
