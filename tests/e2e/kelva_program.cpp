/*
 * Gives a test its own copy of the program, closes the boxes of a start by reading the captured
 * screen, and cuts single rows out of such a capture. The copy must be made before the session
 * starts it, and the boxes can be answered only once it runs.
 */
#include "kelva_program.h"

#include <chrono>

namespace e2e {

namespace {

constexpr std::string_view NotFound = "not found.";
constexpr int MaxStartBoxes = 6;
// How long to look for one more box once one has closed.
constexpr std::chrono::milliseconds NextBoxWait{400};

// The screen must hold the phrase. From end - 2, the last character of the name, the search runs
// back to a blank or line break, so " KCONF.CNF not found." gives "KCONF.CNF not found.".
std::string NotFoundMessage(const std::string& screen) {
    const std::size_t end = screen.find(NotFound);
    const std::size_t start = screen.find_last_of(" \n", end - 2) + 1;
    return screen.substr(start, end + NotFound.size() - start);
}

}  // namespace

std::filesystem::path PrivateKelvaCopy(const TmuxSession& session, std::string_view kelvaPath) {
    const std::filesystem::path folder = session.Root() / "bin";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(kelvaPath, folder / "kelva", std::filesystem::copy_options::overwrite_existing);
    // The help file is built beside the program.
    const std::filesystem::path help = std::filesystem::path(kelvaPath).parent_path() / "KHELP.HLP";
    if (std::filesystem::exists(help)) {
        std::filesystem::copy_file(help, folder / "KHELP.HLP", std::filesystem::copy_options::overwrite_existing);
    }
    return folder / "kelva";
}

testing::AssertionResult DismissNotFoundBoxes(TmuxSession& session) {
    for (int round = 0; round < MaxStartBoxes; ++round) {
        // A start that shows no box at all ends here too, as a success.
        if (!session.WaitForText(NotFound, NextBoxWait)) return testing::AssertionSuccess();
        const std::string message = NotFoundMessage(session.Screen());
        if (testing::AssertionResult sent = session.SendKeys({"Enter"}); !sent) return sent;
        if (testing::AssertionResult gone = session.WaitForTextGone(message); !gone) return gone;
    }
    return testing::AssertionFailure() << "more than " << MaxStartBoxes << " \"not found.\" boxes";
}

std::string ScreenRow(const std::string& screen, int y) {
    std::size_t start = 0;
    for (int row = 0; row < y && start != std::string::npos; ++row) {
        start = screen.find('\n', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return {};
    // On a last row without a line break the length is npos - start, which substr cuts at the end
    // of the text.
    return screen.substr(start, screen.find('\n', start) - start);
}

}  // namespace e2e
