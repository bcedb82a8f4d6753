/*
 * Manages a set of subviews that the group owns: a doubly linked list from front_ to back_, one of
 * them at most being Current. Events come in through HandleEvent and reach the subviews by way of
 * DoHandleEvent, which filters them by phase, state and mask. Changes to the list go through
 * LinkBefore and Unlink, which keep the links, the counts and the running walks consistent.
 * ExecView and Execute run a view modally until EndState is set and Valid agrees. Lock and Unlock
 * bracket changes so that the redraw is done once at the end.
 */
#include "tv/group.h"

#include <algorithm>
#include <cstddef>

#include "tv/program.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable | ofBuffered;
    // The group accepts every kind of event, as it cannot know what its subviews want; their own
    // masks are checked on delivery.
    EventMask = 0xFFFF;
}

// Reads the parts in the order in which Store writes them. The current view is set last, when the
// subviews are linked and awake.
TGroup::TGroup(TStream& s) : TView(s) {
    uint16_t count = s.ReadWord();
    s.BeginPeerLoad(this);
    for (uint16_t i = 0; i < count && s.Ok(); ++i) {
        std::unique_ptr<TView> p = s.GetAs<TView>();
        if (!p) break;
        Insert(std::move(p));
    }
    uint16_t current = s.ReadWord();
    // Peers count from the back and At counts from the front: of three subviews, peer 1 is At(3)
    // and peer 3 is At(1).
    s.EndPeerLoad([this](uint16_t index) -> TStreamable* { return At(static_cast<int>(count_) + 1 - index); });
    // Every link among the subviews is in place now.
    Walk([](TView* p) {
        p->Awaken();
        return false;
    });
    TView* p = current != 0 ? At(static_cast<int>(current)) : nullptr;
    if (p != nullptr) SetCurrent(p, normalSelect);
}

TGroup::~TGroup() { DestroySubviews(); }

// Takes the views off the list without hiding them or choosing a new current view, unlike
// UnlinkView. Each one is unlinked and loses its owner before it is deleted, so its destructor
// does not find a group that still lists it.
void TGroup::DestroySubviews() {
    Current = nullptr;
    while (front_ != nullptr) {
        TView* p = front_;
        Unlink(p);
        p->Owner = nullptr;
        delete p;
    }
}

uint16_t TGroup::StreamType() const { return otGroup; }

// The image: the view part, the count of subviews, the subviews from the back to the front,
// then the current view's position from the front (0 none). Peers are numbered from the
// back, 1 first, in the order they are stored.
void TGroup::Store(TStream& s) const {
    TView::Store(s);
    s.WriteWord(static_cast<uint16_t>(count_));
    s.BeginPeerStore([this](const TStreamable* peer) -> uint16_t {
        uint16_t fromBack = 1;
        for (const TView* p = back_; p != nullptr; p = p->prevInOwner_, ++fromBack) {
            if (p == peer) return fromBack;
        }
        // A peer that is not a subview of this group is stored as 0.
        return 0;
    });
    for (const TView* p = back_; p != nullptr; p = p->prevInOwner_) s.Put(p);
    s.EndPeerStore();
    // With no current view IndexOf finds no match, so 0 is written.
    s.WriteWord(static_cast<uint16_t>(IndexOf(Current)));
}

// --- Subviews.

TSubviewList::iterator& TSubviewList::iterator::operator++() {
    at_ = at_->NextView();
    return *this;
}

TSubviewList::iterator& TSubviewList::iterator::operator--() {
    // A null position is the end of the list, and stepping back from there gives the last view.
    at_ = at_ == nullptr ? group_->Last() : at_->PrevView();
    return *this;
}

TSubviewList::iterator TSubviewList::begin() const { return {group_, group_->First()}; }

std::size_t TSubviewList::size() const { return group_->SubviewCount(); }

void TGroup::Unlink(TView* p) {
    // A walk that was about to visit p is moved to the view after it; otherwise it would go on
    // with a view that may be deleted.
    for (TWalk* walk = walks_; walk != nullptr; walk = walk->Outer) {
        if (walk->Next == p) walk->Next = p->nextInOwner_;
    }
    (p->prevInOwner_ != nullptr ? p->prevInOwner_->nextInOwner_ : front_) = p->nextInOwner_;
    (p->nextInOwner_ != nullptr ? p->nextInOwner_->prevInOwner_ : back_) = p->prevInOwner_;
    p->nextInOwner_ = nullptr;
    p->prevInOwner_ = nullptr;
    --count_;
    // Looks at the state p has at this moment: DestroySubviews leaves views visible, while
    // UnlinkView has hidden them before it comes here.
    if (p->State & sfVisible) --visibleCount_;
}

// Puts p in front of target, or at the very back when target is null.
void TGroup::LinkBefore(TView* p, TView* target) {
    p->nextInOwner_ = target;
    p->prevInOwner_ = target != nullptr ? target->prevInOwner_ : back_;
    (p->prevInOwner_ != nullptr ? p->prevInOwner_->nextInOwner_ : front_) = p;
    (target != nullptr ? target->prevInOwner_ : back_) = p;
    p->linkStamp_ = ++linkStamps_;
    ++count_;
    if (p->State & sfVisible) ++visibleCount_;
}

void TGroup::LinkView(TView* p, TView* target) {
    // A view that already has an owner is refused, since its links can belong to one list only.
    if (p == nullptr || p->Owner != nullptr || p == this) return;
    // A target from another group is ignored and p goes to the back.
    if (target != nullptr && target->Owner != this) target = nullptr;
    // A view 30 wide in a group 80 wide is placed at column 25.
    if (p->Options & ofCenterX) p->Origin.X = (Size.X - p->Size.X) / 2;
    if (p->Options & ofCenterY) p->Origin.Y = (Size.Y - p->Size.Y) / 2;
    uint16_t saveState = p->State;
    // Hidden while it is linked, the view is shown again only after Owner is set, when it has a
    // place to draw.
    p->Hide();
    LinkBefore(p, target);
    p->Owner = this;
    if (saveState & sfVisible) p->Show();
    // A view joining an active group is active with it.
    if (State & sfActive) p->SetState(sfActive, true);
}

bool TGroup::UnlinkView(TView* p) {
    if (p == nullptr || p->Owner != this) return false;
    uint16_t saveState = p->State;
    p->Hide();
    Unlink(p);
    p->Owner = nullptr;
    if (Current == p) {
        // Current is cleared first, so that ResetCurrent does not send focus or selection changes
        // to the view that has just left.
        Current = nullptr;
        ResetCurrent();
    }
    // The flag is set directly and not through Show, because the view has no owner to draw in; it
    // serves when the view is linked again.
    if (saveState & sfVisible) p->State |= sfVisible;
    if (p->State & sfExposed) p->SetState(sfExposed, false);
    return true;
}

void TGroup::Delete(TView* p) { std::unique_ptr<TView> doomed = Detach(p); }

void TGroup::DeleteAll() {
    Lock();
    while (front_ != nullptr) Delete(front_);
    Unlock();
}

// By address only: callers ask about views that may be gone already.
bool TGroup::Contains(const TView* p) const { return p != nullptr && IndexOf(p) != 0; }

// Positions start at 1 for the front view, and 0 means not found. At turns a position back into a
// view.
int TGroup::IndexOf(const TView* p) const {
    int index = 1;
    for (const TView* q = front_; q != nullptr; q = q->nextInOwner_, ++index) {
        if (q == p) return index;
    }
    return 0;
}

TView* TGroup::At(int index) const {
    if (index < 1) return nullptr;
    TView* p = front_;
    while (p != nullptr && --index > 0) p = p->nextInOwner_;
    return p;
}

// Visits the subviews front to back until visit returns true, and returns that view. A view
// that leaves meanwhile is passed over (Unlink moves the walk on), one that joins is not
// visited: it carries a later stamp.
template <class Visit>
TView* TGroup::Walk(Visit visit) const {
    // The walk lives on the stack and is entered in walks_, where Unlink can reach it. Walks may
    // nest, each pointing to the one outside it.
    TWalk walk{front_, linkStamps_, walks_};
    walks_ = &walk;
    TView* found = nullptr;
    while (walk.Next != nullptr) {
        TView* p = walk.Next;
        // The next view is noted before the visit, because p may be unlinked or deleted during it.
        walk.Next = p->nextInOwner_;
        if (p->linkStamp_ <= walk.LastStamp && visit(p)) {
            found = p;
            break;
        }
    }
    walks_ = walk.Outer;
    return found;
}

void TGroup::ForEach(const std::function<void(TView*)>& action) {
    Walk([&](TView* p) {
        action(p);
        return false;
    });
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
    return Walk([&](TView* p) { return test(p); });
}

// --- Focus.

void TGroup::FocusView(TView* p, bool enable) {
    if ((State & sfFocused) && p != nullptr) p->SetState(sfFocused, enable);
}

void TGroup::SelectView(TView* p, bool enable) {
    if (p != nullptr) p->SetState(sfSelected, enable);
}

// Moves focus and selection from the old current view to p. With enterSelect the old view stays
// selected, and with leaveSelect p is taken to be selected already; ExecView uses the two as a
// pair around a modal run.
void TGroup::SetCurrent(TView* p, TSelectMode mode) {
    if (Current == p) return;
    if (p != nullptr && p->Owner != this) return;
    Lock();
    FocusView(Current, false);
    if (mode != enterSelect) SelectView(Current, false);
    if (mode != leaveSelect) SelectView(p, true);
    FocusView(p, true);
    Current = p;
    Unlock();
}

void TGroup::ResetCurrent() {
    // Takes the frontmost view that is visible, enabled and selectable, or null if there is none,
    // which leaves the group without a current view.
    TView* p = Walk(
        [](TView* v) { return (v->State & (sfVisible | sfDisabled)) == sfVisible && (v->Options & ofSelectable); });
    SetCurrent(p, normalSelect);
}

void TGroup::SelectNext(bool forwards) {
    if (Current == nullptr || Current->Owner != this) return;
    TView* p = Current;
    while (true) {
        if (forwards) {
            p = p->nextInOwner_ != nullptr ? p->nextInOwner_ : front_;
        } else {
            p = p->prevInOwner_ != nullptr ? p->prevInOwner_ : back_;
        }
        // Having come full circle, no other view qualifies; without this test the loop would not
        // end.
        if (p == Current) return;
        if ((p->State & (sfVisible | sfDisabled)) == sfVisible && (p->Options & ofSelectable)) {
            p->Select();
            return;
        }
    }
}

// Returns false only when the current view refuses to release the focus. True does not promise a
// move, as there may be no other view to select.
bool TGroup::FocusNext(bool forwards) {
    if (Current != nullptr && (Current->Options & ofValidate) && !Current->Valid(cmReleasedFocus)) return false;
    SelectNext(forwards);
    return true;
}

// --- Events.

void TGroup::DoHandleEvent(TView* p, TEvent& event) {
    if (p == nullptr) return;
    // Disabled views miss keys, commands and the mouse, but still get broadcasts, so they can keep
    // up with changes.
    if ((p->State & sfDisabled) && (event.What & (evMouse | evMouseWheel | evKeyboard | evCommand))) return;
    switch (Phase) {
    case TPhase::PreProcess:
        if (!(p->Options & ofPreProcess)) return;
        break;
    case TPhase::PostProcess:
        if (!(p->Options & ofPostProcess)) return;
        break;
    case TPhase::Focused: break;
    }
    // The wheel goes wherever presses of the mouse go: the stored images of views keep
    // masks that were made before it existed.
    const uint16_t mask =
        (p->EventMask & evMouseDown) ? static_cast<uint16_t>(p->EventMask | evMouseWheel) : p->EventMask;
    if (event.What & mask) p->HandleEvent(event);
}

// Offers a key or command first to the views with ofPreProcess, then to the current view, then to
// those with ofPostProcess. Once a view clears the event its What matches no mask, so the
// remaining steps pass it on to nobody.
void TGroup::HandleFocusedEvent(TEvent& event) {
    const auto deliver = [&](TView* p) {
        DoHandleEvent(p, event);
        return false;
    };
    Phase = TPhase::PreProcess;
    Walk(deliver);
    Phase = TPhase::Focused;
    DoHandleEvent(Current, event);
    Phase = TPhase::PostProcess;
    Walk(deliver);
    // DeliverTo relies on the phase it finds, so it must not be left at PostProcess, where most
    // views would be skipped.
    Phase = TPhase::Focused;
}

void TGroup::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evNothing) return;
    if (event.What & (evKeyboard | evCommand)) {
        HandleFocusedEvent(event);
    } else if (event.What & (evMouse | evMouseWheel)) {
        Phase = TPhase::Focused;
        // The frontmost view under the mouse gets the event, and views it covers do not, even if
        // it ignores the event.
        TView* target = FirstThat([&](TView* p) { return p->ContainsMouse(event); });
        DoHandleEvent(target, event);
    } else {
        Phase = TPhase::Focused;
        DeliverBroadcast(event);
    }
}

void TGroup::DeliverBroadcast(TEvent& event) {
    // A broadcast that a view answered (cleared) reaches no view after it.
    Walk([&](TView* p) {
        DoHandleEvent(p, event);
        return event.What == evNothing;
    });
}

void TGroup::DeliverTo(TView* p, TEvent& event) {
    // A view that is not a direct subview gets nothing.
    if (p != nullptr && p->Owner == this) DoHandleEvent(p, event);
}

// --- Modal execution.

uint16_t TGroup::ExecView(TView* p) {
    if (p == nullptr) return cmCancel;
    if (Application != nullptr && Application->Terminating()) return cmCancel;
    uint16_t saveOptions = p->Options;
    TGroup* saveOwner = p->Owner;
    TView* saveCurrent = Current;
    TCommandSet saveCommands;
    GetCommands(saveCommands);
    p->Options &= static_cast<uint16_t>(~ofSelectable);
    p->SetState(sfModal, true);
    // A view without an owner is linked for the run only and taken out afterwards. It is not
    // deleted, so it still belongs to the caller.
    if (saveOwner == nullptr) LinkView(p, First());
    SetCurrent(p, enterSelect);
    uint16_t result = p->Execute();
    // The view that was current comes back before p leaves: deleting the current view would
    // select another one, and a nested run (a menu box over the menu bar) would leave that one
    // unselected, deaf to the mouse.
    if (Contains(saveCurrent) || saveCurrent == nullptr) SetCurrent(saveCurrent, leaveSelect);
    if (saveOwner == nullptr) UnlinkView(p);
    p->SetState(sfModal, false);
    p->Options = saveOptions;
    // Undoes whatever the modal run enabled or disabled among the commands.
    SetCommands(saveCommands);
    return result;
}

uint16_t TGroup::Execute() {
    do {
        // Cleared on each round: when Valid refuses to end, the old value would otherwise stop the
        // inner loop after one event.
        EndState = 0;
        do {
            TEvent event;
            GetEvent(event);
            HandleEvent(event);
            // An event that nobody cleared is passed up through the owners by EventError.
            if (event.What != evNothing) EventError(event);
        } while (EndState == 0);
    } while (!Valid(EndState));
    return EndState;
}

void TGroup::EndModal(uint16_t command) {
    // Only a modal group ends its own loop; otherwise the request goes to the base class.
    if (State & sfModal) {
        EndState = command;
    } else {
        TView::EndModal(command);
    }
}

void TGroup::EventError(TEvent& event) {
    if (Owner != nullptr) Owner->EventError(event);
}

// --- Drawing.

void TGroup::Lock() {
    // The count stops at 255, so that it cannot wrap round to 0 and look unlocked.
    if (LockFlag < 255) ++LockFlag;
}

void TGroup::Unlock() {
    if (LockFlag == 0) return;
    // Only the outermost Unlock draws, and only if a redraw was asked for in the meantime.
    if (--LockFlag == 0 && NeedsRedraw) {
        NeedsRedraw = false;
        DrawView();
    }
}

void TGroup::Draw() { DrawSubViews(); }

void TGroup::DrawSubViews() {
    // Back to front, so that a view's shadow darkens what the views behind it drew.
    for (TView* p = back_; p != nullptr; p = p->prevInOwner_) {
        if (p->State & sfVisible) p->DrawView();
    }
}

void TGroup::Redraw() { DrawView(); }

void TGroup::ChangeBounds(const TRect& bounds) {
    TPoint delta(bounds.Width() - Size.X, bounds.Height() - Size.Y);
    // A plain move leaves the subviews alone, since their positions are relative to the group.
    if (delta == TPoint(0, 0)) {
        SetBounds(bounds);
        DrawView();
        return;
    }
    SetBounds(bounds);
    Lock();
    // Each subview works out its new bounds from the change in size, +5 and 0 for a group made
    // five columns wider.
    ForEach([&](TView* p) {
        TRect r;
        p->CalcBounds(r, delta);
        p->ChangeBounds(r);
    });
    NeedsRedraw = true;
    Unlock();
}

void TGroup::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // Active and dragging concern all subviews, focus only the current one, and exposure only
    // those that are visible.
    if (aState & (sfActive | sfDragging)) {
        Lock();
        ForEach([&](TView* p) { p->SetState(aState, enable); });
        Unlock();
    }
    if ((aState & sfFocused) && Current != nullptr) Current->SetState(sfFocused, enable);
    if (aState & sfExposed) {
        ForEach([&](TView* p) {
            if (p->State & sfVisible) p->SetState(sfExposed, enable);
        });
    }
}

bool TGroup::Valid(uint16_t command) {
    // Leaving the focus is a question for the current view alone. Any other command is put to the
    // subviews in turn, until one refuses.
    if (command == cmReleasedFocus) {
        if (Current != nullptr && (Current->Options & ofValidate)) return Current->Valid(command);
        return true;
    }
    return Walk([command](TView* p) { return !p->Valid(command); }) == nullptr;
}

uint16_t TGroup::GetHelpCtx() const {
    uint16_t h = Current != nullptr ? Current->GetHelpCtx() : hcNoContext;
    if (h == hcNoContext) h = TView::GetHelpCtx();
    return h;
}

// --- Data.

uint16_t TGroup::DataSize() {
    // Summed in 32 bits and capped at 65535, so a large total does not wrap to a small one.
    uint32_t total = 0;
    for (TView* p = front_; p != nullptr; p = p->nextInOwner_) total += p->DataSize();
    return static_cast<uint16_t>(std::min<uint32_t>(total, 0xFFFF));
}

void TGroup::GetData(void* rec) {
    auto* bytes = static_cast<uint8_t*>(rec);
    std::size_t offset = 0;
    // The record is laid out from the back view to the front one, and SetData must keep the same
    // order. Views with 2, 22 and 4 bytes start at offsets 0, 2 and 24.
    for (TView* p = back_; p != nullptr; p = p->prevInOwner_) {
        p->GetData(bytes + offset);
        offset += p->DataSize();
    }
}

void TGroup::SetData(const void* rec) {
    const auto* bytes = static_cast<const uint8_t*>(rec);
    std::size_t offset = 0;
    for (TView* p = back_; p != nullptr; p = p->prevInOwner_) {
        p->SetData(bytes + offset);
        offset += p->DataSize();
    }
}

}  // namespace tv
