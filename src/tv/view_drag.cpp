// Moving and resizing a view with the mouse or the keyboard.

#include <algorithm>

#include "tv/view.h"

namespace tv {

namespace {

// Puts the view at origin p with size s, kept within the size bounds and the limits.
void MoveGrow(TView* view, TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize, uint8_t mode) {
    // The upper bound is raised to minSize when maxSize is smaller, because std::clamp needs
    // ordered bounds. With a minimum of 16 and a maximum of 10 the width becomes 16.
    s.X = std::clamp(s.X, minSize.X, std::max(minSize.X, maxSize.X));
    s.Y = std::clamp(s.Y, minSize.Y, std::max(minSize.Y, maxSize.Y));
    // Always keep at least one cell of the view inside the limits.
    p.X = std::min(std::max(p.X, limits.A.X - s.X + 1), limits.B.X - 1);
    p.Y = std::min(std::max(p.Y, limits.A.Y - s.Y + 1), limits.B.Y - 1);
    // The high limits come last, so they win over the low ones when the view is larger than the
    // limits. A width of 90 in columns 0 to 80 with both X bits set gives 0, then -10: the right
    // edge fits and the left hangs out.
    if (mode & dmLimitLoX) p.X = std::max(p.X, limits.A.X);
    if (mode & dmLimitLoY) p.Y = std::max(p.Y, limits.A.Y);
    if (mode & dmLimitHiX) p.X = std::min(p.X, limits.B.X - s.X);
    if (mode & dmLimitHiY) p.Y = std::min(p.Y, limits.B.Y - s.Y);
    view->Locate(TRect(p.X, p.Y, p.X + s.X, p.Y + s.Y));
}

// A keyboard step: Shift resizes, otherwise the view moves.
void Change(uint8_t mode, TPoint delta, TPoint& p, TPoint& s, uint8_t shift) {
    if ((mode & dmDragMove) && !(shift & kbShift)) {
        p += delta;
    } else if ((mode & dmDragGrow) && (shift & kbShift)) {
        s += delta;
    }
}

}  // namespace

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
    SetState(sfDragging, true);
    if (event.What == evMouseDown) {
        if (mode & dmDragMove) {
            // The distance from pointer to origin stays fixed for the whole drag. Origin column 10
            // gripped at 14 gives -4, so a pointer at 20 puts the origin at 16.
            TPoint offset = Origin - event.Mouse.Where;
            do {
                MoveGrow(this, event.Mouse.Where + offset, Size, limits, minSize, maxSize, mode);
            } while (MouseEvent(event, evMouseMove));
        } else {
            TPoint offset = Size - event.Mouse.Where;
            do {
                MoveGrow(this, Origin, event.Mouse.Where + offset, limits, minSize, maxSize, mode);
            } while (MouseEvent(event, evMouseMove));
        }
    } else {
        TRect saved = GetBounds();
        do {
            // Position and size are read afresh for each key, so steps that MoveGrow cut off at a
            // limit do not pile up.
            TPoint p = Origin;
            TPoint s = Size;
            KeyEvent(event);
            uint8_t shift = event.KeyDown.ShiftState;
            switch (event.KeyDown.KeyCode & 0xFF00) {
            case kbLeft: Change(mode, TPoint(-1, 0), p, s, shift); break;
            case kbRight: Change(mode, TPoint(1, 0), p, s, shift); break;
            case kbUp: Change(mode, TPoint(0, -1), p, s, shift); break;
            case kbDown: Change(mode, TPoint(0, 1), p, s, shift); break;
            case kbCtrlLeft: Change(mode, TPoint(-8, 0), p, s, shift); break;
            case kbCtrlRight: Change(mode, TPoint(8, 0), p, s, shift); break;
            case kbHome: p.X = limits.A.X; break;
            case kbEnd: p.X = limits.B.X - s.X; break;
            case kbPgUp: p.Y = limits.A.Y; break;
            case kbPgDn: p.Y = limits.B.Y - s.Y; break;
            default: break;
            }
            MoveGrow(this, p, s, limits, minSize, maxSize, mode);
        } while (event.KeyDown.KeyCode != kbEnter && event.KeyDown.KeyCode != kbEsc);
        // Esc undoes the steps already shown on screen; Enter keeps them.
        if (event.KeyDown.KeyCode == kbEsc) Locate(saved);
    }
    SetState(sfDragging, false);
}

}  // namespace tv
