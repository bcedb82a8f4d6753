/*
 * Sets up as much of the full-screen program as a single command needs, without a terminal: the
 * DOS machine, an application on a headless driver, and the program-wide options, names and list
 * read from their files. Open has to come first, because it creates the machine and the options
 * that the file methods use. Messages from the store code and from the editors both end in
 * TScriptHost::Say as single lines. The options and the list are globals, so two sessions cannot
 * exist side by side, and the destructor puts the globals back.
 */
#include "app/script_session.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

#include "app/program_state.h"
#include "app/script_commands.h"
#include "app/stream_types.h"
#include "dos/machine.h"
#include "editor/editor.h"
#include "editor/editor_dialog.h"
#include "store/backup_file.h"
#include "store/config_list.h"
#include "store/config_ops.h"
#include "store/file_location.h"
#include "store/list_file.h"
#include "store/program_dir.h"
#include "store/setup_file.h"
#include "store/startup_file.h"
#include "term/cp437.h"
#include "term/headless_driver.h"
#include "tv/application.h"
#include "tv/color_indexes.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/memory.h"
#include "tv/message_box.h"
#include "tv/palette.h"

namespace app {

namespace {

// The editors' file messages (a boot file that cannot be written) as lines on standard error.
uint16_t ScriptEditorDialog(TScriptHost& host, const editor::TEditorPrompt& prompt) {
    const auto say = [&host](const std::string& text) {
        host.Say(text);
        return tv::cmOK;
    };
    const auto fileError = [&say](std::string_view doing, std::string_view fileName) {
        return say("Error " + std::string(doing) + " file " + std::string(fileName) + ".");
    };
    // The overload for a named prompt type wins over the generic one at the end, which answers
    // Cancel without a message. A further prompt that should be heard needs a line of its own
    // here.
    return std::visit(
        editor::TPromptVisitor{
            [&](const editor::TReadErrorPrompt& p) { return fileError("reading", p.FileName); },
            [&](const editor::TWriteErrorPrompt& p) { return fileError("writing", p.FileName); },
            [&](const editor::TCreateErrorPrompt& p) { return fileError("creating", p.FileName); },
            [&](const editor::TOutOfMemoryPrompt&) { return say("Not enough memory for this operation."); },
            [](const auto&) { return tv::cmCancel; },
        },
        prompt);
}

bool HasSlash(const std::string& path) { return path.find('/') != std::string::npos; }

}  // namespace

void TScriptHost::Say(std::string_view text) {
    std::string line;
    // Line breaks become blanks, so "\x03Disk full\nTry again" is printed as "kelva: Disk full Try
    // again". The text is still in the code page here and is converted as a whole afterwards.
    for (const char c : text) {
        if (c == '\x03') continue;  // the centring mark of message lines
        line += c == '\n' || c == '\r' ? ' ' : c;
    }
    std::fprintf(err_, "kelva: %s\n", term::Cp437ToUtf8(line).c_str());
}

void TScriptHost::ErrorBox(std::string_view text) { Say(text); }

uint16_t TScriptHost::Ask(std::string_view text, uint16_t options) {
    // The low two bits of the options hold the kind of box and the buttons lie above them, hence
    // the mask. Questions that are not errors are answered without printing anything.
    const bool isError = (options & 0x0003) == tv::mfError;
    if (isError) Say(text);
    return isError ? tv::cmCancel : tv::cmOK;
}

void TScriptHost::OutOfMemory() { Say("Not enough memory to complete action"); }

// The dialog is destroyed unshown when the parameter goes, and data is left as it was.
uint16_t TScriptHost::ExecuteDialog(std::unique_ptr<tv::TDialog>, void*) { return tv::cmCancel; }

// host_ keeps a reference to machinePointer_, which is still null here, so its Machine() may be
// used only after Open has set the pointer.
TScriptSession::TScriptSession(std::FILE* out, std::FILE* err) : out_(out), host_(machinePointer_, err) {}

TScriptSession::~TScriptSession() {
    // The configurations take their windows with them, before the desktop goes; the
    // options and file names of the session go too.
    ResetProgramState();
    application_.reset();
    // The handler set by Open holds this session's address and must not outlive it. It is replaced
    // last, so a prompt raised while the windows go still finds the session.
    editor::EditorDialog = editor::DefEditorDialog;
}

bool TScriptSession::Open(const dos::MachineOptions& machineOptions) {
    std::string message;
    machine_ = dos::Machine::Start(machineOptions, message);
    if (machine_ == nullptr) {
        std::fprintf(host_.Err(), "kelva: cannot start the DOS machine: %s\n", message.c_str());
        return false;
    }
    // From here on host_ can hand out the machine, which the store functions below ask it for.
    machinePointer_ = machine_.get();
    driver_ = std::make_unique<term::HeadlessDriver>();
    application_ = std::make_unique<tv::TApplication>(*driver_);
    application_->InitScreen();
    // Windows are made only while the safety pool stands, as in a full-screen run.
    tv::RestoreSafetyPool();
    RegisterStreamTypes();
    ResetProgramState();
    editor::EditorDialog = [this](const editor::TEditorPrompt& prompt) { return ScriptEditorDialog(host_, prompt); };

    // Has to follow ResetProgramState, which leaves the program without options.
    SetupOptions = std::make_unique<store::TSetupOptions>();
    const std::string programDir = store::FindProgramDir(*machine_);
    store::SetStartDirectories(*SetupOptions, *machine_, programDir);
    // Starts with the default names, which stay in force when no startup file is read.
    store::TStartupNames names{SetupFileName, ListFileName};
    if (store::ReadStartupFile(host_, programDir, names)) {
        SetupFileName = names.SetupFileName;
        ListFileName = names.ListFileName;
    }
    const std::string setupDir = store::FileDir(host_, *SetupOptions, SetupFileName, false);
    const std::string setupPath = store::FilePath(setupDir, SetupFileName);
    // A missing options file is no error: the start values set above remain.
    if (!setupDir.empty() && store::FileExists(*machine_, setupPath)) {
        tv::TPalette palette;
        tv::TColorIndexes selection;
        store::TSetupState state{SetupOptions, palette, selection};
        // The framework settings it carries are the screen's; a script has none to keep.
        const store::TFrameworkSettings settings = store::TFrameworkSettings::Current();
        store::LoadSetup(host_, setupPath, state);
        settings.Apply();
    }

    store::ConfigList = std::make_unique<store::TConfigList>();
    store::CurrentConfig = nullptr;
    const std::string listDir = store::FileDir(host_, *SetupOptions, ListFileName, false);
    // When no directory is found, the machine's current one is used, so that the path is complete
    // for a later save even if the list does not exist yet.
    listDosPath_ = store::FilePath(listDir.empty() ? machine_->GetDir() : listDir, ListFileName);
    // No list yet is an empty list, as at a first start.
    if (!store::FileExists(*machine_, listDosPath_)) return true;
    return store::LoadList(host_, listDosPath_);
}

const store::TSetupOptions& TScriptSession::Options() const { return *SetupOptions; }

std::string TScriptSession::ListHostPath() { return machine_->HostPath(listDosPath_); }

bool TScriptSession::SaveList() {
    // An unchanged list is not written and counts as saved, so its file and date stay as they are.
    if (!store::ConfigList->NeedsSave()) return true;
    store::ConfigList->StampChanged(store::CurrentDate(*machine_), store::CurrentTime(*machine_));
    // A copy again: the desktop bit is cleared for this save only, and the session's options keep
    // it.
    store::TSetupOptions options = *SetupOptions;
    options.AutoSave &= static_cast<uint16_t>(~store::asDesktop);
    store::TListFileState state{options, ListFileName, DesktopFileName, nullptr};
    return store::SaveList(host_, listDosPath_, state);
}

bool TScriptSession::WriteMenuFile(const std::string& dir, std::string_view name, const std::string& bytes) {
    std::string dosDir = machine_->FExpand(dir);
    if (HasSlash(dir)) {
        char resolved[PATH_MAX];
        // realpath follows links and fails when the directory does not exist, so a Linux directory
        // must be there beforehand. The resolved path is then translated into a DOS one.
        if (::realpath(dir.c_str(), resolved) == nullptr) {
            std::fprintf(host_.Err(), "kelva: %s: %s\n", dir.c_str(), std::strerror(errno));
            return false;
        }
        dosDir = machine_->DosPath(resolved);
    }
    const std::string path = store::FilePath(dosDir, name);
    // The backup comes before the write, and a failed one ends the call while the old file is
    // still untouched. A new file needs no backup.
    if (store::FileExists(*machine_, path) && !store::MakeBackup(*machine_, path)) {
        host_.Say("Cannot make the backup file " + store::BackupPath(path) + ".");
        return false;
    }
    if (!machine_->SaveAtomically(path, bytes)) {
        host_.Say("Error writing file " + path + ".");
        return false;
    }
    return true;
}

bool TScriptSession::Print(const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), out_) == text.size();
    // The flush is tried even after a short write, and it has to succeed too: output is buffered,
    // so a full disk may show up only here.
    if (std::fflush(out_) == 0 && written) return true;
    std::fprintf(host_.Err(), "kelva: write error: %s\n", std::strerror(errno));
    return false;
}

int TScriptSession::RestartStatus(const dos::RestartResult& restart) {
    if (!restart.Failed()) return ScriptDone;
    std::fprintf(host_.Err(), "kelva: %s\n", restart.Report().c_str());
    return ScriptFailed;
}

}  // namespace app
