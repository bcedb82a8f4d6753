#pragma once

// The Configurations menu's file commands: New list, Save list, Save list as and Load list.
// Saves go where SaveFileDir finds the list (a first save to ListDir); a directory chosen in
// a dialog serves that one load or save, only the name is remembered.

#include <cstdint>

#include "app/setup_commands.h"
#include "commands/commands.h"
#include "store/list_file.h"

namespace app {

inline constexpr TProgramFileDialog SaveListAsDialog{"*.CNF", "Save list as", commands::hcSaveListAs, false, ".CNF"};
inline constexpr TProgramFileDialog OpenListDialog{"*.CNF", "Load list", commands::hcOpenList, true, ".CNF"};

// The name a new list gets.
constexpr std::string_view NewListFileName = "NONAME.CNF";

// Saves the list under its current name. True when it was written.
bool SaveListCommand(store::TStoreHost& host, store::TListFileState& state);
// Asks first (saving a changed list on Yes), then starts an empty list named NONAME.CNF.
void NewListCommand(store::TStoreHost& host, store::TListFileState& state);
void SaveListAsCommand(store::TStoreHost& host, store::TListFileState& state);
// Asks for a list file; saves a changed list on Yes; loads the chosen file with its
// desktop file, when there is one, in place of the desktop's windows.
void OpenListCommand(store::TStoreHost& host, store::TListFileState& state);

// Runs cmNewList, cmSaveList, cmSaveListAs or cmOpenList; false for any other command.
bool HandleListFileCommand(store::TStoreHost& host, store::TListFileState& state, uint16_t command);

}  // namespace app
