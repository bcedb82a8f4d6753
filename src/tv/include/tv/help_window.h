#pragma once

// The help window: a centred 50 x 18 window titled "Help", without a number, holding a help
// viewer between a horizontal and a vertical scroll bar that both answer the keyboard. Esc
// closes it. Its colours are entries 128 to 135 of the application palette.

#include <array>
#include <cstdint>
#include <memory>

#include "tv/help_viewer.h"
#include "tv/window.h"

namespace tv {

// Size of the help window.
constexpr int HelpWindowWidth = 50;
constexpr int HelpWindowHeight = 18;

// Palette of the help window: frame passive, frame active, frame icons, scroll bar page,
// scroll bar controls, help text, cross-reference, selected cross-reference.
inline constexpr std::array<uint8_t, 8> cpHelpWindow = {128, 129, 130, 131, 132, 133, 134, 135};

// The attributes an application palette holds at entries 128 to 135 for the help window on
// a colour display.
inline constexpr std::array<uint8_t, 8> HelpColorAttrs = {0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E};

class THelpWindow : public TWindow {
public:
    // Takes the help file; the viewer owns it and closes it with the window.
    THelpWindow(std::unique_ptr<THelpFile> helpFile, uint16_t context);

    // Known to streams but never stored: its help file cannot be.
    uint16_t StreamType() const override;

    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    THelpViewer* Viewer = nullptr;
};

// Registers the scroller, help viewer and help window types for streams.
void RegisterHelpFile();

}  // namespace tv
