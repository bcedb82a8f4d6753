#pragma once

// The application on the headless terminal against a temporary DOS machine.
//
//   StartApp({"notes.txt"});          // a run on a machine whose options file exists
//   h->Press(tv::kbF10); ...
//   StopApp();                        // the shutdown, as at Alt+X
//
// A start that shows message boxes (no options file yet, a damaged startup file) runs on
// an AnsweringDriver instead: it keeps the screen of every box and answers each with Enter.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../dos/machine_fixture.h"
#include "../tv/test_app.h"
#include "app/config_app.h"
#include "app/program_state.h"

namespace apptest {

// The machine and command line the next application is made with: the test harness makes
// it from the terminal alone.
struct NextApp {
    static inline dos::Machine* Machine = nullptr;
    static inline std::vector<std::string> Arguments;
};

class BoundConfigApp : public app::TConfigApp {
public:
    explicit BoundConfigApp(term::Driver& driver) : app::TConfigApp(driver, *NextApp::Machine, NextApp::Arguments) {}
};

using TestConfigApp = tvtest::TestAppT<BoundConfigApp>;
using Harness = tvtest::TestHarness<TestConfigApp>;

// Answers every wait for input with Enter, keeping the screen it showed at that moment. A
// look without waiting (timeout 0) is no wait: the loop has not shown its frame yet.
class AnsweringDriver : public term::HeadlessDriver {
public:
    AnsweringDriver() : term::HeadlessDriver(80, 25) {}

    term::InputEvent GetEvent(int timeoutMs) override {
        if (timeoutMs != 0 && PendingEvents() == 0 && Boxes.size() < MaxBoxes) {
            Boxes.push_back(Text(0, 0, Width(), Height()));
            PushKey(tv::kbEnter);
        }
        return term::HeadlessDriver::GetEvent(timeoutMs);
    }

    static constexpr std::size_t MaxBoxes = 8;
    std::vector<std::string> Boxes;
};

class AppTest : public dos::testing::MachineTest {
protected:
    void SetUp() override {
        dos::testing::MachineTest::SetUp();
        std::filesystem::create_directories(ProgramFolder());
        // A first run writes the options file at exit, so later runs start without boxes.
        AnsweringDriver driver;
        { app::TConfigApp first(driver, *Machine, {}); }
        FirstStartBoxes = driver.Boxes;
        // An empty list is never saved; without a list file every start reports it missing.
        WriteEmptyListFile(ProgramFolder() / "KCONF.CNF");
    }

    static void WriteEmptyListFile(const std::filesystem::path& path) {
        std::string bytes{"KELVASYS ConList File\x1A", 22};
        bytes += std::string{"\xED\x03\x00\x00\x05\x00\x01\x00\xFF\xFF", 10};
        std::ofstream(path, std::ios::binary) << bytes;
    }

    void TearDown() override { StopApp(); }

    // The program directory C:\\KELVA, where the options, list and desktop files go.
    std::filesystem::path ProgramFolder() const { return DriveC / "KELVA"; }

    void StartApp(std::vector<std::string> arguments = {}) {
        NextApp::Machine = Machine.get();
        NextApp::Arguments = std::move(arguments);
        h = std::make_unique<Harness>(80, 25);
    }
    void StopApp() { h.reset(); }

    TestConfigApp& App() { return h->App(); }

    // Runs a command; when it waits for input, check sees the screen and may press keys.
    void CommandWhileWaiting(uint16_t command, const std::function<void(const std::string&)>& check) {
        bool seen = false;
        h->App().WhileWaiting = [&] {
            if (seen) return;
            seen = true;
            h->App().Present();
            check(h->Text(0, 0, 80, 25));
        };
        h->Command(command);
        h->App().WhileWaiting = nullptr;
        EXPECT_TRUE(seen) << "nothing waited for input";
    }

    std::vector<std::string> FirstStartBoxes;
    std::unique_ptr<Harness> h;
};

}  // namespace apptest
