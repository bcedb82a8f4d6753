#pragma once

// The program-wide variables of a run. The application object sets them up when it starts;
// the rest of the program reads and changes them as their commands say.

#include <memory>
#include <string>
#include <string_view>

#include "editor/edit_window.h"
#include "store/config_list.h"
#include "store/program_files.h"
#include "store/setup_options.h"

namespace app {

// The options of the run; replaced whole when an options file is loaded.
inline std::unique_ptr<store::TSetupOptions> SetupOptions;

// Bare names of the current list, options and desktop files.
inline std::string ListFileName{store::DefaultListFileName};
inline std::string SetupFileName{store::DefaultSetupFileName};
inline std::string DesktopFileName{store::DefaultDesktopFileName};

// The configuration list of the run and its current configuration live with the list, so
// that every part of the program can reach them.
using store::ConfigList;
using store::CurrentConfig;

// The editor defaults live with the editors, which read them for each new editor.
using editor::DefAutoIndent;
using editor::DefCanUndo;

// The one way the program reads its options; false while there are no options.
bool OptionSet(uint16_t group, uint16_t mask);

using store::DesktopNameFor;

// Back to the values a run starts with (no options yet, default names).
void ResetProgramState();

}  // namespace app
