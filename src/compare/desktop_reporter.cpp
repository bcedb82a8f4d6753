/*
 * Shows errors in message boxes and keeps a busy box on the desktop between BeginWork and EndWork;
 * the desktop owns the box, and busyBox_ only points to it.
 */
#include "compare/desktop_reporter.h"

#include "compare/comparing_box.h"
#include "tv/message_box.h"
#include "tv/program.h"

namespace compare {

TDesktopReporter::~TDesktopReporter() { EndWork(); }

void TDesktopReporter::Error(std::string_view text, bool centred) {
    tv::MessageBox(text, tv::mfError | tv::mfOKButton | (centred ? 0 : tv::mfLeftAlign));
}

void TDesktopReporter::BeginWork() {
    if (busyBox_ != nullptr || tv::Application == nullptr || tv::DeskTop == nullptr) return;
    std::unique_ptr<tv::TDialog> box = tv::Application->ValidView(NewComparingBox());
    if (box == nullptr) return;
    busyBox_ = tv::DeskTop->Insert(std::move(box));
    // No events are handled while the comparison runs, so the box must reach the screen now.
    tv::Application->Present();
}

void TDesktopReporter::EndWork() {
    if (busyBox_ == nullptr) return;
    tv::TView* box = busyBox_;
    // Cleared before the box is deleted, so that a second EndWork, such as the destructor's, finds
    // nothing to do.
    busyBox_ = nullptr;
    if (box->Owner != nullptr)
        box->Owner->Delete(box);
    else
        delete box;
}

}  // namespace compare
