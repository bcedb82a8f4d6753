// The files named on the command line: each opened in an edit window, or, when it is a
// pattern or a directory, chosen in the "Open file" dialog.

#include "app/config_app.h"
#include "commands/commands.h"
#include "dos/host_names.h"
#include "dos/machine.h"
#include "editor/edit_window.h"
#include "tv/file_dialog.h"

namespace app {

using namespace commands;

void TConfigApp::OpenArguments(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        // The shell hands over host spellings; "?" for what the code page cannot hold makes a
        // pattern, whose dialog lists the file.
        std::string name = dos::DosNameOf(argument).substr(0, tv::MaxFileNameLen);
        if (!name.empty() && name.back() == '\\') name += "*.*";
        std::string path;
        if (name.find_first_of("?*") != std::string::npos) {
            path = RunOpenDialog(name, hcNoContext);
        } else {
            path = machine_.FExpand(name);
        }
        if (!path.empty()) editor::OpenEditor(machine_, path, true);
    }
}

}  // namespace app
