/*
 * Turns a help context into what the status line shows: a hint from a fixed table and a set of
 * labelled keys chosen by context range. The constructor hands the StatusDefs result to the
 * framework's status line once; hints are looked up later, through Hint and HintText. The two
 * lookups use the same context numbers but are independent, so a context can have keys and no
 * hint. Mouse presses are filtered in HandleEvent before the base class acts on them.
 */
#include "app/hint_status_line.h"

#include <algorithm>
#include <array>

#include "commands/commands.h"
#include "help/help.h"
#include "tv/keys.h"

namespace app {

using namespace commands;

namespace {

// The program's own texts, kept as they stand, misspellings ("swappinp", "directorys") included.
constexpr auto HintTable = std::to_array<THint>({
    // Menus and their items.
    {hcFileMenu, "File commands (open, save etc)"},
    {hcNew, "Start new file in Editor"},
    {hcOpen, "Open file in new Editor"},
    {hcSave, "Save file in actual Editor (not configuration)"},
    {hcSaveAs, "Save file in actual Editor with other name"},
    {hcSaveAll, "Save all Files (not configuration)"},
    {hcPrint, "Print context of current Editor"},
    {hcCompare, "Compare two documents"},
    {hcChangeDir, "Change working directory"},
    {hcDosShell, "Use of temporary DOS"},
    {hcExit, "Quit the program and return to DOS"},
    {hcEditMenu, "Editor commands (cut, paste etc)"},
    {hcUndo, "Undo last editor operation"},
    {hcCut, "Move selected text to clipboard"},
    {hcCopy, "Copy selected text to clipboard"},
    {hcPaste, "Insert selected text from clipboard"},
    {hcClear, "Delete selected text"},
    {hcShowClipboard, "Show clipboard on screen"},
    {hcSearchMenu, "Commands to find and replace text"},
    {hcFind, "Find text in current editor"},
    {hcReplace, "Replace text in current editor"},
    {hcSearchAgain, "Continue search/replace in current editor"},
    {hcGotoLine, "Move cursor to choosen line in current editor"},
    {hcConfigMenu, "Commands to manipulate configurations"},
    {hcNewList, "Make new configuration"},
    {hcOpenList, "Open a previous saved configuration"},
    {hcSaveList, "Save actual configuration"},
    {hcSaveListAs, "Save actual configuration with other name"},
    {hcPrintList, "Print current conf l lt"},
    {hcDisplayList, "List (Add, Remove, Rename, Edit Configurations)"},
    {hcAddConfig, "Add a new configuration to list"},
    {hcChangeAll, "...and thanks for all the fish"},
    {hcBootSwap, "Boot/Swap with actual configuration"},
    {hcEnvironment, "Edit environment table (set environment strings)"},
    {hcOptionsMenu, "Options of program (directorys, colors etc)"},
    {hcGeneralOptions, "General Options (videomode, boot, editor etc)"},
    {hcDirectories, "Directory options (main, bootfiles, listfiles)"},
    {hcMouseOptions, "Mouse options (doubleclick, buttons)"},
    {hcColors, "Color Options (colors of all visual elements)"},
    {hcLoadSetup, "Load previous saved Setup"},
    {hcSaveSetup, "Save current Setup"},
    {hcSaveSetupAs, "Save current Setup with other name"},
    {hcWindowMenu, "All necessary window options"},
    {hcTile, "Tile windows on desktop"},
    {hcCascade, "Cascade windows on desktop"},
    {hcCloseAll, "Close all windows on desktop"},
    {hcResize, "Resize current window"},
    {hcZoom, "Zoom current window"},
    {hcNext, "Activate next window"},
    {hcPrev, "Activate previous window"},
    {hcClose, "Close current window on desktop"},
    {hcWindowList, "List of all open windows on desktop"},
    {hcVersion, "Version and copyright of program"},
    {hcAbout, "Informations about author and program"},
    // Dialogs, controls and windows.
    {hcListAdd, "Add a new configuration"},
    {hcListBoot, "Boot/Swap actual configuration"},
    {hcListEdit, "Edit lighted configuration"},
    {hcListRemove, "Remove lighted configuration"},
    {hcListRename, "Rename lighted configuration"},
    {hcListBox, "List of configurations"},
    {hcListClose, "Close Configurationlist"},
    {hcLines4350, "Switch to high resolution mode"},
    {hcCheckSnow, "Slow video output to avoid snowing with CGA"},
    {hcBlackWhite, "Use black-white display"},
    {hcMono, "Use monochrome display"},
    {hcColor, "Use normal color display"},
    {hcAutoSaveDesktop, "Save desktop at exit of program, load at start"},
    {hcAutoSaveSetup, "Save setup at exit of program"},
    {hcAutoSaveEditor, "Save context of open editor windows at exit"},
    {hcBakBootFiles, "Make BAK-files when saving the system files"},
    {hcBakEditorFiles, "Make BAK-files when saving a text in editor"},
    {hcBakListFiles, "Make BAK-files when saving configuration list"},
    {hcAutoIndent, "Use auto indent in all editors"},
    {hcUndoOption, "Use undo function"},
    {hcMemoryTest, "Reboot with memory test(cold start)"},
    {hcDetectChanges, "Compare current system files with files in Kelva"},
    {hcCacheFlush, "Flush cache when cache program is installed"},
    {hcListOnTop, "Display configlist on Top when tiling or cascading"},
    {hcSwapOnly, "Swap system files with files in KELVA(no reboot)"},
    {hcMainDir, "Path of the main program and the setup files"},
    {hcListDir, "Path of the config list files and desktop files"},
    {hcBootDir, "Path of your configuration files(probably c:)"},
    {hcColorDialog, "Choose color for every visual element in the program"},
    {hcEnvironmentWindow, "CLOSE the window after editing to alter environment"},
    {hcWindowListBox, "Choose or delete a window from desktop"},
    {hcConfigName, "Choose the name of the configuration"},
    {hcConfigComment, "Add a comment to the configuration"},
    {hcImportFiles, "Import system files on c:\\ in configuration"},
    {hcDoubleClick, "Adjust the doubleclick speed of the user"},
    {hcReverseButtons, "Reverse right and left mouse button"},
    // The application's own contexts during long operations.
    {hcPrinting, "Now printing document..."},
    {hcLoadingSetup, "Loading Setup..."},
    {hcLoadingDesktop, "Loading Desktop..."},
    {hcLoadingList, "Loading Configurationlist..."},
    {hcSavingSetup, "Saving Setup..."},
    {hcSavingDesktop, "Saving Desktop..."},
    {hcSavingList, "Saving Configurationlist..."},
    {hcRebooting, "Now rebooting..."},
    {hcSwapping, "Now swappinp files..."},
});

}  // namespace

// The span points into the constexpr table itself, so it stays valid for the whole run and there
// is nothing to free. Its length follows the table, because to_array counts the entries.
std::span<const THint> Hints() { return HintTable; }

// Scans the table from the top; if a context were listed twice, the first text would win. For
// hcNew the first entry is passed over, the second matches and the answer is "Start new file in
// Editor".
std::string_view HintText(uint16_t helpCtx) {
    const auto* hint =
        std::find_if(HintTable.begin(), HintTable.end(), [helpCtx](const THint& h) { return h.HelpCtx == helpCtx; });
    // The end iterator must not be dereferenced, so a context that is not found gets an empty
    // view. A found text views a string literal and outlives the call.
    return hint != HintTable.end() ? hint->Text : std::string_view{};
}

// Builds a fresh vector on each call. Where ranges overlap, an earlier definition hides a later
// one, so a special case inside an existing range has to be placed before it.
std::vector<tv::TStatusDef> StatusDefs() {
    using namespace tv;  // key codes
    std::vector<TStatusDef> defs;
    // Context 0 falls in this range too and gets this fuller set of keys. Each entry joins a
    // label, a key code and the command the key sends; the tildes enclose the part of the label
    // drawn highlighted.
    defs.push_back(TStatusDef(0, 255,
                              {
                                  {"~F1~ Help", kbF1, cmHelp},
                                  {"~F7~ Display Configlist", kbF7, cmDisplayList},
                                  {"~F10~ Menu", kbF10, cmMenu},
                                  {"~Esc~ Close", kbEsc, cmClose},
                                  {"~Alt-X~ Exit", kbAltX, cmQuit},
                              })
                       .Append(StdStatusKeys()));
    // 0xFFFF is the largest uint16_t, so the range is open upwards: context 300, for example,
    // lands here. Contexts 256 to 270 fall in neither this range nor the one above. F10, Esc and
    // Alt-X are not listed here, so beyond the two entries shown this definition has only what
    // StdStatusKeys appends.
    defs.push_back(TStatusDef(271, 0xFFFF,
                              {
                                  {"~F1~ Help", kbF1, cmHelp},
                                  {"~F7~ Display list", kbF7, cmDisplayList},
                              })
                       .Append(StdStatusKeys()));
    // The configuration list window's controls.
    defs.push_back(TStatusDef(hcListFirst, hcListLast,
                              {
                                  {"~F1~ Help", kbF1, cmHelp},
                                  {"~Ins~ Add", kbIns, cmAddConfig},
                                  {"~Del~ Remove", kbDel, cmRemoveConfig},
                              })
                       .Append(StdStatusKeys()));
    return defs;
}

// StatusDefs runs before the base class is constructed, which works because it is a free function
// that touches no member of this object.
THintStatusLine::THintStatusLine(const tv::TRect& r) : tv::TStatusLine(r, StatusDefs()) {}

// Copies the text, because the overridden method returns an owned string; a context without a hint
// yields an empty string, not an error.
std::string THintStatusLine::Hint(uint16_t helpCtx) { return std::string(HintText(helpCtx)); }

void THintStatusLine::HandleEvent(tv::TEvent& event) {
    // The filter has to come before the base call, which could otherwise take an ignored press on
    // a key label for a choice of that key.
    if (help::IsIgnoredMousePress(event)) {
        // The caller holds the same event by reference, so clearing it here also shows the code
        // that runs afterwards that nothing is left to handle.
        ClearEvent(event);
        return;
    }
    tv::TStatusLine::HandleEvent(event);
}

}  // namespace app
