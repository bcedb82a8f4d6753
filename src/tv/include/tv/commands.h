#pragma once

// The framework's standard commands and help contexts. Commands 0 to 99 and help contexts
// from 0xFF00 belong to the framework; programs number their own outside these ranges.

#include <cstdint>

namespace tv {

// Standard commands.
constexpr uint16_t cmValid = 0;
constexpr uint16_t cmQuit = 1;
constexpr uint16_t cmError = 2;
constexpr uint16_t cmMenu = 3;
constexpr uint16_t cmClose = 4;
constexpr uint16_t cmZoom = 5;
constexpr uint16_t cmResize = 6;
constexpr uint16_t cmNext = 7;
constexpr uint16_t cmPrev = 8;
constexpr uint16_t cmHelp = 9;
constexpr uint16_t cmOK = 10;
constexpr uint16_t cmCancel = 11;
constexpr uint16_t cmYes = 12;
constexpr uint16_t cmNo = 13;
constexpr uint16_t cmDefault = 14;

constexpr uint16_t cmCut = 20;
constexpr uint16_t cmCopy = 21;
constexpr uint16_t cmPaste = 22;
constexpr uint16_t cmUndo = 23;
constexpr uint16_t cmClear = 24;
constexpr uint16_t cmTile = 25;
constexpr uint16_t cmCascade = 26;

constexpr uint16_t cmNew = 30;
constexpr uint16_t cmOpen = 31;
constexpr uint16_t cmSave = 32;
constexpr uint16_t cmSaveAs = 33;
constexpr uint16_t cmSaveAll = 34;
constexpr uint16_t cmChangeDir = 35;
constexpr uint16_t cmDosShell = 36;
constexpr uint16_t cmCloseAll = 37;

// Broadcasts between views.
constexpr uint16_t cmReceivedFocus = 50;      // InfoPtr: the view that got the focus
constexpr uint16_t cmReleasedFocus = 51;      // InfoPtr: the view that lost it
constexpr uint16_t cmCommandSetChanged = 52;  // the set of enabled commands changed
constexpr uint16_t cmScrollBarChanged = 53;   // InfoPtr: the scroll bar
constexpr uint16_t cmScrollBarClicked = 54;   // InfoPtr: the scroll bar
constexpr uint16_t cmSelectWindowNum = 55;    // InfoLong: the window number (Alt+1 .. Alt+9)
constexpr uint16_t cmListItemSelected = 56;   // InfoPtr: the list viewer
// Sent by the program to its status line on every idle round: find the keys and hint of
// the current help context (TProgram::GetHelpCtx of the Application) and redraw if they
// changed. Never cleared.
constexpr uint16_t cmUpdateStatusLine = 57;

constexpr uint16_t cmRecordHistory = 60;
constexpr uint16_t cmGrabDefault = 61;
constexpr uint16_t cmReleaseDefault = 62;

// Editor commands the framework knows by number.
constexpr uint16_t cmFind = 82;
constexpr uint16_t cmReplace = 83;
constexpr uint16_t cmSearchAgain = 84;

// Help contexts.
constexpr uint16_t hcNoContext = 0;
constexpr uint16_t hcDragging = 1;

// Help contexts of the standard menu items.
constexpr uint16_t hcNew = 0xFF01;
constexpr uint16_t hcOpen = 0xFF02;
constexpr uint16_t hcSave = 0xFF03;
constexpr uint16_t hcSaveAs = 0xFF04;
constexpr uint16_t hcSaveAll = 0xFF05;
constexpr uint16_t hcChangeDir = 0xFF06;
constexpr uint16_t hcDosShell = 0xFF07;
constexpr uint16_t hcExit = 0xFF08;

constexpr uint16_t hcUndo = 0xFF10;
constexpr uint16_t hcCut = 0xFF11;
constexpr uint16_t hcCopy = 0xFF12;
constexpr uint16_t hcPaste = 0xFF13;
constexpr uint16_t hcClear = 0xFF14;

constexpr uint16_t hcTile = 0xFF20;
constexpr uint16_t hcCascade = 0xFF21;
constexpr uint16_t hcCloseAll = 0xFF22;
constexpr uint16_t hcResize = 0xFF23;
constexpr uint16_t hcZoom = 0xFF24;
constexpr uint16_t hcNext = 0xFF25;
constexpr uint16_t hcPrev = 0xFF26;
constexpr uint16_t hcClose = 0xFF27;

}  // namespace tv
