// The end of a run by a signal (the terminal closed, the process told to stop): what would
// be lost is saved first. The list goes through its normal save, so the next start finds
// it; an edited file is never written over, its text goes beside it as NAME.SAV. Nobody
// may be at the terminal, so no box is shown and no question asked; each file saved or not
// saved gets a line on standard error once the terminal is given back.

#include <set>
#include <string>
#include <vector>

#include "app/config_app.h"
#include "app/program_state.h"
#include "dos/machine.h"
#include "dos/path.h"
#include "editor/edit_window.h"
#include "editor/file_editor.h"
#include "store/config_ops.h"
#include "store/file_location.h"
#include "store/list_file.h"
#include "store/startup_file.h"
#include "store/store_host.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/save_stream.h"

namespace app {

namespace {

constexpr std::string_view ReportPrefix = "kelva: ";
constexpr std::string_view UntitledName = "UNTITLED";
// NAME.SAV first, then NAME.SA1 to NAME.SA9: an existing file is never replaced.
constexpr std::string_view SavedExtension = ".SAV";
constexpr int MoreSavedNames = 9;

// The store's host with nobody at the terminal: errors are kept for the report, questions
// get Cancel, nothing is drawn.
class TQuietStoreHost : public store::TStoreHost {
public:
    explicit TQuietStoreHost(store::TStoreHost& real) : real_(real) {}

    dos::Machine& Machine() override { return real_.Machine(); }
    void ErrorBox(std::string_view text) override { Error = std::string(text); }
    uint16_t Ask(std::string_view, uint16_t) override { return tv::cmCancel; }
    void SetHelpContext(uint16_t) override {}
    bool LowMemory() override { return real_.LowMemory(); }
    void OutOfMemory() override { Error = "not enough memory"; }
    void RedrawAll() override {}
    // Nobody answers: the dialog goes unshown.
    uint16_t ExecuteDialog(std::unique_ptr<tv::TDialog>, void*) override { return tv::cmCancel; }
    std::set<std::string>& DamagedFiles() override { return real_.DamagedFiles(); }

    std::string Error;

private:
    store::TStoreHost& real_;
};

std::string Where(dos::Machine& machine, const std::string& dosPath) {
    const std::string host = machine.HostPath(dosPath);
    return host.empty() ? dosPath : dosPath + " (" + host + ")";
}

// The first free name beside the file; "" when every one is taken.
std::string SavedName(dos::Machine& machine, const std::string& dir, const std::string& name,
                      const std::string& original, std::set<std::string>& taken) {
    const std::string stem = dir + name;
    for (int number = 0; number <= MoreSavedNames; ++number) {
        std::string extension(SavedExtension);
        if (number > 0) extension.back() = static_cast<char>('0' + number);
        std::string path = stem + extension;
        const std::string key = dos::UpperCase(path);
        if (key == dos::UpperCase(original) || taken.contains(key) || machine.FileExists(path)) continue;
        taken.insert(key);
        return path;
    }
    return {};
}

bool WriteText(dos::Machine& machine, const std::string& path, const std::string& text) {
    tv::TSaveStream s(machine, path);
    if (!s.Ok()) return false;
    s.Write(text.data(), text.size());
    return s.Commit();
}

}  // namespace

std::vector<std::string> TConfigApp::EmergencySave() {
    std::vector<std::string> report;
    TQuietStoreHost host(storeHost_);
    if (SetupOptions != nullptr && ConfigList != nullptr && ConfigList->NeedsSave()) {
        ConfigList->StampChanged(store::CurrentDate(machine_), store::CurrentTime(machine_));
        const std::string dir = store::FileDir(host, *SetupOptions, ListFileName, false);
        const std::string path = store::FilePath(dir, ListFileName);
        store::TListFileState state = ListFileState();
        if (!dir.empty() && store::SaveList(host, path, state)) {
            report.push_back(std::string(ReportPrefix) + "configuration list saved in " + Where(machine_, path));
            store::UpdateStartupFile(host, programDir_, store::TStartupNames{SetupFileName, ListFileName});
        } else {
            report.push_back(std::string(ReportPrefix) + "could not save the configuration list in " +
                             Where(machine_, path) + (host.Error.empty() ? "" : ": " + host.Error));
        }
    }
    if (tv::DeskTop == nullptr) return report;

    std::set<std::string> taken;
    for (tv::TView* view : tv::DeskTop->Subviews()) {
        auto* window = dynamic_cast<editor::TEditWindow*>(view);
        if (window == nullptr || window->Editor == nullptr) continue;
        const editor::TFileEditor& fileEditor = *window->Editor;
        if (!fileEditor.Modified || fileEditor.IsClipboard()) continue;
        const std::string& original = fileEditor.FileName;
        std::string dir = SetupOptions != nullptr ? SetupOptions->ListDir : std::string();
        std::string name(UntitledName);
        if (!original.empty()) {
            const dos::SplitPath parts = dos::FSplit(original);
            dir = parts.Dir;
            name = parts.Name;
        }
        const std::string what = original.empty() ? std::string("untitled text") : original;
        const std::string path = SavedName(machine_, dir, name, original, taken);
        if (!path.empty() && WriteText(machine_, path, fileEditor.Text())) {
            report.push_back(std::string(ReportPrefix) + what + " saved in " + Where(machine_, path));
        } else {
            report.push_back(std::string(ReportPrefix) + "could not save " + what +
                             (path.empty() ? std::string() : " in " + Where(machine_, path)));
        }
    }
    return report;
}

void TConfigApp::Terminate(int signal) { EndBySignal(signal, EmergencySave()); }

}  // namespace app
