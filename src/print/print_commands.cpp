/*
 * Gathers what a printout needs from the desktop and ConfigList, then leaves the layout to
 * PrintEditor or PrintConfigList. Both commands first make sure there is something to print, then
 * set the help context, build a TPrintJob with the current time, fill it and close it. The rows
 * stay in the job until Close, so the printer and its retry question come into play only after the
 * whole text has been laid out.
 */
#include "print/print_commands.h"

#include <string>
#include <vector>

#include "commands/commands.h"
#include "dos/machine.h"
#include "editor/config_edit_window.h"
#include "print/print_editor.h"
#include "store/config_list.h"
#include "store/config_ops.h"
#include "store/store_host.h"
#include "tv/desk_top.h"
#include "tv/window.h"

namespace print {

using store::ConfigList;
using store::CurrentDate;
using store::CurrentTime;
using store::TConfiguration;

using namespace commands;

namespace {

std::string Stamp(const TConfiguration& config) { return config.Date + ", " + config.Time; }

std::string PrintTime(dos::Machine& machine) { return CurrentDate(machine) + ", " + CurrentTime(machine); }

// The name in a configuration window's title: between the opening quote and the quote
// before the first opening parenthesis.
std::string NameInTitle(std::string_view title) {
    // For a title that starts "Games"( the parenthesis is at 7, so 5 characters from position 1
    // give Games. A position below 2 leaves no room for two quotes, and the subtraction would wrap
    // round.
    const std::size_t parenthesis = title.find('(');
    if (parenthesis == std::string_view::npos || parenthesis < 2) return {};
    return std::string(title.substr(1, parenthesis - 2));
}

// The configuration a configuration window prints with: its owner, which also finds names
// that hold a parenthesis themselves; else the one the title names.
TConfiguration* ConfigurationOf(tv::TWindow& window, std::string_view title) {
    if (ConfigList == nullptr) return nullptr;
    // Comparing window pointers comes first because the title can mislead: a name such as A(1)
    // would be cut at its own parenthesis.
    for (tv::ccIndex i = 0; i < ConfigList->Count(); ++i) {
        TConfiguration* config = ConfigList->At(i);
        if (config->AutoexecWindow == &window || config->ConfigWindow == &window) return config;
    }
    return ConfigList->FindConfiguration(NameInTitle(title));
}

// A configuration without an open window gives null here, and PrintConfigList skips it.
editor::TEditor* EditorOf(const editor::TConfigEditWindow* window) {
    return window != nullptr ? window->Editor : nullptr;
}

}  // namespace

void PrintCurrentWindow(store::TStoreHost& host, const TPrinterRetry& askRetry) {
    tv::TDeskTop* desktop = host.DeskTop();
    auto* window = desktop != nullptr ? dynamic_cast<tv::TWindow*>(desktop->Current) : nullptr;
    editor::TEditor* text = window != nullptr ? WindowEditor(*window) : nullptr;
    if (text == nullptr) return;
    store::THelpContextScope printing(host, hcPrinting);
    // These placeholders stay when the title has no opening quote or no configuration is found;
    // PrintEditor then leaves both rows out.
    std::string comment{NoPrintValue};
    std::string lastChanges{NoPrintValue};
    const std::string title = window->GetTitle(static_cast<int>(PrintLineLength));
    if (!title.empty() && title.front() == '"') {
        if (const TConfiguration* config = ConfigurationOf(*window, title)) {
            comment = config->Comment;
            lastChanges = Stamp(*config);
        }
    }
    // The time is taken once, when the job is made, so a later Retry still prints the original
    // time.
    TPrintJob job(host.Machine(), PrintTime(host.Machine()), askRetry);
    PrintEditor(job, true, comment, lastChanges, *text);
    job.Close();
}

void PrintList(store::TStoreHost& host, std::string_view listFileName, const TPrinterRetry& askRetry) {
    if (ConfigList == nullptr) return;
    store::THelpContextScope printing(host, hcPrinting);
    std::vector<TPrintedConfig> configs;
    configs.reserve(static_cast<std::size_t>(ConfigList->Count()));
    // Strings are copied, but the editors are borrowed from their windows, which must stay open
    // until the rows are written. An empty list still prints its header and form feed.
    for (tv::ccIndex i = 0; i < ConfigList->Count(); ++i) {
        const TConfiguration* config = ConfigList->At(i);
        configs.push_back(
            {config->Comment, Stamp(*config), EditorOf(config->AutoexecWindow), EditorOf(config->ConfigWindow)});
    }
    TPrintJob job(host.Machine(), PrintTime(host.Machine()), askRetry);
    PrintConfigList(job, listFileName, configs);
    job.Close();
}

}  // namespace print
