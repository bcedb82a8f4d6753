// The start of a run, in the order the program depends on: program directory and options
// record first, then the screen, the startup and options files, the options applied, the
// clipboard, and last the files named on the command line.

#include "app/config_app.h"

#include "app/hint_status_line.h"
#include "app/menus.h"
#include "app/program_state.h"
#include "app/stream_types.h"
#include "appearance/app_palette.h"
#include "appearance/clock_view.h"
#include "boot/boot.h"
#include "commands/commands.h"
#include "compare/compare_window.h"
#include "dos/machine.h"
#include "editor/editor.h"
#include "editor/editor_windows.h"
#include "editor/std_editor_dialog.h"
#include "envtable/environment_window.h"
#include "listui/config_list_dialog.h"
#include "store/config_list.h"
#include "store/file_location.h"
#include "store/list_commands.h"
#include "store/list_file.h"
#include "store/program_dir.h"
#include "store/setup_file.h"
#include "store/setup_options.h"
#include "store/startup_file.h"
#include "tv/color_dialog.h"
#include "tv/controls.h"
#include "tv/dialog.h"
#include "tv/help_window.h"
#include "tv/history.h"
#include "tv/list_box.h"
#include "tv/memory.h"
#include "tv/menu_bar.h"
#include "tv/menus.h"
#include "tv/string_collection.h"

namespace app {

using namespace commands;

namespace {

// Commands that have nothing to act on until an editor or a list is there.
tv::TCommandSet CommandsDisabledAtStart() {
    tv::TCommandSet commands{cmCut,     cmCopy, cmPaste,   cmUndo,        cmClear,    cmSave, cmSaveAs,
                             cmSaveAll, cmFind, cmReplace, cmSearchAgain, cmGotoLine, cmPrint};
    for (uint16_t command : store::ListCommands) commands += command;
    return commands;
}

}  // namespace

TConfigApp::TConfigApp(term::Driver& driver, dos::Machine& machine, const std::vector<std::string>& arguments)
    : tv::TApplication(driver),
      machine_(machine),
      storeHost_(machine, *this),
      compareCommand_(machine, compareWindows_) {
    ProgramName = "Kelva";
    for (int selector : {tv::apColor, tv::apBlackWhite, tv::apMonochrome}) {
        palettes_[static_cast<std::size_t>(selector)] = appearance::InitialConfigPalette(selector);
    }
    StartUp(arguments);
}

void TConfigApp::StartUp(const std::vector<std::string>& arguments) {
    // No heap limit is set: views and editor texts share the host's one heap.
    tv::LowMemSize = ConfigLowMemSize;
    tv::RestoreSafetyPool();
    RegisterStreamTypes();
    Bios = &machine_.BiosData();
    ShellHook = [this] { machine_.DosShell(); };

    ResetProgramState();
    SetupOptions = std::make_unique<store::TSetupOptions>();
    programDir_ = store::FindProgramDir(machine_);
    store::SetStartDirectories(*SetupOptions, machine_, programDir_);

    InitScreen();

    // The clock comes before anything that may show a box, so that the first frame, box or
    // not, is complete.
    tv::TRect clockBounds = GetExtent();
    clockBounds.A.X = clockBounds.B.X - appearance::ClockWidth;
    clockBounds.B.Y = clockBounds.A.Y + 1;
    auto clock = std::make_unique<appearance::TClockView>(clockBounds, [this] { return machine_.GetTime(); });
    // The options may still change the screen's width; the clock keeps to its right end.
    clock->GrowMode = tv::gfGrowLoX | tv::gfGrowHiX;
    Clock = Insert(std::move(clock));

    startupDir_ = store::StartupFileDir(machine_, programDir_);
    store::TStartupNames names{SetupFileName, ListFileName};
    if (store::ReadStartupFile(storeHost_, startupDir_, names)) {
        SetupFileName = names.SetupFileName;
        ListFileName = names.ListFileName;
        UpdateFileNameItems();
    }

    LoadOptionsFile();
    ApplyVideoOptions();
    ApplyBackupOption();

    editor::EditorDialog = editor::StdEditorDialog;
    ClipWindow = editor::OpenClipboard(machine_);

    DisableCommands(CommandsDisabledAtStart());
    ConfigList = std::make_unique<store::TConfigList>();
    CurrentConfig = nullptr;
    LoadListAndDesktop();
    HoldListLock();

    ApplyEditorOptions();
    boot::DetectChanges(storeHost_, *SetupOptions);
    ConfigList->Modified = false;
    OpenArguments(arguments);
}

void TConfigApp::LoadListAndDesktop() {
    const bool withDesktop = OptionSet(store::ogAutoSave, store::asDesktop);
    if (withDesktop) {
        DesktopFileName = DesktopNameFor(ListFileName);
        const std::string dir = store::FileDir(storeHost_, *SetupOptions, DesktopFileName, true);
        if (!dir.empty()) {
            store::LoadDesktop(storeHost_, store::FilePath(dir, DesktopFileName), ClipWindow);
        } else {
            NoteMissingFile(DesktopFileName);
        }
    }
    const std::string dir = store::FileDir(storeHost_, *SetupOptions, ListFileName, true);
    if (!dir.empty()) {
        store::LoadList(storeHost_, store::FilePath(dir, ListFileName));
    } else {
        NoteMissingFile(ListFileName);
        if (withDesktop) ReplaceDesktop();
    }
}

void TConfigApp::NoteMissingFile(std::string_view name) {
    const std::string dir = store::QuietFileDir(storeHost_, *SetupOptions, name);
    if (!dir.empty()) machine_.NoteFileVersion(store::FilePath(dir, name));
}

// A desktop without its list would show configuration windows nothing refers to.
void TConfigApp::ReplaceDesktop() {
    if (tv::DeskTop == nullptr) return;
    std::unique_ptr<editor::TEditWindow> clip;
    if (ClipWindow != nullptr && ClipWindow->Owner == tv::DeskTop) clip = tv::DeskTop->Detach(ClipWindow);
    Delete(tv::DeskTop);
    tv::TRect r = GetExtent();
    r.Grow(0, -1);
    std::unique_ptr<tv::TDeskTop> deskTop = InitDeskTop(r);
    tv::DeskTop = deskTop.get();
    InsertBefore(std::move(deskTop), nullptr);
    tv::DeskTop->Insert(std::move(clip));
    tv::DeskTop->DrawView();
}

void TConfigApp::LoadOptionsFile() {
    const std::string dir = store::FileDir(storeHost_, *SetupOptions, SetupFileName, true);
    if (dir.empty()) {
        NoteMissingFile(SetupFileName);
        return;
    }
    store::TSetupState state{SetupOptions, PaletteInUse(), ColorSelection};
    store::LoadSetup(storeHost_, store::FilePath(dir, SetupFileName), state);
}

std::unique_ptr<tv::TView> TConfigApp::InitMenuBar(tv::TRect r) { return MakeMenuBar(r, ListFileName, SetupFileName); }

std::unique_ptr<tv::TView> TConfigApp::InitStatusLine(tv::TRect r) {
    r.A.Y = r.B.Y - 1;
    return std::make_unique<THintStatusLine>(r);
}

}  // namespace app
