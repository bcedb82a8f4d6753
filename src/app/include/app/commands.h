#pragma once

// The program's command vocabulary: command numbers, broadcasts and help contexts. Numbers
// the framework, the editors or the store already own are taken from there, so each number
// has one home.

#include <cstdint>

#include "editor/editor.h"
#include "editor/file_editor.h"
#include "editor/find_dialog.h"
#include "store/list_commands.h"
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
constexpr uint16_t cmEnvironment = 142;
constexpr uint16_t cmGeneralOptions = 151;
constexpr uint16_t cmDirectories = 152;
constexpr uint16_t cmMouseOptions = 153;
constexpr uint16_t cmColors = 154;
constexpr uint16_t cmWindowList = 161;
constexpr uint16_t cmAbout = 171;
constexpr uint16_t cmVersion = 172;

// --- Broadcasts. A window that recognises a query answers by clearing the event.
using store::cmConfigListChanged;
using store::cmFindConfigList;
constexpr uint16_t cmFindEnvironment = 202;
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
constexpr uint16_t hcListAdd = 263;
constexpr uint16_t hcListBoot = 264;
constexpr uint16_t hcListEdit = 265;
constexpr uint16_t hcListRemove = 266;
constexpr uint16_t hcListRename = 267;
constexpr uint16_t hcListBox = 268;
constexpr uint16_t hcListClose = 269;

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
constexpr uint16_t hcEnvironment = 294;
constexpr uint16_t hcAddConfig = 295;
constexpr uint16_t hcBootSwap = 296;
constexpr uint16_t hcOptionsMenu = 304;
constexpr uint16_t hcGeneralOptions = 305;
constexpr uint16_t hcDirectories = 306;
constexpr uint16_t hcMouseOptions = 307;
constexpr uint16_t hcColors = 308;
constexpr uint16_t hcLoadSetup = 309;
constexpr uint16_t hcSaveSetup = 310;
constexpr uint16_t hcSaveSetupAs = 311;
constexpr uint16_t hcWindowList = 320;
constexpr uint16_t hcVersion = 321;
constexpr uint16_t hcAbout = 322;
constexpr uint16_t hcHelpIndex = 323;

// General dialog.
constexpr uint16_t hcLines4350 = 336;
constexpr uint16_t hcCheckSnow = 337;
constexpr uint16_t hcBlackWhite = 338;
constexpr uint16_t hcMono = 339;
constexpr uint16_t hcColor = 340;
constexpr uint16_t hcAutoSaveDesktop = 341;
constexpr uint16_t hcAutoSaveSetup = 342;
constexpr uint16_t hcAutoSaveEditor = 343;
constexpr uint16_t hcBakBootFiles = 344;
constexpr uint16_t hcBakEditorFiles = 345;
constexpr uint16_t hcBakListFiles = 346;
constexpr uint16_t hcAutoIndent = 347;
constexpr uint16_t hcUndoOption = 348;
constexpr uint16_t hcMemoryTest = 349;
constexpr uint16_t hcDetectChanges = 350;
constexpr uint16_t hcCacheFlush = 351;
constexpr uint16_t hcListOnTop = 352;
constexpr uint16_t hcSwapOnly = 353;

// Window menu; also the General dialog's flush command line.
constexpr uint16_t hcWindowMenu = 360;

// Directories dialog, colour dialog and the other windows.
constexpr uint16_t hcMainDir = 361;
constexpr uint16_t hcListDir = 362;
constexpr uint16_t hcBootDir = 363;
constexpr uint16_t hcColorDialog = 364;
constexpr uint16_t hcEnvironmentWindow = 365;
constexpr uint16_t hcWindowListBox = 366;
constexpr uint16_t hcConfigName = 367;
constexpr uint16_t hcConfigComment = 368;
constexpr uint16_t hcImportFiles = 370;
constexpr uint16_t hcDoubleClick = 380;
constexpr uint16_t hcReverseButtons = 381;

// The application's own contexts while a long operation runs.
constexpr uint16_t hcPrinting = 512;
using store::hcLoadingDesktop;
using store::hcLoadingList;
using store::hcLoadingSetup;
using store::hcSavingDesktop;
using store::hcSavingList;
using store::hcSavingSetup;
constexpr uint16_t hcRebooting = 519;
constexpr uint16_t hcSwapping = 520;

using store::ListCommands;

}  // namespace app
