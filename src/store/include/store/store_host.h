#pragma once

// What the store needs of the application it serves. The application implements it (or
// uses TProgramStoreHost, which does it with the framework's program object); tests give a
// recording one. The store reaches the desktop only through it; a host is also the context
// of the streams the store reads, so that the objects read find it there.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "editor/machine_context.h"

namespace dos {
class Machine;
}

namespace tv {
class TDeskTop;
class TDialog;
class TView;
}  // namespace tv

namespace store {

class TStoreHost : public editor::TMachineContext {
public:
    dos::Machine& Machine() override = 0;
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
    // The desktop the configuration and program windows live on; null while there is none.
    // The framework's desktop unless a host says otherwise.
    virtual tv::TDeskTop* DeskTop();
    // The framework's window insertion: checked, then put on the desktop when the current
    // window lets the focus go. The window, or null (then it is destroyed).
    virtual tv::TView* InsertWindow(std::unique_ptr<tv::TView> window);
    template <class T>
    T* InsertWindow(std::unique_ptr<T> window) {
        return static_cast<T*>(InsertWindow(std::unique_ptr<tv::TView>(std::move(window))));
    }
    // The framework's check of a new view: the view, or null (then it is destroyed).
    virtual std::unique_ptr<tv::TView> ValidView(std::unique_ptr<tv::TView> view);
    // The program files this run could not read (by host path), kept as NAME.BAD before
    // they are written over. A host that stands in for another shares the other's.
    virtual std::set<std::string>& DamagedFiles() { return damagedFiles_; }

private:
    std::set<std::string> damagedFiles_;
};

// The host a stream was read for (its context); null when it has none.
TStoreHost* StoreHostOf(const tv::TStream& s);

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
