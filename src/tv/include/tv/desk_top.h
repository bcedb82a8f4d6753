#pragma once

// The desktop: the group of windows between the menu bar and the status line, with a
// background behind them. It tiles and cascades its tileable views and cycles the focus
// through them on cmNext and cmPrev.

#include <memory>

#include "tv/background.h"
#include "tv/group.h"

namespace tv {

class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds);
    // The group part; the background is the subview of type TBackground found in it.
    explicit TDeskTop(TStream& s);
    ~TDeskTop() override;

    uint16_t StreamType() const override;

    // The background the desktop is made with.
    static std::unique_ptr<TBackground> InitBackground(const TRect& bounds);

    // Arranges the visible ofTileable views within r. Tile: side by side in columns and
    // rows, the front view in the first tile (top left). Cascade: overlapping, each one
    // cell further right and down than the one behind it, all ending at r's bottom-right
    // corner, so the front view is the last and smallest. When r is too small for them
    // TileError is called and they stay where they are.
    void Tile(const TRect& r);
    void Cascade(const TRect& r);
    virtual void TileError() {}

    // cmNext brings the back-most window to the front, cmPrev sends the front one behind
    // the others.
    void HandleEvent(TEvent& event) override;
    // Finds the background among the subviews again (after loading).
    void Awaken() override;

    TBackground* Background = nullptr;
    // Tile lays out columns before rows when true.
    bool TileColumnsFirst = false;
};

// Registers the view, group, background and desktop types for streams.
void RegisterViews();

}  // namespace tv
