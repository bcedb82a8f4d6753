// Edit windows, OpenEditor and the clipboard window.

#include "editor/edit_window.h"

#include <algorithm>

#include "commands/commands.h"
#include "editor/indicator.h"
#include "tv/frame.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace editor {

using namespace commands;

namespace {

constexpr std::string_view ClipboardTitle = "Clipboard";
constexpr std::string_view UntitledTitle = "Untitled";
// Upper bound for the titles that GetTitle returns, whatever width it is asked for.
constexpr int MaxTitleLength = 80;

// The parts of a new window stay hidden until its editor shows them.
template <class T>
std::unique_ptr<T> Hidden(std::unique_ptr<T> view) {
    view->Hide();
    return view;
}

}  // namespace

// Lies on the bottom border, to the right of the indicator, which ends before column 16. A window
// of 80 by 25 gives (18, 24, 78, 25).
tv::TRect EditorHScrollBarBounds(tv::TPoint size) { return tv::TRect(18, size.Y - 1, size.X - 2, size.Y); }
tv::TRect EditorVScrollBarBounds(tv::TPoint size) { return tv::TRect(size.X - 1, 1, size.X, size.Y - 1); }
tv::TRect EditorIndicatorBounds(tv::TPoint size) { return tv::TRect(2, size.Y - 1, 16, size.Y); }
// Leaves one cell on each side for the frame: 80 by 25 gives (1, 1, 79, 24).
tv::TRect EditorInteriorBounds(tv::TPoint size) { return tv::TRect(1, 1, size.X - 1, size.Y - 1); }

TEditWindow::TEditWindow(const tv::TRect& bounds, std::string_view fileName, int16_t number, dos::Machine* machine)
    : TWindow(bounds, "", number) {
    Options |= tv::ofTileable;
    // The editor is created last because it needs the pointers to both bars and the indicator,
    // which the window owns from their insertion on.
    auto* hScrollBar = Insert(Hidden(std::make_unique<tv::TScrollBar>(EditorHScrollBarBounds(Size))));
    auto* vScrollBar = Insert(Hidden(std::make_unique<tv::TScrollBar>(EditorVScrollBarBounds(Size))));
    auto* indicator = Insert(Hidden(std::make_unique<TIndicator>(EditorIndicatorBounds(Size))));
    Editor = Insert(std::make_unique<TFileEditor>(EditorInteriorBounds(Size), hScrollBar, vScrollBar, indicator,
                                                  fileName, machine));
}

// Mirrors Store: the window part comes first, then the link to the editor among the views just
// loaded.
TEditWindow::TEditWindow(tv::TStream& s) : TWindow(s) { GetSubViewPtr(s, Editor); }

uint16_t TEditWindow::StreamType() const { return otEditWindow; }

void TEditWindow::Store(tv::TStream& s) const {
    TWindow::Store(s);
    PutSubViewPtr(s, Editor);
}

std::unique_ptr<tv::TStreamable> TEditWindow::Build(tv::TStream& s) { return std::make_unique<TEditWindow>(s); }

void TEditWindow::HandleEvent(tv::TEvent& event) {
    TWindow::HandleEvent(event);
    if (event.What == tv::evBroadcast && event.Message.Command == cmUpdateTitle) {
        if (Frame != nullptr) Frame->DrawView();
        ClearEvent(event);
    } else if (event.What == tv::evKeyDown && event.KeyDown.KeyCode == tv::kbEsc) {
        // The event is cleared before Close, because nothing of this object may be used once Close
        // has destroyed it.
        ClearEvent(event);
        Close();  // may destroy this window
    }
}

void TEditWindow::SizeLimits(tv::TPoint& min, tv::TPoint& max) {
    TWindow::SizeLimits(min, max);
    min.X = MinEditWindowWidth;
}

// The clipboard window is merely hidden: the global Clipboard points at its editor, and destroying
// the window would leave that pointer dangling and lose the clipboard text.
void TEditWindow::Close() {
    if (Editor != nullptr && Editor->IsClipboard()) {
        Hide();
        return;
    }
    TWindow::Close();
}

// The clipboard is tested first, since its editor is made without a file name and would otherwise
// be called untitled.
std::string TEditWindow::GetTitle(int maxSize) {
    std::string title;
    if (Editor != nullptr && Editor->IsClipboard()) {
        title = ClipboardTitle;
    } else if (Editor == nullptr || Editor->FileName.empty()) {
        title = UntitledTitle;
    } else {
        title = Editor->FileName;
    }
    const int limit = std::min(maxSize, MaxTitleLength);
    // A maxSize of 200 cuts at 80 characters and one of 20 at 20. A negative limit leaves the
    // title uncut, because the conversion to an unsigned size would turn it into a huge number.
    if (limit >= 0 && title.size() > static_cast<std::size_t>(limit)) title.resize(static_cast<std::size_t>(limit));
    return title;
}

// Returns null when there is no application or desktop, and otherwise what InsertWindow returns.
// The window then belongs to the application, so the caller must not delete it. A file name longer
// than MaxEditorFileName is cut off.
TEditWindow* OpenEditor(dos::Machine& machine, std::string_view fileName, bool visible) {
    if (tv::Application == nullptr || tv::DeskTop == nullptr) return nullptr;
    auto window =
        std::make_unique<TEditWindow>(tv::DeskTop->GetExtent(), fileName.substr(0, MaxEditorFileName), 0, &machine);
    // The editor options are set while the window is still owned here; after the move below, the
    // local pointer is empty.
    window->Editor->AutoIndent = DefAutoIndent;
    window->Editor->CanUndo = DefCanUndo;
    if (!visible) window->Hide();
    return tv::Application->InsertWindow(std::move(window));
}

// Creates the window hidden and makes its editor the shared Clipboard. The result is null if there
// is no desktop or the window was not accepted.
TEditWindow* OpenClipboard(dos::Machine& machine) {
    if (tv::Application == nullptr || tv::DeskTop == nullptr) return nullptr;
    auto made = std::make_unique<TEditWindow>(tv::DeskTop->GetExtent(), "", 0, &machine);
    made->Hide();
    TEditWindow* window = tv::Application->InsertWindow(std::move(made));
    if (window == nullptr) return nullptr;
    // Set only after the insertion has succeeded, so that Clipboard does not point into a window
    // that was turned away.
    Clipboard = window->Editor;
    // InsertText and InsertFrom pass CanUndo on, so with it off changes to the clipboard keep no
    // undo bytes in its block.
    window->Editor->CanUndo = false;
    return window;
}

}  // namespace editor
