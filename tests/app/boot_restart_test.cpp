// Boot in a full-screen run: after the restart the run ends with how the machine's restart
// program ended, on the terminal already given back, with nothing asked or saved again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "commands/commands.h"
#include "editor/config_edit_window.h"
#include "editor/config_editor.h"
#include "store/config_list.h"
#include "store/config_ops.h"
#include "store/program_files.h"
#include "tv/commands.h"
#include "tv/keys.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

class BootRestart : public AppTest {
protected:
    // A current configuration whose texts name no file, so that only the confirmation asks.
    void UseConfiguration() {
        auto* config = new store::TConfiguration("Games", "", "01/02/2024", "03:04:05");
        app::ConfigList->Insert(config);
        store::OpenConfigWindows(App().StoreHost(), *config, false);
        const std::string autoexec = "SET A=1\r\n";
        config->AutoexecWindow->Editor->InsertText(autoexec.data(), static_cast<uint32_t>(autoexec.size()), false);
        const std::string configSys = "FILES=30\r\n";
        config->ConfigWindow->Editor->InsertText(configSys.data(), static_cast<uint32_t>(configSys.size()), false);
        app::CurrentConfig = config;
    }

    // Boot answered with OK; the command that ended the loop.
    uint16_t Boot() {
        return h->RunSteps({[this] { h->Driver().PushKey(tv::kbEnter); }},
                           [this] { return h->Command(commands::cmBootSwap); });
    }
};

TEST_F(BootRestart, TheRunEndsWithTheRestartProgramsEndingAndNothingMore) {
    dos::testing::WriteScript(Folder / "restart", "exit 3\n");
    dos::testing::WriteFile(DriveC / "NOTES.TXT", "notes\r\n");
    StartApp({"NOTES.TXT"});
    UseConfiguration();
    // A quit would ask about this text; after a restart nobody is there to answer.
    h->Type("unsaved");

    EXPECT_EQ(Boot(), tv::cmQuit);

    EXPECT_EQ(dos::testing::ReadFile(DriveC / "AUTOEXEC.BAT"), "SET A=1\r\n");
    EXPECT_TRUE(h->Driver().IsSuspended());
    ASSERT_TRUE(App().EndedByRestart().has_value());
    EXPECT_TRUE(App().EndedByRestart()->Failed());
    EXPECT_EQ(App().EndedByRestart()->Report(),
              "the restart program " + (Folder / "restart").string() + " ended with exit status 3");

    // Boot made the saves of the end of the run: the end makes them no second time.
    const fs::path options = ProgramFolder() / store::DefaultSetupFileName;
    ASSERT_TRUE(fs::exists(options));
    fs::remove(options);
    h->App().WhileWaiting = [] { ADD_FAILURE() << "nothing is asked after a restart"; };
    StopApp();
    EXPECT_FALSE(fs::exists(options));
}

TEST_F(BootRestart, ACancelledBootLeavesTheRunGoingWithoutARestart) {
    dos::testing::WriteScript(Folder / "restart", "exit 0\n");
    StartApp();
    UseConfiguration();

    EXPECT_EQ(
        h->RunSteps({[this] { h->Driver().PushKey(tv::kbEsc); }}, [this] { return h->Command(commands::cmBootSwap); }),
        0);

    EXPECT_FALSE(App().EndedByRestart().has_value());
    EXPECT_FALSE(h->Driver().IsSuspended());
    EXPECT_FALSE(fs::exists(DriveC / "AUTOEXEC.BAT"));
}

}  // namespace
}  // namespace apptest
