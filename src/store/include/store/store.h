#pragma once

// The configuration store: the setup options record and where the program's files live,
// the startup file and the options file with their readers and writers, and the Options
// menu's file commands.
//
// The module knows the DOS machine, the framework and the editors' settings; it knows
// nothing of the application object. What it needs of the application comes through
// TStoreHost; the state it works on (the options, the file names, the palette and the colour
// selection) belongs to the application and is handed in by reference. The application:
//   - at start: FindProgramDir, a new TSetupOptions with SetStartDirectories,
//     ReadStartupFile, then LoadSetup from FileDir(SetupFileName, report) + "\" + the name;
//   - dispatches cmSaveSetup, cmSaveSetupAs and cmLoadSetup to HandleSetupCommand;
//   - at exit: SaveSetup when asSetup is set, then UpdateStartupFile in the same program
//     directory it was read from.

#include "store/dialog_records.h"
#include "store/file_location.h"
#include "store/program_dir.h"
#include "store/program_files.h"
#include "store/program_store_host.h"
#include "store/setup_commands.h"
#include "store/setup_file.h"
#include "store/setup_options.h"
#include "store/startup_file.h"
#include "store/store_host.h"
