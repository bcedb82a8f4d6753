/*
 * Finds and opens the help file and shows it in a modal window. The DOS path is tried first and
 * the host copy second; the opened file then belongs to the window, which lives only for the
 * length of the ShowHelp call.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "help/help.h"
#include "tv/buf_stream.h"
#include "tv/help_file.h"
#include "tv/help_window.h"
#include "tv/memory_stream.h"
#include "tv/message_box.h"
#include "tv/program.h"

namespace help {

THelpInUseScope::THelpInUseScope(THelpState& state) : state_(state), wasInUse_(state.HelpInUse) {
    state_.HelpInUse = true;
}
// Restoring the earlier value, not false, lets scopes nest: when ShowHelp ends inside FilterEvent
// the flag stays true until FilterEvent's own scope ends.
THelpInUseScope::~THelpInUseScope() { state_.HelpInUse = wasInUse_; }

std::string HelpFilePath(std::string_view directory) {
    std::string path(directory);
    path += '\\';
    path += HelpFileName;
    // The backslash and file name take 10 characters, so a directory of up to 69 fits; a longer
    // one loses the end of the file name.
    if (path.size() > MaxHelpPathLength) path.resize(MaxHelpPathLength);
    return path;
}

namespace {

// The installed copy is read by its host path, so that it is found whatever the drives are.
std::unique_ptr<tv::THelpFile> OpenInstalledHelpFile(std::string_view dataFolder) {
    if (dataFolder.empty()) return nullptr;
    std::ifstream in(std::filesystem::path(dataFolder) / HelpFileName, std::ios::binary);
    if (!in) return nullptr;
    // The extra parentheses keep this from being read as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return nullptr;
    auto helpFile = std::make_unique<tv::THelpFile>(std::make_unique<tv::TMemoryStream>(std::move(bytes)));
    return helpFile->Ok() ? std::move(helpFile) : nullptr;
}

}  // namespace

std::unique_ptr<tv::THelpFile> OpenHelpFile(dos::Machine& machine, std::string_view path, std::string_view dataFolder) {
    auto helpFile = std::make_unique<tv::THelpFile>(
        std::make_unique<tv::TBufStream>(machine, path, tv::stOpenRead, HelpStreamBufferSize));
    // Returning early skips the installed copy; otherwise the failed object is destroyed when the
    // function ends.
    if (helpFile->Ok()) return helpFile;
    return OpenInstalledHelpFile(dataFolder);
}

bool ShowHelp(THelpState& state, tv::TProgram& program, dos::Machine& machine, std::string_view path, uint16_t context,
              std::string_view dataFolder) {
    // Declared first and so destroyed last: the flag also covers the error box and is given back
    // only after the window is gone.
    THelpInUseScope inUse(state);
    std::unique_ptr<tv::THelpFile> helpFile = OpenHelpFile(machine, path, dataFolder);
    if (helpFile == nullptr) {
        tv::MessageBox(HelpFileErrorText, tv::mfError | tv::mfOKButton | tv::mfLeftAlign);
        return false;
    }
    std::unique_ptr<tv::THelpWindow> window =
        program.ValidView(std::make_unique<tv::THelpWindow>(std::move(helpFile), context));
    if (window == nullptr) return true;
    // On the program itself, so that it covers an open menu as well.
    program.ExecView(window.get());
    return true;
}

}  // namespace help
