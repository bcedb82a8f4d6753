#pragma once

// For the options dialogs' tests: a host that runs dialogs modally in a real program on the
// headless terminal.

#include "../store/store_fixture.h"
#include "../tv/test_app.h"
#include "tv/program.h"

namespace appearance::testing {

using store::testing::RecordingHost;

class ProgramHost : public RecordingHost {
public:
    ProgramHost(dos::Machine*& machine, tv::TProgram& program) : RecordingHost(machine), program_(program) {}
    uint16_t ExecuteDialog(std::unique_ptr<tv::TDialog> dialog, void* data) override {
        ++Runs;
        return program_.ExecuteDialog(std::move(dialog), data);
    }
    int Runs = 0;

private:
    tv::TProgram& program_;
};

using tvtest::Controls;

}  // namespace appearance::testing
