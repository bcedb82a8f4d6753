// Work between events: commands and menu labels brought up to date, the palette, and the
// out-of-memory message.

#include "app/config_app.h"
#include "app/menus.h"
#include "app/program_state.h"
#include "appearance/clock_view.h"
#include "commands/commands.h"
#include "tv/menu_bar.h"
#include "tv/message_box.h"

namespace app {

using namespace commands;

void TConfigApp::Idle() {
    tv::TApplication::Idle();
    if (Clock != nullptr) {
        Clock->Update();
        // Asks for a wake-up by the next full second, so that the clock can move on without input.
        WakeWithin(Clock->MsUntilNextSecond());
    }
    UpdateCommandStates();
}

// Keys typed ahead act on the commands as the last key left them.
void TConfigApp::CatchUp() {
    UpdateCommandStates();
    tv::TApplication::CatchUp();
}

void TConfigApp::UpdateCommandStates() {
    UpdateWindowCommands();
    UpdateFileNameItems();
    const tv::TCommandSet saveCommands{cmSaveList, cmSaveListAs};
    // Without a list there is nothing to save, so both commands go off together.
    if (ConfigList != nullptr && ConfigList->NeedsSave()) {
        EnableCommands(saveCommands);
    } else {
        DisableCommands(saveCommands);
    }
}

void TConfigApp::UpdateWindowCommands() {
    const tv::TView* background = tv::DeskTop != nullptr ? tv::DeskTop->Background : nullptr;
    // A visible background is itself a visible subview and must not pass for a window: with it and
    // one window, 2 > 1 turns the commands on. Hidden windows do not count.
    const std::size_t backgroundShown = background != nullptr && background->GetState(tv::sfVisible) ? 1 : 0;
    const bool anyWindow = tv::DeskTop != nullptr && tv::DeskTop->VisibleSubviewCount() > backgroundShown;
    const tv::TCommandSet windowCommands{cmTile, cmCascade, cmCloseAll};
    if (anyWindow) {
        EnableCommands(windowCommands);
    } else {
        DisableCommands(windowCommands);
    }
}

void TConfigApp::UpdateFileNameItems() {
    auto* bar = dynamic_cast<tv::TMenuBar*>(tv::MenuBar);
    // The cast also yields null when there is no menu bar or it is of another class.
    if (bar == nullptr || bar->Menu == nullptr) return;
    const struct {
        uint16_t KeyCode;
        const std::string& FileName;
    } items[] = {{tv::kbF4, ListFileName}, {tv::kbF9, SetupFileName}};
    for (const auto& item : items) {
        const tv::TMenuItem* shown = bar->Menu->FindByKey(item.KeyCode);
        const std::string label = SaveItemLabel(item.FileName);
        // Runs on every idle pass, so the label is set only when it differs. Items are found by F4
        // and F9; one that loses its key is no longer updated.
        if (shown != nullptr && shown->Name != label) bar->SetItemName(item.KeyCode, label);
    }
}

void TConfigApp::OutOfMemory() { tv::MessageBox("Not enough memory to complete action", tv::mfError | tv::mfOKButton); }

const tv::TPalette& TConfigApp::GetPalette() const {
    const auto selector = static_cast<std::size_t>(AppPalette);
    // An AppPalette outside the three entries falls back to the apColor palette instead of reading
    // past the array.
    return selector < palettes_.size() ? palettes_[selector] : palettes_[tv::apColor];
}

tv::TPalette& TConfigApp::PaletteInUse() {
    const auto selector = static_cast<std::size_t>(AppPalette);
    // Must choose as GetPalette does, or colours would be changed in a palette that is not in use.
    return selector < palettes_.size() ? palettes_[selector] : palettes_[tv::apColor];
}

}  // namespace app
