#pragma once

// The configuration store: the setup options record and where the program's files live,
// the startup file and the options file with their readers and writers. The menu commands
// that load and save these files belong to the application (app/setup_commands.h).
//
// The module knows the DOS machine, the framework and the editors' settings; it knows
// nothing of the application object. What it needs of the application, the desktop
// included, comes through TStoreHost (TProgramStoreHost serves it from the framework's
// program object); the streams it reads carry the host to the objects read. The state
// it works on belongs to the application and is handed in by reference: the options
// object (replaced whole when a file is loaded, so keep no other pointer to it), the
// options-file name, the application palette and the colour dialog's selection.
//
// The application's part:
//   at start   FindProgramDir; a new TSetupOptions; SetStartDirectories; ReadStartupFile
//              from the program directory; then, when FileDir(SetupFileName, report) gives a
//              directory, LoadSetup from FilePath(that directory, SetupFileName);
//   commands   cmSaveSetup, cmSaveSetupAs and cmLoadSetup through LoadSetup and SaveSetup;
//   at exit    with asSetup, SaveSetup to FileDir(SetupFileName, no report) when it gives a
//              directory; then UpdateStartupFile in the program directory read at start.

#include "store/file_location.h"
#include "store/program_dir.h"
#include "store/program_files.h"
#include "store/program_store_host.h"
#include "store/setup_file.h"
#include "store/setup_options.h"
#include "store/startup_file.h"
#include "store/store_host.h"
