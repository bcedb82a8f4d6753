#pragma once

// The commands and broadcasts that act on the configuration list, and the rule that turns
// the list commands on once a list has a configuration to act on.

#include <cstdint>

namespace store {

constexpr uint16_t cmPrintList = 110;
constexpr uint16_t cmNewList = 131;
constexpr uint16_t cmSaveList = 132;
constexpr uint16_t cmSaveListAs = 133;
constexpr uint16_t cmOpenList = 134;
constexpr uint16_t cmDisplayList = 135;
constexpr uint16_t cmAddConfig = 137;
constexpr uint16_t cmRemoveConfig = 138;
constexpr uint16_t cmEditConfig = 139;
constexpr uint16_t cmBootSwap = 140;
constexpr uint16_t cmRenameConfig = 141;

// Broadcasts: the list window answers the first by clearing the event; the second makes it
// rebuild itself after any change of the list.
constexpr uint16_t cmFindConfigList = 200;
constexpr uint16_t cmConfigListChanged = 201;

// The commands a list needs to act on.
inline constexpr uint16_t ListCommands[] = {cmPrintList,    cmNewList,    cmSaveList, cmSaveListAs,
                                            cmRemoveConfig, cmEditConfig, cmBootSwap, cmRenameConfig};

// Enables or disables every command of ListCommands.
void SetListCommands(bool enabled);

}  // namespace store
