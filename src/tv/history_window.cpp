/*
 * Shows the stored texts of one history id in a scrolling list inside a window and lets the user
 * pick one. The viewer reads the shared store each time it needs a text and keeps no copy. Enter
 * or a double click ends the modal state with cmOK, Esc or cmCancel with cmCancel. GetSelection
 * then returns the text of the focused item.
 */
#include "tv/history_window.h"

#include <algorithm>

#include "tv/history.h"
#include "tv/scroll_bar.h"
#include "tv/stream.h"

namespace tv {

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, uint8_t historyId)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), HistoryId(historyId) {
    // Must come before the scroll bar setup, because HistoryWidth walks the items up to Range.
    SetRange(HistoryStore().Count(HistoryId));
    // Starts on the second newest entry when there is one.
    if (Range > 1) FocusItem(1);
    // A widest text of 40 in a view 30 wide gives a maximum of 13; texts that fit give 0.
    if (HScrollBar != nullptr) HScrollBar->SetRange(0, std::max(0, HistoryWidth() - Size.X + 3));
}

const TPalette& THistoryViewer::GetPalette() const {
    static const TPalette palette{std::span<const uint8_t>(cpHistoryViewer)};
    return palette;
}

std::string THistoryViewer::GetText(int item, int maxLen) const {
    const THistoryStore& store = HistoryStore();
    // The store keeps the oldest first; the list shows the newest first.
    const std::string text = store.Entry(HistoryId, store.Count(HistoryId) - 1 - item);
    return text.substr(0, static_cast<size_t>(std::max(0, maxLen)));
}

int THistoryViewer::HistoryWidth() const {
    int width = 0;
    for (int i = 0; i < Range; ++i)
        width = std::max(width, static_cast<int>(GetText(i, static_cast<int>(MaxStreamStr)).size()));
    return width;
}

void THistoryViewer::HandleEvent(TEvent& event) {
    const bool doubleClick = event.What == evMouseDown && (event.Mouse.EventFlags & meDoubleClick) != 0;
    if (doubleClick || (event.What == evKeyDown && event.KeyDown.KeyCode == kbEnter)) {
        // The list has one column, so row 2 with TopItem 5 is item 7. The focus moves before
        // EndModal so that GetSelection sees the clicked item.
        if (doubleClick && MouseInView(event.Mouse.Where)) FocusItemNum(MakeLocal(event.Mouse.Where).Y + TopItem);
        EndModal(cmOK);
        ClearEvent(event);
    } else if ((event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) ||
               (event.What == evCommand && event.Message.Command == cmCancel)) {
        EndModal(cmCancel);
        ClearEvent(event);
    } else {
        TListViewer::HandleEvent(event);
    }
}

THistoryWindow::THistoryWindow(const TRect& bounds, uint8_t historyId) : TWindow(bounds, "", wnNoNumber) {
    Flags = wfClose;
    TRect r = GetExtent();
    r.Grow(-1, -1);
    // The bars are made first because the viewer's constructor takes them and sets the horizontal
    // range.
    TScrollBar* hBar = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* vBar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    Viewer = Insert(std::make_unique<THistoryViewer>(r, hBar, vBar, historyId));
}

const TPalette& THistoryWindow::GetPalette() const {
    static const TPalette palette{std::span<const uint8_t>(cpHistoryWindow)};
    return palette;
}

std::string THistoryWindow::GetSelection() {
    // An empty history has no focused text to return.
    if (Viewer == nullptr || Viewer->Range == 0) return {};
    return Viewer->GetText(Viewer->Focused, static_cast<int>(MaxStreamStr));
}

}  // namespace tv
