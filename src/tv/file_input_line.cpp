/*
 * Copies the name of the entry focused in the list into the input line, except while the line
 * itself is selected, so that typing is not overwritten.
 */
#include "tv/file_input_line.h"

#include "tv/file_dialog.h"
#include "tv/file_list.h"

namespace tv {

TFileInputLine::TFileInputLine(const TRect& bounds, int maxLen) : TInputLine(bounds, maxLen) {
    EventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
    TInputLine::HandleEvent(event);
    if (event.What != evBroadcast || event.Message.Command != cmFileFocused || GetState(sfSelected)) return;
    const TSearchRec* rec = FileEntryOf(event);
    if (rec == nullptr) return;
    std::string text = rec->Name;
    if (rec->IsDirectory()) {
        const auto* dialog = dynamic_cast<const TFileDialog*>(Owner);
        text += '\\';
        // With the wildcard *.TXT the directory SUB becomes SUB\*.TXT.
        if (dialog != nullptr) text += dialog->WildCard;
    }
    SetText(text);
}

}  // namespace tv
