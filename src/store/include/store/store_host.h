#pragma once

// What the store needs of the application it serves. The application implements it (or
// uses TProgramStoreHost, which does it with the framework's program object); tests give a
// recording one.

#include <cstdint>
#include <memory>
#include <string_view>

namespace dos {
class Machine;
}

namespace tv {
class TDialog;
}

namespace store {

class TStoreHost {
public:
    TStoreHost() = default;
    TStoreHost(const TStoreHost&) = delete;
    TStoreHost& operator=(const TStoreHost&) = delete;
    virtual ~TStoreHost() = default;

    virtual dos::Machine& Machine() = 0;
    // An error box with an OK button.
    virtual void ErrorBox(std::string_view text) = 0;
    // A question in a message box of the given kind and buttons; the button's command.
    virtual uint16_t Ask(std::string_view text, uint16_t options);
    // Sets the application's help context and lets the status line show it.
    virtual void SetHelpContext(uint16_t helpCtx) = 0;
    // Whether memory is short (the safety pool is spent).
    virtual bool LowMemory() = 0;
    // "Not enough memory to complete action".
    virtual void OutOfMemory() = 0;
    // Forgets the cached screen images and redraws the whole application.
    virtual void RedrawAll() = 0;
    // Runs a modal dialog on a data record and destroys it; the ending command.
    virtual uint16_t ExecuteDialog(std::unique_ptr<tv::TDialog> dialog, void* data) = 0;
};

// Shows a help context for as long as it lives; 0 again on every way out.
class THelpContextScope {
public:
    THelpContextScope(TStoreHost& host, uint16_t helpCtx) : host_(host) { host_.SetHelpContext(helpCtx); }
    ~THelpContextScope() { host_.SetHelpContext(0); }
    THelpContextScope(const THelpContextScope&) = delete;
    THelpContextScope& operator=(const THelpContextScope&) = delete;

private:
    TStoreHost& host_;
};

}  // namespace store
