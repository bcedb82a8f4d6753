// Commands that reach the application: Tile and Cascade with the list window first, the
// framework's own handling, then the program's commands.

#include "app/commands.h"
#include "app/config_app.h"
#include "app/program_state.h"
#include "appearance/mouse_dialog.h"
#include "store/setup_commands.h"
#include "store/setup_options.h"

namespace app {

void TConfigApp::HandleEvent(tv::TEvent& event) {
    if (event.What == tv::evCommand &&
        (event.Message.Command == cmTile || event.Message.Command == cmCascade)) {
        // Arranged once to find the list window's place, then again below with it in front,
        // so that it gets the first tile or the front of the cascade.
        if (event.Message.Command == cmTile) {
            Tile();
        } else {
            Cascade();
        }
        if (OptionSet(store::ogBoot, store::boListOnTop)) {
            tv::TView* list = tv::message(tv::DeskTop, tv::evBroadcast, cmFindConfigList, nullptr);
            if (list != nullptr) list->Select();
        }
    }
    tv::TApplication::HandleEvent(event);
    if (event.What == tv::evCommand && DispatchCommand(event.Message.Command)) ClearEvent(event);
}

bool TConfigApp::DispatchCommand(uint16_t command) {
    switch (command) {
        case cmNew: NewEditor(); return true;
        case cmOpen: OpenFile(); return true;
        case cmSaveAll: SaveAll(); return true;
        case cmChangeDir: ChangeDir(); return true;
        case cmCloseAll: CloseAll(); return true;
        case cmShowClipboard: ShowClipboard(); return true;
        case cmChangeAll: ChangeAll(); return true;
        case cmAbout: About(); return true;
        case cmVersion: Version(); return true;
        case cmCompare: compareCommand_.Run(); return true;
        case cmMouseOptions: appearance::MouseOptions(*this); return true;
        case cmSaveSetup:
        case cmLoadSetup:
        case cmSaveSetupAs: {
            store::TSetupCommandState state{{SetupOptions, PaletteInUse(), ColorSelection}, SetupFileName};
            return store::HandleSetupCommand(storeHost_, state, command);
        }
        default: return false;
    }
}

}  // namespace app
