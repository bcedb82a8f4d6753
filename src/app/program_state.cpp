/*
 * Answers questions about the current options and puts the program's shared state back to its
 * starting values.
 */
#include "app/program_state.h"

namespace app {

// False also while there is no options record, so callers need not check for one.
bool OptionSet(uint16_t group, uint16_t mask) {
    return SetupOptions != nullptr && SetupOptions->OptionSet(group, mask);
}

void ResetProgramState() {
    ConfigList.reset();
    CurrentConfig = nullptr;
    SetupOptions.reset();
    ListFileName = store::DefaultListFileName;
    SetupFileName = store::DefaultSetupFileName;
    DesktopFileName = store::DefaultDesktopFileName;
    DefAutoIndent = false;
    DefCanUndo = false;
}

}  // namespace app
