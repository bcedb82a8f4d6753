// Kelva as users get it: installed under a prefix by `cmake --install`, or unpacked from the
// Debian package, and run from there by an ordinary user.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "command_runner.h"
#include "tmux_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The three macros come from the build, so the tests install and pack the very tree they were
// built in.
constexpr std::string_view BuildFolder = KELVA_BUILD_DIR;
constexpr std::string_view CMakeProgram = KELVA_CMAKE_COMMAND;
constexpr std::string_view CPackProgram = KELVA_CPACK_COMMAND;
constexpr std::string_view StatusKeys = "F1 Help  F7 Display Configlist  F10 Menu  Esc Close  Alt-X Exit";
constexpr std::string_view HelpText = "Kelva keeps";
constexpr std::string_view ListKeys = "Ins Add  Del Remove";
constexpr std::string_view AddTitle = "Add Configuration";

std::vector<std::string> CommandEnvironment() {
    const char* path = std::getenv("PATH");
    return {"PATH=" + std::string(path != nullptr ? path : "/usr/bin:/bin")};
}

// Every file below folder, relative to it.
std::set<std::string> FilesBelow(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Folders are left out, so comparing with InstalledFiles catches a missing or surplus file
        // but not an empty folder. The set makes the order of the walk irrelevant.
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), folder).string());
    }
    return files;
}

// Every entry below folder with its size and time of last change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Snapshot(const fs::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Folders get size 0, because file_size is only dependable for regular files. Their time
        // of change still counts: creating or deleting a file alters it, so even a temporary file
        // leaves a trace in a subfolder. The top folder itself is not among the entries.
        entries[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    }
    return entries;
}

// Relative to the prefix, so one list serves a plain install, a staged one and the usr folder of
// the package.
const std::set<std::string> InstalledFiles = {"bin/kelva", "share/kelva/KHELP.HLP", "share/man/man1/kelva.1",
                                              "share/doc/kelva/README.md"};

testing::AssertionResult Install(const fs::path& prefix, const std::vector<std::string>& environment) {
    const CommandResult installed = RunCommand(
        {std::string(CMakeProgram), "--install", std::string(BuildFolder), "--prefix", prefix.string()}, environment);
    if (installed.ExitStatus == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "cmake --install: " << installed.Output << installed.Errors;
}

// Starts program in a session of its own on the machine below home, answers the boxes of a
// first start when there are any, and waits for the desktop.
testing::AssertionResult StartOn(TmuxSession& run, const TmuxSession& home, std::vector<std::string> command,
                                 bool firstStart) {
    SessionOptions options;
    options.Command = std::move(command);
    // Both variables point into home, not into the session that runs the program. That way several
    // runs, each with its own terminal, can share one machine.
    options.Environment = {"HOME=" + home.Home().string(), "XDG_DATA_HOME=" + home.DataHome().string()};
    // Starting in the root folder means no file can be found merely because it lies in the current
    // directory.
    options.WorkingDirectory = "/";
    if (testing::AssertionResult started = run.Start(options); !started) return started;
    if (firstStart) {
        // The boxes come one after another in this order. Each is awaited by its full message and
        // must vanish before the next is looked for, or an Enter could hit the wrong box.
        for (std::string_view box : {"KSETUP.STP not found.", "KCONF.DSK not found.", "KCONF.CNF not found."}) {
            if (testing::AssertionResult shown = run.WaitForText(box); !shown) return shown;
            if (testing::AssertionResult sent = run.SendKeys({"Enter"}); !sent) return sent;
            if (testing::AssertionResult gone = run.WaitForTextGone(box); !gone) return gone;
        }
    }
    // The status line of the desktop, or of the list window that a desktop file brings back.
    return run.WaitForText("F1 Help  ");
}

// Leaves the screen as it found it: the wait after Escape makes sure the next key goes to the
// desktop and not to the help window.
testing::AssertionResult ShowAndCloseHelp(TmuxSession& run) {
    if (testing::AssertionResult sent = run.SendKeys({"F1"}); !sent) return sent;
    if (testing::AssertionResult shown = run.WaitForText(HelpText); !shown) return shown;
    if (run.Screen().find("Could not open help file.") != std::string::npos) {
        return testing::AssertionFailure() << run.Screen();
    }
    if (testing::AssertionResult sent = run.SendEscape(); !sent) return sent;
    return run.WaitForTextGone(HelpText);
}

TEST(KelvaInstallTest, InstallsProgramHelpManPageAndReadmeUnderAnyPrefixAndDestdir) {
    // This session is never started; it only provides the folder to install into.
    TmuxSession folders;
    const fs::path prefix = folders.Root() / "prefix";
    ASSERT_TRUE(Install(prefix, CommandEnvironment()));
    EXPECT_EQ(FilesBelow(prefix), InstalledFiles);
    // Masking with the one bit and comparing with it tests that users other than owner and group
    // may run the program.
    EXPECT_EQ(fs::status(prefix / "bin" / "kelva").permissions() & fs::perms::others_exec, fs::perms::others_exec);

    std::vector<std::string> environment = CommandEnvironment();
    // cmake puts DESTDIR in front of the absolute prefix, so /usr/local ends up as stage/usr/local
    // and the host's own folder stays untouched.
    environment.push_back("DESTDIR=" + (folders.Root() / "stage").string());
    ASSERT_TRUE(Install("/usr/local", environment));
    EXPECT_EQ(FilesBelow(folders.Root() / "stage" / "usr" / "local"), InstalledFiles);
}

TEST(KelvaInstallTest, TheInstalledProgramRunsAsAnOrdinaryUserAndWritesNothingUnderThePrefix) {
    const passwd* nobody = ::getpwnam("nobody");
    const group* nogroup = ::getgrnam("nogroup");
    // Root is needed for the chown calls and for setpriv to change the user. Both lookups return
    // static storage, which a later lookup of the same kind may overwrite.
    if (::geteuid() != 0 || nobody == nullptr || nogroup == nullptr) {
        GTEST_SKIP() << "running as another user needs root and the user nobody with the group nogroup";
    }
    TmuxSession home;
    const fs::path prefix = home.Root() / "prefix";
    ASSERT_TRUE(Install(prefix, CommandEnvironment()));
    // The user reaches the prefix and owns its home, nothing else of the test's.
    fs::permissions(home.Root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Made before the ownership changes below, so that it is handed over with the rest of the
    // home.
    fs::create_directories(home.DataHome());
    ASSERT_EQ(::chown(home.Home().c_str(), nobody->pw_uid, nogroup->gr_gid), 0);
    // The walk does not visit the home folder itself, hence the separate chown above. lchown
    // changes a link and not what it points to.
    for (const auto& entry : fs::recursive_directory_iterator(home.Home())) {
        ASSERT_EQ(::lchown(entry.path().c_str(), nobody->pw_uid, nogroup->gr_gid), 0) << entry.path();
    }
    // Taken after the install and before the first start, so that any difference at the end comes
    // from running the program.
    const auto before = Snapshot(prefix);
    // setpriv gives up root's user, group and supplementary groups before it runs kelva, so the
    // file permissions really apply. The "--" ends its own options.
    const std::vector<std::string> command = {
        "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", (prefix / "bin" / "kelva").string()};
    {
        // The block ends this terminal session before the second start on the same machine.
        TmuxSession run;
        ASSERT_TRUE(StartOn(run, home, command, true));
        ASSERT_TRUE(run.SendKeys({"F7"}));
        ASSERT_TRUE(run.WaitForText(ListKeys));
        ASSERT_TRUE(run.SendKeys({"IC"}));
        ASSERT_TRUE(run.WaitForText(AddTitle));
        // A new configuration gives the quit something to write into the list file, and the second
        // run something to find again.
        ASSERT_TRUE(run.SendText("OFFICE"));
        ASSERT_TRUE(run.WaitForText("OFFICE"));
        ASSERT_TRUE(run.SendKeys({"M-o"}));
        ASSERT_TRUE(run.WaitForTextGone(AddTitle));
        ASSERT_TRUE(run.SendKeys({"M-x"}));
        ASSERT_EQ(run.WaitForExit(), 0) << run.Screen();
    }
    const fs::path programDir = home.DataHome() / "kelva" / "drive_c" / "KELVA";
    EXPECT_TRUE(fs::exists(programDir / "KCONF.CNF"));
    struct stat info {};
    ASSERT_EQ(::stat((programDir / "KCONF.CNF").c_str(), &info), 0);
    // The owner shows that the program really ran as nobody and not as root.
    EXPECT_EQ(info.st_uid, nobody->pw_uid);
    // Boot files that match the empty configuration, so that the next start asks nothing.
    for (const char* name : {"AUTOEXEC.BAT", "CONFIG.SYS"}) {
        // The unnamed stream creates an empty file and closes it at the end of the statement.
        std::ofstream(home.DataHome() / "kelva" / "drive_c" / name);
    }
    {
        TmuxSession run;
        // No boxes are answered this time: the first run left the setup, desktop and list files
        // behind.
        ASSERT_TRUE(StartOn(run, home, command, false));
        // The desktop file brought the list window back.
        ASSERT_TRUE(run.WaitForText(ListKeys));
        EXPECT_NE(run.Screen().find("OFFICE"), std::string::npos) << run.Screen();
        // Closing the list window brings back the desktop's longer status line.
        ASSERT_TRUE(run.SendEscape());
        ASSERT_TRUE(run.WaitForText(StatusKeys));
        EXPECT_TRUE(ShowAndCloseHelp(run));
        ASSERT_TRUE(run.SendKeys({"M-x"}));
        ASSERT_EQ(run.WaitForExit(), 0) << run.Screen();
    }
    EXPECT_EQ(Snapshot(prefix), before);
}

TEST(KelvaPackageTest, TheDebianPackageUnpacksToAProgramThatRunsAndFindsItsHelp) {
    TmuxSession home;
    const fs::path packages = home.Root() / "packages";
    // -B puts the package, along with CPack's working files, into the test's own folder instead of
    // the build tree.
    const CommandResult packed = RunCommand({std::string(CPackProgram), "-G", "DEB", "--config",
                                             std::string(BuildFolder) + "/CPackConfig.cmake", "-B", packages.string()},
                                            CommandEnvironment());
    ASSERT_EQ(packed.ExitStatus, 0) << packed.Output << packed.Errors;
    fs::path package;
    for (const auto& entry : fs::directory_iterator(packages)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 is a test for the beginning of the name. The architecture stays
        // open, so kelva_0.9B_amd64.deb matches, and the extension rules out CPack's working
        // files.
        if (name.rfind("kelva_0.9B_", 0) == 0 && entry.path().extension() == ".deb") package = entry.path();
    }
    ASSERT_FALSE(package.empty()) << "no kelva_0.9B_<arch>.deb in " << packages;

    const CommandResult fields = RunCommand({"dpkg-deb", "--field", package.string(), "Depends"}, CommandEnvironment());
    // Found by dpkg-shlibdeps from the libraries the program links.
    for (const char* library : {"libc6 ", "libstdc++6 ", "libmimalloc2.0 "}) {
        EXPECT_NE(fields.Output.find(library), std::string::npos) << fields.Output;
    }

    const fs::path unpacked = home.Root() / "unpacked";
    // -x only unpacks the files: no package script runs and the host's package database stays as
    // it is.
    const CommandResult extracted =
        RunCommand({"dpkg-deb", "-x", package.string(), unpacked.string()}, CommandEnvironment());
    ASSERT_EQ(extracted.ExitStatus, 0) << extracted.Errors;
    EXPECT_EQ(FilesBelow(unpacked / "usr"), InstalledFiles);
    const std::string kelva = (unpacked / "usr" / "bin" / "kelva").string();

    // No variables are passed, not even PATH; kelva is a full path and needs no search.
    const CommandResult version = RunCommand({kelva, "--version"}, {});
    EXPECT_EQ(version.ExitStatus, 0);
    // Compares the first line only. Without a line end, find gives npos and the whole output is
    // compared.
    EXPECT_EQ(version.Output.substr(0, version.Output.find('\n')), "kelva 0.9B");

    TmuxSession run;
    // The help file exists only under the unpacked folder, so showing it proves that the program
    // finds it relative to itself.
    ASSERT_TRUE(StartOn(run, home, {kelva}, true));
    EXPECT_TRUE(ShowAndCloseHelp(run));
    ASSERT_TRUE(run.SendKeys({"M-x"}));
    EXPECT_EQ(run.WaitForExit(), 0) << run.Screen();
}

}  // namespace
}  // namespace e2e
