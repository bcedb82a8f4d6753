// Removing a configuration, and the list commands going off with the last one.

#include "listui/config_commands.h"
#include "store/config_list.h"
#include "store/config_ops.h"
#include "store/list_commands.h"

namespace listui {

void RemoveConfiguration(store::TStoreHost& host, store::TConfiguration& config) {
    store::TConfigList* list = store::ConfigList.get();
    if (list == nullptr || list->IndexOf(&config) < 0) return;
    store::DeleteConfiguration(host, &config, *list);
    if (list->Count() == 0) store::SetListCommands(false);
}

}  // namespace listui
