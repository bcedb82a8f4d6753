/*
 * Switches the commands in ListCommands on or off together, as one command set.
 */
#include "store/list_commands.h"

#include "tv/view.h"

namespace store {

void SetListCommands(bool enabled) {
    tv::TCommandSet commands;
    for (uint16_t command : ListCommands) commands += command;
    if (enabled) {
        tv::TView::EnableCommands(commands);
    } else {
        tv::TView::DisableCommands(commands);
    }
}

}  // namespace store
