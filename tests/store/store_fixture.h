#pragma once

// A temporary DOS machine and a host that records what the store asks of the application.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../dos/machine_fixture.h"
#include "store/setup_options.h"
#include "store/store_host.h"
#include "tv/dialog.h"

namespace store::testing {

class RecordingHost : public TStoreHost {
public:
    explicit RecordingHost(dos::Machine*& machine) : machine_(machine) {}

    dos::Machine& Machine() override { return *machine_; }
    void ErrorBox(std::string_view text) override { Messages.emplace_back(text); }
    // With Answer set, questions are recorded and answered by it instead of a message box.
    uint16_t Ask(std::string_view text, uint16_t options) override {
        if (!Answer) return TStoreHost::Ask(text, options);
        Questions.emplace_back(text);
        return Answer(text, options);
    }
    void SetHelpContext(uint16_t helpCtx) override { HelpContexts.push_back(helpCtx); }
    bool LowMemory() override { return MemoryShort; }
    void OutOfMemory() override { ++OutOfMemoryCalls; }
    void RedrawAll() override { ++Redraws; }
    // Hands the dialog and its record to Dialog (which plays the user), then destroys it.
    uint16_t ExecuteDialog(std::unique_ptr<tv::TDialog> dialog, void* data) override {
        return Dialog ? Dialog(*dialog, data) : uint16_t{0};
    }

    std::vector<std::string> Messages;
    std::vector<std::string> Questions;
    std::function<uint16_t(std::string_view, uint16_t)> Answer;
    std::vector<uint16_t> HelpContexts;
    bool MemoryShort = false;
    int OutOfMemoryCalls = 0;
    int Redraws = 0;
    std::function<uint16_t(tv::TDialog&, void*)> Dialog;

private:
    dos::Machine*& machine_;
};

// A machine started in drive C's root (a host folder), and a host on it.
class StoreTest : public dos::testing::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        Current = Machine.get();
    }
    // Loading options sets framework-wide settings; every test leaves them as it found them.
    void TearDown() override { Settings.Apply(); }

    // Starts the machine again (the program keeps the environment it started with).
    void StartIn(const std::filesystem::path& folder) {
        StartMachine(folder);
        Current = Machine.get();
    }

    void SetPath(const std::string& path) {
        ASSERT_TRUE(Machine->ExecuteCommand("SET PATH=" + path + "\r\n"));
        StartIn(DriveC);
    }

    TFrameworkSettings Settings = TFrameworkSettings::Current();
    dos::Machine* Current = nullptr;
    RecordingHost Host{Current};
};

}  // namespace store::testing
