// The environment window's text and the SET command lines made from it.

#include "envtable/set_commands.h"

#include "dos/environment.h"

namespace envtable {

namespace {

constexpr std::string_view SetPrefix = "SET ";
constexpr std::string_view LineEnd = "\r\n";

std::string SetCommand(std::string_view rest) {
    std::string command(SetPrefix);
    command += rest;
    command += LineEnd;
    return command;
}

}  // namespace

std::string EnvironmentText(const dos::Environment& environment) {
    std::string text;
    // Strings are numbered from 1 to Count(), not from 0.
    for (std::size_t i = 1; i <= environment.Count(); ++i) {
        text += environment.Str(i);
        if (i < environment.Count()) text += LineEnd;
    }
    return text;
}

std::vector<std::string> ClearEnvironmentCommands(const dos::Environment& environment) {
    std::vector<std::string> commands;
    for (std::size_t i = 1; i <= environment.Count(); ++i) {
        // The named string must stay alive while the view cut from it is passed on below.
        const std::string entry = environment.Str(i);
        // The first "=" ends the name, so "PATH=C:\DOS" becomes "SET PATH=" and the value is
        // dropped, even when it holds another "=".
        const std::size_t equals = entry.find('=');
        commands.push_back(SetCommand(equals == std::string::npos ? std::string_view()
                                                                  : std::string_view(entry).substr(0, equals + 1)));
    }
    return commands;
}

std::vector<std::string> ApplyEnvironmentCommands(std::string_view text) {
    std::vector<std::string> commands;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both characters must be present to end a line; the bound check keeps a CR at the very
        // end from reading past the text.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            commands.push_back(SetCommand(line));
            line.clear();
            ++i;
        } else {
            line += text[i];
        }
    }
    // The loop only emits a line when it meets a CR LF, so the rest is sent here: "A=1" CR LF
    // "B=2" gives the first command in the loop and the second one here.
    commands.push_back(SetCommand(line));
    return commands;
}

}  // namespace envtable
