// The environment table's text turned into SET commands, on arbitrary bytes: one command per
// line of the text, each "SET " and the line and CR LF; carried out by the machine's
// interpreter they leave an environment that is still one string a line. The text shown for
// an environment gives its strings back when applied again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/environment.h"
#include "envtable/set_commands.h"
#include "fuzz_machine.h"

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Bytes(data, size);
    const std::vector<std::string> commands = envtable::ApplyEnvironmentCommands(text);
    const std::vector<std::string_view> lines = Lines(text);
    fuzz::Check(commands.size() == lines.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        fuzz::Check(commands[i] == "SET " + std::string(lines[i]) + "\r\n");
    }

    dos::Environment environment = dos::Environment::Parse("PATH=C:\\DOS\nPROMPT=$P$G\n");
    for (const std::string& command : commands) dos::ExecuteSet(environment, command);
    fuzz::Check(dos::Environment::Parse(environment.Format()) == environment);

    // What the window shows for that environment, cleared and applied again, is the same.
    dos::Environment again = environment;
    for (const std::string& command : envtable::ClearEnvironmentCommands(again)) dos::ExecuteSet(again, command);
    for (const std::string& command : envtable::ApplyEnvironmentCommands(envtable::EnvironmentText(environment))) {
        dos::ExecuteSet(again, command);
    }
    fuzz::Check(again == environment);
    return 0;
}
