/*
 * Gives the status line its keys and finds the hint for a help context. One definition serves the
 * whole range of contexts, so the keys stay the same while the hint changes. The hints come from a
 * fixed table that Hint searches from the top.
 */
#include "demo_status_line.h"

#include <array>
#include <string_view>

#include "demo_commands.h"

namespace demo {

namespace {

// Text refers to a string literal, which lives as long as the program, so the table owns nothing.
struct HintEntry {
    uint16_t HelpCtx;
    std::string_view Text;
};

// The array takes its size from the list, so an entry can be added without changing a count. Check
// boxes and radio buttons need one entry per item: green is item 1, found under 1220 + 1 = 1221. A
// new item in the dialog has no hint until its own entry is added here.
constexpr auto Hints = std::to_array<HintEntry>({
    {hcFileMenu, "Windows and leaving the demo"},
    {hcNewWindow, "Open another numbered text window"},
    {tv::hcExit, "Leave the demo"},
    {hcWindowMenu, "Arrange, move and close the windows"},
    {tv::hcTile, "Arrange the windows side by side"},
    {tv::hcCascade, "Arrange the windows one behind the other"},
    {tv::hcNext, "Bring the back-most window to the front"},
    {tv::hcZoom, "Enlarge the window to the desktop, or back"},
    {tv::hcResize, "Move and size the active window with the keys"},
    {tv::hcClose, "Close the active window"},
    {hcDialogMenu, "Dialogs"},
    {hcControls, "A dialog with one of every control"},
    {hcHelpMenu, "About the demo"},
    {hcAbout, "Show the version box"},
    {hcTextWindow, "Arrows scroll; drag the frame to move or size"},
    {hcControlsDialog, "Fill in the controls, then choose OK"},
    {hcNameInput, "Type a name; Down opens its history"},
    {hcStyleBoxes, "Space marks the style: bold"},
    {hcStyleBoxes + 1, "Space marks the style: italic"},
    {hcStyleBoxes + 2, "Space marks the style: underline"},
    {hcColourButtons, "The arrows choose the colour: red"},
    {hcColourButtons + 1, "The arrows choose the colour: green"},
    {hcColourButtons + 2, "The arrows choose the colour: blue"},
    {hcFruitList, "The arrows choose a fruit"},
    {hcOkButton, "Take the data and show it"},
    {hcCancelButton, "Close the dialog and forget the changes"},
    {tv::hcDragging, "Arrows move, Shift+arrows size, Enter ends"},
});

}  // namespace

// 0 to 0xFFFF covers every uint16_t context, so no second definition is needed. The framework's
// standard keys follow the three listed here.
TDemoStatusLine::TDemoStatusLine(const tv::TRect& bounds)
    : tv::TStatusLine(bounds, {tv::TStatusDef(0, 0xFFFF,
                                              {
                                                  {"~Alt-X~ Exit", tv::kbAltX, tv::cmQuit},
                                                  {"~F3~ New", tv::kbF3, cmNewWindow},
                                                  {"~F10~ Menu", tv::kbF10, tv::cmMenu},
                                              })
                                   .Append(tv::StdStatusKeys())}) {}

// Returns a string of its own, and an empty one for a context that is not in the table. If two
// entries had the same context, the first would win.
std::string TDemoStatusLine::Hint(uint16_t helpCtx) {
    for (const HintEntry& entry : Hints) {
        if (entry.HelpCtx == helpCtx) return std::string(entry.Text);
    }
    return {};
}

}  // namespace demo
