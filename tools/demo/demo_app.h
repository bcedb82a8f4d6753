#pragma once

// The demo application: a menu bar, a status line with hints, numbered text windows on the
// desktop, the "Controls" dialog whose data comes back in a window, and an About box.

#include <memory>

#include "controls_dialog.h"
#include "dos/machine.h"
#include "tv/application.h"
#include "tv/string_collection.h"

namespace demo {

class TDemoApp : public tv::TApplication {
public:
    // machine: where the file dialog looks; null leaves Open file out.
    TDemoApp(term::Driver& driver, dos::Machine* machine);

    std::unique_ptr<tv::TView> InitMenuBar(tv::TRect r) override;
    std::unique_ptr<tv::TView> InitStatusLine(tv::TRect r) override;
    void HandleEvent(tv::TEvent& event) override;

private:
    void NewWindow();
    void RunControlsDialog();
    void ShowControlsData();
    void About();
    // The file dialog, then the chosen file in a window of its own.
    void OpenFile();
    // The lowest window number 1 to 9 no window on the desktop has, else none.
    int16_t FreeWindowNumber() const;

    // What the dialog showed last; its list is fruits_.
    TControlsRec controls_;
    std::unique_ptr<tv::TStringCollection> fruits_;
    int windowsMade_ = 0;
    dos::Machine* machine_;
};

}  // namespace demo
