#pragma once

// The application object: it owns the screen (desktop, menu bar, status line, the hidden
// clipboard window), starts the run (program directory, startup and options files, options
// applied, the files named on the command line), dispatches the program's commands, keeps
// commands and menu labels up to date while idle, and does the automatic saves at exit.
//
// The module is the top of the program: it knows every other module; none knows it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "compare/desktop_compare_window_maker.h"
#include "compare/run_compare.h"
#include "dos/restart_result.h"
#include "editor/edit_window.h"
#include "help/help.h"
#include "listui/config_commands.h"
#include "store/list_file.h"
#include "store/list_lock.h"
#include "store/program_store_host.h"
#include "tv/application.h"
#include "tv/color_indexes.h"
#include "tv/palette.h"

namespace dos {
class Machine;
}

namespace appearance {
class TClockView;
}

namespace app {

// Framework settings the application changes at start.
constexpr uint16_t ConfigLowMemSize = 512;
// History list of the "Open file" dialog.
constexpr uint8_t hlOpenFile = 100;

class TConfigApp : public tv::TApplication {
public:
    // Runs the whole start-up; arguments are the command line without the program name.
    TConfigApp(term::Driver& driver, dos::Machine& machine, const std::vector<std::string>& arguments = {});
    // Done, unless it already ran.
    ~TConfigApp() override;
    TConfigApp(const TConfigApp&) = delete;
    TConfigApp& operator=(const TConfigApp&) = delete;

    // The shutdown: the automatic saves and the startup file. Runs once.
    void Done();

    std::unique_ptr<tv::TView> InitMenuBar(tv::TRect r) override;
    std::unique_ptr<tv::TView> InitStatusLine(tv::TRect r) override;
    // Help on F1 and the help menu item; presses of other mouse buttons than the left
    // one are dropped.
    void GetEvent(tv::TEvent& event) override;
    void HandleEvent(tv::TEvent& event) override;
    bool Valid(uint16_t command) override;
    void Idle() override;
    void CatchUp() override;
    void OutOfMemory() override;
    // The 141-entry palette of the current kind of display.
    const tv::TPalette& GetPalette() const override;
    // The same, for those that change colours in place.
    tv::TPalette& PaletteInUse();

    // The current options applied to the screen, the editors' backup flag and the editors.
    void ApplyVideoOptions();
    void ApplyBackupOption();
    void ApplyEditorOptions();

    // A termination signal: EmergencySave, then the run ends by the signal with its report.
    void Terminate(int signal) override;
    // Saves what would be lost, asking nothing: the list when it needs saving (its normal
    // save, the startup file after it) and each modified file editor's text beside its
    // file as NAME.SAV (NAME.SA1 … NAME.SA9 when taken; never over a file). One line per
    // file saved or not saved, for standard error.
    std::vector<std::string> EmergencySave();

    // Boot/Swap with the current configuration; a restart ends the run.
    void BootSwap();
    // How the machine's restart program ended, when the run ended with a restart.
    const std::optional<dos::RestartResult>& EndedByRestart() const { return restart_; }

    // The small file and information commands.
    void NewEditor();
    void OpenFile();
    void SaveAll();
    void ChangeDir();
    void CloseAll();
    void ShowClipboard();
    void ChangeAll();
    void About();
    void Version();

    // Opens each command-line argument in an edit window, or through the file dialog when
    // it is a pattern.
    void OpenArguments(const std::vector<std::string>& arguments);

    // The program directory of the run: "" for the current directory, else with a
    // trailing backslash.
    const std::string& ProgramDir() const { return programDir_; }
    store::TStoreHost& StoreHost() { return storeHost_; }
    // What the list and desktop files work on, as it stands now.
    store::TListFileState ListFileState();
    // The automatic saves of the end of a run, which Boot runs too.
    void SaveAtExit();
    // The same saves when the user quits, while the quit can still be stopped: false (the
    // run goes on) when the user kept a file another program changed, or chose to stay
    // after the list could not be saved.
    bool SaveBeforeQuit();

    // The time of day at the right end of the menu-bar line; owned by the application.
    appearance::TClockView* Clock = nullptr;
    // The hidden window whose editor is the clipboard (null when it could not be made).
    editor::TEditWindow* ClipWindow = nullptr;
    // The colour dialog's remembered selection, kept in the options file.
    tv::TColorIndexes ColorSelection;

private:
    void StartUp(const std::vector<std::string>& arguments);
    void LoadOptionsFile();
    void LoadListAndDesktop();
    // A program file not found at start: a file of that name made later (by another run)
    // is news to this one.
    void NoteMissingFile(std::string_view name);
    // The saves at exit; with mayStop, false as soon as the quit should not go on.
    bool RunExitSaves(bool mayStop);
    void ReplaceDesktop();
    // Tile, Cascade, Close all, the two file-name menu items and the list's save commands.
    void UpdateCommandStates();
    void UpdateWindowCommands();
    void UpdateFileNameItems();
    // Holds the lock on the list file in use, so that a run from a script leaves it alone.
    void HoldListLock();
    bool DispatchCommand(uint16_t command);
    // The file dialog "Open file" on initial text; the chosen path, or "" when cancelled.
    std::string RunOpenDialog(std::string_view initial, uint16_t helpCtx);

    dos::Machine& machine_;
    store::TProgramStoreHost storeHost_;
    std::array<tv::TPalette, 3> palettes_;
    // One for the run, so that the compare dialog offers the last two names again.
    compare::TDesktopCompareWindowMaker compareWindows_;
    compare::TCompareCommand compareCommand_;
    // One for the run, so that the Add dialog remembers its check box.
    listui::TAddConfigCommand addConfig_;
    std::string programDir_;
    store::TListLock listLock_;
    help::THelpState help_;
    // Where the startup file was looked for at start; it is written and deleted there.
    std::string startupDir_;
    bool savedForQuit_ = false;
    bool done_ = false;
    std::optional<dos::RestartResult> restart_;
};

}  // namespace app
