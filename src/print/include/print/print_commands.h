#pragma once

// The two print commands: the File menu's Print (the active window's editor) and the
// Configurations menu's Print list (every configuration's two texts). Both send their
// printout to LPT1 as one job and show hcPrinting ("Now printing document...") on the
// status line while they run, setting the help context back to 0 on return. A printer
// that is not ready is asked about with the critical-error box (Retry, Cancel); after
// Cancel the command ends without a further message.

#include <cstdint>
#include <string_view>

#include "print/print_job.h"

namespace store {
class TStoreHost;
}  // namespace store

namespace print {

// cmPrint: prints the editor of the desktop's current window. A configuration window's
// printout carries the configuration's comment and last-change stamp; the configuration is
// the one that owns the window, else the first of ConfigList named in the title. Nothing
// happens when the current window has no editor.
void PrintCurrentWindow(store::TStoreHost& host, const TPrinterRetry& askRetry = AskPrinterRetry);

// cmPrintList: prints ConfigList under one header naming listFileName (the bare name of
// the list file). Nothing happens without a list.
void PrintList(store::TStoreHost& host, std::string_view listFileName, const TPrinterRetry& askRetry = AskPrinterRetry);

}  // namespace print
