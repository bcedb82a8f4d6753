/*
 * Implements the base behaviour of a rectangular view inside a tree of owners: bounds, colour
 * mapping, state bits, focus, events and the program-wide command set. Coordinates are relative to
 * the owner, and conversions, colours and the search for the modal view walk up the Owner chain.
 * Changes of bounds, state or order end in redraws of the view, or of its owner where cells under
 * it come free. A handled event is turned into evNothing carrying the handler's address, which is
 * how message learns who answered.
 */
#include "tv/view.h"

#include <algorithm>
#include <climits>

#include "tv/group.h"
#include "tv/program.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

// The one set of enabled commands of the program, and whether it changed since the program
// last broadcast cmCommandSetChanged.
struct CommandState {
    TCommandSet Enabled = TCommandSet::All();
    bool Changed = false;
};

CommandState& Commands() {
    static CommandState state;
    return state;
}

void ReplaceCommands(const TCommandSet& next) {
    CommandState& state = Commands();
    // Setting an equal set does not count as a change, so no broadcast follows from it.
    if (!(state.Enabled == next)) {
        state.Enabled = next;
        state.Changed = true;
    }
}

// States that describe the view's place in a running program, not the view itself.
constexpr uint16_t TransientStates = sfActive | sfSelected | sfFocused | sfDragging | sfModal | sfExposed;

// The bytes of the view part of an image: six integers, two bytes, four words.
constexpr std::size_t ViewImageSize = 6 * 2 + 2 + 4 * 2;

}  // namespace

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::TView(TStream& s) {
    // The fields must be read in the order Store writes them, and their sizes must add up to
    // ViewImageSize.
    TRecordReader r(s, ViewImageSize);
    // Origin and size are limited on loading, so an image cannot bring in a negative size or
    // coordinates far outside the range of views.
    Origin.X = std::clamp<int>(r.Integer(), -MaxViewWidth, MaxViewWidth);
    Origin.Y = std::clamp<int>(r.Integer(), -MaxViewHeight, MaxViewHeight);
    Size.X = std::clamp<int>(r.Integer(), 0, MaxViewWidth);
    Size.Y = std::clamp<int>(r.Integer(), 0, MaxViewHeight);
    Cursor.X = r.Integer();
    Cursor.Y = r.Integer();
    GrowMode = r.Byte();
    DragMode = r.Byte();
    HelpCtx = r.Word();
    // Transient bits are dropped here as well as in Store, so an image that has them set cannot
    // load a view as focused or modal.
    State = static_cast<uint16_t>(r.Word() & ~TransientStates);
    Options = r.Word();
    EventMask = r.Word();
}

TView::~TView() {
    // The owner must let go of the view before its memory goes, as must the global MenuBar and
    // StatusLine pointers below.
    if (Owner != nullptr) Owner->UnlinkView(this);
    if (MenuBar == this) MenuBar = nullptr;
    if (StatusLine == this) StatusLine = nullptr;
}

uint16_t TView::StreamType() const { return otView; }

void TView::Store(TStream& s) const {
    TRecordWriter w(s, ViewImageSize);
    w.Integer(static_cast<int16_t>(Origin.X));
    w.Integer(static_cast<int16_t>(Origin.Y));
    w.Integer(static_cast<int16_t>(Size.X));
    w.Integer(static_cast<int16_t>(Size.Y));
    w.Integer(static_cast<int16_t>(Cursor.X));
    w.Integer(static_cast<int16_t>(Cursor.Y));
    w.Byte(GrowMode);
    w.Byte(DragMode);
    w.Word(HelpCtx);
    w.Word(static_cast<uint16_t>(State & ~TransientStates));
    w.Word(Options);
    w.Word(EventMask);
}

// --- Geometry.

TRect TView::GetBounds() const { return TRect(Origin, Origin + Size); }

TRect TView::GetExtent() const { return TRect(0, 0, Size.X, Size.Y); }

TRect TView::GetClipRect() const {
    TRect clip = GetBounds();
    if (Owner != nullptr) clip.Intersect(Owner->GetExtent());
    // Back to the view's own coordinates. A 10 by 5 view at (-2, 1) in an 80 by 25 owner is cut to
    // (0, 1)-(8, 6), which becomes (2, 0)-(10, 5).
    clip.Move(-Origin.X, -Origin.Y);
    return clip;
}

void TView::SetBounds(const TRect& bounds) {
    Origin = bounds.A;
    // A rectangle with its corners reversed gives size zero, never a negative one.
    Size = TPoint(std::max(0, bounds.B.X - bounds.A.X), std::max(0, bounds.B.Y - bounds.A.Y));
}

void TView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    DrawView();
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + Size.X, y + Size.Y)); }

void TView::GrowTo(int x, int y) { Locate(TRect(Origin.X, Origin.Y, Origin.X + x, Origin.Y + y)); }

void TView::Locate(TRect bounds) {
    TPoint min, max;
    SizeLimits(min, max);
    // std::clamp needs its low limit no larger than the high one. When the owner is smaller than
    // the minimum, the minimum wins: at least 16 columns in an owner of 10 gives 16.
    bounds.B.X = bounds.A.X + std::clamp(bounds.B.X - bounds.A.X, min.X, std::max(min.X, max.X));
    bounds.B.Y = bounds.A.Y + std::clamp(bounds.B.Y - bounds.A.Y, min.Y, std::max(min.Y, max.Y));
    if (bounds == GetBounds()) return;
    ChangeBounds(bounds);
    // The cells the view (and its shadow) left behind belong to the views under it.
    if (Owner != nullptr && (State & sfVisible)) Owner->DrawView();
}

void TView::CalcBounds(TRect& bounds, TPoint delta) {
    bounds = GetBounds();
    auto grow = [this](int& edge, int ownerSize, int d) {
        // The owner already has its new size; delta is how much it grew, so the old size is the
        // difference.
        int oldSize = ownerSize - d;
        if ((GrowMode & gfGrowRel) && oldSize != 0) {
            // Scales the edge with rounding. With the owner going from 80 to 100 columns, edge 40
            // becomes (4000 + 40) / 80 = 50; without gfGrowRel it becomes 60.
            edge = (edge * ownerSize + oldSize / 2) / oldSize;
        } else {
            edge += d;
        }
    };
    int ownerX = Owner != nullptr ? Owner->Size.X : 0;
    int ownerY = Owner != nullptr ? Owner->Size.Y : 0;
    if (GrowMode & gfGrowLoX) grow(bounds.A.X, ownerX, delta.X);
    if (GrowMode & gfGrowHiX) grow(bounds.B.X, ownerX, delta.X);
    if (GrowMode & gfGrowLoY) grow(bounds.A.Y, ownerY, delta.Y);
    if (GrowMode & gfGrowHiY) grow(bounds.B.Y, ownerY, delta.Y);
    TPoint min, max;
    SizeLimits(min, max);
    // The limits move only the lower right corner; the upper left stays where growing put it.
    bounds.B.X = bounds.A.X + std::clamp(bounds.B.X - bounds.A.X, min.X, std::max(min.X, max.X));
    bounds.B.Y = bounds.A.Y + std::clamp(bounds.B.Y - bounds.A.Y, min.Y, std::max(min.Y, max.Y));
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
    min = TPoint(0, 0);
    if (Owner != nullptr) {
        max = Owner->Size;
    } else {
        // Half the integer range leaves room to add an origin to the size without overflow.
        max = TPoint(INT_MAX / 2, INT_MAX / 2);
    }
}

TPoint TView::MakeGlobal(TPoint source) const {
    for (const TView* p = this; p != nullptr; p = p->Owner) source += p->Origin;
    return source;
}

TPoint TView::MakeLocal(TPoint source) const {
    for (const TView* p = this; p != nullptr; p = p->Owner) source -= p->Origin;
    return source;
}

bool TView::MouseInView(TPoint mouse) const { return GetExtent().Contains(MakeLocal(mouse)); }

bool TView::ContainsMouse(const TEvent& event) const { return (State & sfVisible) && MouseInView(event.Mouse.Where); }

// --- Colours.

const TPalette& TView::GetPalette() const {
    // An empty palette passes colours on to the owner unchanged.
    static const TPalette none;
    return none;
}

uint8_t TView::MapColor(uint8_t color) const {
    if (color == 0) return ErrorAttr;
    int index = color;
    for (const TView* p = this; p != nullptr; p = p->Owner) {
        const TPalette& palette = p->GetPalette();
        if (palette.IsEmpty()) continue;
        if (index > palette.Size()) return ErrorAttr;
        // Each palette's result is the index into the next owner's. If entry 2 here is 5 and the
        // owner's entry 5 is 0x1F, with no palette above, colour 2 maps to 0x1F. An index of 0 or
        // past a palette's end gives ErrorAttr.
        index = palette[index];
        if (index == 0) return ErrorAttr;
    }
    return static_cast<uint8_t>(index);
}

uint16_t TView::GetColor(uint16_t color) const {
    uint16_t result = MapColor(static_cast<uint8_t>(color & 0xFF));
    // Two colours travel in one word. A zero high byte means there is no second colour, so it
    // stays zero instead of becoming ErrorAttr.
    if (color >> 8) result = static_cast<uint16_t>(result | (MapColor(static_cast<uint8_t>(color >> 8)) << 8));
    return result;
}

// --- Cursor.

void TView::SetCursor(int x, int y) {
    Cursor = TPoint(x, y);
    DrawCursor();
}

void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }

void TView::DrawCursor() {
    if ((State & sfFocused) && Application != nullptr) Application->UpdateCursor();
}

// --- State.

void TView::SetState(uint16_t aState, bool enable) {
    const bool wasVisible = (State & sfVisible) != 0;
    if (enable) {
        State |= aState;
    } else {
        State &= static_cast<uint16_t>(~aState);
    }
    // Without an owner only the bits change: nothing is drawn, counted or broadcast.
    if (Owner == nullptr) return;
    // The owner's count follows real changes of the bit, so showing a visible view again does not
    // count it twice.
    if (wasVisible != ((State & sfVisible) != 0)) {
        if (wasVisible) {
            --Owner->visibleCount_;
        } else {
            ++Owner->visibleCount_;
        }
    }
    // Compares the whole mask, so the effects below need one state per call. sfVisible combined
    // with sfShadow would change the bits and the count but draw nothing.
    switch (aState) {
    case sfVisible:
        if (Owner->State & sfExposed) SetState(sfExposed, enable);
        // Showing draws the view; hiding gives its cells (and shadow) back to the views under it.
        if (enable) {
            DrawView();
            // The shadow falls on cells outside the view, which DrawView of the view itself does
            // not touch.
            if (State & sfShadow) Owner->DrawView();
        } else {
            Owner->DrawView();
        }
        // A selectable view that appears or vanishes can change which view should be current.
        if (Options & ofSelectable) Owner->ResetCurrent();
        break;
    case sfCursorVis:
    case sfCursorIns: DrawCursor(); break;
    case sfShadow: Owner->DrawView(); break;
    case sfFocused:
        DrawCursor();
        message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
        break;
    default: break;
    }
}

void TView::Show() {
    if (!(State & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
    if (State & sfVisible) SetState(sfVisible, false);
}

void TView::Select() {
    if (!(Options & ofSelectable)) return;
    if (Options & ofTopSelect) MakeFirst();
    // MakeFirst may already have made this view current through ResetCurrent, so Current is tested
    // after it.
    if (Owner != nullptr && Owner->Current != this) Owner->SetCurrent(this, TGroup::normalSelect);
}

bool TView::Focus() {
    if (State & (sfSelected | sfModal)) return true;
    if (Owner == nullptr) return true;
    // The owners are focused first, from the outermost inward. False means a view on the way
    // refused, and this one is then not selected.
    if (!Owner->Focus()) return false;
    TView* current = Owner->Current;
    // The current view may refuse to lose the focus, for instance while its contents are not
    // valid.
    if (current != nullptr && (current->Options & ofValidate) && !current->Valid(cmReleasedFocus)) return false;
    Select();
    return true;
}

void TView::MakeFirst() {
    if (Owner != nullptr) PutInFrontOf(Owner->First());
}

void TView::PutInFrontOf(TView* target) {
    // Already in place. For the last view NextView is null, so a null target, which means behind
    // all others, ends here too.
    if (Owner == nullptr || target == this || target == NextView()) return;
    if (target != nullptr && target->Owner != Owner) return;
    // A local copy, so that relinking does not depend on the Owner field while the view is out of
    // the list.
    TGroup* owner = Owner;
    owner->Unlink(this);
    owner->LinkBefore(this, target);
    if (State & sfVisible) {
        owner->DrawView();
        if (Options & ofSelectable) owner->ResetCurrent();
    }
}

TView* TView::NextView() const { return nextInOwner_; }

TView* TView::PrevView() const { return prevInOwner_; }

TView* TView::TopView() const {
    for (const TView* p = this; p != nullptr; p = p->Owner) {
        // The view itself counts, so a modal view is its own TopView.
        if (p->State & sfModal) return const_cast<TView*>(p);
    }
    return nullptr;
}

uint16_t TView::GetHelpCtx() const {
    if (State & sfDragging) return hcDragging;
    return HelpCtx;
}

// --- Events.

void TView::HandleEvent(TEvent& event) {
    if (event.What != evMouseDown) return;
    if ((State & (sfSelected | sfDisabled)) || !(Options & ofSelectable)) return;
    // The click that focuses the view is used up by it, unless ofFirstClick asks to handle it too.
    // If the focus was refused, the click is always dropped.
    if (!Focus() || !(Options & ofFirstClick)) ClearEvent(event);
}

void TView::ClearEvent(TEvent& event) {
    event.What = evNothing;
    // message returns this address to the sender as the view that handled the event.
    event.Message.InfoPtr = this;
}

void TView::GetEvent(TEvent& event) {
    if (Owner != nullptr) {
        Owner->GetEvent(event);
    } else {
        event = TEvent();
    }
}

void TView::PutEvent(const TEvent& event) {
    if (Owner != nullptr) Owner->PutEvent(event);
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
    do {
        GetEvent(event);
    } while (!(event.What & (mask | evMouseUp)));
    // Events outside the mask are swallowed. False means the button was released, so a caller can
    // loop on the result while dragging.
    return event.What != evMouseUp;
}

void TView::KeyEvent(TEvent& event) {
    do {
        GetEvent(event);
    } while (event.What != evKeyDown);
}

void TView::EventError(TEvent& event) {
    if (Owner != nullptr) Owner->EventError(event);
}

void TView::EndModal(uint16_t command) {
    TView* top = TopView();
    // The request goes to the nearest modal owner. When this view is itself the modal one, the
    // test stops it from calling itself without end.
    if (top != nullptr && top != this) top->EndModal(command);
}

uint16_t TView::Execute() { return cmCancel; }

bool TView::Valid(uint16_t) { return true; }

// Size 0 goes with GetData and SetData moving nothing; a view that carries data overrides all
// three together.
uint16_t TView::DataSize() { return 0; }
void TView::GetData(void*) {}
void TView::SetData(const void*) {}

// --- Commands.

bool TView::CommandEnabled(uint16_t command) { return Commands().Enabled.Has(command); }

void TView::EnableCommand(uint16_t command) {
    // Works on a copy, so that ReplaceCommands can compare it with the set in force.
    TCommandSet next = Commands().Enabled;
    next.EnableCmd(command);
    ReplaceCommands(next);
}

void TView::DisableCommand(uint16_t command) {
    TCommandSet next = Commands().Enabled;
    next.DisableCmd(command);
    ReplaceCommands(next);
}

void TView::EnableCommands(const TCommandSet& commands) {
    TCommandSet next = Commands().Enabled;
    next.EnableCmd(commands);
    ReplaceCommands(next);
}

void TView::DisableCommands(const TCommandSet& commands) {
    TCommandSet next = Commands().Enabled;
    next.DisableCmd(commands);
    ReplaceCommands(next);
}

void TView::GetCommands(TCommandSet& commands) { commands = Commands().Enabled; }

void TView::SetCommands(const TCommandSet& commands) { ReplaceCommands(commands); }

bool TView::CommandSetChanged(bool clear) {
    // Read before clearing, so the caller learns of the change that this call resets.
    bool changed = Commands().Changed;
    if (clear) Commands().Changed = false;
    return changed;
}

// --- Messages.

namespace {

// The view that handled the event: ClearEvent leaves its own address in InfoPtr.
TView* Deliver(TView& receiver, TEvent event) {
    receiver.HandleEvent(event);
    // The pointer is only taken as a view once the event is cleared; until then it may still be
    // the sender's own data.
    return event.What == evNothing ? static_cast<TView*>(event.Message.InfoPtr) : nullptr;
}

}  // namespace

TView* message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
    if (receiver == nullptr) return nullptr;
    TEvent event;
    event.What = what;
    event.Message.Command = command;
    event.Message.InfoPtr = infoPtr;
    return Deliver(*receiver, event);
}

TView* message(TView* receiver, uint16_t what, uint16_t command, int32_t infoLong) {
    if (receiver == nullptr) return nullptr;
    TEvent event;
    event.What = what;
    event.Message.Command = command;
    // The number is for the receiver only; the result is still the handling view or null.
    event.Message.InfoLong = infoLong;
    return Deliver(*receiver, event);
}

uint8_t GetShiftState() { return Application != nullptr ? Application->ShiftState : 0; }

}  // namespace tv
