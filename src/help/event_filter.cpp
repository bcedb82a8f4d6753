/*
 * Looks at an event before the views do and either runs help for it, blanks it or lets it pass.
 * The state's flag is what keeps a help request from starting a second one while the first is
 * still being served.
 */
#include "help/help.h"
#include "tv/commands.h"
#include "tv/program.h"

namespace help {

namespace {

bool IsHelpRequest(const tv::TEvent& event) {
    return event.What == tv::evCommand && event.Message.Command == tv::cmHelp;
}

}  // namespace

bool IsIgnoredMousePress(const tv::TEvent& event) {
    return event.What == tv::evMouseDown && event.Mouse.Buttons != tv::mbLeftButton;
}

bool FilterEvent(THelpState& state, tv::TEvent& event, tv::TProgram& program, dos::Machine& machine,
                 const THelpDirectory& helpDirectory, std::string_view dataFolder) {
    // While help is in use the request falls through both tests and goes on unchanged with false.
    if (IsHelpRequest(event) && !state.HelpInUse) {
        THelpInUseScope inUse(state);
        const uint16_t context = program.GetHelpCtx();
        const std::string directory = helpDirectory ? helpDirectory() : std::string();
        if (!ShowHelp(state, program, machine, HelpFilePath(directory), context, dataFolder)) return false;
        program.ClearEvent(event);
        return true;
    }
    if (IsIgnoredMousePress(event)) {
        event.What = tv::evNothing;
        return true;
    }
    return false;
}

}  // namespace help
