/*
 * Rewrites command-line arguments in place into DOS paths. DosArguments takes them in order and
 * passes each to DosArgument, which leaves a DOS name alone and sends a host path through
 * ExpandTilde, fs::absolute and the machine's drive mapping. An empty result for a host path means
 * failure, which DosArguments reports.
 */
#include "app/host_arguments.h"

#include <pwd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "dos/machine.h"
#include "tv/file_dialog.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// ~ and ~user at the start, as a shell would have expanded them unquoted.
std::string ExpandTilde(const std::string& argument) {
    if (argument.empty() || argument.front() != '~') return argument;
    const std::size_t slash = argument.find('/');
    // For "~bob/x" the slash is at 4, so three characters from 1 give "bob"; "~/x" gives an empty
    // name, which selects HOME.
    const std::string user = argument.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    std::string home;
    if (user.empty()) {
        if (const char* value = std::getenv("HOME"); value != nullptr) home = value;
    } else if (const passwd* entry = ::getpwnam(user.c_str()); entry != nullptr && entry->pw_dir != nullptr) {
        home = entry->pw_dir;
    }
    // With no home found the tilde stays literal, and the path is later taken as relative to the
    // current folder.
    if (home.empty()) return argument;
    return slash == std::string::npos ? home : home + argument.substr(slash);
}

}  // namespace

bool IsHostArgument(const std::string& argument) {
    return argument.find('/') != std::string::npos || (!argument.empty() && argument.front() == '~');
}

std::string DosArgument(const dos::Machine& machine, const std::string& argument) {
    if (!IsHostArgument(argument)) return argument;
    const std::string expanded = ExpandTilde(argument);
    // Remembered here so that the final backslash can be added if the converted path comes back
    // without one.
    const bool folder = !expanded.empty() && expanded.back() == '/';
    std::error_code error;
    const fs::path absolute = fs::absolute(expanded, error);
    if (error) return {};
    std::string dosPath = machine.DosPath(absolute.string());
    if (dosPath.empty()) return {};
    if (folder && dosPath.back() != '\\') dosPath += '\\';
    return dosPath;
}

bool DosArguments(const dos::Machine& machine, std::vector<std::string>& arguments) {
    for (std::string& argument : arguments) {
        std::string dosArgument = DosArgument(machine, argument);
        // An empty argument is no host path and passes through unchanged; only a host path can
        // fail here.
        if (dosArgument.empty() && IsHostArgument(argument)) {
            std::fprintf(stderr, "kelva: %s: not on any drive of the DOS machine\n", argument.c_str());
            return false;
        }
        // Cut to the length a DOS path may have, it would name another file.
        if (IsHostArgument(argument) && dosArgument.size() > static_cast<std::size_t>(tv::MaxFileNameLen)) {
            std::fprintf(stderr, "kelva: %s: its DOS path %s is longer than %d characters\n", argument.c_str(),
                         dosArgument.c_str(), tv::MaxFileNameLen);
            return false;
        }
        // Arguments before a failing one stay converted when the answer is false.
        argument = std::move(dosArgument);
    }
    return true;
}

}  // namespace app
