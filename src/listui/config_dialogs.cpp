// The Add Configuration and Rename Configuration dialogs and their records.

#include "listui/config_dialogs.h"

#include <algorithm>
#include <cstring>

#include "commands/commands.h"
#include "editor/memo.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"

namespace listui {

using namespace commands;

namespace {

// Copies at most N characters and reports how many through length. A text that fills the array has
// no closing zero, so readers must go by the length.
template <std::size_t N>
void CopyCut(std::array<char, N>& target, std::string_view text, std::size_t& length) {
    length = std::min(text.size(), N);
    // Clearing first leaves nothing of a longer earlier text behind a shorter new one.
    target.fill(0);
    std::memcpy(target.data(), text.data(), length);
}

// Returns the line so that the dialog can select it once everything else is inserted.
tv::TInputLine* InsertNameLine(tv::TDialog& dialog) {
    auto* name =
        dialog.Insert(std::make_unique<tv::TInputLine>(tv::TRect(3, 3, 26, 4), static_cast<int>(store::MaxConfigName)));
    name->HelpCtx = hcConfigName;
    dialog.Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 2, 36, 3), "~N~ame of Configuration", name));
    return name;
}

// The memo takes four rows from top and its label the row above, so with top 8 the label is on row
// 7 and the text on rows 8 to 11.
void InsertCommentMemo(tv::TDialog& dialog, int top) {
    auto* comment = dialog.Insert(std::make_unique<editor::TMemo>(
        tv::TRect(3, top, 40, top + 4), nullptr, nullptr, nullptr, static_cast<uint16_t>(store::MaxConfigComment)));
    comment->HelpCtx = hcConfigComment;
    dialog.Insert(std::make_unique<tv::TLabel>(tv::TRect(2, top - 1, 36, top), "Comment of Configuration", comment));
}

void InsertButtons(tv::TDialog& dialog, int top) {
    dialog.Insert(std::make_unique<tv::TButton>(tv::TRect(7, top, 19, top + 2), "~O~k", tv::cmOK, tv::bfDefault));
    dialog.Insert(
        std::make_unique<tv::TButton>(tv::TRect(25, top, 37, top + 2), "~C~ancel", tv::cmCancel, tv::bfNormal));
}

}  // namespace

// The length is held to the array size, so a record with too large a length still reads only the
// characters that exist.
std::string TNameField::Get() const { return std::string(Text.data(), std::min<std::size_t>(Length, Text.size())); }

void TNameField::Set(std::string_view text) {
    std::size_t length = 0;
    CopyCut(Text, text, length);
    // The cast keeps the value only while the array holds no more than 255 characters; a larger
    // limit needs a wider Length.
    Length = static_cast<uint8_t>(length);
}

std::string TCommentField::Get() const { return std::string(Text.data(), std::min<std::size_t>(Length, Text.size())); }

void TCommentField::Set(std::string_view text) {
    std::size_t length = 0;
    CopyCut(Text, text, length);
    Length = static_cast<uint16_t>(length);
}

// The framework moves dialog data in order of insertion, here name, check boxes, memo. The record
// passed with this dialog must have its fields in that order; labels and buttons carry no data.
std::unique_ptr<tv::TDialog> MakeAddConfigDialog() {
    auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 43, 17), "Add Configuration");
    dialog->Options |= tv::ofCentered;
    dialog->HelpCtx = hcListAdd;
    tv::TInputLine* name = InsertNameLine(*dialog);
    dialog->Insert(std::make_unique<tv::TCheckBoxes>(tv::TRect(3, 5, 28, 6), tv::TClusterItems{"use current files"}));
    InsertCommentMemo(*dialog, 8);
    InsertButtons(*dialog, 13);
    // Done after all insertions, so that the name line starts with the focus whichever view was
    // inserted last.
    name->Select();
    return dialog;
}

// Without the check box the data is just name and memo, and the memo and buttons sit two rows
// higher than in the Add dialog.
std::unique_ptr<tv::TDialog> MakeRenameConfigDialog() {
    auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 43, 14), "Rename Configuration");
    dialog->Options |= tv::ofCentered;
    dialog->HelpCtx = hcListRename;
    tv::TInputLine* name = InsertNameLine(*dialog);
    InsertCommentMemo(*dialog, 6);
    InsertButtons(*dialog, 11);
    name->Select();
    return dialog;
}

}  // namespace listui
