#include "store/store_host.h"

#include "tv/message_box.h"
#include "tv/program.h"

namespace store {

uint16_t TStoreHost::Ask(std::string_view text, uint16_t options) { return tv::MessageBox(text, options); }

tv::TDeskTop* TStoreHost::DeskTop() { return tv::DeskTop; }

tv::TView* TStoreHost::InsertWindow(tv::TView* window) {
    if (tv::Application == nullptr) {
        delete window;
        return nullptr;
    }
    return tv::Application->InsertWindow(window);
}

tv::TView* TStoreHost::ValidView(tv::TView* view) {
    if (tv::Application == nullptr) {
        delete view;
        return nullptr;
    }
    return tv::Application->ValidView(view);
}

TStoreHost* StoreHostOf(const tv::TStream& s) { return dynamic_cast<TStoreHost*>(s.Context); }

}  // namespace store
