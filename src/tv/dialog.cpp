/*
 * Turns a window into a dialog box: keys become the usual dialog commands, and an answering
 * command ends the modal state. Esc and Enter are not acted on directly but posted as new events,
 * so they pass through the same handling as a button press or a broadcast. The stream registration
 * of the window types is also done here.
 */
#include "tv/dialog.h"

#include <span>

#include "tv/app_palettes.h"
#include "tv/frame.h"
#include "tv/scroll_bar.h"
#include "tv/stream_types.h"
namespace tv {

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
    // No grow flags and no wfGrow or wfZoom, so the dialog keeps its size.
    GrowMode = 0;
    Flags = wfMove | wfClose;
    Palette = dpGrayDialog;
}

TDialog::TDialog(TStream& s) : TWindow(s) {}

uint16_t TDialog::StreamType() const { return otDialog; }

std::unique_ptr<TStreamable> TDialog::Build(TStream& s) { return std::make_unique<TDialog>(s); }

const TPalette& TDialog::GetPalette() const {
    static const TPalette gray{std::span<const uint8_t>(cpGrayDialog)};
    static const TPalette blue{std::span<const uint8_t>(cpBlueDialog)};
    static const TPalette cyan{std::span<const uint8_t>(cpCyanDialog)};
    switch (Palette) {
    case dpBlueDialog: return blue;
    case dpCyanDialog: return cyan;
    default: return gray;
    }
}

void TDialog::HandleEvent(TEvent& event) {
    // The window and its subviews go first, so a control that clears Esc or Enter keeps it from
    // closing the dialog.
    TWindow::HandleEvent(event);
    if (event.What == evKeyDown) {
        switch (event.KeyDown.KeyCode) {
        case kbEsc:
            ClearEvent(event);
            PutEvent(TEvent::Command(cmCancel));
            break;
        case kbEnter:
            ClearEvent(event);
            // A broadcast rather than a command, so whichever button is the default at that moment
            // can answer.
            PutEvent(TEvent::Broadcast(cmDefault));
            break;
        default: break;
        }
    } else if (event.What == evCommand) {
        switch (event.Message.Command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            // Outside a modal state the command is left uncleared for the owner.
            if (GetState(sfModal)) {
                EndModal(event.Message.Command);
                ClearEvent(event);
            }
            break;
        default: break;
        }
    }
}

// Cancel skips the subviews' checks, so bad input cannot keep the user from leaving.
bool TDialog::Valid(uint16_t command) { return command == cmCancel || TWindow::Valid(command); }

void RegisterWindows() {
    RegisterType(otFrame, &TFrame::Build);
    RegisterType(otWindow, &TWindow::Build);
    RegisterType(otScrollBar, &TScrollBar::Build);
    RegisterType(otDialog, &TDialog::Build);
}

}  // namespace tv
