#include "boot/boot_swap.h"

#include <string>
#include <string_view>
#include <vector>

#include "boot/boot_check.h"
#include "boot/boot_files.h"
#include "boot/editor_text.h"
#include "boot/restart.h"
#include "dos/machine.h"
#include "editor/config_edit_window.h"
#include "store/backup_file.h"
#include "store/config_list.h"
#include "store/configuration.h"
#include "store/file_location.h"
#include "store/setup_options.h"
#include "store/store_host.h"
#include "tv/commands.h"
#include "tv/message_box.h"

namespace boot {

namespace {

constexpr std::string_view AutoexecName = "AUTOEXEC.BAT";
constexpr std::string_view ConfigName = "CONFIG.SYS";
// The drive DOS starts from: paths in the boot files without a drive are on it.
constexpr char BootDrive = 'C';

constexpr uint16_t QuestionBox = tv::mfConfirmation | tv::mfOKCancel;
constexpr uint16_t ErrorQuestionBox = tv::mfError | tv::mfOKCancel;

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\" ?"; }

std::string ConfirmText(std::string_view configName, bool swapOnly) {
    if (swapOnly) return "Ready to SWAP current system files with the configuration named\n" + Quoted(configName);
    return "Ready to reBOOT your computer with\nthe configuration named\n" + Quoted(configName);
}

std::string BackupFailedText(std::string_view path) {
    return "Cannot make the backup file " + store::BackupPath(path) + ". Overwrite " + std::string(path) + " anyway?";
}

bool HasEmptyText(const editor::TConfigEditWindow* window) {
    return window == nullptr || GapText(window->Editor).Length() == 0;
}

bool Asked(store::TStoreHost& host, const std::string& text, uint16_t options) {
    return host.Ask(text, options) == tv::cmOK;
}

std::string TextOf(const editor::TConfigEditWindow* window) {
    if (window == nullptr) return {};
    const TGapText text = GapText(window->Editor);
    std::string bytes(text.BeforeGap.begin(), text.BeforeGap.end());
    bytes.append(text.AfterGap.begin(), text.AfterGap.end());
    return bytes;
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

// One boot file: where it goes, its backup, the text written over it.
void ReplaceBootFile(store::TStoreHost& host, const store::TSetupOptions& options,
                     std::string_view fileName, const editor::TConfigEditWindow* window) {
    if (window == nullptr || window->Editor == nullptr) return;
    // A boot file not there yet is written where it belongs. An invalid boot-files directory
    // has been reported; nothing is written then, rather than into the root of whatever
    // drive happens to be current.
    const std::string dir = store::SaveFileDir(host, options, fileName);
    if (dir.empty()) return;
    const std::string path = store::FilePath(dir, fileName);
    dos::Machine& machine = host.Machine();
    // Writing over a file whose backup failed would lose its contents: the user decides.
    if (options.OptionSet(store::ogBackup, store::bkBootFiles) && !store::MakeBackup(machine, path) &&
        !Asked(host, BackupFailedText(path), ErrorQuestionBox)) {
        return;
    }
    WriteBootFile(machine, path, window->Editor);
}

TBootResult RunSequence(store::TStoreHost& host, const store::TSetupOptions& options,
                        const store::TConfiguration& config, bool swapOnly,
                        const std::function<void()>& saveAtExit, const TWaitFunction& wait) {
    if (!BootFilesChecked(host, config, swapOnly)) return TBootResult::Cancelled;
    if (!Asked(host, ConfirmText(config.Name, swapOnly), QuestionBox)) return TBootResult::Cancelled;
    if ((HasEmptyText(config.AutoexecWindow) || HasEmptyText(config.ConfigWindow)) &&
        !Asked(host, "Invalid Bootfiles. Sure to reboot your Computer ?", ErrorQuestionBox)) {
        return TBootResult::Cancelled;
    }
    ReplaceBootFile(host, options, AutoexecName, config.AutoexecWindow);
    ReplaceBootFile(host, options, ConfigName, config.ConfigWindow);
    if (swapOnly) return TBootResult::Swapped;

    if (saveAtExit) saveAtExit();
    if (options.OptionSet(store::ogBoot, store::boCacheFlush)) {
        RunFlushCommand(host.Machine(), options.FlushCommand, wait);
    }
    RestartMachine(host.Machine(), options.OptionSet(store::ogBoot, store::boMemoryTest));
    return TBootResult::Restarted;
}

}  // namespace

TBootResult BootSwap(store::TStoreHost& host, const store::TSetupOptions& options,
                     const std::function<void()>& saveAtExit, const TWaitFunction& wait) {
    const store::TConfiguration* config = store::CurrentConfig;
    if (config == nullptr) return TBootResult::Cancelled;
    const bool swapOnly = options.OptionSet(store::ogBoot, store::boSwapOnly);
    host.SetHelpContext(swapOnly ? hcSwapping : hcRebooting);
    const TBootResult result = RunSequence(host, options, *config, swapOnly, saveAtExit, wait);
    // After a restart the screen belongs to nobody any more: nothing is drawn again.
    if (result != TBootResult::Restarted) host.SetHelpContext(0);
    return result;
}

}  // namespace boot
