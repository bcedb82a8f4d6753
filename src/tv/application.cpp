/*
 * Adds window arranging and a shell to the program: the base class sees each event first, and a
 * command it leaves is carried out here and cleared.
 */
#include "tv/application.h"

namespace tv {

TApplication::TApplication(term::Driver& driver) : TProgram(driver) {}

void TApplication::HandleEvent(TEvent& event) {
    TProgram::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
    case cmTile: Tile(); break;
    case cmCascade: Cascade(); break;
    case cmDosShell: DosShell(); break;
    default: return;
    }
    ClearEvent(event);
}

TRect TApplication::GetTileRect() { return DeskTop != nullptr ? DeskTop->GetExtent() : GetExtent(); }

void TApplication::Tile() {
    if (DeskTop != nullptr) DeskTop->Tile(GetTileRect());
}

void TApplication::Cascade() {
    if (DeskTop != nullptr) DeskTop->Cascade(GetTileRect());
}

void TApplication::DosShell() {
    // Without a hook the screen is not given up, yet HandleEvent still clears the command.
    if (!ShellHook) return;
    Suspend();
    ShellHook();
    Resume();
}

}  // namespace tv
