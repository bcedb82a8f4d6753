// The search dialogs. Controls go in in the order of the data records, which is also
// their Tab order.

#include "editor/find_dialog.h"

#include "commands/commands.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"

namespace editor {

using namespace commands;

namespace {

// Builds the Find, Replace and Goto Line dialogs and hands each one to its caller, who then owns
// it. Each builder starts from the empty dialog of NewDialog, adds its controls through the shared
// helpers and ends with InsertButtons, which also sets the focus. Nothing here reads or stores
// what the user enters.
constexpr int FindTextLength = static_cast<int>(MaxFindStrLength);
constexpr int LineNumberLength = static_cast<int>(MaxLineNumberLength);

// Only the size of the rectangle matters, since ofCentered decides the position.
std::unique_ptr<tv::TDialog> NewDialog(int width, int height, const char* title, uint16_t helpCtx) {
    auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, width, height), title);
    dialog->Options |= tv::ofCentered;
    dialog->HelpCtx = helpCtx;
    return dialog;
}

// An input line with its label and history button.
void InsertTextLine(tv::TDialog& dialog, const tv::TRect& bounds, int maxLen, const tv::TRect& labelBounds,
                    const char* label, const tv::TRect& historyBounds, uint8_t historyId) {
    // The dialog owns the line; the label and the history button hold only the plain pointer
    // Insert returns, so the line has to go in first.
    auto* line = dialog.Insert(std::make_unique<tv::TInputLine>(bounds, maxLen));
    dialog.Insert(std::make_unique<tv::TLabel>(labelBounds, label, line));
    dialog.Insert(std::make_unique<tv::THistory>(historyBounds, line, historyId));
}

// The order of the items fixes the value of the choice: 0 for the cursor, 1 for the beginning of
// the text.
void InsertOrigin(tv::TDialog& dialog, const tv::TRect& bounds, const tv::TRect& labelBounds) {
    auto* origin = dialog.Insert(
        std::make_unique<tv::TRadioButtons>(bounds, tv::TClusterItems{"C~u~rsor position", "~B~egin of Text"}));
    dialog.Insert(std::make_unique<tv::TLabel>(labelBounds, "~S~tart at", origin));
}

// Has to be called last: the buttons then come at the end of the Tab order, and the input line is
// already there to be focused.
void InsertButtons(tv::TDialog& dialog, const tv::TRect& ok, const tv::TRect& cancel) {
    dialog.Insert(std::make_unique<tv::TButton>(ok, "O~K~", tv::cmOK, tv::bfDefault));
    dialog.Insert(std::make_unique<tv::TButton>(cancel, "Cancel", tv::cmCancel, tv::bfNormal));
    // The first input line takes the focus.
    dialog.SelectNext(false);
}

}  // namespace

std::unique_ptr<tv::TDialog> CreateFindDialog() {
    std::unique_ptr<tv::TDialog> dialog = NewDialog(38, 16, "Find", hcFind);
    // Right and bottom edges are exclusive: the line covers columns 3 to 31 and the history button
    // starts right beside it at 32.
    InsertTextLine(*dialog, tv::TRect(3, 3, 32, 4), FindTextLength, tv::TRect(2, 2, 15, 3), "~T~ext to find",
                   tv::TRect(32, 3, 35, 4), hlFindText);
    // Item n sets bit n, so the two boxes match efCaseSensitive (1) and efWholeWordsOnly (2).
    // Reordering them would swap the options.
    auto* options = dialog->Insert(std::make_unique<tv::TCheckBoxes>(
        tv::TRect(3, 6, 25, 8), tv::TClusterItems{"~C~ase sensitive", "~W~hole words only"}));
    dialog->Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 5, 37, 6), "~O~ptions", options));
    InsertOrigin(*dialog, tv::TRect(3, 10, 25, 12), tv::TRect(2, 9, 37, 10));
    InsertButtons(*dialog, tv::TRect(14, 13, 24, 15), tv::TRect(26, 13, 36, 15));
    return dialog;
}

std::unique_ptr<tv::TDialog> CreateReplaceDialog() {
    std::unique_ptr<tv::TDialog> dialog = NewDialog(40, 21, "Replace", hcReplace);
    // Uses the same history id as the Find dialog, so both offer the same earlier search texts.
    InsertTextLine(*dialog, tv::TRect(3, 3, 34, 4), FindTextLength, tv::TRect(2, 2, 15, 3), "~T~ext to find",
                   tv::TRect(34, 3, 37, 4), hlFindText);
    InsertTextLine(*dialog, tv::TRect(3, 6, 34, 7), FindTextLength, tv::TRect(2, 5, 12, 6), "~N~ew text",
                   tv::TRect(34, 6, 37, 7), hlReplaceText);
    // The first two items keep their Find positions; the added ones match efPromptOnReplace (4)
    // and efReplaceAll (8). Case sensitive with Replace all gives 1 + 8 = 9.
    auto* options = dialog->Insert(std::make_unique<tv::TCheckBoxes>(
        tv::TRect(3, 9, 25, 13),
        tv::TClusterItems{"~C~ase sensitive", "~W~hole words only", "~P~rompt on replace", "~R~eplace all"}));
    dialog->Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 8, 25, 9), "~O~ptions", options));
    InsertOrigin(*dialog, tv::TRect(3, 15, 25, 17), tv::TRect(2, 14, 37, 15));
    InsertButtons(*dialog, tv::TRect(17, 18, 27, 20), tv::TRect(28, 18, 38, 20));
    return dialog;
}

std::unique_ptr<tv::TDialog> CreateGotoLineDialog() {
    std::unique_ptr<tv::TDialog> dialog = NewDialog(37, 7, "Goto Line", hcGotoLine);
    // The line number is entered as plain text with a history of its own, apart from the search
    // strings.
    InsertTextLine(*dialog, tv::TRect(22, 2, 29, 3), LineNumberLength, tv::TRect(3, 2, 20, 3), "~N~ew Line Number",
                   tv::TRect(29, 2, 32, 3), hlLineNumber);
    InsertButtons(*dialog, tv::TRect(11, 4, 21, 6), tv::TRect(22, 4, 32, 6));
    return dialog;
}

}  // namespace editor
