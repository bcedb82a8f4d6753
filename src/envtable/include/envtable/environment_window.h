#pragma once

// The environment window: the program's own copy of the DOS environment as plain text, one
// NAME=value a line, in a configuration editor window. Nothing reaches the environment while
// the user edits; when the window is closed (or the program is left) with changes and the
// user agrees, every variable of the program's copy is removed and each line of the text is
// set again, all through SET command lines carried out by the machine's command interpreter
// on the master environment, which later programs inherit. The program keeps its own copy
// unchanged, so the window shows the environment of the start again when it is reopened.
//
// At most one exists; it answers cmFindEnvironment. The module knows the editors, the
// framework and the DOS machine; it knows nothing of the application, which calls the
// entry points below.
//
// Stream form (type 1007): the configuration editor window's image (the window, then the
// link to its editor). The text is not stored: a window read from the desktop file shows
// the environment of the new run.

#include <cstdint>
#include <memory>
#include <string_view>

#include "editor/config_edit_window.h"

namespace dos {
class Machine;
}

namespace envtable {

// Stream type of TEnvironmentWindow.
constexpr uint16_t otEnvironmentWindow = 1007;

// The window's title.
constexpr std::string_view EnvironmentWindowTitle = "Environment table";

class TEnvironmentWindow : public editor::TConfigEditWindow {
public:
    // "Environment table" over bounds, its editor with DefAutoIndent and DefCanUndo and the
    // program's environment strings, unmodified; help context hcEnvironmentWindow. The
    // machine outlives the window.
    TEnvironmentWindow(const tv::TRect& bounds, dos::Machine& machine);
    // The configuration editor window's image, then the environment strings of the current
    // run, read from the machine of the stream's context (no text without one).
    explicit TEnvironmentWindow(tv::TStream& s);

    uint16_t StreamType() const override;
    static std::unique_ptr<tv::TStreamable> Build(tv::TStream& s);

    // Esc closes the window (instead of hiding it, as configuration windows do); the
    // editing, title and option events are the configuration window's; cmFindEnvironment
    // is answered.
    void HandleEvent(tv::TEvent& event) override;
    // cmValid: whether the editor has its text block and the window a machine. Closing or
    // quitting with a modified text asks "Change environment table ?": Cancel refuses, No
    // discards the changes, Yes applies the text (after the warning) and lets the window go.
    bool Valid(uint16_t command) override;
    // Takes the window out of the desktop and destroys it when Valid(cmClose) allows.
    void Close() override;

    // Loads the program's environment strings into the editor at the cursor; the editor
    // counts as unmodified afterwards.
    void FillFromEnvironment();

private:
    // The answer Yes: the warning, then the removal and the new text, unless the text is
    // empty; a failure of the interpreter is reported.
    void ApplyChanges();

    dos::Machine* machine_ = nullptr;
};

// Registers TEnvironmentWindow for streams; call once at start, with the other stream types,
// before the desktop file is read.
void RegisterEnvironmentWindow();

// cmEnvironment: brings the open environment window to the front (showing it if it was
// hidden), or makes one over the upper half of the desktop and inserts it, validated. Returns
// the window, or null when none could be made. Needs the application and its desktop.
TEnvironmentWindow* OpenEnvironmentWindow(dos::Machine& machine);

}  // namespace envtable
