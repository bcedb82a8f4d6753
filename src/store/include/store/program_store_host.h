#pragma once

// The store's host on the framework's program object: error boxes through MessageBox, the
// help context on the program with the status line brought up to date and shown, the
// framework's safety pool for low memory.

#include "store/store_host.h"

namespace tv {
class TProgram;
}

namespace store {

class TProgramStoreHost : public TStoreHost {
public:
    TProgramStoreHost(dos::Machine& machine, tv::TProgram& program) : machine_(machine), program_(program) {}

    dos::Machine& Machine() override { return machine_; }
    void ErrorBox(std::string_view text) override;
    void SetHelpContext(uint16_t helpCtx) override;
    bool LowMemory() override;
    void OutOfMemory() override;
    void RedrawAll() override;
    uint16_t ExecuteDialog(std::unique_ptr<tv::TDialog> dialog, void* data) override;
    using TStoreHost::InsertWindow;
    tv::TView* InsertWindow(std::unique_ptr<tv::TView> window) override;
    std::unique_ptr<tv::TView> ValidView(std::unique_ptr<tv::TView> view) override;

private:
    dos::Machine& machine_;
    tv::TProgram& program_;
};

}  // namespace store
