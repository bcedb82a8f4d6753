// The commands for scripts, each on a session that has read the options and the list as
// a full-screen start does.

#include "app/script_commands.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/script_session.h"
#include "boot/boot_check.h"
#include "boot/boot_menu.h"
#include "boot/boot_swap.h"
#include "boot/editor_text.h"
#include "dos/machine.h"
#include "editor/config_edit_window.h"
#include "store/config_list.h"
#include "store/configuration.h"
#include "store/list_lock.h"
#include "store/setup_options.h"
#include "term/cp437.h"

namespace app {

namespace {

// Works on one code page byte at a time. Byte 0x1B comes out as the four characters \x1B, the
// digits being Hex[1] and Hex[11], and byte 0x84 as the UTF-8 bytes C3 A4.
void AppendEscaped(std::string& out, const std::string& text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte such as 0x84 would be negative and
        // pass for a control character below.
        const auto byte = static_cast<unsigned char>(c);
        // The tab has to be tested before the control characters: it is 0x09 and would otherwise
        // come out as \x09.
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            // Doubling the backslash keeps the escapes unambiguous: a backslash and a t typed in a
            // comment cannot be taken for a tab.
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        } else {
            term::AppendUtf8(out, term::Cp437ToUnicode(byte));
        }
    }
}

// A configuration without a window counts as one with an empty text, so the callers need no test
// of their own.
std::string TextOf(const editor::TConfigEditWindow* window) {
    return window == nullptr ? std::string() : boot::TextBytes(window->Editor);
}

int List(TScriptSession& session) {
    std::string out;
    // The lines are gathered and printed in one go; an empty list prints nothing and still
    // succeeds.
    for (tv::ccIndex i = 0; i < store::ConfigList->Count(); ++i) {
        const store::TConfiguration* config = store::ConfigList->At(i);
        out += ListLine(config == store::CurrentConfig, config->Name, config->Date, config->Time, config->Comment);
        out += '\n';
    }
    return session.Print(out) ? ScriptDone : ScriptFailed;
}

// The configuration the script names (given in UTF-8, stored in the code page).
store::TConfiguration* Named(TScriptSession& session, const std::string& argument) {
    // Null means that the message has already been printed, and the callers turn it into
    // ScriptUsage.
    store::TConfiguration* config = store::ConfigList->FindConfiguration(term::Utf8ToCp437(argument));
    if (config != nullptr) return config;
    std::string names;
    for (tv::ccIndex i = 0; i < store::ConfigList->Count(); ++i) {
        names += (i == 0 ? "" : ", ") + term::Cp437ToUtf8(store::ConfigList->At(i)->Name);
    }
    std::fprintf(session.Host().Err(), "kelva: no configuration named '%s'; the list holds: %s\n", argument.c_str(),
                 names.empty() ? "none" : names.c_str());
    return nullptr;
}

std::vector<boot::TBootFinding> Findings(TScriptSession& session, const store::TConfiguration& config) {
    dos::Machine& machine = session.Machine();
    // The texts come from the editor windows and not from the boot files on disk, so a
    // configuration can be checked without being the active one.
    return boot::FindMissingFiles(TextOf(config.AutoexecWindow), TextOf(config.ConfigWindow), 'C',
                                  [&machine](const std::string& path) { return machine.FileExists(path); });
}

int Check(TScriptSession& session, const std::string& name) {
    const store::TConfiguration* config = Named(session, name);
    if (config == nullptr) return ScriptUsage;
    std::string out;
    const std::vector<boot::TBootFinding> findings = Findings(session, *config);
    for (const boot::TBootFinding& finding : findings) out += term::Cp437ToUtf8(boot::FindingText(finding)) + "\n";
    if (!session.Print(out)) return ScriptFailed;
    // Findings are the answer to this command, so they go to standard output and make the status
    // 1, the same as a failed write. BootOrSwap prints them as warnings and goes on.
    return findings.empty() ? ScriptDone : ScriptFailed;
}

int BootOrSwap(TScriptSession& session, const std::string& name, bool swapOnly) {
    store::TConfiguration* config = Named(session, name);
    if (config == nullptr) return ScriptUsage;
    // Zero means that no process holds the list. The test comes before anything is changed, so a
    // refusal leaves the list and the boot files as they were.
    if (const pid_t holder = store::ListHolder(session.Machine().Folder(), session.ListHostPath()); holder != 0) {
        std::fprintf(session.Host().Err(),
                     "kelva: %s is open in Kelva (process %d); boot from there or quit it first\n",
                     session.ListDosPath().c_str(), static_cast<int>(holder));
        return ScriptFailed;
    }
    for (const boot::TBootFinding& finding : Findings(session, *config)) {
        std::fprintf(session.Host().Err(), "kelva: warning: not found on this machine: %s\n",
                     term::Cp437ToUtf8(boot::FindingText(finding)).c_str());
    }
    // Choosing the configuration that is already current does not mark the list as changed, so
    // SaveList has no reason to write it on that account.
    if (store::CurrentConfig != config) {
        store::CurrentConfig = config;
        store::ConfigList->Modified = true;
    }
    // Works on a copy, so that the bit forced below does not reach the options of the session. The
    // command decides between swap and boot, whatever the options file says.
    store::TSetupOptions options = session.Options();
    if (swapOnly) {
        options.BootOpts |= store::boSwapOnly;
    } else {
        options.BootOpts &= static_cast<uint16_t>(~store::boSwapOnly);
    }
    // Its messages are shown; the restart goes on whatever they say, as Boot does.
    const auto saveList = [&session] { session.SaveList(); };
    const boot::TBootOutcome outcome = boot::BootSwap(session.Host(), options, saveList);
    switch (outcome.Result) {
    case boot::TBootResult::Cancelled:
    case boot::TBootResult::NotReplaced: return ScriptFailed;
    // After a swap the program goes on, so SaveList is called here and its result becomes the exit
    // status; the callback given to BootSwap drops that result.
    case boot::TBootResult::Swapped: return session.SaveList() ? ScriptDone : ScriptFailed;
    case boot::TBootResult::Restarted: break;
    }
    return session.RestartStatus(outcome.Restart);
}

int ExportMenu(TScriptSession& session, const std::string& directory) {
    std::vector<std::string> autoexecTexts;
    std::vector<std::string> configTexts;
    // Stays at the first configuration when the list has no current one.
    std::size_t current = 0;
    for (tv::ccIndex i = 0; i < store::ConfigList->Count(); ++i) {
        const store::TConfiguration* config = store::ConfigList->At(i);
        autoexecTexts.push_back(TextOf(config->AutoexecWindow));
        configTexts.push_back(TextOf(config->ConfigWindow));
        if (config == store::CurrentConfig) current = static_cast<std::size_t>(i);
    }
    // Both text vectors are complete by now and grow no more, so their elements keep their
    // addresses while the entries are built from them.
    std::vector<boot::TMenuConfiguration> configurations;
    for (tv::ccIndex i = 0; i < store::ConfigList->Count(); ++i) {
        const store::TConfiguration* config = store::ConfigList->At(i);
        const auto n = static_cast<std::size_t>(i);
        configurations.push_back({config->Name, config->Comment, autoexecTexts[n], configTexts[n]});
    }
    boot::TBootMenu menu;
    std::string error;
    if (!boot::BuildBootMenu(configurations, current, menu, error)) {
        session.Host().Say(error);
        return ScriptFailed;
    }
    // AUTOEXEC.BAT is not attempted when CONFIG.SYS could not be written.
    const bool written = session.WriteMenuFile(directory, "CONFIG.SYS", menu.ConfigSys) &&
                         session.WriteMenuFile(directory, "AUTOEXEC.BAT", menu.AutoexecBat);
    return written ? ScriptDone : ScriptFailed;
}

}  // namespace

std::string ListLine(bool current, const std::string& name, const std::string& date, const std::string& time,
                     const std::string& comment) {
    // The fields hold no raw tab after escaping, so a line has exactly three tabs and splits into
    // four fields. With an empty date and time the third field is a single blank.
    std::string line = current ? "*\t" : "\t";
    AppendEscaped(line, name);
    line += '\t';
    AppendEscaped(line, date);
    line += ' ';
    AppendEscaped(line, time);
    line += '\t';
    AppendEscaped(line, comment);
    return line;
}

int RunScriptCommand(TScriptCommand command, const std::string& argument, const TScriptStreams& streams,
                     const dos::MachineOptions& machineOptions) {
    TScriptSession session(streams.Out, streams.Err);
    if (!session.Open(machineOptions)) return ScriptFailed;
    switch (command) {
    case TScriptCommand::List: return List(session);
    case TScriptCommand::Check: return Check(session, argument);
    case TScriptCommand::Boot: return BootOrSwap(session, argument, false);
    case TScriptCommand::Swap: return BootOrSwap(session, argument, true);
    case TScriptCommand::ExportMenu: return ExportMenu(session, argument);
    }
    // Reached only with a value outside the enumeration, since the cases above all return.
    return ScriptFailed;
}

}  // namespace app
