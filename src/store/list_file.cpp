#include "store/list_file.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "commands/commands.h"
#include "program_file_reader.h"

#include "dos/machine.h"
#include "dos/path.h"
#include "editor/config_edit_window.h"
#include "editor/config_editor.h"
#include "store/backup_file.h"
#include "store/config_list.h"
#include "store/list_commands.h"
#include "store/program_file_guard.h"
#include "store/program_files.h"
#include "store/save_failure.h"
#include "store/setup_options.h"
#include "store/store_host.h"
#include "tv/buf_stream.h"
#include "tv/desk_top.h"
#include "tv/save_stream.h"
#include "tv/view.h"

namespace store {

using namespace commands;

namespace {

// Storing the list marks every text saved; a save that then fails must not pretend so.
class TChangedTexts {
public:
    explicit TChangedTexts(const TConfigList& list) {
        list.ForEach([this](const TConfiguration* config) {
            for (editor::TConfigEditWindow* window : {config->AutoexecWindow, config->ConfigWindow}) {
                if (window != nullptr && window->Editor != nullptr && window->Editor->Modified) {
                    editors_.push_back(window->Editor);
                }
            }
        });
    }
    void Restore() const {
        for (editor::TConfigEditor* editor : editors_) editor->Modified = true;
    }

private:
    std::vector<editor::TConfigEditor*> editors_;
};

// Configuration windows the desktop file brought whose configuration the list did not
// hold (a damaged or other list): nothing would keep or save what is typed into them.
void DropUnclaimedConfigWindows(TStoreHost& host) {
    tv::TDeskTop* desktop = host.DeskTop();
    if (desktop == nullptr) return;
    // A sorted array: a set of thousands of windows would take a block for each.
    std::vector<const tv::TView*> claimed;
    claimed.reserve(2 * static_cast<std::size_t>(ConfigList->Count()));
    for (tv::ccIndex i = 0; i < ConfigList->Count(); ++i) {
        const TConfiguration* config = ConfigList->At(i);
        claimed.push_back(config->AutoexecWindow);
        claimed.push_back(config->ConfigWindow);
    }
    std::ranges::sort(claimed, std::less<>{});
    const auto isClaimed = [&claimed](const tv::TView* view) {
        return std::ranges::binary_search(claimed, view, std::less<>{});
    };
    std::vector<tv::TView*> unclaimed;
    for (tv::TView* view : desktop->Subviews()) {
        // The exact type: the environment window is a configuration window of its own.
        if (view->StreamType() == editor::otConfigEditWindow && !isClaimed(view)) unclaimed.push_back(view);
    }
    for (tv::TView* view : unclaimed) desktop->Delete(view);
}

}  // namespace

bool LoadList(TStoreHost& host, std::string_view path) {
    THelpContextScope status(host, hcLoadingList);
    const std::unique_ptr<tv::TBufStream> file = OpenProgramFile(
        host, path, {ListSignature, ListStreamBufSize, "Could not open list file.", "Error: Invalid list file."});
    if (file == nullptr) {
        if (ConfigList != nullptr) DropUnclaimedConfigWindows(host);
        return false;
    }
    tv::TStream& s = *file;
    s.Context = &host;
    // The old list goes first: its windows carry the same titles the new one looks for.
    ConfigList = std::make_unique<TConfigList>();
    RegisterConfigurations();
    std::unique_ptr<TConfigList> loaded = s.GetAs<TConfigList>();
    const bool whole = s.Ok() && loaded != nullptr;
    if (loaded != nullptr) {
        TConfiguration* current = CurrentConfig;
        ConfigList = std::move(loaded);
        CurrentConfig = current;
    }
    DropUnclaimedConfigWindows(host);
    if (!whole) {
        NoteDamaged(host, path.substr(0, MaxPathLength));
        host.ErrorBox("Error reading list file.");
    }

    SetListCommands(ConfigList->Count() > 0);
    if (CurrentConfig == nullptr) tv::TView::DisableCommand(cmBootSwap);
    ConfigList->Modified = false;
    return whole;
}

bool SaveList(TStoreHost& host, std::string_view path, TListFileState& state, TSaveOutcome* outcome) {
    const std::string listPath(path.substr(0, MaxPathLength));
    TSaveOutcome ignored = TSaveOutcome::NotWritten;
    TSaveOutcome& result = outcome != nullptr ? *outcome : ignored;
    result = TSaveOutcome::NotWritten;
    bool written = false;
    {
        THelpContextScope status(host, hcSavingList);
        tv::TSaveStream s(host.Machine(), listPath);
        if (!host.LowMemory() && ConfigList != nullptr) {
            const TChangedTexts changed(*ConfigList);
            if (s.Ok()) {
                RegisterConfigurations();
                s.Write(ListSignature.data(), SignatureSize);
                s.Put(ConfigList.get());
                if (!MayOverwrite(host, listPath, BytesOf(s))) {
                    changed.Restore();
                    result = TSaveOutcome::Declined;
                    return false;
                }
            }
            // The backup is made only once the new list is ready; it is a copy, so the list
            // file keeps its other names, owner and mode.
            dos::Machine& machine = host.Machine();
            if (s.Ok()) {
                KeepDamagedCopy(host, listPath);
                if (state.Options.OptionSet(ogBackup, bkListFiles) && machine.FileExists(listPath) &&
                    dos::FSplit(listPath).Ext != ".BAK") {
                    machine.CopyFile(listPath, BackupPath(listPath));
                }
            }
            if (!s.Commit()) {
                const std::string failure = SaveFailureText("Could not create list file.", machine, listPath, s);
                changed.Restore();
                host.ErrorBox(failure);
                result = TSaveOutcome::Failed;
                return false;
            }
            ConfigList->Modified = false;
            written = true;
            result = TSaveOutcome::Saved;
        }
    }
    if (state.Options.OptionSet(ogAutoSave, asDesktop)) {
        state.DesktopFileName = DesktopNameFor(listPath);
        SaveDesktop(host, dos::FSplit(listPath).Dir + state.DesktopFileName, state.ClipWindow);
    }
    return written;
}

}  // namespace store
