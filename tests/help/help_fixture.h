#pragma once

// An application whose GetEvent runs the help filter, on the headless terminal against a
// temporary DOS machine, with the built KHELP.HLP at hand.
//
//   InstallHelpFile(DriveC);             // KHELP.HLP into the root of drive C
//   Start();                             // the harness h
//   h->Press(tv::kbF1);
//
// The status line maps F1 to commands::cmHelp and F10 to commands::cmMenu in every context; the menu bar holds one
// "~F~ile" menu. Commands that reach the application's HandleEvent are recorded in Commands.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../dos/machine_fixture.h"
#include "../tv/test_app.h"
#include "help/help.h"
#include "tv/app_palettes.h"
#include "tv/application.h"
#include "tv/help_window.h"
#include "tv/keys.h"
#include "tv/menu_bar.h"
#include "tv/menus.h"
#include "tv/palette.h"
#include "tv/status_line.h"

namespace helptest {

// The machine and help directory the next application is made with: the harness makes it
// from the terminal alone.
struct NextApp {
    static inline dos::Machine* Machine = nullptr;
    static inline help::THelpDirectory HelpDirectory;
};

class THelpApp : public tv::TApplication {
public:
    explicit THelpApp(term::Driver& driver)
        : tv::TApplication(driver), Machine(*NextApp::Machine), HelpDirectory(NextApp::HelpDirectory) {}

    std::unique_ptr<tv::TView> InitStatusLine(tv::TRect r) override {
        r.A.Y = r.B.Y - 1;
        return std::make_unique<tv::TStatusLine>(
            r, std::vector<tv::TStatusDef>{
                   tv::TStatusDef(0, 0xFFFF, {{"~F1~ Help", tv::kbF1, tv::cmHelp}, {"", tv::kbF10, tv::cmMenu}})});
    }
    std::unique_ptr<tv::TView> InitMenuBar(tv::TRect r) override {
        r.B.Y = r.A.Y + 1;
        return std::make_unique<tv::TMenuBar>(
            r, tv::TMenu{
                   tv::NewSubMenu("~F~ile", 0, tv::TMenu{tv::NewItem("~N~ew", "", tv::kbNoKey, tv::cmNew, tv::hcNew)}),
               });
    }
    void GetEvent(tv::TEvent& event) override {
        tv::TApplication::GetEvent(event);
        help::FilterEvent(Help, event, *this, Machine, HelpDirectory);
    }
    void HandleEvent(tv::TEvent& event) override {
        if (event.What == tv::evCommand) Commands.push_back(event.Message.Command);
        tv::TApplication::HandleEvent(event);
    }
    void OutOfMemory() override { ++OutOfMemoryCalls; }
    // The help window's colours sit past the standard entries of the application palette.
    const tv::TPalette& GetPalette() const override {
        static const tv::TPalette palette = [] {
            std::vector<uint8_t> entries(tv::cpAppColor.begin(), tv::cpAppColor.end());
            entries.insert(entries.end(), tv::HelpColorAttrs.begin(), tv::HelpColorAttrs.end());
            return tv::TPalette(std::span<const uint8_t>(entries));
        }();
        return palette;
    }

    dos::Machine& Machine;
    help::THelpDirectory HelpDirectory;
    help::THelpState Help;
    std::vector<uint16_t> Commands;
    int OutOfMemoryCalls = 0;
};

using HelpApp = tvtest::TestAppT<THelpApp>;
using Harness = tvtest::TestHarness<HelpApp>;

inline std::filesystem::path BuiltHelpFile() { return KELVA_HELP_FILE; }

class HelpTest : public dos::testing::MachineTest {
protected:
    void TearDown() override { h.reset(); }

    static void InstallHelpFile(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(BuiltHelpFile(), folder / "KHELP.HLP",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    void Start(help::THelpDirectory directory = [] { return std::string("C:"); }) {
        NextApp::Machine = Machine.get();
        NextApp::HelpDirectory = std::move(directory);
        h = std::make_unique<Harness>(80, 25);
    }

    HelpApp& App() { return h->App(); }

    // Runs the press; each time a nested loop waits, step sees the screen (the call counted
    // from 1) and may push more input.
    void PressWhileWaiting(uint16_t key, const std::function<void(int, const std::string&)>& step) {
        int calls = 0;
        App().WhileWaiting = [&] {
            ++calls;
            App().Present();
            step(calls, h->Text(0, 0, 80, 25));
        };
        h->Press(key);
        App().WhileWaiting = nullptr;
    }

    // The help windows on the desktop, the modal one included.
    // Help windows run on the program, over the desktop and any open menu.
    int HelpWindowCount() {
        int count = 0;
        for (const tv::TGroup* group :
             {static_cast<const tv::TGroup*>(&App()), static_cast<const tv::TGroup*>(tv::DeskTop)})
            for (tv::TView* view : group->Subviews())
                if (dynamic_cast<tv::THelpWindow*>(view) != nullptr) ++count;
        return count;
    }

    std::unique_ptr<Harness> h;
};

}  // namespace helptest
