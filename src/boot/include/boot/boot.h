#pragma once

// Boot and swap: the current configuration's texts written over the boot files
// AUTOEXEC.BAT and CONFIG.SYS, and the machine restarted (BootSwap); and the check at start
// that the boot files still hold those texts (DetectChanges).
//
// The module knows the store (options, configurations, where files live), the editors
// whose texts it writes, the comparison it hands differences to, the framework's message
// boxes and the DOS machine. It knows nothing of the application: the automatic saves at
// exit come in as a callback, messages and questions go through the store's host
// (ErrorBox, Ask), the file errors of Boot through the editors' EditorDialog hook.
//
// The application's part:
//   at start   machine.SetScreenHooks so that a restart gives the terminal back before the
//              machine's "restart" program runs; after the options, desktop and list are
//              loaded and the editor options applied, DetectChanges(storeHost, *SetupOptions),
//              then ConfigList->Modified = false;
//   cmBootSwap BootSwap(storeHost, *SetupOptions, [this] { SaveAtExit(); }); on
//              TBootResult::Restarted end the run at once: no drawing, no questions, no
//              second round of saves; the exit status follows how the restart program
//              ended (see boot_swap.h).

#include "boot/boot_files.h"
#include "boot/boot_swap.h"
#include "boot/change_detection.h"
#include "boot/editor_text.h"
#include "boot/restart.h"
