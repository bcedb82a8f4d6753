// A termination signal (the terminal closed, the process told to stop): the list is saved
// through its normal save, each edited file beside itself as NAME.SAV, nothing is asked,
// and the run ends by the signal with one line per file.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "app_fixture.h"
#include "editor/config_edit_window.h"
#include "editor/config_editor.h"
#include "editor/edit_window.h"
#include "editor/file_editor.h"
#include "store/config_list.h"
#include "store/config_ops.h"
#include "tv/commands.h"

namespace apptest {
namespace {

using dos::testing::ReadFile;
using dos::testing::WriteFile;

// Records the end instead of ending the test program.
class SignalledConfigApp : public BoundConfigApp {
public:
    using BoundConfigApp::BoundConfigApp;
    // Keeps the arguments for the test to read and returns normally. The number passed in and the
    // report lines are then checked once Process or Command has come back.
    void EndBySignal(int signal, const std::vector<std::string>& report) override {
        Signal = signal;
        Report = report;
    }
    // Zero stands for a run that has not ended by a signal, which no signal sent by these tests
    // can be mistaken for.
    int Signal = 0;
    std::vector<std::string> Report;
};

using SignalledTestApp = tvtest::TestAppT<SignalledConfigApp>;
using SignalledHarness = tvtest::TestHarness<SignalledTestApp>;

class EmergencySaveTest : public AppTest {
protected:
    // Call this after the files on C: are written and before any window is opened. The harness is
    // given only a screen size, so the machine and the arguments have to be in NextApp before it
    // is built.
    void StartSignalled() {
        NextApp::Machine = Machine.get();
        NextApp::Arguments = {};
        signalled_ = std::make_unique<SignalledHarness>(80, 25);
        // Clears one bit and leaves the other boot options as they are. The cast is there because
        // ~ yields an int. SetupOptions is reached through the running app, so this comes after
        // the harness exists.
        app::SetupOptions->BootOpts &= static_cast<uint16_t>(~store::boDetectChanges);
    }
    // The app works on the machine of the base fixture, so it has to go first, while that machine
    // is still there.
    void TearDown() override {
        signalled_.reset();
        AppTest::TearDown();
    }
    SignalledTestApp& Signalled() { return signalled_->App(); }

    // The signal number travels in X, the field that otherwise carries a position, and comes out
    // again as the first argument of EndBySignal.
    static term::InputEvent Termination(int signal) {
        term::InputEvent event;
        event.Kind = term::EventKind::Terminate;
        event.X = signal;
        return event;
    }
    // Delivers the signal through the input queue, as a key would be, and lets the app handle it
    // before returning, so files and report can be checked on the next line.
    void Signal(int signal) {
        signalled_->Driver().PushEvent(Termination(signal));
        signalled_->Process();
    }

    // An edit window on a file of C: with text typed at its start.
    editor::TEditWindow* Edited(const std::string& dosPath, std::string_view typed) {
        editor::TEditWindow* window = editor::OpenEditor(*Machine, dosPath, true);
        // A failed open comes back as null for the caller's ASSERT_NE. The text lands before what
        // the file held: "new " typed into "old" gives "new old".
        if (window != nullptr) window->Editor->InsertText(typed.data(), static_cast<uint32_t>(typed.size()), false);
        return window;
    }

    std::unique_ptr<SignalledHarness> signalled_;
};

// Looks for the text inside the lines, so a test depends neither on their order nor on the folder
// names of the temporary machine.
bool Reports(const std::vector<std::string>& report, std::string_view text) {
    for (const std::string& line : report) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// Three things are unsaved when the signal comes: the list with one changed configuration, a named
// file and a text without a name. The configuration's own text is expected inside the list file
// and gets no SAV file.
TEST_F(EmergencySaveTest, ListAndEditedFilesAreSavedAndTheRunEndsByTheSignal) {
    WriteFile(DriveC / "NOTES.TXT", "old\r\n");
    StartSignalled();
    store::TConfiguration* config =
        store::AddConfiguration(Signalled().StoreHost(), *app::SetupOptions, "Network", "", false, *app::ConfigList);
    ASSERT_NE(config, nullptr);
    config->AutoexecWindow->Editor->InsertText("NET START\r\n", 11, false);
    ASSERT_NE(Edited("C:\\NOTES.TXT", "new "), nullptr);
    // An empty name opens an untitled window. It has no file to be saved beside, so its text is
    // expected in the program folder.
    editor::OpenEditor(*Machine, "", true)->Editor->InsertText("draft", 5, false);

    Signal(SIGHUP);

    EXPECT_EQ(Signalled().Signal, SIGHUP);
    EXPECT_EQ(ReadFile(DriveC / "NOTES.TXT"), "old\r\n") << "the original is never written over";
    EXPECT_EQ(ReadFile(DriveC / "NOTES.SAV"), "new old\r\n");
    EXPECT_EQ(ReadFile(ProgramFolder() / "UNTITLED.SAV"), "draft");
    EXPECT_NE(ReadFile(ProgramFolder() / "KCONF.CNF").find("NET START\r\n"), std::string::npos);
    // One line for the list, one for NOTES.TXT and one for the untitled text. This is an ASSERT
    // because Report[0] is read below.
    ASSERT_EQ(Signalled().Report.size(), 3u);
    EXPECT_TRUE(Reports(Signalled().Report, "configuration list saved in ")) << Signalled().Report[0];
    EXPECT_TRUE(Reports(Signalled().Report, "C:\\NOTES.TXT saved in C:\\NOTES.SAV"));
    EXPECT_TRUE(Reports(Signalled().Report, "untitled text saved in "));
    EXPECT_TRUE(Reports(Signalled().Report, (DriveC / "NOTES.SAV").string())) << "the host path is named too";
}

TEST_F(EmergencySaveTest, NothingChangedNothingWritten) {
    StartSignalled();
    Signal(SIGTERM);
    EXPECT_EQ(Signalled().Signal, SIGTERM);
    EXPECT_TRUE(Signalled().Report.empty());
}

// Covers the choice of a free name: when NAME.SAV is taken, the extension becomes SA1. C.TXT takes
// C.SAV first, so C.BAT, saved after it, has to move on to C.SA1.
TEST_F(EmergencySaveTest, SavedNamesNeverReplaceAFile) {
    struct Case {
        std::string File;
        std::string Saved;
    };
    // B.SAV exists already; C.TXT and C.BAT share a name; A.SAV is itself the original.
    const std::vector<Case> cases = {{"A.SAV", "A.SA1"}, {"B.TXT", "B.SA1"}, {"C.TXT", "C.SAV"}, {"C.BAT", "C.SA1"}};
    WriteFile(DriveC / "B.SAV", "kept");
    // Each file holds its own name, so a mix-up shows in the contents: C.SA1 must read "+C.BAT"
    // and C.SAV "+C.TXT".
    for (const Case& c : cases) WriteFile(DriveC / c.File, c.File);
    StartSignalled();
    // Front to back: the last opened is saved first.
    for (auto it = cases.rbegin(); it != cases.rend(); ++it) ASSERT_NE(Edited("C:\\" + it->File, "+"), nullptr);

    Signal(SIGTERM);

    EXPECT_EQ(ReadFile(DriveC / "B.SAV"), "kept");
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFile(DriveC / c.File), c.File);
        EXPECT_EQ(ReadFile(DriveC / c.Saved), "+" + c.File) << c.File;
    }
}

TEST_F(EmergencySaveTest, SignalWhileABoxWaitsSavesWithoutAnswer) {
    WriteFile(DriveC / "NOTES.TXT", "old\r\n");
    StartSignalled();
    ASSERT_NE(Edited("C:\\NOTES.TXT", "new "), nullptr);
    // Closing asks whether to save; the signal comes while the question waits.
    bool signalled = false;
    // Runs while the app waits for input inside the question. The flag lets the signal be sent
    // once, however often the app waits afterwards.
    Signalled().WhileWaiting = [&] {
        if (signalled) return;
        signalled = true;
        signalled_->Driver().PushEvent(Termination(SIGINT));
    };
    Signalled().Stepping = true;
    // Does not return until the question is over, and no key is ever pushed to answer it, so
    // coming back at all shows that the signal ended the wait.
    signalled_->Command(tv::cmClose);
    Signalled().Stepping = false;
    Signalled().WhileWaiting = nullptr;

    EXPECT_EQ(Signalled().Signal, SIGINT);
    // The text goes to the SAV file and NOTES.TXT keeps its old contents, so the question was not
    // taken as answered with Yes.
    EXPECT_EQ(ReadFile(DriveC / "NOTES.SAV"), "new old\r\n");
    EXPECT_EQ(ReadFile(DriveC / "NOTES.TXT"), "old\r\n");
}

}  // namespace
}  // namespace apptest
