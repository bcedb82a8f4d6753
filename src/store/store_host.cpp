/*
 * Passes the store's dialogs and windows on to the tv library's globals. Without an application a
 * handed-over view is destroyed and null returned.
 */
#include "store/store_host.h"

#include "tv/message_box.h"
#include "tv/program.h"

namespace store {

uint16_t TStoreHost::Ask(std::string_view text, uint16_t options) { return tv::MessageBox(text, options); }

tv::TDeskTop* TStoreHost::DeskTop() { return tv::DeskTop; }

tv::TView* TStoreHost::InsertWindow(std::unique_ptr<tv::TView> window) {
    if (tv::Application == nullptr) return nullptr;
    return tv::Application->InsertWindow(std::move(window));
}

std::unique_ptr<tv::TView> TStoreHost::ValidView(std::unique_ptr<tv::TView> view) {
    if (tv::Application == nullptr) return nullptr;
    return tv::Application->ValidView(std::move(view));
}

// Null when the stream has no context or one of another type, so test the result.
TStoreHost* StoreHostOf(const tv::TStream& s) { return dynamic_cast<TStoreHost*>(s.Context); }

}  // namespace store
