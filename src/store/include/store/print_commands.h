#pragma once

// The two print commands: the File menu's Print (the active window's editor) and the
// Configurations menu's Print list (every configuration's two texts). Both send their
// printout to LPT1 as one job and show hcPrinting ("Now printing document...") on the
// status line while they run, setting the help context back to 0 on return. A printer
// that is not ready is asked about with the critical-error box (Retry, Cancel); after
// Cancel the command ends without a further message.

#include <cstdint>
#include <string_view>

#include "editor/editor.h"
#include "editor/print_job.h"
#include "store/list_commands.h"

namespace store {

class TStoreHost;

// cmPrint: prints the editor of the desktop's current window. A configuration window's
// printout carries the configuration's comment and last-change stamp; the configuration is
// the one that owns the window, else the first of ConfigList named in the title. Nothing
// happens when the current window has no editor.
void PrintCurrentWindow(TStoreHost& host, const editor::TPrinterRetry& askRetry = editor::AskPrinterRetry);

// cmPrintList: prints ConfigList under one header naming listFileName (the bare name of
// the list file). Nothing happens without a list.
void PrintList(TStoreHost& host, std::string_view listFileName,
               const editor::TPrinterRetry& askRetry = editor::AskPrinterRetry);

}  // namespace store
