#include "store/program_store_host.h"

#include "tv/dialog.h"
#include "tv/memory.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/status_line.h"

namespace store {

void TProgramStoreHost::ErrorBox(std::string_view text) { tv::MessageBox(text, tv::mfError | tv::mfOKButton); }

void TProgramStoreHost::SetHelpContext(uint16_t helpCtx) {
    program_.HelpCtx = helpCtx;
    if (auto* statusLine = dynamic_cast<tv::TStatusLine*>(tv::StatusLine)) statusLine->Update();
    // A load or save runs outside the event loop: show the hint now. Before the first frame
    // (the loads at start) it would only send a screen that is not complete yet.
    if (program_.HasPresented()) program_.Present();
}

bool TProgramStoreHost::LowMemory() { return tv::LowMemory(); }

void TProgramStoreHost::OutOfMemory() { program_.OutOfMemory(); }

void TProgramStoreHost::RedrawAll() { program_.RedrawAll(); }

uint16_t TProgramStoreHost::ExecuteDialog(std::unique_ptr<tv::TDialog> dialog, void* data) {
    return program_.ExecuteDialog(std::move(dialog), data);
}

tv::TView* TProgramStoreHost::InsertWindow(std::unique_ptr<tv::TView> window) {
    return program_.InsertWindow(std::move(window));
}

std::unique_ptr<tv::TView> TProgramStoreHost::ValidView(std::unique_ptr<tv::TView> view) {
    return program_.ValidView(std::move(view));
}

}  // namespace store
