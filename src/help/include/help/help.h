#pragma once

// Help: F1 (the command cmHelp) opens the modal help window on the topic of the current help
// context, read from the help file KHELP.HLP; and the application's event filter, which also
// drops every mouse press other than the left button alone.
//
// The module knows the framework's help unit and the DOS machine, not the program's store:
// where the help file lives is asked of the caller each time help is shown.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tv/events.h"

namespace dos {
class Machine;
}

namespace tv {
class TProgram;
class THelpFile;
}  // namespace tv

namespace help {

constexpr std::string_view HelpFileName = "KHELP.HLP";
constexpr std::string_view HelpFileErrorText = "Could not open help file.";
// DOS paths the program opens are cut to this length.
constexpr std::size_t MaxHelpPathLength = 79;
constexpr std::size_t HelpStreamBufferSize = 4096;

// What help keeps for a run; the application holds one. HelpInUse is true while a help
// window is open, so that F1 inside it opens no second one.
struct THelpState {
    bool HelpInUse = false;
};

// Gives the directory of the help file, without a trailing backslash; empty text when none
// was found (the help file is then looked for in the root of the current drive). It may
// show its own messages while it looks.
using THelpDirectory = std::function<std::string()>;

// The directory, a backslash and "KHELP.HLP", cut to 79 characters.
std::string HelpFilePath(std::string_view directory);

// Sets state.HelpInUse for its lifetime and gives it back its earlier value at the end.
class THelpInUseScope {
public:
    explicit THelpInUseScope(THelpState& state);
    ~THelpInUseScope();
    THelpInUseScope(const THelpInUseScope&) = delete;
    THelpInUseScope& operator=(const THelpInUseScope&) = delete;

private:
    THelpState& state_;
    bool wasInUse_;
};

// The help file at the DOS path path; when that cannot be opened or is no help file, the
// copy installed with the program, KHELP.HLP in the host folder dataFolder ("" = none).
// Null when neither serves.
std::unique_ptr<tv::THelpFile> OpenHelpFile(dos::Machine& machine, std::string_view path, std::string_view dataFolder);

// Opens the help file (OpenHelpFile) and runs the help window modally on the desktop, on
// the topic of context; state.HelpInUse is set meanwhile. When no help file serves, shows
// "Could not open help file." and gives false. A window that the framework's validation
// refuses (memory is low) shows nothing; the request still counts as answered (true), as
// it does when the window ran.
bool ShowHelp(THelpState& state, tv::TProgram& program, dos::Machine& machine, std::string_view path, uint16_t context,
              std::string_view dataFolder = {});

// A mouse press with any buttons other than the left one alone: such presses mean nothing
// anywhere in the program.
bool IsIgnoredMousePress(const tv::TEvent& event);

// The application's filter, called by its GetEvent right after the framework's GetEvent:
//
//   void TConfigApp::GetEvent(tv::TEvent& event) {
//       tv::TApplication::GetEvent(event);
//       help::FilterEvent(help_, event, *this, machine_,
//                         [this] { return store::FileDir(..., DesktopFileName, true); });
//   }
//
// - cmHelp while no help window is open: HelpInUse is set (so that F1 in a message box of
//   helpDirectory opens nothing either), the help context is taken (program.GetHelpCtx()),
//   helpDirectory is asked for the directory, and ShowHelp runs. The event is cleared,
//   except when the file could not be opened: then it is left as it was.
// - A mouse press with any buttons other than the left one alone becomes evNothing.
// - Every other event stays as it is.
// True when the event was cleared.
// dataFolder is where the installed copy of the help file is looked for after that.
bool FilterEvent(THelpState& state, tv::TEvent& event, tv::TProgram& program, dos::Machine& machine,
                 const THelpDirectory& helpDirectory, std::string_view dataFolder = {});

}  // namespace help
