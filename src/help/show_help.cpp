/*
 * Builds the path of the help file and runs the help window, guarding both with a shared in-use
 * flag. The guards nest: the one in ShowHelp finds the flag already set by FilterEvent and leaves
 * it set, and the outer one then restores false.
 */
#include <memory>

#include "help/help.h"
#include "tv/buf_stream.h"
#include "tv/help_file.h"
#include "tv/help_window.h"
#include "tv/message_box.h"
#include "tv/program.h"

namespace help {

bool HelpInUse = false;

THelpInUseScope::THelpInUseScope() : wasInUse_(HelpInUse) { HelpInUse = true; }
THelpInUseScope::~THelpInUseScope() { HelpInUse = wasInUse_; }

std::string HelpFilePath(std::string_view directory) {
    std::string path(directory);
    path += '\\';
    path += HelpFileName;
    // The backslash and file name take 10 characters, so a directory of up to 69 fits; a longer
    // one loses the end of the file name.
    if (path.size() > MaxHelpPathLength) path.resize(MaxHelpPathLength);
    return path;
}

bool ShowHelp(tv::TProgram& program, dos::Machine& machine, std::string_view path, uint16_t context) {
    THelpInUseScope inUse;
    auto helpFile = std::make_unique<tv::THelpFile>(
        std::make_unique<tv::TBufStream>(machine, path, tv::stOpenRead, HelpStreamBufferSize));
    if (!helpFile->Ok()) {
        tv::MessageBox(HelpFileErrorText, tv::mfError | tv::mfOKButton | tv::mfLeftAlign);
        return false;
    }
    tv::TView* window = program.ValidView(new tv::THelpWindow(std::move(helpFile), context));
    // A refused window comes back as null, with nothing left to run or delete.
    if (window == nullptr) return true;
    // On the program itself, so that it covers an open menu as well.
    program.ExecView(window);
    delete window;
    return true;
}

}  // namespace help
