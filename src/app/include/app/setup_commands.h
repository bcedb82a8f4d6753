#pragma once

// The Options menu's file commands: Save setup, Save setup as and Load setup, and the file
// dialog frame that the "as" and load commands of the program's files share.
//
// The application dispatches the commands to HandleSetupCommand with its state; the
// directory chosen in a dialog serves that one load or save, only the name is remembered.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "commands/commands.h"
#include "store/setup_file.h"

namespace store {
class TStoreHost;
}  // namespace store

namespace app {

// History list of the dialogs' name line.
constexpr uint8_t hiProgramFiles = 101;

// One file dialog of a program file command.
struct TProgramFileDialog {
    std::string_view WildCard;  // "*.STP"
    std::string_view Title;
    uint16_t HelpCtx;
    // A load looks the initial name's directory up with reporting, and refuses a name too
    // long to be remembered: the drives hold long names, and a cut one is another file.
    bool Loads;
    // The extension every chosen name gets.
    std::string_view Ext;
};

inline constexpr TProgramFileDialog SaveSetupAsDialog{"*.STP", "Save setup as", commands::hcSaveSetupAs, false, ".STP"};
inline constexpr TProgramFileDialog LoadSetupDialog{"*.STP", "Load setup", commands::hcLoadSetup, true, ".STP"};

// A file chosen in the dialog: its directory (with trailing backslash) and its bare name
// with the dialog's extension, at most 12 characters (a save cuts the name part to fit).
struct TChosenFile {
    std::string Dir;
    std::string Name;
    std::string Path() const { return Dir + Name; }
};

// Runs the file dialog on the current name, in the directory FileDir gives for it (the
// current directory comes back on every way out). Nothing when cancelled, or when a load was
// given a name too long to keep ("Invalid file name." is shown).
std::optional<TChosenFile> RunProgramFileDialog(store::TStoreHost& host, const store::TSetupOptions& options,
                                                std::string_view currentName, const TProgramFileDialog& kind);

// The state of the options commands, owned by the application.
struct TSetupCommandState {
    store::TSetupState Setup;
    std::string& SetupFileName;
};

// Saves where the options file is found (SaveFileDir): a first save goes to MainDir.
void SaveSetupCommand(store::TStoreHost& host, TSetupCommandState& state);
// Asks for a name, remembers it and saves there.
void SaveSetupAsCommand(store::TStoreHost& host, TSetupCommandState& state);
// Asks for a name and remembers it; loads it when the file exists; redraws.
void LoadSetupCommand(store::TStoreHost& host, TSetupCommandState& state);

// Runs cmSaveSetup, cmSaveSetupAs or cmLoadSetup; false for any other command.
bool HandleSetupCommand(store::TStoreHost& host, TSetupCommandState& state, uint16_t command);

}  // namespace app
