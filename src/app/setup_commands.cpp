#include "app/setup_commands.h"

#include "commands/commands.h"
#include "dos/machine.h"
#include "dos/path.h"
#include "store/file_location.h"
#include "store/program_files.h"
#include "store/store_host.h"
#include "tv/commands.h"
#include "tv/file_dialog.h"

namespace app {

using namespace commands;

namespace {

constexpr std::string_view NameLabel = "~N~ame";

// Changes back to the directory that was current when it was made.
class TCurrentDirScope {
public:
    explicit TCurrentDirScope(dos::Machine& machine)
        : machine_(machine), remembered_(machine.GetDir().substr(0, store::MaxPathLength)) {}
    ~TCurrentDirScope() { machine_.ChDir(remembered_); }
    TCurrentDirScope(const TCurrentDirScope&) = delete;
    TCurrentDirScope& operator=(const TCurrentDirScope&) = delete;

private:
    dos::Machine& machine_;
    std::string remembered_;
};

constexpr std::string_view InvalidFileName = "Invalid file name.";

bool FitsRemembered(std::string_view path, std::string_view ext) {
    return dos::FSplit(path).Name.size() + ext.size() <= store::MaxBareFileName;
}

TChosenFile ChosenFile(std::string_view path, std::string_view ext) {
    const dos::SplitPath parts = dos::FSplit(path);
    std::string name = parts.Name.substr(0, store::MaxBareFileName - ext.size());
    return {parts.Dir, name + std::string(ext)};
}

}  // namespace

std::optional<TChosenFile> RunProgramFileDialog(store::TStoreHost& host, const store::TSetupOptions& options,
                                                std::string_view currentName, const TProgramFileDialog& kind) {
    dos::Machine& machine = host.Machine();
    TCurrentDirScope keepDir(machine);
    std::string initial(currentName);
    std::string dir = FileDir(host, options, currentName, false);
    if (!dir.empty()) {
        machine.ChDir(dir);
        // The lookup with reporting shows the same invalid-path message again only when the
        // first one found the directory.
        if (kind.Loads) dir = FileDir(host, options, currentName, true);
        if (!dir.empty()) initial = store::FilePath(dir, currentName);
    }

    auto dialog = std::make_unique<tv::TFileDialog>(kind.WildCard, kind.Title, NameLabel, tv::fdOKButton,
                                                    hiProgramFiles, machine);
    dialog->HelpCtx = kind.HelpCtx;
    tv::TFileNameRec rec;
    rec.Set(initial);
    if (host.ExecuteDialog(std::move(dialog), &rec) == tv::cmCancel) return std::nullopt;
    if (kind.Loads && !FitsRemembered(rec.Get(), kind.Ext)) {
        host.ErrorBox(InvalidFileName);
        return std::nullopt;
    }
    return ChosenFile(rec.Get(), kind.Ext);
}

void SaveSetupCommand(store::TStoreHost& host, TSetupCommandState& state) {
    const std::string dir = SaveFileDir(host, *state.Setup.Options, state.SetupFileName);
    // The invalid directory has been reported; a save to the drive's root helps nobody.
    if (dir.empty()) return;
    SaveSetup(host, store::FilePath(dir, state.SetupFileName), state.Setup);
}

void SaveSetupAsCommand(store::TStoreHost& host, TSetupCommandState& state) {
    const std::optional<TChosenFile> chosen =
        RunProgramFileDialog(host, *state.Setup.Options, state.SetupFileName, SaveSetupAsDialog);
    if (!chosen) return;
    state.SetupFileName = chosen->Name;
    SaveSetup(host, chosen->Path(), state.Setup);
}

void LoadSetupCommand(store::TStoreHost& host, TSetupCommandState& state) {
    const std::optional<TChosenFile> chosen =
        RunProgramFileDialog(host, *state.Setup.Options, state.SetupFileName, LoadSetupDialog);
    if (!chosen) return;
    state.SetupFileName = chosen->Name;
    if (store::FileExists(host.Machine(), chosen->Path())) LoadSetup(host, chosen->Path(), state.Setup);
    host.RedrawAll();
}

bool HandleSetupCommand(store::TStoreHost& host, TSetupCommandState& state, uint16_t command) {
    switch (command) {
    case cmSaveSetup: SaveSetupCommand(host, state); return true;
    case cmSaveSetupAs: SaveSetupAsCommand(host, state); return true;
    case cmLoadSetup: LoadSetupCommand(host, state); return true;
    default: return false;
    }
}

}  // namespace app
