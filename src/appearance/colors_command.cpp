// The Colors command and the item lists of the program's own windows.

#include "appearance/colors_command.h"

#include <array>
#include <span>
#include <string_view>

#include "commands/commands.h"
#include "tv/app_palettes.h"
#include "tv/color_dialog.h"
#include "tv/color_indexes.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/palette.h"
#include "tv/program.h"

namespace appearance {

using namespace commands;

namespace {

struct TNamedEntry {
    std::string_view Name;
    int Offset;  // from the list's first entry
};

constexpr std::array<TNamedEntry, 6> WindowEntries = {{
    {"Frame passive", 0},
    {"Frame active", 1},
    {"Frame icons", 2},
    {"Scroll bar page", 3},
    {"Scroll bar icons", 4},
    {"Normal text", 5},
}};

constexpr std::array<TNamedEntry, 7> HelpEntries = {{
    {"Frame passive", 0},
    {"Frame active", 1},
    {"Frame icons", 2},
    {"Scroll bar page", 3},
    {"Scroll bar icons", 4},
    {"Normal text", 5},
    {"Crosslink text", 6},
}};

// The table's items at first + offset, followed by next; built from the back so that
// each item links to the rest.
std::unique_ptr<tv::TColorItem> Items(std::span<const TNamedEntry> table, int first,
                                      std::unique_ptr<tv::TColorItem> next) {
    // An empty table returns next unchanged; otherwise the table's first entry ends up as the head
    // of the chain.
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        next = tv::ColorItem(it->Name, static_cast<uint8_t>(first + it->Offset), std::move(next));
    }
    return next;
}

int WindowSelector(int palette) {
    return palette == tv::wpCyanWindow || palette == tv::wpGrayWindow ? palette : tv::wpBlueWindow;
}

int WindowOffset(int selector) {
    switch (selector) {
    case tv::wpCyanWindow: return tv::cpCyanWindow[0];
    case tv::wpGrayWindow: return tv::cpGrayWindow[0];
    default: return tv::cpBlueWindow[0];
    }
}

}  // namespace

std::unique_ptr<tv::TColorItem> CompareColorItems(int palette, std::unique_ptr<tv::TColorItem> next) {
    const int selector = WindowSelector(palette);
    next = tv::ColorItem(
        "First file", static_cast<uint8_t>(CompareFirstFilePalette + selector),
        tv::ColorItem("Second file", static_cast<uint8_t>(CompareSecondFilePalette + selector), std::move(next)));
    return Items(WindowEntries, WindowOffset(selector), std::move(next));
}

std::unique_ptr<tv::TColorItem> HelpColorItems(int palette, std::unique_ptr<tv::TColorItem> next) {
    // palette counts from 1, hence the -1: with 1, offsets 0 to 6 give entries 128 to 134.
    return Items(HelpEntries, palette + HelpPaletteFirst - 1, std::move(next));
}

std::unique_ptr<tv::TColorGroup> ProgramColorGroups() {
    using tv::ColorGroup;
    return ColorGroup("Desktop", tv::DesktopColorItems(),
                      ColorGroup("Menus", tv::MenuColorItems(),
                                 ColorGroup("Dialogs", tv::DialogColorItems(tv::dpGrayDialog),
                                            ColorGroup("Editor", tv::WindowColorItems(tv::wpBlueWindow),
                                                       ColorGroup("Compare", CompareColorItems(tv::wpBlueWindow),
                                                                  ColorGroup("Help", HelpColorItems(1)))))));
}

std::unique_ptr<tv::TColorDialog> MakeColorDialog() {
    auto dialog = std::make_unique<tv::TColorDialog>(tv::TPalette(), ProgramColorGroups());
    dialog->HelpCtx = hcColorDialog;
    return dialog;
}

uint16_t ColorOptions(tv::TProgram& program, tv::TPalette& palette, tv::TColorIndexes& selection) {
    std::unique_ptr<tv::TColorDialog> dialog = MakeColorDialog();
    dialog->Remembered = &selection;
    const uint16_t ended = program.ExecuteDialog(std::move(dialog), &palette);
    if (ended != tv::cmCancel) program.RedrawAll();
    return ended;
}

}  // namespace appearance
