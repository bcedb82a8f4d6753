/*
 * Sets up and inspects what the end-to-end tests share. A test copies the program into its
 * session's folder, starts the copy there and then has the first start's message boxes answered by
 * reading each message off the captured screen. Files are read and written as raw bytes, so DOS
 * line ends and binary words survive. The list file is built by hand in Kelva's byte layout, which
 * lets a test start from a known list.
 */
#include "kelva_program.h"

#include <chrono>
#include <fstream>
#include <iterator>

namespace e2e {

namespace {

constexpr std::string_view NotFound = "not found.";
// A bound, so that a box that keeps coming back ends in a failure and not in an endless loop.
constexpr int MaxStartBoxes = 6;
// How long to look for one more box once one has closed.
constexpr std::chrono::milliseconds NextBoxWait{400};

// Little-endian, as the list file stores its words.
std::string Word(int value) { return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)}; }

std::string NotFoundMessage(const std::string& screen) {
    const std::size_t end = screen.find(NotFound);
    // In " KCONF.CNF not found." the phrase starts at 11, so the search goes back from 9, the last
    // letter of the name, finds the blank at 0 and starts at 1. The phrase must be on the screen.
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
        // No box within the wait counts as done, so a start without boxes succeeds too.
        if (!session.WaitForText(NotFound, NextBoxWait)) return testing::AssertionSuccess();
        const std::string message = NotFoundMessage(session.Screen());
        if (testing::AssertionResult sent = session.SendKeys({"Enter"}); !sent) return sent;
        if (testing::AssertionResult gone = session.WaitForTextGone(message); !gone) return gone;
    }
    return testing::AssertionFailure() << "more than " << MaxStartBoxes << " \"not found.\" boxes";
}

// Rows count from 0; a row past the end gives an empty string.
std::string ScreenRow(const std::string& screen, int y) {
    std::size_t start = 0;
    for (int row = 0; row < y && start != std::string::npos; ++row) {
        start = screen.find('\n', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return {};
    return screen.substr(start, screen.find('\n', start) - start);
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ListFile(const std::vector<std::string>& names, int current) {
    std::string file = std::string("KELVASYS ConList File\x1a") + Word(1005) + Word(static_cast<int>(names.size())) +
                       Word(5) + Word(1);
    for (const std::string& name : names) {
        // The name's length must fit in one byte. \x0a and \x08 are the lengths of the date and
        // time, 10 and 8; they are separate literals because a hex escape would swallow the digits
        // that follow.
        file += Word(1004) + static_cast<char>(name.size()) + name +
                "\x0a"
                "22/12/2026"
                "\x08"
                "13:37:05" +
                '\0';
        for (std::string_view text : {std::string_view("REM A\r\n"), std::string_view("FILES=1\r\n")}) {
            file += Word(static_cast<int>(text.size())) + std::string(text) + Word(0) + Word(0) + Word(0);
        }
    }
    // A position of -1 is stored as FF FF and means that no configuration is current.
    return file + Word(current);
}

}  // namespace e2e
