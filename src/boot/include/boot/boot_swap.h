#pragma once

// Boot/Swap (cmBootSwap): the current configuration's two texts written over AUTOEXEC.BAT
// and CONFIG.SYS in the boot-files directory, then - unless the options ask only for a
// swap - everything saved that the program saves at exit, the disk-cache flush program
// run, and the machine restarted.

#include <cstdint>
#include <functional>

#include "boot/restart.h"
#include "dos/restart_result.h"

namespace store {
class TSetupOptions;
class TStoreHost;
}  // namespace store

namespace boot {

enum class TBootResult : uint8_t {
    Cancelled,    // a question was answered with Cancel (or there is no current configuration)
    NotReplaced,  // the boot files could not both be written and were left as they were;
                  // the program goes on
    Swapped,      // both files were exchanged; the program goes on
    Restarted,    // the machine restarted; the program must end its run now, see below
};

struct TBootOutcome {
    TBootResult Result = TBootResult::Cancelled;
    // How the machine's restart program ended; only with TBootResult::Restarted.
    dos::RestartResult Restart;
};

// The Boot sequence on store::CurrentConfig, its questions asked through host.Ask:
//   help context hcSwapping or hcRebooting; the confirmation; the question for an empty
//   text; both boot files replaced with their backups (with bkBootFiles), see
//   ReplaceBootFiles. When that fails (or the boot-files directory is invalid) nothing is
//   changed and, after the message for the failure, a box says the boot files were not
//   changed (and the computer not restarted): the sequence ends there. With boSwapOnly the
//   end is here too. Otherwise saveAtExit (the application's automatic saves at exit,
//   whatever they report), the flush program (with boCacheFlush; wait is the pause when it
//   cannot be started), and the restart, cold with boMemoryTest.
// Without a restart the help context is 0 again when it returns.
//
// After Restarted the reset flag is set, the screen has been given back through the
// machine's screen hook and the "restart" program has run: the application leaves its event
// loop at once, draws nothing more, skips its own saves at exit (saveAtExit has done them)
// and ends with exit status 1 and Restart's report when the restart program failed, else 0.
TBootOutcome BootSwap(store::TStoreHost& host, const store::TSetupOptions& options,
                      const std::function<void()>& saveAtExit, const TWaitFunction& wait = SleepFor);

}  // namespace boot
