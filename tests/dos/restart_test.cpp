// A restart whose program is there but does not do its job is a failure, told in a line that
// names the program and what happened.
#include <gtest/gtest.h>

#include <functional>

#include "machine_fixture.h"

namespace dos::testing {
namespace {

namespace fs = std::filesystem;

using RestartProgram = MachineTest;

TEST_F(RestartProgram, AProgramThatFailsIsReported) {
    // Make puts one kind of program, or something that is none, at the given path. An empty Report
    // stands for success.
    struct Case {
        std::string Name;
        std::function<void(const fs::path&)> Make;
        std::string Report;  // after "the restart program <path> "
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
             // The literal is split because E is a hex digit: joined, the escape would read on
             // past 7f and no longer fit a char.
             WriteFile(p,
                       "\x7f"
                       "ELF garbage");
             // With the execute bit set, the failure has to come from the contents and not from
             // the permission check.
             fs::permissions(p, fs::perms::owner_all);
         },
         "could not be started: Exec format error"},
        {"is a dangling link", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); },
         "could not be started: No such file or directory"},
    };
    const fs::path program = Folder / "restart";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The previous case may have left a file, a folder or a link here. The dangling link is
        // itself removed, so the next case starts from nothing.
        fs::remove_all(program);
        c.Make(program);
        // Cleared for each case, so that the check below proves this very restart set the flag,
        // even when the program failed.
        Machine->BiosData().SetResetFlag(0);
        int suspended = 0;
        Machine->SetScreenHooks([&] { ++suspended; }, [] {});

        const RestartResult result = Machine->Restart(false);

        EXPECT_EQ(result.Failed(), !c.Report.empty());
        EXPECT_EQ(result.Report(), c.Report.empty() ? "" : "the restart program " + program.string() + " " + c.Report);
        EXPECT_EQ(Machine->BiosData().ResetFlag(), WarmStartFlag);
        // The screen is suspended once per restart, also when the program never starts.
        EXPECT_EQ(suspended, 1);
    }
}

// No program is put in the folder here; that counts as neither a failure nor something to report.
TEST_F(RestartProgram, NoProgramIsNoFailure) {
    const RestartResult result = Machine->Restart(true);
    EXPECT_FALSE(result.Failed());
    EXPECT_EQ(result.Report(), "");
}

}  // namespace
}  // namespace dos::testing
