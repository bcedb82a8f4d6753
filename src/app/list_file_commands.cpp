/*
 * Carries out the commands that empty, save and load the configuration list in the global
 * ConfigList. The commands that would drop a changed list first offer to save it through
 * SaveListCommand, and the names in the shared state change only after the last question here has
 * been answered. Dropping the list goes through DisposeList, and the desktop's views learn of the
 * new one by broadcast.
 */
#include "app/list_file_commands.h"

#include "commands/commands.h"
#include "editor/edit_window.h"
#include "store/config_list.h"
#include "store/file_location.h"
#include "store/list_commands.h"
#include "store/program_files.h"
#include "store/store_host.h"
#include "tv/commands.h"
#include "tv/desk_top.h"
#include "tv/events.h"
#include "tv/message_box.h"

namespace app {

using namespace commands;

namespace {

void BroadcastListChanged(store::TStoreHost& host) {
    // A host may have no desktop, and then there is no view to tell.
    if (tv::TDeskTop* desktop = host.DeskTop()) tv::message(desktop, tv::evBroadcast, cmConfigListChanged, nullptr);
}

// The list and its windows go; the desktop is drawn once afterwards.
void DisposeList(store::TStoreHost& host) {
    tv::TDeskTop* desktop = host.DeskTop();
    if (desktop != nullptr) desktop->Lock();
    // unique_ptr takes the new list before it destroys the old one, so code that runs while the
    // old list goes already finds the empty list in ConfigList.
    store::ConfigList = std::make_unique<store::TConfigList>();
    if (desktop != nullptr) desktop->Unlock();
}

// Every desktop window but the background and the clipboard window is destroyed.
void ClearDesktop(store::TStoreHost& host, editor::TEditWindow* clipWindow) {
    tv::TDeskTop* desktop = host.DeskTop();
    if (desktop == nullptr) return;
    desktop->Lock();
    // The views are collected first and deleted afterwards, so that no view leaves the desktop
    // while its subviews are being walked. A null clipWindow matches no view.
    std::vector<tv::TView*> doomed;
    for (tv::TView* view : desktop->Subviews()) {
        if (view != desktop->Background && view != clipWindow) doomed.push_back(view);
    }
    for (tv::TView* view : doomed) desktop->Delete(view);
    desktop->Unlock();
}

}  // namespace

// The result matters to NewListCommand and OpenListCommand: after a Yes they drop the list only
// when this returned true.
bool SaveListCommand(store::TStoreHost& host, store::TListFileState& state) {
    const std::string dir = SaveFileDir(host, state.Options, state.ListFileName);
    // The invalid directory has been reported; a save to the drive's root helps nobody.
    if (dir.empty()) return false;
    return SaveList(host, store::FilePath(dir, state.ListFileName), state);
}

void NewListCommand(store::TStoreHost& host, store::TListFileState& state) {
    // A changed list gets the three-way question, where No goes on and loses the changes; an
    // unchanged or absent list gets the plain confirmation.
    if (store::ConfigList != nullptr && store::ConfigList->NeedsSave()) {
        const uint16_t answer =
            host.Ask("Current list has been changed.\nSave changes ?", tv::mfConfirmation | tv::mfYesNoCancel);
        if (answer == tv::cmCancel) return;
        // A list that could not be saved is kept: the user has seen why.
        if (answer == tv::cmYes && !SaveListCommand(host, state)) return;
    } else if (host.Ask("Really start new list?", tv::mfConfirmation | tv::mfOKCancel) != tv::cmOK) {
        return;
    }
    // Every return above leaves the list in memory and its name in place; from here on the old
    // list is gone.
    DisposeList(host);
    store::SetListCommands(false);
    // message returns a non-null pointer only when some view handled the broadcast, so the change
    // is announced only if a view answered to cmFindConfigList.
    if (tv::TDeskTop* desktop = host.DeskTop();
        desktop != nullptr && tv::message(desktop, tv::evBroadcast, cmFindConfigList, nullptr) != nullptr) {
        BroadcastListChanged(host);
    }
    // The name changes last, because SaveListCommand above still has to write the old list under
    // its old name.
    state.ListFileName = std::string(NewListFileName);
}

void SaveListAsCommand(store::TStoreHost& host, store::TListFileState& state) {
    const std::optional<TChosenFile> chosen =
        RunProgramFileDialog(host, state.Options, state.ListFileName, SaveListAsDialog);
    if (!chosen) return;
    state.ListFileName = chosen->Name;
    SaveList(host, chosen->Path(), state);
}

// The file is chosen before the question about unsaved changes, so a cancelled dialog asks nothing
// and changes nothing.
void OpenListCommand(store::TStoreHost& host, store::TListFileState& state) {
    const std::optional<TChosenFile> chosen =
        RunProgramFileDialog(host, state.Options, state.ListFileName, OpenListDialog);
    if (!chosen) return;
    if (store::ConfigList != nullptr && store::ConfigList->NeedsSave()) {
        const uint16_t answer = host.Ask("Changes in current list are lost. Save?", tv::mfWarning | tv::mfYesNoCancel);
        if (answer == tv::cmCancel) return;
        // A list that could not be saved is kept: the user has seen why.
        if (answer == tv::cmYes && !SaveListCommand(host, state)) return;
    }
    // Both names are taken over even when the file does not exist. The old list then stays in
    // memory under the new name, and the next save goes there.
    state.ListFileName = chosen->Name;
    state.DesktopFileName = store::DesktopNameFor(chosen->Name);
    dos::Machine& machine = host.Machine();
    if (!store::FileExists(machine, chosen->Path())) return;

    // The list goes first and takes its windows along, so ClearDesktop collects only views that
    // still exist. Without a desktop file the remaining windows stay open.
    DisposeList(host);
    const std::string desktopPath = chosen->Dir + state.DesktopFileName;
    if (store::FileExists(machine, desktopPath)) {
        ClearDesktop(host, state.ClipWindow);
        LoadDesktop(host, desktopPath, state.ClipWindow);
    }
    LoadList(host, chosen->Path());
    BroadcastListChanged(host);
    // cmNewList is tested on behalf of the four commands, which are switched on together.
    if (!tv::TView::CommandEnabled(cmNewList)) {
        tv::TView::EnableCommands(tv::TCommandSet{cmPrintList, cmNewList, cmSaveList, cmSaveListAs});
    }
}

// True means that the command was one of these four, not that it succeeded: a cancelled dialog or
// a failed save returns true as well.
bool HandleListFileCommand(store::TStoreHost& host, store::TListFileState& state, uint16_t command) {
    switch (command) {
    case cmNewList: NewListCommand(host, state); return true;
    case cmSaveList: SaveListCommand(host, state); return true;
    case cmSaveListAs: SaveListAsCommand(host, state); return true;
    case cmOpenList: OpenListCommand(host, state); return true;
    default: return false;
    }
}

}  // namespace app
