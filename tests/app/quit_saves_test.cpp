// The saves of a quit, while the quit can still be taken back: a list that cannot be saved
// asks whether to quit anyway, a list another run changed is not overwritten unasked, and
// the startup file stays where it was read; a damaged desktop is reported once.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/program_state.h"
#include "app_fixture.h"
#include "commands/commands.h"
#include "store/config_list.h"
#include "store/program_files.h"
#include "tv/commands.h"
#include "tv/keys.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;
using dos::testing::ReadFile;
using dos::testing::WriteFile;

class QuitSaves : public AppTest {
protected:
    // The quit as Alt+X asks for it; each step sees the box that waits and answers it.
    bool Quit(const std::vector<std::function<void()>>& steps) {
        return h->RunSteps(steps, [this] { return App().Valid(tv::cmQuit); });
    }
    std::function<void()> Expect(std::string_view text, uint16_t answer) {
        return [this, text = std::string(text), answer] {
            const std::string screen = h->Text(0, 0, 80, 25);
            EXPECT_NE(screen.find(text), std::string::npos) << screen;
            h->Driver().PushKey(answer);
        };
    }
};

TEST_F(QuitSaves, AListThatCannotBeSavedAsksAndCancelKeepsTheRun) {
    StartApp();
    app::ConfigList->Modified = true;
    // Read-only: no save may write it, root's or not.
    ::chmod((ProgramFolder() / "KCONF.CNF").c_str(), 0444);
    const std::string before = ReadFile(ProgramFolder() / "KCONF.CNF");

    EXPECT_FALSE(Quit(
        {Expect("Could not create list file.", tv::kbEnter), Expect("Quit anyway? Its changes are lost.", tv::kbEsc)}));
    EXPECT_TRUE(app::ConfigList->NeedsSave()) << "everything stays as it was";

    // Saved elsewhere meanwhile, or given up: OK quits without saving again at the end.
    EXPECT_TRUE(Quit({Expect("Could not create list file.", tv::kbEnter),
                      Expect("Quit anyway? Its changes are lost.", tv::kbEnter)}));
    h->App().WhileWaiting = [] { ADD_FAILURE() << "nothing is asked after the quit was accepted"; };
    StopApp();
    EXPECT_EQ(ReadFile(ProgramFolder() / "KCONF.CNF"), before);
}

TEST_F(QuitSaves, AListAnotherRunChangedIsKeptAndTheQuitStops) {
    StartApp();
    app::ConfigList->Modified = true;
    WriteFile(ProgramFolder() / "KCONF.CNF", "the other run's list");

    EXPECT_FALSE(Quit({Expect("program. Overwrite it?", tv::kbEsc)}));
    EXPECT_EQ(ReadFile(ProgramFolder() / "KCONF.CNF"), "the other run's list");
    EXPECT_TRUE(app::ConfigList->NeedsSave());

    EXPECT_TRUE(Quit({Expect("program. Overwrite it?", uint16_t{0x1579})}));
    EXPECT_EQ(ReadFile(ProgramFolder() / "KCONF.CNF").substr(0, store::SignatureSize), store::ListSignature);
}

TEST_F(QuitSaves, TheStartupFileIsWrittenWhereItWasReadWhateverTheCurrentDirectory) {
    // Started from its own folder: the program directory is the current directory.
    StartMachine(ProgramFolder());
    StartApp();
    ASSERT_EQ(App().ProgramDir(), "");
    app::ListFileName = "OTHER.CNF";
    ASSERT_TRUE(Machine->ChDir("C:\\"));
    StopApp();
    EXPECT_TRUE(fs::exists(ProgramFolder() / "KSTARTUP.DAT"));
    EXPECT_FALSE(fs::exists(DriveC / "KSTARTUP.DAT"));

    // The next start finds it, and with the default names back it goes from there.
    WriteEmptyListFile(ProgramFolder() / "OTHER.CNF");
    StartApp();
    EXPECT_EQ(app::ListFileName, "OTHER.CNF");
    app::ListFileName = "KCONF.CNF";
    ASSERT_TRUE(Machine->ChDir("C:\\"));
    StopApp();
    EXPECT_FALSE(fs::exists(ProgramFolder() / "KSTARTUP.DAT"));
}

TEST_F(QuitSaves, ADamagedDesktopIsReportedOnceAndKeptAsBad) {
    WriteFile(DriveC / "NOTE.TXT", "hello");
    StartApp({"C:\\NOTE.TXT"});
    h->Command(commands::cmDisplayList);
    StopApp();
    const std::string whole = ReadFile(ProgramFolder() / "KCONF.DSK");
    ASSERT_GT(whole.size(), 40u);
    for (const std::size_t cut : {std::size_t{23}, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        WriteFile(ProgramFolder() / "KCONF.DSK", whole.substr(0, cut));
        AnsweringDriver driver;
        { app::TConfigApp configApp(driver, *Machine, {}); }
        int reports = 0;
        for (const std::string& box : driver.Boxes)
            reports += box.find("Error reading desktop file.") != std::string::npos;
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(ReadFile(ProgramFolder() / "KCONF.BAD"), whole.substr(0, cut));
        fs::remove(ProgramFolder() / "KCONF.BAD");
    }
}

}  // namespace
}  // namespace apptest
