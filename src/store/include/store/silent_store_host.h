#pragma once

// A store host with nobody at the screen (fuzzing, benchmarks): nothing is shown, every
// question gets the same answer, dialogs are let go unanswered.

#include <cstdint>
#include <string_view>

#include "store/store_host.h"
#include "tv/commands.h"
#include "tv/dialog.h"

namespace store {

class TSilentStoreHost : public TStoreHost {
public:
    TSilentStoreHost(dos::Machine& machine, uint16_t answer) : machine_(machine), answer_(answer) {}

    dos::Machine& Machine() override { return machine_; }
    void ErrorBox(std::string_view) override {}
    uint16_t Ask(std::string_view, uint16_t) override { return answer_; }
    void SetHelpContext(uint16_t) override {}
    bool LowMemory() override { return false; }
    void OutOfMemory() override {}
    void RedrawAll() override {}
    // Nobody answers: the dialog goes unshown.
    uint16_t ExecuteDialog(std::unique_ptr<tv::TDialog>, void*) override { return tv::cmCancel; }

private:
    dos::Machine& machine_;
    uint16_t answer_;
};

}  // namespace store
