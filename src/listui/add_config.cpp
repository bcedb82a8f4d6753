// The Add command: the dialog, the name check with its retry, and the new configuration.

#include <string>

#include "commands/commands.h"
#include "listui/config_commands.h"
#include "store/config_list.h"
#include "store/config_ops.h"
#include "store/list_commands.h"
#include "store/store_host.h"
#include "tv/dialog.h"
#include "tv/message_box.h"
#include "tv/program.h"

namespace listui {

namespace {

constexpr const char* InvalidAddNameText =
    "Invalid Name of Configuration!\n(Name is empty or already exists)\nTry again ?";

// Free means not empty and not yet in the list; the caller has already made sure that the list
// exists.
bool NameIsFree(const std::string& name) {
    return !name.empty() && store::ConfigList->FindConfiguration(name) == nullptr;
}

}  // namespace

// Repeats until a configuration is added, the dialog is left without Ok, or the user declines to
// try again. Rec keeps the typed values between rounds, so a retry starts from the rejected entry.
void TAddConfigCommand::Run(store::TStoreHost& host, const store::TSetupOptions& options) {
    if (store::ConfigList == nullptr) return;
    for (;;) {
        if (host.ExecuteDialog(MakeAddConfigDialog(), &Rec) != tv::cmOK) break;
        const std::string name = Rec.Name.Get();
        if (NameIsFree(name)) {
            store::AddConfiguration(host, options, name, Rec.Comment.Get(), (Rec.Flags & UseCurrentFilesFlag) != 0,
                                    *store::ConfigList);
            // A count of 1 means the list was empty before, so the list commands are switched on
            // just at this step.
            if (store::ConfigList->Count() == 1) store::SetListCommands(true);
            // An open list window answers this broadcast by reading the names again.
            if (tv::TDeskTop* desktop = host.DeskTop())
                tv::message(desktop, tv::evBroadcast, commands::cmConfigListChanged, nullptr);
            break;
        }
        if (host.Ask(InvalidAddNameText, tv::mfError | tv::mfOKCancel) != tv::cmOK) break;
    }
    // Only the check box carries over to the next Add.
    Rec.Name.Set("");
    // Reached from every way out of the loop, Cancel included.
    Rec.Comment.Set("");
}

}  // namespace listui
