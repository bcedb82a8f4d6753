#include "boot/boot_swap.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "boot/boot_check.h"
#include "boot/boot_files.h"
#include "boot/editor_text.h"
#include "boot/restart.h"
#include "commands/commands.h"
#include "dos/machine.h"
#include "editor/config_edit_window.h"
#include "store/config_list.h"
#include "store/configuration.h"
#include "store/file_location.h"
#include "store/setup_options.h"
#include "store/store_host.h"
#include "tv/commands.h"
#include "tv/message_box.h"

namespace boot {

using namespace commands;

namespace {

constexpr std::string_view AutoexecName = "AUTOEXEC.BAT";
constexpr std::string_view ConfigName = "CONFIG.SYS";
// The drive DOS starts from: paths in the boot files without a drive are on it.
constexpr char BootDrive = 'C';

constexpr std::string_view NotBootedText = "The boot files were not changed\nand the computer was not restarted.";
constexpr std::string_view NotSwappedText = "The boot files were not changed.";

constexpr uint16_t QuestionBox = tv::mfConfirmation | tv::mfOKCancel;
constexpr uint16_t ErrorQuestionBox = tv::mfError | tv::mfOKCancel;

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\" ?"; }

std::string ConfirmText(std::string_view configName, bool swapOnly) {
    if (swapOnly) return "Ready to SWAP current system files with the configuration named\n" + Quoted(configName);
    return "Ready to reBOOT your computer with\nthe configuration named\n" + Quoted(configName);
}

// A missing window, a window without an editor and an editor without text all count as empty;
// GapText takes the null editor, so only the window needs a check here.
bool HasEmptyText(const editor::TConfigEditWindow* window) {
    return window == nullptr || GapText(window->Editor).Length() == 0;
}

// Any answer other than cmOK, such as closing the box, counts as a refusal.
bool Asked(store::TStoreHost& host, const std::string& text, uint16_t options) {
    return host.Ask(text, options) == tv::cmOK;
}

std::string TextOf(const editor::TConfigEditWindow* window) {
    return window == nullptr ? std::string() : TextBytes(window->Editor);
}

// A driver or program the texts name that the machine lacks would hang the boot: the user
// hears of it before anything else is asked.
bool BootFilesChecked(store::TStoreHost& host, const store::TConfiguration& config, bool swapOnly) {
    dos::Machine& machine = host.Machine();
    const std::vector<TBootFinding> findings =
        FindMissingFiles(TextOf(config.AutoexecWindow), TextOf(config.ConfigWindow), BootDrive,
                         [&machine](const std::string& path) { return machine.FileExists(path); });
    return findings.empty() || Asked(host, FindingsWarning(findings, swapOnly), tv::mfWarning | tv::mfOKCancel);
}

// Where each boot file goes. A boot file not there yet is written where it belongs; an
// invalid boot-files directory has been reported, and nothing is written then.
bool FindBootFiles(store::TStoreHost& host, const store::TSetupOptions& options, const store::TConfiguration& config,
                   std::vector<TBootFile>& files) {
    const std::pair<std::string_view, const editor::TConfigEditWindow*> wanted[] = {
        {AutoexecName, config.AutoexecWindow}, {ConfigName, config.ConfigWindow}};
    for (const auto& [fileName, window] : wanted) {
        const std::string dir = store::SaveFileDir(host, options, fileName);
        if (dir.empty()) return false;
        files.push_back({store::FilePath(dir, fileName), window == nullptr ? nullptr : window->Editor});
    }
    return true;
}

// Both boot files hold the configuration's texts afterwards, or both are as they were; then
// the sequence stops and says so.
bool ReplaceBoth(store::TStoreHost& host, const store::TSetupOptions& options, const store::TConfiguration& config,
                 bool swapOnly) {
    std::vector<TBootFile> files;
    if (FindBootFiles(host, options, config, files) &&
        ReplaceBootFiles(host, files, options.OptionSet(store::ogBackup, store::bkBootFiles))) {
        return true;
    }
    host.ErrorBox(swapOnly ? NotSwappedText : NotBootedText);
    return false;
}

TBootOutcome NoRestart(TBootResult result) { return {result, {}}; }

TBootOutcome RunSequence(store::TStoreHost& host, const store::TSetupOptions& options,
                         const store::TConfiguration& config, bool swapOnly, const std::function<void()>& saveAtExit,
                         const TWaitFunction& wait) {
    if (!BootFilesChecked(host, config, swapOnly)) return NoRestart(TBootResult::Cancelled);
    if (!Asked(host, ConfirmText(config.Name, swapOnly), QuestionBox)) return NoRestart(TBootResult::Cancelled);
    if ((HasEmptyText(config.AutoexecWindow) || HasEmptyText(config.ConfigWindow)) &&
        !Asked(host, "Invalid Bootfiles. Sure to reboot your Computer ?", ErrorQuestionBox)) {
        return NoRestart(TBootResult::Cancelled);
    }
    if (!ReplaceBoth(host, options, config, swapOnly)) return NoRestart(TBootResult::NotReplaced);
    if (swapOnly) return NoRestart(TBootResult::Swapped);

    if (saveAtExit) saveAtExit();
    if (options.OptionSet(store::ogBoot, store::boCacheFlush)) {
        RunFlushCommand(host.Machine(), options.FlushCommand, wait);
    }
    return {TBootResult::Restarted,
            RestartMachine(host.Machine(), options.OptionSet(store::ogBoot, store::boMemoryTest))};
}

}  // namespace

TBootOutcome BootSwap(store::TStoreHost& host, const store::TSetupOptions& options,
                      const std::function<void()>& saveAtExit, const TWaitFunction& wait) {
    const store::TConfiguration* config = store::CurrentConfig;
    if (config == nullptr) return NoRestart(TBootResult::Cancelled);
    const bool swapOnly = options.OptionSet(store::ogBoot, store::boSwapOnly);
    host.SetHelpContext(swapOnly ? hcSwapping : hcRebooting);
    TBootOutcome outcome = RunSequence(host, options, *config, swapOnly, saveAtExit, wait);
    // After a restart the screen belongs to nobody any more: nothing is drawn again.
    if (outcome.Result != TBootResult::Restarted) host.SetHelpContext(0);
    return outcome;
}

}  // namespace boot
