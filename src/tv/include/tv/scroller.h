#pragma once

// A scroller: a view onto a larger area of Limit cells, of which it shows the part that
// starts at Delta. Two optional scroll bars move Delta; the scroller keeps their ranges
// and steps in step with its size and Limit, and redraws itself when they move.

#include <array>
#include <cstdint>
#include <memory>

#include "tv/view.h"

namespace tv {

class TScrollBar;

// Palette of a scroller: normal and selected text, entries 6 and 7 of a window palette.
inline constexpr std::array<uint8_t, 2> cpScroller = {6, 7};

class TScroller : public TView {
public:
    // Either scroll bar may be null; the scroller then keeps that coordinate itself.
    TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);
    // Stream constructor: the view part, the horizontal and the vertical scroll bar as peer
    // references, then Delta and Limit (x, y as 16-bit integers).
    explicit TScroller(TStream& s);

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    // Keeps the page steps of the scroll bars at the new size.
    void ChangeBounds(const TRect& bounds) override;
    const TPalette& GetPalette() const override;
    // Follows cmScrollBarChanged from its own scroll bars; the wheel scrolls by WheelLines.
    void HandleEvent(TEvent& event) override;
    // The scroll bars are shown while the scroller is active and selected.
    void SetState(uint16_t aState, bool enable) override;

    // Takes Delta from the scroll bars; when it changed, moves the cursor with the text
    // and redraws.
    virtual void ScrollDraw();
    // Scrolls so that (x, y) of the area is at the top-left corner, within the limits.
    void ScrollTo(int x, int y);
    // Sets the size of the area; the scroll bars' ranges follow (0 to Limit - Size).
    void SetLimit(int x, int y);

    TScrollBar* HScrollBar = nullptr;
    TScrollBar* VScrollBar = nullptr;
    TPoint Delta;
    TPoint Limit;

private:
    void ShowScrollBar(TScrollBar* bar);
    // Moves the view onto the area to d, keeping the cursor on its character.
    void MoveDelta(TPoint d);
    // Redraws once at the end when changes came in while drawing was held back.
    void CheckDraw();
    int drawLock_ = 0;
    bool drawPending_ = false;
};

}  // namespace tv
