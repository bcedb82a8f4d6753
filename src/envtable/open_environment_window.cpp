// The Environment table command and the stream registration of its window.

#include "commands/commands.h"
#include "envtable/environment_window.h"
#include "tv/desk_top.h"
#include "tv/program.h"
#include "tv/streamable.h"

namespace envtable {

using namespace commands;

void RegisterEnvironmentWindow() { tv::RegisterType(otEnvironmentWindow, &TEnvironmentWindow::Build); }

// Reuses an open environment window if there is one, otherwise builds a new one; the early null
// return covers a call made before the desktop exists.
TEnvironmentWindow* OpenEnvironmentWindow(dos::Machine& machine) {
    if (tv::Application == nullptr || tv::DeskTop == nullptr) return nullptr;
    // An empty answer, or one from a view of another type, fails the cast and leads on to a new
    // window.
    tv::TView* answer = tv::message(tv::DeskTop, tv::evBroadcast, cmFindEnvironment, nullptr);
    if (auto* open = dynamic_cast<TEnvironmentWindow*>(answer); open != nullptr) {
        if (!open->GetState(tv::sfVisible)) open->Show();
        open->Select();
        return open;
    }
    tv::TRect bounds = tv::DeskTop->GetExtent();
    // Integer division: a desktop 23 rows high gives a window of 11 rows.
    bounds.B.Y /= 2;
    return tv::Application->InsertWindow(std::make_unique<TEnvironmentWindow>(bounds, machine));
}

}  // namespace envtable
