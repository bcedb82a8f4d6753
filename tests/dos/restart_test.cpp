// A restart whose program is there but does not do its job ends the run with status 1 and
// a line that names the program and what happened.
#include <gtest/gtest.h>

#include <functional>

#include "machine_fixture.h"

namespace dos::testing {
namespace {

namespace fs = std::filesystem;

using RestartProgram = MachineTest;

TEST_F(RestartProgram, AProgramThatFailsIsReported) {
    struct Case {
        std::string Name;
        std::function<void(const fs::path&)> Make;
        std::string Report;   // after "the restart program <path> "
    };
    const std::vector<Case> cases = {
        {"ends well", [](const fs::path& p) { WriteScript(p, "exit 0\n"); }, ""},
        {"exits non-zero", [](const fs::path& p) { WriteScript(p, "exit 3\n"); }, "ended with exit status 3"},
        {"is killed", [](const fs::path& p) { WriteScript(p, "kill -9 $$\n"); }, "was ended by signal 9 (Killed)"},
        {"has no execute bit",
         [](const fs::path& p) {
             WriteScript(p, "exit 0\n");
             fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
         },
         "is not an executable file"},
        {"is a folder", [](const fs::path& p) { fs::create_directories(p); }, "is not an executable file"},
        {"is no program",
         [](const fs::path& p) {
             WriteFile(p, "\x7f" "ELF garbage");
             fs::permissions(p, fs::perms::owner_all);
         },
         "could not be started: Exec format error"},
        {"is a dangling link", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); },
         "could not be started: No such file or directory"},
    };
    const fs::path program = Folder / "restart";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(program);
        c.Make(program);
        TestBios.Endings.clear();
        int suspended = 0;
        Machine->SetScreenHooks([&] { ++suspended; }, [] {});

        Machine->Restart(false);

        ASSERT_EQ(TestBios.Endings.size(), 1U);
        const RecordingBios::Ending& ending = TestBios.Endings[0];
        EXPECT_EQ(ending.ExitCode, c.Report.empty() ? 0 : 1);
        EXPECT_EQ(ending.Report, c.Report.empty() ? "" : "the restart program " + program.string() + " " + c.Report);
        EXPECT_EQ(ending.ResetFlag, WarmStartFlag);
        EXPECT_EQ(suspended, 1);
    }
}

TEST_F(RestartProgram, NoProgramIsNoFailure) {
    Machine->Restart(true);
    ASSERT_EQ(TestBios.Endings.size(), 1U);
    EXPECT_EQ(TestBios.Endings[0].ExitCode, 0);
    EXPECT_EQ(TestBios.Endings[0].Report, "");
}

}  // namespace
}  // namespace dos::testing
