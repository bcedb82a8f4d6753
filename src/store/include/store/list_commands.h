#pragma once

// The commands and broadcasts that act on the configuration list, and the rule that turns
// the list commands on once a list has a configuration to act on.

#include <cstdint>

#include "commands/commands.h"

namespace store {

// The commands a list needs to act on.
inline constexpr uint16_t ListCommands[] = {commands::cmPrintList,  commands::cmNewList,      commands::cmSaveList,
                                            commands::cmSaveListAs, commands::cmRemoveConfig, commands::cmEditConfig,
                                            commands::cmBootSwap,   commands::cmRenameConfig};

// Enables or disables every command of ListCommands.
void SetListCommands(bool enabled);

}  // namespace store
