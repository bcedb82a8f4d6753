/*
 * Gives hosts a default Ask that uses the framework's message box.
 */
#include "store/store_host.h"

#include "tv/message_box.h"

namespace store {

uint16_t TStoreHost::Ask(std::string_view text, uint16_t options) { return tv::MessageBox(text, options); }

}  // namespace store
