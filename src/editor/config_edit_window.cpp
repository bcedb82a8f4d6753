// The configuration editor window.

#include "editor/config_edit_window.h"

#include <algorithm>

#include "commands/commands.h"
#include "editor/edit_window.h"
#include "editor/indicator.h"
#include "tv/frame.h"
#include "tv/scroll_bar.h"

namespace editor {

using namespace commands;

std::string ConfigWindowTitle(std::string_view configName, bool autoexec) {
    std::string title;
    AssignConfigWindowTitle(title, configName, autoexec);
    return title;
}

// Builds the title in a string the caller already has, so its storage can be reused. configName
// must not point into title, which is resized and overwritten before the name is copied. The 2 is
// for the quotes: the name NAME gives 4 + 2 + 8 = 14 characters, "NAME" in quotes followed
// directly by (Config).
void AssignConfigWindowTitle(std::string& title, std::string_view configName, bool autoexec) {
    const std::string_view kind = autoexec ? "(Autoexec)" : "(Config)";
    title.resize(configName.size() + 2 + kind.size());
    char* out = title.data();
    *out++ = '"';
    out = std::ranges::copy(configName, out).out;
    *out++ = '"';
    std::ranges::copy(kind, out);
}

TConfigEditWindow::TConfigEditWindow(const tv::TRect& bounds, std::string_view title)
    : TWindow(bounds, title, tv::wnNoNumber) {
    Options |= tv::ofTileable;
    // The bars and the indicator come first because the editor's constructor takes pointers to
    // them. Insert takes over ownership; the plain pointers serve as links between the views.
    auto* hScrollBar = Insert(std::make_unique<tv::TScrollBar>(EditorHScrollBarBounds(Size)));
    auto* vScrollBar = Insert(std::make_unique<tv::TScrollBar>(EditorVScrollBarBounds(Size)));
    auto* indicator = Insert(std::make_unique<TIndicator>(EditorIndicatorBounds(Size)));
    Editor = Insert(std::make_unique<TConfigEditor>(EditorInteriorBounds(Size), hScrollBar, vScrollBar, indicator));
}

// Reads in the order in which Store writes: the window part, then the link to the editor. A change
// to one needs the same change in the other.
TConfigEditWindow::TConfigEditWindow(tv::TStream& s) : TWindow(s) { GetSubViewPtr(s, Editor); }

uint16_t TConfigEditWindow::StreamType() const { return otConfigEditWindow; }

void TConfigEditWindow::Store(tv::TStream& s) const {
    TWindow::Store(s);
    PutSubViewPtr(s, Editor);
}

std::unique_ptr<tv::TStreamable> TConfigEditWindow::Build(tv::TStream& s) {
    return std::make_unique<TConfigEditWindow>(s);
}

void TConfigEditWindow::HandleEvent(tv::TEvent& event) {
    TWindow::HandleEvent(event);
    if (event.What == tv::evBroadcast && event.Message.Command == cmUpdateTitle) {
        if (Frame != nullptr) Frame->DrawView();
        ClearEvent(event);
    } else if (event.What == tv::evKeyDown && event.KeyDown.KeyCode == tv::kbEsc) {
        ClearEvent(event);
        Hide();
    }
}

// Passes on just the broadcasts listed here. A new one that the editor should react to must be
// added, or it stops at this window.
void TConfigEditWindow::DeliverBroadcast(tv::TEvent& event) {
    switch (event.Message.Command) {
    case tv::cmScrollBarChanged:
    case cmAutoIndentOn:
    case cmAutoIndentOff:
    case cmUndoOn:
    case cmUndoOff: DeliverTo(Editor, event); break;
    default: break;
    }
}

void TConfigEditWindow::SizeLimits(tv::TPoint& min, tv::TPoint& max) {
    TWindow::SizeLimits(min, max);
    min.X = MinEditWindowWidth;
}

// Releasing the focus is a question for the window; other commands are decided by the editor. If
// the editor is absent or belongs to another owner, nothing stands in the way and the answer is
// true.
bool TConfigEditWindow::Valid(uint16_t command) {
    if (command == tv::cmReleasedFocus) return TWindow::Valid(command);
    return Editor == nullptr || Editor->Owner != this || Editor->Valid(command);
}

void TConfigEditWindow::Close() {
    // A window hidden behind others stays where it is: the user closed what could be seen.
    if (Exposed()) Hide();
}

}  // namespace editor
