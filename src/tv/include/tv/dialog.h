#pragma once

// A dialog: a window of controls, gray by default, that can be moved and closed but not
// resized or zoomed. Esc cancels, Enter presses the default button, and cmOK, cmCancel,
// cmYes and cmNo end it when it runs modally.

#include <array>
#include <memory>
#include <string_view>

#include "tv/window.h"

namespace tv {

// Dialog palette selectors (TDialog::Palette).
constexpr int16_t dpBlueDialog = 0;
constexpr int16_t dpCyanDialog = 1;
constexpr int16_t dpGrayDialog = 2;

class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string_view title);
    // The window part; a dialog keeps no data of its own.
    explicit TDialog(TStream& s);

    uint16_t StreamType() const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // Cancelling is always allowed; anything else asks the controls.
    bool Valid(uint16_t command) override;
};

// Registers the frame, window, scroll bar and dialog types for streams.
void RegisterWindows();

}  // namespace tv
