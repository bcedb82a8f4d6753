#pragma once

// The Colors command: the framework's colour dialog over every colour of the program, in
// the groups Desktop, Menus, Dialogs, Editor, Compare and Help, working in place on the
// application palette in use (141 entries: the framework's 127, the help window's 128 to
// 135, the compare window's 136 to 141).
//
// The application dispatches cmColors to ColorOptions with its palette in use and the
// colour dialog's remembered selection, both of which it keeps in the options file.

#include <cstdint>
#include <memory>

#include "tv/color_items.h"

namespace tv {
class TColorDialog;
class TPalette;
class TProgram;
struct TColorIndexes;
}  // namespace tv

namespace appearance {

// Palette entries of the program's own windows.
constexpr int HelpPaletteFirst = 128;          // help window: frame passive, entries 128 to 135
constexpr int CompareFirstFilePalette = 136;   // first-file text: blue, cyan, gray window
constexpr int CompareSecondFilePalette = 139;  // second-file text: blue, cyan, gray window

// The compare window's items for a window palette selector (tv::wpBlueWindow,
// wpCyanWindow, wpGrayWindow; any other counts as blue): the window's frame, scroll bar and
// text entries, then "First file" 136 + selector and "Second file" 139 + selector.
std::unique_ptr<tv::TColorItem> CompareColorItems(int palette, std::unique_ptr<tv::TColorItem> next = nullptr);

// The help window's items, from "Frame passive" at entry palette + 127 to "Crosslink text"
// at palette + 133; the program passes 1, giving entries 128 to 134.
std::unique_ptr<tv::TColorItem> HelpColorItems(int palette, std::unique_ptr<tv::TColorItem> next = nullptr);

// The six groups of the Colors dialog, in their order.
std::unique_ptr<tv::TColorGroup> ProgramColorGroups();

// The Colors dialog with an empty palette (running it hands the palette in) and the help
// context hcColorDialog. The caller owns it.
std::unique_ptr<tv::TColorDialog> MakeColorDialog();

// cmColors: runs the dialog on the program's desktop, starting from palette and the
// remembered selection. Unless it is cancelled, the chosen colours are written into palette,
// the selection into selection, and the whole program is drawn again in the new colours.
// Returns the command that ended the dialog.
uint16_t ColorOptions(tv::TProgram& program, tv::TPalette& palette, tv::TColorIndexes& selection);

}  // namespace appearance
