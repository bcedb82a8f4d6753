#pragma once

// The text of the environment window and the SET command lines made from it, as pure
// functions: what the window shows for an environment, and what it hands to the command
// interpreter to take the old variables away and set the edited ones.

#include <string>
#include <string_view>
#include <vector>

namespace dos {
class Environment;
}

namespace envtable {

// The environment strings in order, separated by CR LF; the last has no line break.
std::string EnvironmentText(const dos::Environment& environment);

// One "SET NAME=" CR LF for each string of the environment, in its order: each removes one
// variable. A string without "=" gives "SET " CR LF, which removes nothing.
std::vector<std::string> ClearEnvironmentCommands(const dos::Environment& environment);

// One "SET " line CR LF for each CR LF-separated line of the text, in text order, the last
// line too (so a text ending in CR LF gives a final "SET " CR LF). A CR without LF belongs
// to its line. Lines are sent whole whatever their length; the interpreter decides what it
// accepts. An empty text is one empty line; the window applies no empty text at all.
std::vector<std::string> ApplyEnvironmentCommands(std::string_view text);

}  // namespace envtable
