/*
 * Draws a scroll bar and turns clicks, thumb drags and keys into a new value. Changes go through
 * SetParams, which clamps the value, redraws and tells the owner with cmScrollBarChanged; user
 * input first broadcasts cmScrollBarClicked. Positions count cells along the bar, with 0 for the
 * first arrow and GetSize() - 1 for the last. GetPos maps the value to a cell, TrackThumb maps a
 * cell back to a value, and PartAt and ScrollStep turn a click into a signed step.
 */
#include "tv/scroll_bar.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>

#include "tv/group.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

// Palette colour indices.
constexpr uint8_t TrackColor = 1;
constexpr uint8_t ArrowColor = 2;
constexpr uint8_t ThumbColor = 3;

// Value plus a step without overflowing int.
int Stepped(int value, int step) {
    const long sum = static_cast<long>(value) + step;
    return static_cast<int>(std::clamp<long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The scroll bar's own part of its image: value, minimum, maximum, page and arrow steps
// (longs), then its characters.
constexpr std::size_t ScrollBarImageSize = 5 * 4 + std::tuple_size_v<TScrollChars>;

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    if (IsVertical()) {
        // A vertical bar keeps to its owner's right edge and stretches with the height; a
        // horizontal one keeps to the bottom edge and stretches with the width.
        GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        Chars = VScrollChars;
    } else {
        GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        Chars = HScrollChars;
    }
}

TScrollBar::TScrollBar(TStream& s) : TView(s) {
    // The fields must be read in the order Store writes them, and both sides declare the same
    // record size.
    TRecordReader r(s, ScrollBarImageSize);
    Value = r.Long();
    Min = r.Long();
    Max = r.Long();
    PgStep = r.Long();
    ArStep = r.Long();
    r.Bytes(Chars.data(), Chars.size());
}

uint16_t TScrollBar::StreamType() const { return otScrollBar; }

void TScrollBar::Store(TStream& s) const {
    TView::Store(s);
    TRecordWriter w(s, ScrollBarImageSize);
    w.Long(Value);
    w.Long(Min);
    w.Long(Max);
    w.Long(PgStep);
    w.Long(ArStep);
    w.Bytes(Chars.data(), Chars.size());
}

std::unique_ptr<TStreamable> TScrollBar::Build(TStream& s) { return std::make_unique<TScrollBar>(s); }

const TPalette& TScrollBar::GetPalette() const {
    static const TPalette palette{std::span<const uint8_t>(cpScrollBar)};
    return palette;
}

// Never less than 3, room for two arrows and one cell between them, so the cell counts derived
// from it cannot go negative.
int TScrollBar::GetSize() const { return std::max(3, IsVertical() ? Size.Y : Size.X); }

int TScrollBar::GetPos() const {
    const long range = static_cast<long>(Max) - Min;
    if (range <= 0) return 1;
    const long cells = GetSize() - 3;
    // Adding half the range rounds to the nearest cell. With 13 cells, Min 0 and Max 100, a value
    // of 50 gives (50 * 10 + 50) / 100 + 1 = 6, and a value of 100 gives 11, the last cell before
    // the arrow.
    return static_cast<int>(((static_cast<long>(Value) - Min) * cells + range / 2) / range + 1);
}

void TScrollBar::Draw() { DrawPos(GetPos()); }

// Takes the position as an argument so that TrackThumb can show the thumb under the mouse while
// Value is still the old one.
void TScrollBar::DrawPos(int pos) {
    const int last = GetSize() - 1;
    const uint8_t arrow = MapColor(ArrowColor);
    TDrawBuffer b;
    b.MoveChar(0, Chars[0], arrow, 1);
    // With nothing to scroll, the track gets a character of its own and no thumb.
    if (Max == Min) {
        b.MoveChar(1, Chars[4], MapColor(TrackColor), last - 1);
    } else {
        b.MoveChar(1, Chars[2], MapColor(TrackColor), last - 1);
        b.MoveChar(pos, Chars[3], MapColor(ThumbColor), 1);
    }
    b.MoveChar(last, Chars[1], arrow, 1);
    if (IsVertical()) {
        // One cell a row: the buffer holds the bar from top to bottom.
        for (int y = 0; y < Size.Y; ++y) WriteBuf(0, y, 1, 1, &b[y]);
    } else {
        WriteBuf(0, 0, Size.X, 1, b);
    }
}

int TScrollBar::PartAt(TPoint mouse, int pos) const {
    TRect extent = GetExtent();
    // The mouse may stray one cell off the bar and still count; farther away the answer is -1.
    extent.Grow(1, 1);
    if (!extent.Contains(mouse)) return -1;
    const int mark = IsVertical() ? mouse.Y : mouse.X;
    // The thumb is tested first, as it lies within the page areas. With 13 cells and the thumb at
    // 6, cell 0 is the left arrow, 3 pages left, 9 pages right and 12 is the right arrow.
    if (mark == pos) return sbIndicator;
    int part;
    if (mark < 1)
        part = sbLeftArrow;
    else if (mark < pos)
        part = sbPageLeft;
    else if (mark < GetSize() - 1)
        part = sbPageRight;
    else
        part = sbRightArrow;
    // The vertical part codes are the horizontal ones plus 4, which leaves the two low bits that
    // ScrollStep reads unchanged.
    return IsVertical() ? part + 4 : part;
}

int TScrollBar::ScrollStep(int part) {
    // Bit 1 of the part code picks the page step over the arrow step, and bit 0 picks forward over
    // back: part 3 gives +PgStep, part 4 gives -ArStep. Callers handle sbIndicator themselves, as
    // it is no step.
    const int step = (part & 2) != 0 ? PgStep : ArStep;
    return (part & 1) != 0 ? step : -step;
}

void TScrollBar::ScrollDraw() { message(Owner, evBroadcast, cmScrollBarChanged, this); }

void TScrollBar::Clicked() { message(Owner, evBroadcast, cmScrollBarClicked, this); }

void TScrollBar::SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    // The maximum is raised to the minimum before the clamp, which needs an ordered range. A
    // maximum of -3 with a minimum of 0 becomes 0 and forces the value to 0.
    aMax = std::max(aMax, aMin);
    aValue = std::clamp(aValue, aMin, aMax);
    const int oldValue = Value;
    PgStep = aPgStep;
    ArStep = aArStep;
    if (oldValue != aValue || Min != aMin || Max != aMax) {
        Value = aValue;
        Min = aMin;
        Max = aMax;
        DrawView();
        // The fields are already stored when the owner hears of the change, so it can read the new
        // value. A change of range or steps alone is not broadcast.
        if (oldValue != aValue) ScrollDraw();
    }
}

void TScrollBar::SetRange(int aMin, int aMax) { SetParams(Value, aMin, aMax, PgStep, ArStep); }

void TScrollBar::SetStep(int aPgStep, int aArStep) { SetParams(Value, Min, Max, aPgStep, aArStep); }

void TScrollBar::SetValue(int aValue) { SetParams(aValue, Min, Max, PgStep, ArStep); }

void TScrollBar::TrackThumb(TEvent& event) {
    TRect extent = GetExtent();
    extent.Grow(1, 1);
    const int last = GetSize() - 1;
    int pos = GetPos();
    bool tracking = true;
    do {
        const TPoint mouse = MakeLocal(event.Mouse.Where);
        // Off the grown extent the thumb jumps back to the place of the current value, and a
        // release there changes nothing.
        tracking = extent.Contains(mouse);
        int at = pos;
        if (tracking)
            at = std::clamp(IsVertical() ? mouse.Y : mouse.X, 1, std::max(1, last - 1));
        else
            at = GetPos();
        if (at != pos) {
            DrawPos(at);
            pos = at;
        }
    } while (MouseEvent(event, evMouseMove));
    // The same count as GetSize() - 3 in GetPos, so the two conversions agree.
    const int cells = last - 2;
    if (tracking && cells > 0) {
        const long range = static_cast<long>(Max) - Min;
        // The inverse of GetPos, rounded to nearest: with 10 cells and a range of 0 to 100,
        // position 6 gives (5 * 100 + 5) / 10 = 50. Value changes here, once, and not during the
        // drag.
        SetValue(static_cast<int>(((pos - 1) * range + cells / 2) / cells + Min));
    } else {
        DrawView();
    }
}

bool TScrollBar::HandleKey(TEvent& event) {
    const uint16_t key = CtrlToArrow(event.KeyDown.KeyCode);
    int part = sbIndicator;
    int target = Value;
    if (!IsVertical()) {
        switch (key) {
        case kbLeft: part = sbLeftArrow; break;
        case kbRight: part = sbRightArrow; break;
        case kbCtrlLeft: part = sbPageLeft; break;
        case kbCtrlRight: part = sbPageRight; break;
        case kbHome: target = Min; break;
        case kbEnd: target = Max; break;
        default: return false;
        }
    } else {
        switch (key) {
        case kbUp: part = sbUpArrow; break;
        case kbDown: part = sbDownArrow; break;
        case kbPgUp: part = sbPageUp; break;
        case kbPgDn: part = sbPageDown; break;
        case kbCtrlPgUp: target = Min; break;
        case kbCtrlPgDn: target = Max; break;
        default: return false;
        }
    }
    // Sent once the key is known to be ours and before the value changes, the same order as for
    // the mouse.
    Clicked();
    if (part != sbIndicator) target = Stepped(Value, ScrollStep(part));
    SetValue(target);
    return true;
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evMouseDown) {
        Clicked();
        const int pos = GetPos();
        const int part = PartAt(MakeLocal(event.Mouse.Where), pos);
        if (part == sbIndicator) {
            TrackThumb(event);
        } else if (part >= 0) {
            do {
                // The part is worked out afresh on each repeat. Paging therefore stops once the
                // thumb reaches the mouse, and stepping pauses while the mouse is off the part
                // first hit.
                if (PartAt(MakeLocal(event.Mouse.Where), GetPos()) == part) SetValue(Stepped(Value, ScrollStep(part)));
            } while (MouseEvent(event, evMouseAuto));
        }
        ClearEvent(event);
    } else if (event.What == evKeyDown && GetState(sfVisible)) {
        if (HandleKey(event)) ClearEvent(event);
    }
}

}  // namespace tv
