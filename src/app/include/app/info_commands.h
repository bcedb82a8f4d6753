#pragma once

// The Help menu's information boxes and the Change All message.

#include <memory>
#include <string_view>

namespace tv {
class TDialog;
}

namespace app {

// The version box: the version line and two lines about who made the program.
constexpr std::string_view VersionText =
    "Kelva Version 0.9B English\r"
    "Written by the Kelva developers\r"
    "Free software of the Kelva project";

constexpr std::string_view ChangeAllText = "Feature not yet implemented.\r(maybe never)";

// The About dialog's texts; CR breaks the lines.
constexpr std::string_view AboutAuthorText =
    "The program was written by:\r"
    "\r"
    "the Kelva project team\r"
    "Kelva, a manager of DOS boot configurations\r"
    "Questions and reports go to the project's\r"
    "issue tracker";
constexpr std::string_view AboutAppealText =
    "If you like this little program and use it regulary a small\r"
    "amount of $10 would be appreciated. The development of further\r"
    "versions of KELVA depends on your response. Please send me your\r"
    "suggestions in approving the program, also report any bug found";
constexpr std::string_view AboutAppealEnd = "in the program.";
constexpr std::string_view AboutToolsText =
    "Written in C++20, built with CMake and tested with GoogleTest,\r"
    "on Kelva's own text-mode application framework, in a Linux\r"
    "terminal through ncursesw.";

// The About dialog, centred, with its "Ok" button.
std::unique_ptr<tv::TDialog> MakeAboutDialog();

}  // namespace app
