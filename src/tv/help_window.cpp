/*
 * Puts a help viewer with two scroll bars into a centred window and turns Esc into a close
 * command. The scroll bars are made first because the viewer's constructor takes them.
 */
#include "tv/help_window.h"

#include <span>
#include <utility>

#include "tv/scroll_bar.h"
#include "tv/stream_types.h"

namespace tv {

THelpWindow::THelpWindow(std::unique_ptr<THelpFile> helpFile, uint16_t context)
    : TWindow(TRect(0, 0, HelpWindowWidth, HelpWindowHeight), "Help", wnNoNumber) {
    Options |= ofCentered;
    TScrollBar* hScrollBar = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* vScrollBar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    TRect r = GetExtent();
    // Leaves two columns at each side and one row at top and bottom around the viewer.
    r.Grow(-2, -1);
    Viewer = Insert(std::make_unique<THelpViewer>(r, hScrollBar, vScrollBar, std::move(helpFile), context));
}

uint16_t THelpWindow::StreamType() const { return otHelpWindow; }

const TPalette& THelpWindow::GetPalette() const {
    static const TPalette palette{std::span<const uint8_t>(cpHelpWindow)};
    return palette;
}

void THelpWindow::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) {
        // Closing is queued as a command, so the window is not closed from within its own key
        // handling.
        PutEvent(TEvent::Command(cmClose, this));
        ClearEvent(event);
    }
}

void RegisterHelpFile() {
    RegisterType(otScroller, &TScroller::Build);
    RegisterType(otHelpViewer, nullptr);
    RegisterType(otHelpWindow, nullptr);
}

}  // namespace tv
