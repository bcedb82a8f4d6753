// Renaming a configuration: a new name and comment, a new stamp and new window titles.

#include <memory>
#include <string>
#include <utility>

#include "commands/commands.h"
#include "editor/config_edit_window.h"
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

constexpr const char* InvalidRenameNameText =
    "Invalid name of configuration!\n(name is empty or already exists)\nTry again ?";

void Retitle(editor::TConfigEditWindow* window, const std::string& name, bool autoexec) {
    if (window == nullptr) return;
    window->Title = editor::ConfigWindowTitle(name, autoexec);
    tv::message(window, tv::evBroadcast, commands::cmUpdateTitle, nullptr);
}

}  // namespace

void RenameConfiguration(store::TStoreHost& host, store::TConfiguration& config) {
    store::TConfigList* list = store::ConfigList.get();
    if (list == nullptr || list->IndexOf(&config) < 0) return;
    for (;;) {
        TRenameConfigRec rec;
        rec.Name.Set(config.Name);
        rec.Comment.Set(config.Comment);
        if (host.ExecuteDialog(MakeRenameConfigDialog(), &rec) != tv::cmOK) return;

        // Out of the list while the name is checked, so that its own name counts as free;
        // it goes back at the end either way.
        std::unique_ptr<store::TConfiguration> taken = list->Detach(&config);
        const std::string name = rec.Name.Get();
        const bool valid = !name.empty() && list->FindConfiguration(name) == nullptr;
        list->Insert(std::move(taken));
        if (valid) {
            config.Name = name;
            config.Comment = rec.Comment.Get();
            config.Date = store::CurrentDate(host.Machine());
            config.Time = store::CurrentTime(host.Machine());
            Retitle(config.AutoexecWindow, config.Name, true);
            Retitle(config.ConfigWindow, config.Name, false);
            if (tv::TDeskTop* desktop = host.DeskTop())
                tv::message(desktop, tv::evBroadcast, commands::cmConfigListChanged, nullptr);
            list->Modified = true;
            return;
        }
        if (host.Ask(InvalidRenameNameText, tv::mfError | tv::mfOKCancel) != tv::cmOK) return;
    }
}

}  // namespace listui
