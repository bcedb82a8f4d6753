#pragma once

// Registered type numbers of the framework's own storable classes. They are
// part of the byte form of desktop and options files, so they never change.
// The program's own types use 70-74 and 1000 upward; keep clear of them.

#include <cstdint>

namespace tv {

// Views and windows.
constexpr std::uint16_t otView = 1;
constexpr std::uint16_t otGroup = 2;
constexpr std::uint16_t otFrame = 3;
constexpr std::uint16_t otWindow = 4;
constexpr std::uint16_t otScrollBar = 5;
constexpr std::uint16_t otScroller = 6;
constexpr std::uint16_t otListViewer = 7;
constexpr std::uint16_t otBackground = 8;
constexpr std::uint16_t otDeskTop = 9;

// Menus and the status line.
constexpr std::uint16_t otMenuBar = 20;
constexpr std::uint16_t otMenuBox = 21;
constexpr std::uint16_t otStatusLine = 22;
constexpr std::uint16_t otMenuPopup = 23;

// Dialogs and controls.
constexpr std::uint16_t otDialog = 30;
constexpr std::uint16_t otButton = 31;
constexpr std::uint16_t otInputLine = 32;
constexpr std::uint16_t otLabel = 33;
constexpr std::uint16_t otStaticText = 34;
constexpr std::uint16_t otParamText = 35;
constexpr std::uint16_t otCheckBoxes = 36;
constexpr std::uint16_t otRadioButtons = 37;
constexpr std::uint16_t otListBox = 38;
constexpr std::uint16_t otHistory = 39;

// Standard dialogs.
constexpr std::uint16_t otFileDialog = 50;
constexpr std::uint16_t otFileInputLine = 51;
constexpr std::uint16_t otFileList = 52;
constexpr std::uint16_t otFileInfoPane = 53;
constexpr std::uint16_t otChDirDialog = 54;
constexpr std::uint16_t otDirListBox = 55;
constexpr std::uint16_t otSortedListBox = 56;

// Collections.
constexpr std::uint16_t otCollection = 60;
constexpr std::uint16_t otStringCollection = 61;

// Colour selection.
constexpr std::uint16_t otColorDialog = 80;
constexpr std::uint16_t otColorSelector = 81;
constexpr std::uint16_t otMonoSelector = 82;
constexpr std::uint16_t otColorDisplay = 83;
constexpr std::uint16_t otColorGroupList = 84;
constexpr std::uint16_t otColorItemList = 85;

// Help.
constexpr std::uint16_t otHelpWindow = 90;
constexpr std::uint16_t otHelpViewer = 91;

}  // namespace tv
