#pragma once

// For the options dialogs' tests: a host that runs dialogs modally in a real program on the
// headless terminal, and a dialog's controls in the order they went in.

#include <vector>

#include "store_fixture.h"
#include "tv/frame.h"
#include "tv/group.h"
#include "tv/program.h"

namespace store::testing {

class ProgramHost : public RecordingHost {
public:
    ProgramHost(dos::Machine*& machine, tv::TProgram& program) : RecordingHost(machine), program_(program) {}
    uint16_t ExecuteDialog(tv::TDialog* dialog, void* data) override {
        ++Runs;
        return program_.ExecuteDialog(dialog, data);
    }
    int Runs = 0;

private:
    tv::TProgram& program_;
};

// Controls back to front, which is the order they went in; the frame is not one of them.
inline std::vector<tv::TView*> Controls(const tv::TGroup& group) {
    std::vector<tv::TView*> controls;
    for (auto it = group.Subviews().rbegin(); it != group.Subviews().rend(); ++it) {
        if (dynamic_cast<tv::TFrame*>(*it) == nullptr) controls.push_back(*it);
    }
    return controls;
}

}  // namespace store::testing
