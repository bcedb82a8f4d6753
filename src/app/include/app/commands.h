#pragma once

// The program's command vocabulary: command numbers, broadcasts and help contexts. Numbers
// the framework, the editors or the store already own are taken from there, so each number
// has one home.

#include <cstdint>

#include "appearance/colors_command.h"
#include "boot/boot_swap.h"
#include "editor/editor.h"
#include "editor/file_editor.h"
#include "editor/find_dialog.h"
#include "envtable/environment_window.h"
#include "listui/help_contexts.h"
#include "listui/window_list.h"
#include "store/directories_dialog.h"
#include "store/general_dialog.h"
#include "store/list_commands.h"
#include "store/print_commands.h"
#include "store/program_files.h"
#include "store/setup_commands.h"
#include "tv/commands.h"

namespace app {

// --- Commands of the framework and of the editors, under the program's names.
using tv::cmCancel;
using tv::cmCascade;
using tv::cmChangeDir;
using tv::cmClear;
using tv::cmClose;
using tv::cmCloseAll;
using tv::cmCopy;
using tv::cmCut;
using tv::cmDosShell;
using tv::cmFind;
using tv::cmHelp;
using tv::cmListItemSelected;
using tv::cmMenu;
using tv::cmNew;
using tv::cmNext;
using tv::cmNo;
using tv::cmOK;
using tv::cmOpen;
using tv::cmPaste;
using tv::cmPrev;
using tv::cmQuit;
using tv::cmReplace;
using tv::cmResize;
using tv::cmSave;
using tv::cmSaveAll;
using tv::cmSaveAs;
using tv::cmSearchAgain;
using tv::cmTile;
using tv::cmUndo;
using tv::cmYes;
using tv::cmZoom;
using editor::cmGotoLine;
using editor::cmPrint;
using store::cmAddConfig;
using store::cmBootSwap;
using store::cmDisplayList;
using store::cmEditConfig;
using store::cmLoadSetup;
using store::cmNewList;
using store::cmOpenList;
using store::cmPrintList;
using store::cmRemoveConfig;
using store::cmRenameConfig;
using store::cmSaveList;
using store::cmSaveListAs;
using store::cmSaveSetup;
using store::cmSaveSetupAs;

// --- The program's own commands.
constexpr uint16_t cmCompare = 111;
constexpr uint16_t cmShowClipboard = 121;
constexpr uint16_t cmChangeAll = 136;
using envtable::cmEnvironment;
using store::cmGeneralOptions;
using store::cmDirectories;
constexpr uint16_t cmMouseOptions = 153;
using appearance::cmColors;
using listui::cmWindowList;
constexpr uint16_t cmAbout = 171;
constexpr uint16_t cmVersion = 172;

// --- Broadcasts. A window that recognises a query answers by clearing the event.
using store::cmConfigListChanged;
using store::cmFindConfigList;
using envtable::cmFindEnvironment;
using editor::cmAutoIndentOff;
using editor::cmAutoIndentOn;
using editor::cmUndoOff;
using editor::cmUndoOn;
using editor::cmUpdateTitle;

// --- Help contexts of the standard menu items (the framework's).
using tv::hcNoContext;
using tv::hcNew;
using tv::hcOpen;
using tv::hcSave;
using tv::hcSaveAs;
using tv::hcSaveAll;
using tv::hcChangeDir;
using tv::hcDosShell;
using tv::hcExit;
using tv::hcUndo;
using tv::hcCut;
using tv::hcCopy;
using tv::hcPaste;
using tv::hcClear;
using tv::hcTile;
using tv::hcCascade;
using tv::hcCloseAll;
using tv::hcResize;
using tv::hcZoom;
using tv::hcNext;
using tv::hcPrev;
using tv::hcClose;

// --- The program's help contexts.
// Configuration list window and its controls.
using listui::hcListAdd;
using listui::hcListBoot;
using listui::hcListEdit;
using listui::hcListRemove;
using listui::hcListRename;
using listui::hcListBox;
using listui::hcListClose;

// Menus and their items.
constexpr uint16_t hcFileMenu = 271;
constexpr uint16_t hcChangeAll = 272;
constexpr uint16_t hcPrint = 273;
constexpr uint16_t hcPrintList = 274;
constexpr uint16_t hcEditMenu = 275;
constexpr uint16_t hcShowClipboard = 276;
constexpr uint16_t hcCompare = 277;
constexpr uint16_t hcSearchMenu = 280;
using editor::hcFind;
using editor::hcReplace;
constexpr uint16_t hcSearchAgain = 283;
using editor::hcGotoLine;
constexpr uint16_t hcConfigMenu = 288;
constexpr uint16_t hcNewList = 289;
constexpr uint16_t hcOpenList = 290;
constexpr uint16_t hcSaveList = 291;
constexpr uint16_t hcSaveListAs = 292;
constexpr uint16_t hcDisplayList = 293;
using envtable::hcEnvironment;
constexpr uint16_t hcAddConfig = 295;
constexpr uint16_t hcBootSwap = 296;
constexpr uint16_t hcOptionsMenu = 304;
using store::hcGeneralOptions;
using store::hcDirectories;
constexpr uint16_t hcMouseOptions = 307;
constexpr uint16_t hcColors = 308;
constexpr uint16_t hcLoadSetup = 309;
constexpr uint16_t hcSaveSetup = 310;
constexpr uint16_t hcSaveSetupAs = 311;
using listui::hcWindowList;
constexpr uint16_t hcVersion = 321;
constexpr uint16_t hcAbout = 322;
constexpr uint16_t hcHelpIndex = 323;

// General dialog.
using store::hcLines4350;
using store::hcCheckSnow;
using store::hcBlackWhite;
using store::hcMono;
using store::hcColor;
using store::hcAutoSaveDesktop;
using store::hcAutoSaveSetup;
using store::hcAutoSaveEditor;
using store::hcBakBootFiles;
using store::hcBakEditorFiles;
using store::hcBakListFiles;
using store::hcAutoIndent;
using store::hcUndoOption;
using store::hcMemoryTest;
using store::hcDetectChanges;
using store::hcCacheFlush;
using store::hcListOnTop;
using store::hcSwapOnly;

// Window menu; also the General dialog's flush command line.
constexpr uint16_t hcWindowMenu = 360;

// Directories dialog, colour dialog and the other windows.
using store::hcMainDir;
using store::hcListDir;
using store::hcBootDir;
using appearance::hcColorDialog;
using envtable::hcEnvironmentWindow;
using listui::hcWindowListBox;
using listui::hcConfigName;
using listui::hcConfigComment;
constexpr uint16_t hcImportFiles = 370;
constexpr uint16_t hcDoubleClick = 380;
constexpr uint16_t hcReverseButtons = 381;

// The application's own contexts while a long operation runs.
using store::hcPrinting;
using store::hcLoadingDesktop;
using store::hcLoadingList;
using store::hcLoadingSetup;
using store::hcSavingDesktop;
using store::hcSavingList;
using store::hcSavingSetup;
using boot::hcRebooting;
using boot::hcSwapping;

using store::ListCommands;

}  // namespace app
