#pragma once

// The program's command vocabulary: every command, broadcast and help-context number of
// Kelva, defined here once, and the framework's standard ones under the same roof. The
// framework's own numbers stay defined in tv (it knows nothing of Kelva); they are only
// named here so that a module reaches the whole vocabulary through one header.
//
// Every module of the program can include this; it knows nothing but the framework's
// numbers. A number added here goes into CommandNumbers or HelpContextNumbers below as
// well: the registry's test walks those tables for numbers given twice and checks that
// every name defined here is listed.

#include <cstdint>
#include <string_view>

#include "tv/commands.h"

namespace commands {

// --- The framework's standard commands.
using tv::cmValid;
using tv::cmQuit;
using tv::cmMenu;
using tv::cmClose;
using tv::cmZoom;
using tv::cmResize;
using tv::cmNext;
using tv::cmPrev;
using tv::cmHelp;
using tv::cmOK;
using tv::cmCancel;
using tv::cmYes;
using tv::cmNo;
using tv::cmCut;
using tv::cmCopy;
using tv::cmPaste;
using tv::cmUndo;
using tv::cmClear;
using tv::cmTile;
using tv::cmCascade;
using tv::cmNew;
using tv::cmOpen;
using tv::cmSave;
using tv::cmSaveAs;
using tv::cmSaveAll;
using tv::cmChangeDir;
using tv::cmDosShell;
using tv::cmCloseAll;
using tv::cmListItemSelected;
using tv::cmFind;
using tv::cmReplace;
using tv::cmSearchAgain;

// --- The program's commands.
constexpr uint16_t cmGotoLine = 101;
constexpr uint16_t cmPrint = 102;  // enabled by editors, carried out by the application
constexpr uint16_t cmPrintList = 110;
constexpr uint16_t cmCompare = 111;
constexpr uint16_t cmShowClipboard = 121;
constexpr uint16_t cmNewList = 131;
constexpr uint16_t cmSaveList = 132;
constexpr uint16_t cmSaveListAs = 133;
constexpr uint16_t cmOpenList = 134;
constexpr uint16_t cmDisplayList = 135;
constexpr uint16_t cmChangeAll = 136;
constexpr uint16_t cmAddConfig = 137;
constexpr uint16_t cmRemoveConfig = 138;
constexpr uint16_t cmEditConfig = 139;
constexpr uint16_t cmBootSwap = 140;
constexpr uint16_t cmRenameConfig = 141;
constexpr uint16_t cmEnvironment = 142;
constexpr uint16_t cmGeneralOptions = 151;
constexpr uint16_t cmDirectories = 152;
constexpr uint16_t cmMouseOptions = 153;
constexpr uint16_t cmColors = 154;
constexpr uint16_t cmSaveSetup = 155;
constexpr uint16_t cmLoadSetup = 156;
constexpr uint16_t cmSaveSetupAs = 157;
constexpr uint16_t cmWindowList = 161;
constexpr uint16_t cmAbout = 171;
constexpr uint16_t cmVersion = 172;

// --- Broadcasts. A window that recognises a query answers by clearing the event.
constexpr uint16_t cmFindConfigList = 200;     // the configuration list window answers
constexpr uint16_t cmConfigListChanged = 201;  // it rebuilds itself after a change of the list
constexpr uint16_t cmFindEnvironment = 202;    // the environment window answers
// The editor options, sent to every desktop window.
constexpr uint16_t cmAutoIndentOn = 203;
constexpr uint16_t cmAutoIndentOff = 204;
constexpr uint16_t cmUndoOn = 205;
constexpr uint16_t cmUndoOff = 206;

// --- The compare dialog's buttons.
constexpr uint16_t cmTakeFirst = 210;
constexpr uint16_t cmTakeSecond = 211;
constexpr uint16_t cmStartCompare = 212;

// --- The editors' commands, made by their key tables.
constexpr uint16_t cmCharLeft = 500;
constexpr uint16_t cmCharRight = 501;
constexpr uint16_t cmWordLeft = 502;
constexpr uint16_t cmWordRight = 503;
constexpr uint16_t cmLineStart = 504;
constexpr uint16_t cmLineEnd = 505;
constexpr uint16_t cmLineUp = 506;
constexpr uint16_t cmLineDown = 507;
constexpr uint16_t cmPageUp = 508;
constexpr uint16_t cmPageDown = 509;
constexpr uint16_t cmTextStart = 510;
constexpr uint16_t cmTextEnd = 511;
constexpr uint16_t cmNewLine = 512;
constexpr uint16_t cmBackSpace = 513;
constexpr uint16_t cmDelChar = 514;
constexpr uint16_t cmDelWord = 515;
constexpr uint16_t cmDelStart = 516;
constexpr uint16_t cmDelEnd = 517;
constexpr uint16_t cmDelLine = 518;
constexpr uint16_t cmInsMode = 519;
constexpr uint16_t cmStartSelect = 520;
constexpr uint16_t cmHideSelect = 521;
constexpr uint16_t cmIndentMode = 522;
// Broadcast to a configuration window after a rename: it redraws its frame.
constexpr uint16_t cmUpdateTitle = 523;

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
// The configuration list window's controls; the status line shows the window's keys (Ins,
// Del) for the whole range hcListFirst to hcListLast.
constexpr uint16_t hcListFirst = 262;
constexpr uint16_t hcListAdd = 263;  // Add button; the Add Configuration dialog
constexpr uint16_t hcListBoot = 264;
constexpr uint16_t hcListEdit = 265;
constexpr uint16_t hcListRemove = 266;
constexpr uint16_t hcListRename = 267;  // Rename button; the Rename Configuration dialog
constexpr uint16_t hcListBox = 268;
constexpr uint16_t hcListClose = 269;
// Shares its number on purpose: the range ends with the Cancel button.
constexpr uint16_t hcListLast = hcListClose;

// Menus and their items; the file dialogs of the list and setup commands carry their
// item's context.
constexpr uint16_t hcFileMenu = 271;
constexpr uint16_t hcChangeAll = 272;
constexpr uint16_t hcPrint = 273;
constexpr uint16_t hcPrintList = 274;
constexpr uint16_t hcEditMenu = 275;
constexpr uint16_t hcShowClipboard = 276;
constexpr uint16_t hcCompare = 277;  // also the compare dialog
constexpr uint16_t hcSearchMenu = 280;
constexpr uint16_t hcFind = 281;     // also the Find dialog
constexpr uint16_t hcReplace = 282;  // also the Replace dialog
constexpr uint16_t hcSearchAgain = 283;
constexpr uint16_t hcGotoLine = 284;  // also the Goto Line dialog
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
constexpr uint16_t hcGeneralOptions = 305;  // also the General dialog
constexpr uint16_t hcDirectories = 306;     // also the Directories dialog
constexpr uint16_t hcMouseOptions = 307;    // also the Mouse dialog
constexpr uint16_t hcColors = 308;
constexpr uint16_t hcLoadSetup = 309;
constexpr uint16_t hcSaveSetup = 310;
constexpr uint16_t hcSaveSetupAs = 311;
constexpr uint16_t hcWindowList = 320;  // also the window list dialog
constexpr uint16_t hcVersion = 321;
constexpr uint16_t hcAbout = 322;
constexpr uint16_t hcHelpIndex = 323;

// The General dialog: the first item of each cluster; the framework adds the focused
// item's index, so the items of a cluster follow on.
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

constexpr uint16_t hcWindowMenu = 360;
// Shares its number on purpose: the flush command line has no context of its own and
// shows the Window menu's hint.
constexpr uint16_t hcFlushCommand = hcWindowMenu;

// The Directories dialog's lines, the colour dialog and the other windows.
constexpr uint16_t hcMainDir = 361;
constexpr uint16_t hcListDir = 362;
constexpr uint16_t hcBootDir = 363;
constexpr uint16_t hcColorDialog = 364;
constexpr uint16_t hcEnvironmentWindow = 365;
constexpr uint16_t hcWindowListBox = 366;
constexpr uint16_t hcConfigName = 367;     // the Add and Rename dialogs' name line
constexpr uint16_t hcConfigComment = 368;  // and their comment memo
constexpr uint16_t hcImportFiles = 370;    // given to no view
constexpr uint16_t hcDoubleClick = 380;    // given to no view
constexpr uint16_t hcReverseButtons = 381;

// The application's own contexts while a long operation runs.
constexpr uint16_t hcPrinting = 512;
constexpr uint16_t hcLoadingSetup = 513;
constexpr uint16_t hcLoadingDesktop = 514;
constexpr uint16_t hcLoadingList = 515;
constexpr uint16_t hcSavingSetup = 516;
constexpr uint16_t hcSavingDesktop = 517;
constexpr uint16_t hcSavingList = 518;
constexpr uint16_t hcRebooting = 519;
constexpr uint16_t hcSwapping = 520;

// --- Every number above with its name, for the registry's test.
struct TNamedNumber {
    uint16_t Number;
    std::string_view Name;
};

inline constexpr TNamedNumber CommandNumbers[] = {
    {cmValid, "cmValid"},
    {cmQuit, "cmQuit"},
    {cmMenu, "cmMenu"},
    {cmClose, "cmClose"},
    {cmZoom, "cmZoom"},
    {cmResize, "cmResize"},
    {cmNext, "cmNext"},
    {cmPrev, "cmPrev"},
    {cmHelp, "cmHelp"},
    {cmOK, "cmOK"},
    {cmCancel, "cmCancel"},
    {cmYes, "cmYes"},
    {cmNo, "cmNo"},
    {cmCut, "cmCut"},
    {cmCopy, "cmCopy"},
    {cmPaste, "cmPaste"},
    {cmUndo, "cmUndo"},
    {cmClear, "cmClear"},
    {cmTile, "cmTile"},
    {cmCascade, "cmCascade"},
    {cmNew, "cmNew"},
    {cmOpen, "cmOpen"},
    {cmSave, "cmSave"},
    {cmSaveAs, "cmSaveAs"},
    {cmSaveAll, "cmSaveAll"},
    {cmChangeDir, "cmChangeDir"},
    {cmDosShell, "cmDosShell"},
    {cmCloseAll, "cmCloseAll"},
    {cmListItemSelected, "cmListItemSelected"},
    {cmFind, "cmFind"},
    {cmReplace, "cmReplace"},
    {cmSearchAgain, "cmSearchAgain"},
    {cmGotoLine, "cmGotoLine"},
    {cmPrint, "cmPrint"},
    {cmPrintList, "cmPrintList"},
    {cmCompare, "cmCompare"},
    {cmShowClipboard, "cmShowClipboard"},
    {cmNewList, "cmNewList"},
    {cmSaveList, "cmSaveList"},
    {cmSaveListAs, "cmSaveListAs"},
    {cmOpenList, "cmOpenList"},
    {cmDisplayList, "cmDisplayList"},
    {cmChangeAll, "cmChangeAll"},
    {cmAddConfig, "cmAddConfig"},
    {cmRemoveConfig, "cmRemoveConfig"},
    {cmEditConfig, "cmEditConfig"},
    {cmBootSwap, "cmBootSwap"},
    {cmRenameConfig, "cmRenameConfig"},
    {cmEnvironment, "cmEnvironment"},
    {cmGeneralOptions, "cmGeneralOptions"},
    {cmDirectories, "cmDirectories"},
    {cmMouseOptions, "cmMouseOptions"},
    {cmColors, "cmColors"},
    {cmSaveSetup, "cmSaveSetup"},
    {cmLoadSetup, "cmLoadSetup"},
    {cmSaveSetupAs, "cmSaveSetupAs"},
    {cmWindowList, "cmWindowList"},
    {cmAbout, "cmAbout"},
    {cmVersion, "cmVersion"},
    {cmFindConfigList, "cmFindConfigList"},
    {cmConfigListChanged, "cmConfigListChanged"},
    {cmFindEnvironment, "cmFindEnvironment"},
    {cmAutoIndentOn, "cmAutoIndentOn"},
    {cmAutoIndentOff, "cmAutoIndentOff"},
    {cmUndoOn, "cmUndoOn"},
    {cmUndoOff, "cmUndoOff"},
    {cmTakeFirst, "cmTakeFirst"},
    {cmTakeSecond, "cmTakeSecond"},
    {cmStartCompare, "cmStartCompare"},
    {cmCharLeft, "cmCharLeft"},
    {cmCharRight, "cmCharRight"},
    {cmWordLeft, "cmWordLeft"},
    {cmWordRight, "cmWordRight"},
    {cmLineStart, "cmLineStart"},
    {cmLineEnd, "cmLineEnd"},
    {cmLineUp, "cmLineUp"},
    {cmLineDown, "cmLineDown"},
    {cmPageUp, "cmPageUp"},
    {cmPageDown, "cmPageDown"},
    {cmTextStart, "cmTextStart"},
    {cmTextEnd, "cmTextEnd"},
    {cmNewLine, "cmNewLine"},
    {cmBackSpace, "cmBackSpace"},
    {cmDelChar, "cmDelChar"},
    {cmDelWord, "cmDelWord"},
    {cmDelStart, "cmDelStart"},
    {cmDelEnd, "cmDelEnd"},
    {cmDelLine, "cmDelLine"},
    {cmInsMode, "cmInsMode"},
    {cmStartSelect, "cmStartSelect"},
    {cmHideSelect, "cmHideSelect"},
    {cmIndentMode, "cmIndentMode"},
    {cmUpdateTitle, "cmUpdateTitle"},
};

inline constexpr TNamedNumber HelpContextNumbers[] = {
    {hcNoContext, "hcNoContext"},
    {hcNew, "hcNew"},
    {hcOpen, "hcOpen"},
    {hcSave, "hcSave"},
    {hcSaveAs, "hcSaveAs"},
    {hcSaveAll, "hcSaveAll"},
    {hcChangeDir, "hcChangeDir"},
    {hcDosShell, "hcDosShell"},
    {hcExit, "hcExit"},
    {hcUndo, "hcUndo"},
    {hcCut, "hcCut"},
    {hcCopy, "hcCopy"},
    {hcPaste, "hcPaste"},
    {hcClear, "hcClear"},
    {hcTile, "hcTile"},
    {hcCascade, "hcCascade"},
    {hcCloseAll, "hcCloseAll"},
    {hcResize, "hcResize"},
    {hcZoom, "hcZoom"},
    {hcNext, "hcNext"},
    {hcPrev, "hcPrev"},
    {hcClose, "hcClose"},
    {hcListFirst, "hcListFirst"},
    {hcListAdd, "hcListAdd"},
    {hcListBoot, "hcListBoot"},
    {hcListEdit, "hcListEdit"},
    {hcListRemove, "hcListRemove"},
    {hcListRename, "hcListRename"},
    {hcListBox, "hcListBox"},
    {hcListClose, "hcListClose"},
    {hcListLast, "hcListLast"},
    {hcFileMenu, "hcFileMenu"},
    {hcChangeAll, "hcChangeAll"},
    {hcPrint, "hcPrint"},
    {hcPrintList, "hcPrintList"},
    {hcEditMenu, "hcEditMenu"},
    {hcShowClipboard, "hcShowClipboard"},
    {hcCompare, "hcCompare"},
    {hcSearchMenu, "hcSearchMenu"},
    {hcFind, "hcFind"},
    {hcReplace, "hcReplace"},
    {hcSearchAgain, "hcSearchAgain"},
    {hcGotoLine, "hcGotoLine"},
    {hcConfigMenu, "hcConfigMenu"},
    {hcNewList, "hcNewList"},
    {hcOpenList, "hcOpenList"},
    {hcSaveList, "hcSaveList"},
    {hcSaveListAs, "hcSaveListAs"},
    {hcDisplayList, "hcDisplayList"},
    {hcEnvironment, "hcEnvironment"},
    {hcAddConfig, "hcAddConfig"},
    {hcBootSwap, "hcBootSwap"},
    {hcOptionsMenu, "hcOptionsMenu"},
    {hcGeneralOptions, "hcGeneralOptions"},
    {hcDirectories, "hcDirectories"},
    {hcMouseOptions, "hcMouseOptions"},
    {hcColors, "hcColors"},
    {hcLoadSetup, "hcLoadSetup"},
    {hcSaveSetup, "hcSaveSetup"},
    {hcSaveSetupAs, "hcSaveSetupAs"},
    {hcWindowList, "hcWindowList"},
    {hcVersion, "hcVersion"},
    {hcAbout, "hcAbout"},
    {hcHelpIndex, "hcHelpIndex"},
    {hcLines4350, "hcLines4350"},
    {hcCheckSnow, "hcCheckSnow"},
    {hcBlackWhite, "hcBlackWhite"},
    {hcMono, "hcMono"},
    {hcColor, "hcColor"},
    {hcAutoSaveDesktop, "hcAutoSaveDesktop"},
    {hcAutoSaveSetup, "hcAutoSaveSetup"},
    {hcAutoSaveEditor, "hcAutoSaveEditor"},
    {hcBakBootFiles, "hcBakBootFiles"},
    {hcBakEditorFiles, "hcBakEditorFiles"},
    {hcBakListFiles, "hcBakListFiles"},
    {hcAutoIndent, "hcAutoIndent"},
    {hcUndoOption, "hcUndoOption"},
    {hcMemoryTest, "hcMemoryTest"},
    {hcDetectChanges, "hcDetectChanges"},
    {hcCacheFlush, "hcCacheFlush"},
    {hcListOnTop, "hcListOnTop"},
    {hcSwapOnly, "hcSwapOnly"},
    {hcWindowMenu, "hcWindowMenu"},
    {hcFlushCommand, "hcFlushCommand"},
    {hcMainDir, "hcMainDir"},
    {hcListDir, "hcListDir"},
    {hcBootDir, "hcBootDir"},
    {hcColorDialog, "hcColorDialog"},
    {hcEnvironmentWindow, "hcEnvironmentWindow"},
    {hcWindowListBox, "hcWindowListBox"},
    {hcConfigName, "hcConfigName"},
    {hcConfigComment, "hcConfigComment"},
    {hcImportFiles, "hcImportFiles"},
    {hcDoubleClick, "hcDoubleClick"},
    {hcReverseButtons, "hcReverseButtons"},
    {hcPrinting, "hcPrinting"},
    {hcLoadingSetup, "hcLoadingSetup"},
    {hcLoadingDesktop, "hcLoadingDesktop"},
    {hcLoadingList, "hcLoadingList"},
    {hcSavingSetup, "hcSavingSetup"},
    {hcSavingDesktop, "hcSavingDesktop"},
    {hcSavingList, "hcSavingList"},
    {hcRebooting, "hcRebooting"},
    {hcSwapping, "hcSwapping"},
};

}  // namespace commands
