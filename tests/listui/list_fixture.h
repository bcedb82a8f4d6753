#pragma once

// A small application for the list window and its commands: the status line keys of the
// list window (Ins adds, Del removes) and F7, commands::cmDisplayList and commands::cmAddConfig dispatched to
// the list module, a store host on the framework's program object, an empty ConfigList,
// all on the headless terminal against a temporary DOS machine.
//
//   AddConfig("Net", "a comment");      // straight through the store, no dialog
//   Open();                              // F7
//   Run(tv::kbIns, {TypeStep("Game"), KeyStep(tv::kbEnter)});   // each wait gets a step

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../dos/machine_fixture.h"
#include "../tv/test_app.h"
#include "commands/commands.h"
#include "editor/config_edit_window.h"
#include "editor/edit_window.h"
#include "editor/editor.h"
#include "listui/config_commands.h"
#include "listui/config_list_dialog.h"
#include "store/config_list.h"
#include "store/config_ops.h"
#include "store/list_commands.h"
#include "store/program_store_host.h"
#include "store/setup_options.h"
#include "tv/desk_top.h"
#include "tv/list_box.h"
#include "tv/status_line.h"

namespace listtest {

class ListApp : public tv::TApplication {
public:
    explicit ListApp(term::Driver& driver) : tv::TApplication(driver) {}

    std::unique_ptr<tv::TView> InitStatusLine(tv::TRect r) override {
        r.A.Y = r.B.Y - 1;
        return std::make_unique<tv::TStatusLine>(
            r, std::vector<tv::TStatusDef>{
                   tv::TStatusDef(commands::hcListFirst, commands::hcListLast,
                                  {{"~Ins~ Add", tv::kbIns, commands::cmAddConfig},
                                   {"~Del~ Remove", tv::kbDel, commands::cmRemoveConfig}})
                       .Append(tv::StdStatusKeys()),
                   tv::TStatusDef(0, 0xFFFF, {{"~F7~ Display list", tv::kbF7, commands::cmDisplayList}})
                       .Append(tv::StdStatusKeys())});
    }

    void HandleEvent(tv::TEvent& event) override {
        tv::TApplication::HandleEvent(event);
        if (event.What != tv::evCommand) return;
        Commands.push_back(event.Message.Command);
        switch (event.Message.Command) {
        case commands::cmDisplayList: listui::DisplayConfigList(*Host); break;
        case commands::cmAddConfig: AddCommand.Run(*Host, Options); break;
        default: return;
        }
        ClearEvent(event);
    }

    store::TStoreHost* Host = nullptr;
    store::TSetupOptions Options;
    listui::TAddConfigCommand AddCommand;
    // Every command that reached the application.
    std::vector<uint16_t> Commands;
};

using TestListApp = tvtest::TestAppT<ListApp>;
using Harness = tvtest::TestHarness<TestListApp>;

class ListTest : public dos::testing::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        oldAutoIndent_ = editor::DefAutoIndent;
        oldCanUndo_ = editor::DefCanUndo;
        h = std::make_unique<Harness>(80, 25);
        Host = std::make_unique<store::TProgramStoreHost>(*Machine, h->App());
        h->App().Host = Host.get();
        store::ConfigList = std::make_unique<store::TConfigList>();
        tv::TCommandSet all;
        for (uint16_t command : store::ListCommands) all += command;
        tv::TView::EnableCommands(all);
    }

    void TearDown() override {
        // The configurations' windows are desktop windows: they go before the desktop.
        store::ConfigList.reset();
        store::CurrentConfig = nullptr;
        h.reset();
        Host.reset();
        editor::DefAutoIndent = oldAutoIndent_;
        editor::DefCanUndo = oldCanUndo_;
    }

    store::TConfiguration* AddConfig(const std::string& name, const std::string& comment = "") {
        return store::AddConfiguration(*Host, h->App().Options, name, comment, false, *store::ConfigList);
    }

    // The open list window (null when there is none).
    listui::TConfigListDialog* ListWindow() const {
        return dynamic_cast<listui::TConfigListDialog*>(
            tv::message(tv::DeskTop, tv::evBroadcast, commands::cmFindConfigList, nullptr));
    }
    listui::TConfigListDialog* Open() {
        h->Press(tv::kbF7);
        return ListWindow();
    }
    int ListWindowCount() const {
        int count = 0;
        for (tv::TView* view : tv::DeskTop->Subviews())
            if (dynamic_cast<listui::TConfigListDialog*>(view) != nullptr) ++count;
        return count;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < store::ConfigList->Count(); ++i) names.push_back(store::ConfigList->At(i)->Name);
        return names;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        listui::TConfigListDialog* window = ListWindow();
        for (int i = 0; window != nullptr && i < window->List->Range; ++i)
            shown.push_back(window->List->GetText(i, 20));
        return shown;
    }

    // Presses a key; each time a nested loop (a dialog, a message box) waits for input the
    // next step runs, with the screen as it is at that moment in Screen.
    void Run(uint16_t key, const std::vector<std::function<void()>>& steps, uint8_t shift = 0) {
        RunWith([&] { h->Press(key, shift); }, steps);
    }
    void RunCommand(uint16_t command, const std::vector<std::function<void()>>& steps) {
        RunWith([&] { h->Command(command); }, steps);
    }
    void RunWith(const std::function<void()>& trigger, const std::vector<std::function<void()>>& steps) {
        std::size_t next = 0;
        Screens.clear();
        h->App().WhileWaiting = [&] {
            if (next >= steps.size()) return;
            h->App().Present();
            Screens.push_back(h->Text(0, 0, 80, 25));
            steps[next++]();
        };
        trigger();
        h->App().WhileWaiting = nullptr;
        EXPECT_EQ(next, steps.size()) << "fewer waits for input than steps";
        EXPECT_EQ(h->App().DryRuns, 0) << "a dialog waited with nothing scripted";
    }
    std::function<void()> KeyStep(uint16_t key, uint8_t shift = 0) {
        return [this, key, shift] { h->Driver().PushKey(key, shift); };
    }
    std::function<void()> TypeStep(const std::string& text) {
        return [this, text] { h->Driver().PushText(text); };
    }
    // Types text, then presses Enter (OK, the default button) in a dialog's name line.
    std::function<void()> TypeAndOk(const std::string& text) {
        return [this, text] {
            h->Driver().PushText(text);
            h->Driver().PushKey(tv::kbEnter);
        };
    }
    // Several keys as one step.
    std::function<void()> Keys(const std::vector<uint16_t>& keys) {
        return [this, keys] {
            for (uint16_t key : keys) h->Driver().PushKey(key);
        };
    }

    // The modal dialog that waits for input right now (null when none).
    tv::TDialog* OpenDialog() const { return dynamic_cast<tv::TDialog*>(h->App().ModalView()); }

    static bool Enabled(uint16_t command) { return tv::TView::CommandEnabled(command); }

    std::unique_ptr<Harness> h;
    std::unique_ptr<store::TStoreHost> Host;
    std::vector<std::string> Screens;

private:
    bool oldAutoIndent_ = false;
    bool oldCanUndo_ = false;
};

inline bool Contains(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
}

}  // namespace listtest
