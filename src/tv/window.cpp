/*
 * Gives a group the behaviour of a framed window: it can be dragged, zoomed, closed, selected by
 * number and stored in a stream. The frame is a subview owned by the group and Frame is a second
 * pointer to it, so code that removes the frame clears the pointer first. HandleEvent turns
 * commands into Close, Zoom and dragging as far as Flags allows, and SetState keeps the enabled
 * commands and the frame's look in step with the selection.
 */
#include "tv/window.h"

#include <span>

#include "tv/app_palettes.h"
#include "tv/frame.h"
#include "tv/scroll_bar.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

// The window's own part of its image before the title: flags (byte), zoom rectangle (four
// integers), number, palette, frame (words).
constexpr std::size_t WindowImageSize = 1 + 4 * 2 + 3 * 2;

void WriteRect(TRecordWriter& w, const TRect& r) {
    w.Integer(static_cast<int16_t>(r.A.X));
    w.Integer(static_cast<int16_t>(r.A.Y));
    w.Integer(static_cast<int16_t>(r.B.X));
    w.Integer(static_cast<int16_t>(r.B.Y));
}

TRect ReadRect(TRecordReader& r) {
    TRect rect;
    rect.A.X = r.Integer();
    rect.A.Y = r.Integer();
    rect.B.X = r.Integer();
    rect.B.Y = r.Integer();
    return rect;
}

}  // namespace

// ZoomRect starts as the window's own bounds, so it is usable before the first Zoom. A call from a
// constructor reaches this class's InitFrame even when a derived class has its own; RebuildFrame
// makes the call again on the finished object.
TWindow::TWindow(const TRect& bounds, std::string_view title, int16_t number)
    : TGroup(bounds), ZoomRect(GetBounds()), Number(number), Title(title) {
    State |= sfShadow;
    Options |= ofSelectable | ofTopSelect;
    GrowMode = gfGrowAll | gfGrowRel;
    Frame = Insert(InitFrame(GetExtent()));
}

// Reads in the order Store writes. The group part comes first because the frame is stored as a
// reference to one of its subviews. The fixed part is 1 + 8 + 6 = 15 bytes, and the title follows
// it because its length varies.
TWindow::TWindow(TStream& s) : TGroup(s) {
    {
        TRecordReader r(s, WindowImageSize);
        Flags = r.Byte();
        ZoomRect = ReadRect(r);
        Number = r.Integer();
        Palette = r.Integer();
        // The frame is one of this window's own subviews, already read by the group part.
        GetSubViewPtr(r, Frame);
    }
    Title = s.ReadStr();
}

uint16_t TWindow::StreamType() const { return otWindow; }

void TWindow::Store(TStream& s) const {
    TGroup::Store(s);
    TRecordWriter w(s, WindowImageSize);
    w.Byte(Flags);
    WriteRect(w, ZoomRect);
    w.Integer(Number);
    w.Integer(Palette);
    PutSubViewPtr(w, Frame);
    s.WriteStr(Title);
}

std::unique_ptr<TStreamable> TWindow::Build(TStream& s) { return std::make_unique<TWindow>(s); }

// Stores the subview's position in the group, since an address means nothing to a later reader; 0
// stands for no subview.
void TWindow::PutSubViewPtr(TStream& s, const TView* p) const {
    s.WriteWord(static_cast<uint16_t>(p != nullptr ? IndexOf(p) : 0));
}

std::unique_ptr<TFrame> TWindow::InitFrame(const TRect& bounds) { return std::make_unique<TFrame>(bounds); }

void TWindow::RebuildFrame() {
    if (Frame != nullptr) {
        TFrame* old = Frame;
        Frame = nullptr;
        Delete(old);
    }
    // The frame lies behind every other subview.
    Frame = InsertBefore(InitFrame(GetExtent()), nullptr);
    if (Frame == nullptr) return;
    // SetState hands on changes only, so a frame made while the window is active has to be told
    // here.
    if (GetState(sfActive)) Frame->SetState(sfActive, true);
}

std::string TWindow::GetTitle(int /*maxSize*/) { return Title; }

void TWindow::Close() {
    if (!Valid(cmClose)) return;
    if (Owner == nullptr) return;
    Frame = nullptr;
    // Nothing of this object is touched after: Delete destroys it.
    Owner->Delete(this);
}

void TWindow::Zoom() {
    // Without an owner there is no extent to zoom to.
    if (Owner == nullptr) return;
    TPoint min, max;
    SizeLimits(min, max);
    // Only the size tells the two states apart. A 40 by 12 window at (5, 3) with a maximum of 80
    // by 23 is saved in ZoomRect and becomes (0, 0)-(80, 23); the next call finds Size equal to
    // max and puts (5, 3)-(45, 15) back.
    if (Size != max) {
        ZoomRect = GetBounds();
        Locate(TRect(0, 0, max.X, max.Y));
    } else {
        Locate(ZoomRect);
    }
}

// The bar lies on the window's edge and belongs to the group; the caller gets a plain pointer. In
// a 40 by 12 window the vertical bar is (39, 1)-(40, 11) and the horizontal one (2, 11)-(38, 12).
TScrollBar* TWindow::StandardScrollBar(uint16_t options) {
    TRect r = GetExtent();
    if ((options & sbVertical) != 0)
        r = TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1);
    else
        r = TRect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y);
    auto* bar = Insert(std::make_unique<TScrollBar>(r));
    if ((options & sbHandleKeyboard) != 0) bar->Options |= ofPostProcess;
    return bar;
}

// The palettes are built once and shared between windows, so the returned reference stays good. A
// number that matches neither cyan nor gray gives blue.
const TPalette& TWindow::GetPalette() const {
    static const TPalette blue{std::span<const uint8_t>(cpBlueWindow)};
    static const TPalette cyan{std::span<const uint8_t>(cpCyanWindow)};
    static const TPalette gray{std::span<const uint8_t>(cpGrayWindow)};
    switch (Palette) {
    case wpCyanWindow: return cyan;
    case wpGrayWindow: return gray;
    default: return blue;
    }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TGroup::SizeLimits(min, max);
    min = MinWinSize;
}

void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.What == evCommand) {
        const bool forMe = event.Message.InfoPtr == nullptr || event.Message.InfoPtr == this;
        switch (event.Message.Command) {
        case cmResize:
            if ((Flags & (wfMove | wfGrow)) != 0 && Owner != nullptr) {
                TRect limits = Owner->GetExtent();
                TPoint min, max;
                SizeLimits(min, max);
                const uint8_t mode = static_cast<uint8_t>(DragMode | (Flags & (wfMove | wfGrow)));
                DragView(event, mode, limits, min, max);
                ClearEvent(event);
            }
            break;
        case cmClose:
            if ((Flags & wfClose) != 0 && forMe) {
                // Cleared first, because after Close this object may be gone and no member can be
                // called.
                ClearEvent(event);
                if (!GetState(sfModal)) {
                    Close();  // may destroy this window: return at once
                    return;
                }
                // The modal loop is still running on this window, so it is not deleted here: the
                // posted cmCancel comes back to the case below, which ends the loop.
                PutEvent(TEvent::Command(cmCancel));
            }
            break;
        case cmCancel:
            // What the close icon of a modal window sends: it ends the window's loop.
            if (GetState(sfModal)) {
                EndModal(cmCancel);
                ClearEvent(event);
            }
            break;
        case cmZoom:
            if ((Flags & wfZoom) != 0 && forMe) {
                Zoom();
                ClearEvent(event);
            }
            break;
        default: break;
        }
    } else if (event.What == evKeyDown) {
        if (event.KeyDown.KeyCode == kbTab) {
            FocusNext(false);
            ClearEvent(event);
        } else if (event.KeyDown.KeyCode == kbShiftTab) {
            FocusNext(true);
            ClearEvent(event);
        }
    } else if (event.What == evBroadcast && event.Message.Command == cmSelectWindowNum && Number != wnNoNumber &&
               event.Message.InfoLong == Number && (Options & ofSelectable) != 0) {
        Select();
        ClearEvent(event);
    }
}

void TWindow::SetState(uint16_t aState, bool enable) {
    TGroup::SetState(aState, enable);
    if ((aState & sfSelected) != 0) {
        // This runs the method again for sfActive, and that inner call is what changes the frame:
        // for sfSelected alone, look below is 0.
        SetState(sfActive, enable);
        TCommandSet windowCommands{cmNext, cmPrev};
        if ((Flags & (wfGrow | wfMove)) != 0) windowCommands += cmResize;
        if ((Flags & wfClose) != 0) windowCommands += cmClose;
        if ((Flags & wfZoom) != 0) windowCommands += cmZoom;
        if (enable)
            EnableCommands(windowCommands);
        else
            DisableCommands(windowCommands);
    }
    // The frame's look follows the window even where the group does not pass the state on.
    const uint16_t look = aState & (sfActive | sfDragging);
    if (look != 0 && Frame != nullptr && Frame->GetState(look) != enable) Frame->SetState(look, enable);
}

}  // namespace tv
