#pragma once

// The border of a window: a double line while the window is active, a single one while it
// is passive or being dragged, with the title, the number and the close, zoom and resize
// icons. The frame reads everything it shows from its owner, which must be a TWindow.

#include <array>
#include <memory>

#include "tv/view.h"

namespace tv {

class TWindow;

// Palette of a frame: passive frame, passive title, active frame, active title, icons,
// as entries 1, 1, 2, 2, 3 of the window's palette.
inline constexpr std::array<uint8_t, 5> cpFrame = {0x01, 0x01, 0x02, 0x02, 0x03};

class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);
    // The view part only: a frame keeps no data of its own.
    explicit TFrame(TStream& s);

    uint16_t StreamType() const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    void Draw() override;
    const TPalette& GetPalette() const override;
    // Icons and dragging: the close and zoom icons, the top line (move, double click to
    // zoom) and the bottom-right corner (resize). Anything else passes through.
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

    // Columns of the icons on the top line, in frame coordinates.
    static constexpr int CloseIconX = 2;
    static constexpr int IconWidth = 3;
    int ZoomIconX() const { return Size.X - 5; }
    // Column of the window number (0 when the frame shows none).
    int NumberX() const;

private:
    TWindow* Window() const;
    // Follows the mouse until release; true when it is released over the icon at x.
    bool TrackIcon(TEvent& event, int x);
    void DragWindow(TEvent& event, uint8_t mode);
};

}  // namespace tv
