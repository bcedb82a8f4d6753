/*
 * Shows part of a larger area: Delta is the offset of the visible part and Limit the size of the
 * whole. Where there are scroll bars they hold the position; their cmScrollBarChanged broadcast
 * comes back through HandleEvent to ScrollDraw, which copies their values into Delta. While
 * drawLock_ is above zero MoveDelta only notes that a draw is due, so an update that moves both
 * bars paints once, in CheckDraw.
 */
#include "tv/scroller.h"

#include <algorithm>
#include <span>

#include "tv/scroll_bar.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
    Options |= ofSelectable;
    // Without broadcasts in the mask, the bars' change messages would not get here.
    EventMask |= evBroadcast;
}

TScroller::TScroller(TStream& s) : TView(s) {
    // The read order must match Store. Negative numbers in the stream are raised to 0.
    s.GetPeerViewPtr(HScrollBar);
    s.GetPeerViewPtr(VScrollBar);
    Delta.X = std::max<int>(0, s.ReadInteger());
    Delta.Y = std::max<int>(0, s.ReadInteger());
    Limit.X = std::max<int>(0, s.ReadInteger());
    Limit.Y = std::max<int>(0, s.ReadInteger());
}

uint16_t TScroller::StreamType() const { return otScroller; }

void TScroller::Store(TStream& s) const {
    TView::Store(s);
    s.PutPeerViewPtr(HScrollBar);
    s.PutPeerViewPtr(VScrollBar);
    s.WriteInteger(static_cast<int16_t>(Delta.X));
    s.WriteInteger(static_cast<int16_t>(Delta.Y));
    s.WriteInteger(static_cast<int16_t>(Limit.X));
    s.WriteInteger(static_cast<int16_t>(Limit.Y));
}

std::unique_ptr<TStreamable> TScroller::Build(TStream& s) { return std::make_unique<TScroller>(s); }

const TPalette& TScroller::GetPalette() const {
    static const TPalette palette{std::span<const uint8_t>(cpScroller)};
    return palette;
}

void TScroller::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    ++drawLock_;
    // The limits stay the same, but the bars' maximum and page step depend on Size and must be
    // worked out again.
    SetLimit(Limit.X, Limit.Y);
    --drawLock_;
    // The DrawView below paints in any case, so a draw noted under the lock is dropped.
    drawPending_ = false;
    DrawView();
}

void TScroller::CheckDraw() {
    if (drawLock_ == 0 && drawPending_) {
        drawPending_ = false;
        DrawView();
    }
}

void TScroller::MoveDelta(TPoint d) {
    if (d == Delta) return;
    // The cursor stays on the same character of the area.
    SetCursor(Cursor.X + Delta.X - d.X, Cursor.Y + Delta.Y - d.Y);
    Delta = d;
    if (drawLock_ != 0)
        drawPending_ = true;
    else
        DrawView();
}

void TScroller::ScrollDraw() {
    MoveDelta(TPoint(HScrollBar != nullptr ? HScrollBar->Value : Delta.X,
                     VScrollBar != nullptr ? VScrollBar->Value : Delta.Y));
}

void TScroller::ScrollTo(int x, int y) {
    // Moving a bar can call back into MoveDelta through the owner; the lock holds those draws
    // until both coordinates are final.
    ++drawLock_;
    if (HScrollBar != nullptr) HScrollBar->SetValue(x);
    if (VScrollBar != nullptr) VScrollBar->SetValue(y);
    // A scroll bar without an owner cannot tell the scroller that it moved, and a missing
    // one leaves the coordinate to the scroller.
    MoveDelta(TPoint(HScrollBar != nullptr ? HScrollBar->Value : std::clamp(x, 0, std::max(0, Limit.X - Size.X)),
                     VScrollBar != nullptr ? VScrollBar->Value : std::clamp(y, 0, std::max(0, Limit.Y - Size.Y))));
    --drawLock_;
    CheckDraw();
}

void TScroller::SetLimit(int x, int y) {
    Limit = TPoint(std::max(0, x), std::max(0, y));
    // The maximum is the last offset that still fills the view: 100 rows in a view of 20 give a
    // maximum of 80 and a page step of 19. An area smaller than the view gives a negative maximum,
    // which SetParams raises to 0.
    ++drawLock_;
    if (HScrollBar != nullptr)
        HScrollBar->SetParams(HScrollBar->Value, 0, Limit.X - Size.X, std::max(1, Size.X - 1), HScrollBar->ArStep);
    if (VScrollBar != nullptr)
        VScrollBar->SetParams(VScrollBar->Value, 0, Limit.Y - Size.Y, std::max(1, Size.Y - 1), VScrollBar->ArStep);
    // No CheckDraw is needed here, since ScrollTo below ends with one.
    --drawLock_;
    // Shrinking the area may have pulled Delta back.
    ScrollTo(Delta.X, Delta.Y);
}

void TScroller::ShowScrollBar(TScrollBar* bar) {
    if (bar == nullptr) return;
    if (GetState(sfActive | sfSelected))
        bar->Show();
    else
        bar->Hide();
}

void TScroller::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if ((aState & (sfActive | sfSelected)) != 0) {
        ShowScrollBar(HScrollBar);
        ShowScrollBar(VScrollBar);
    }
}

void TScroller::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evMouseWheel) {
        ScrollTo(Delta.X, Delta.Y + event.Mouse.WheelStep());
        // The wheel event is used up even if the view was already at the end of its range.
        ClearEvent(event);
        return;
    }
    // The null test matters because a missing bar is null too and would match a message without a
    // sender.
    if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged && event.Message.InfoPtr != nullptr &&
        (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar))
        ScrollDraw();
}

}  // namespace tv
