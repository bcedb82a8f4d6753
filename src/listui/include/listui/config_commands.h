#pragma once

// Adding, renaming and removing configurations. Each keeps the list window up to date
// (cmConfigListChanged to the desktop), marks ConfigList modified when it changed
// something, and turns the list commands on when the list gets its first configuration
// and off when it loses its last.

#include "listui/config_dialogs.h"

namespace store {
class TConfiguration;
class TSetupOptions;
class TStoreHost;
}  // namespace store

namespace listui {

// The Add command (cmAddConfig). The application keeps one for the whole run: its record
// remembers the "use current files" box from one Add to the next; name and comment are
// emptied after every use.
class TAddConfigCommand {
public:
    // Runs the Add Configuration dialog until it is cancelled or gives a name that is not
    // empty and not in ConfigList (exact comparison); then adds the configuration, which
    // becomes the current one, importing the boot files when the box is checked.
    void Run(store::TStoreHost& host, const store::TSetupOptions& options);

    TAddConfigRec Rec;
};

// cmRenameConfig: the Rename Configuration dialog for config, filled from it, until it is
// cancelled or gives a name that no other configuration has. Accepted: new name and
// comment, a new last-change stamp, both windows re-titled. Either way the configuration
// moves to the end of ConfigList once the dialog ends with OK.
void RenameConfiguration(store::TStoreHost& host, store::TConfiguration& config);

// cmRemoveConfig: asks, then deletes config with its windows (store::DeleteConfiguration);
// turns the list commands off when the list is left empty.
void RemoveConfiguration(store::TStoreHost& host, store::TConfiguration& config);

}  // namespace listui
