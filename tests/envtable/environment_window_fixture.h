#pragma once

// The environment window on the headless screen over a temporary machine, with the message
// boxes answered from a script and the screen of each box kept.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "../dos/machine_fixture.h"
#include "../tv/test_app.h"
#include "commands/commands.h"
#include "editor/edit_window.h"
#include "editor/file_editor.h"
#include "envtable/environment_window.h"
#include "tv/desk_top.h"
#include "tv/program.h"

namespace envtest {

class EnvironmentWindowTest : public dos::testing::MachineTest {
protected:
    void TearDown() override {
        h_.App().WhileWaiting = nullptr;
        editor::DefAutoIndent = false;
        editor::DefCanUndo = false;
    }

    // Starts the machine again with this master environment, which becomes the program's copy.
    void StartWithEnvironment(const std::string& lines) {
        dos::testing::WriteFile(Folder / "environment", lines);
        StartMachine(DriveC);
    }

    envtable::TEnvironmentWindow* Open() {
        envtable::TEnvironmentWindow* window = envtable::OpenEnvironmentWindow(*Machine);
        h_.Process();
        return window;
    }

    // The open environment window, found the way the application finds it.
    static envtable::TEnvironmentWindow* Found() {
        return dynamic_cast<envtable::TEnvironmentWindow*>(
            tv::message(tv::DeskTop, tv::evBroadcast, commands::cmFindEnvironment, nullptr));
    }

    // Replaces the whole text as the user would by editing.
    static void Edit(envtable::TEnvironmentWindow* window, const std::string& text) {
        editor::TEditor* ed = window->Editor;
        ed->SetSelect(0, ed->BufLen, false);
        ed->InsertText(text.data(), static_cast<uint32_t>(text.size()), false);
    }

    // Answers the boxes that come up, in turn, with these keys; each box's screen is kept in
    // Boxes. A box beyond the script is cancelled by the harness and counted in DryRuns.
    void AnswerBoxes(std::vector<uint16_t> keys) {
        answers_.assign(keys.begin(), keys.end());
        Boxes.clear();
        h_.App().DryRuns = 0;
        h_.App().WhileWaiting = [this] {
            if (answers_.empty() || h_.Driver().PendingEvents() > 0) return;
            Boxes.push_back(Screen());
            h_.Driver().PushKey(answers_.front());
            answers_.pop_front();
        };
    }
    bool AllAnswered() { return answers_.empty() && h_.App().DryRuns == 0; }

    std::string Screen() const { return h_.Text(0, 0, 80, 25); }
    std::vector<std::string> Master() { return Machine->MasterEnvironment().All(); }
    std::string MasterFile() const { return dos::testing::ReadFile(Folder / "environment"); }

    tvtest::TestHarness<> h_{80, 25};
    std::vector<std::string> Boxes;

private:
    std::deque<uint16_t> answers_;
};

}  // namespace envtest
