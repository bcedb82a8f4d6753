// The environment window: filling, the question on closing, and the SET command lines.

#include "envtable/environment_window.h"

#include <string>

#include "commands/commands.h"
#include "dos/machine.h"
#include "editor/edit_window.h"
#include "editor/file_editor.h"
#include "editor/machine_context.h"
#include "envtable/set_commands.h"
#include "tv/message_box.h"

namespace envtable {

using namespace commands;

namespace {

constexpr std::string_view ChangeQuestion = "Change environment table ?";
constexpr std::string_view ApplyWarning =
    "Incorrect environment strings will not be set. Quit the program to use the changes.";
constexpr std::string_view DosErrorMessage = "Dos error by altering environment.";

}  // namespace

TEnvironmentWindow::TEnvironmentWindow(const tv::TRect& bounds, dos::Machine& machine)
    : TConfigEditWindow(bounds, EnvironmentWindowTitle), machine_(&machine) {
    HelpCtx = hcEnvironmentWindow;
    if (Editor != nullptr) {
        Editor->AutoIndent = editor::DefAutoIndent;
        Editor->CanUndo = editor::DefCanUndo;
    }
    FillFromEnvironment();
}

TEnvironmentWindow::TEnvironmentWindow(tv::TStream& s) : TConfigEditWindow(s), machine_(editor::MachineOf(s)) {
    FillFromEnvironment();
}

uint16_t TEnvironmentWindow::StreamType() const { return otEnvironmentWindow; }

std::unique_ptr<tv::TStreamable> TEnvironmentWindow::Build(tv::TStream& s) {
    return std::make_unique<TEnvironmentWindow>(s);
}

void TEnvironmentWindow::HandleEvent(tv::TEvent& event) {
    // Seen before the configuration window's handling, which would only hide the window.
    if (event.What == tv::evKeyDown && event.KeyDown.KeyCode == tv::kbEsc) {
        ClearEvent(event);
        Close();  // may destroy this window
        return;
    }
    TConfigEditWindow::HandleEvent(event);
    if (event.What == tv::evBroadcast && event.Message.Command == cmFindEnvironment) ClearEvent(event);
}

bool TEnvironmentWindow::Valid(uint16_t command) {
    if (command == tv::cmValid) return Editor != nullptr && Editor->Valid(tv::cmValid) && machine_ != nullptr;
    // Moving the focus is no reason to ask.
    if (command == tv::cmReleasedFocus) return TConfigEditWindow::Valid(command);
    if (Editor == nullptr || !Editor->Modified) return true;
    switch (tv::MessageBox(ChangeQuestion, tv::mfConfirmation | tv::mfYesNoCancel)) {
    case tv::cmYes: ApplyChanges(); return true;
    case tv::cmNo:
        Editor->Modified = false;
        Editor->Update(editor::ufUpdate);
        return true;
    default: return false;
    }
}

// Goes straight to the framework's closing, passing over whatever the classes between would do.
void TEnvironmentWindow::Close() { tv::TWindow::Close(); }

void TEnvironmentWindow::FillFromEnvironment() {
    if (Editor == nullptr || machine_ == nullptr || !Editor->IsValid) return;
    const std::string text = EnvironmentText(machine_->ProgramEnvironment());
    // Not recorded for undo: taking back the filling would only empty the table.
    Editor->InsertBuffer(reinterpret_cast<const uint8_t*>(text.data()), 0, static_cast<uint32_t>(text.size()), false,
                         false);
    Editor->Modified = false;
    Editor->Update(editor::ufUpdate);
}

void TEnvironmentWindow::ApplyChanges() {
    tv::MessageBox(ApplyWarning, tv::mfWarning | tv::mfOKButton);
    // An empty table would remove every variable and set none: it is taken as no change.
    if (Editor->BufLen == 0 || machine_ == nullptr) return;
    // The whole table at once: the old variables taken away and the edited ones set in
    // memory, then the environment file written once, so a failure leaves it as it was.
    std::vector<std::string> commands = ClearEnvironmentCommands(machine_->ProgramEnvironment());
    for (std::string& command : ApplyEnvironmentCommands(Editor->Text())) commands.push_back(std::move(command));
    if (!machine_->ExecuteCommands(commands)) tv::MessageBox(DosErrorMessage, tv::mfInformation | tv::mfOKButton);
}

}  // namespace envtable
