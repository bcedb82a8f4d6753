#pragma once

// A group: a view made of subviews, in Z order (front first). It owns them: destroying the
// group destroys every subview still in it.

#include <cassert>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "tv/view.h"

namespace tv {

class TGroup;

// The subviews of a group, front to back, as a range (reverse it for back to front). It must
// not be walked while views join or leave the group (ForEach and FirstThat allow that); copy
// it into a vector to keep a snapshot.
class TSubviewList {
public:
    class iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = TView*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TView*;

        iterator() = default;
        iterator(const TGroup* group, TView* at) : group_(group), at_(at) {}
        TView* operator*() const { return at_; }
        iterator& operator++();
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        iterator& operator--();
        iterator operator--(int) {
            iterator before = *this;
            --*this;
            return before;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }

    private:
        const TGroup* group_ = nullptr;
        TView* at_ = nullptr;  // nullptr: past the back
    };
    using reverse_iterator = std::reverse_iterator<iterator>;

    explicit TSubviewList(const TGroup* group) : group_(group) {}
    iterator begin() const;
    iterator end() const { return {group_, nullptr}; }
    reverse_iterator rbegin() const { return reverse_iterator(end()); }
    reverse_iterator rend() const { return reverse_iterator(begin()); }
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    operator std::vector<TView*>() const { return {begin(), end()}; }

private:
    const TGroup* group_;
};

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    // Stream constructor: the view part, then the subviews back to front (each a stream
    // object, closed by the null object), then the index of the current view (0 none),
    // counting from the front with 1; peer links between subviews are resolved at the end.
    explicit TGroup(TStream& s);
    ~TGroup() override;

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;

    // --- Subviews. Insert takes ownership of p and puts it in front of the others; it is
    // selected when selectable and visible. Returns p, as the type it was passed as. A null
    // p is ignored.
    template <class T>
    T* Insert(std::unique_ptr<T> p) {
        T* view = p.get();
        InsertBefore(std::move(p), First());
        return view;
    }
    // Takes ownership of p and puts it directly in front of target (nullptr: at the back).
    template <class T>
    T* InsertBefore(std::unique_ptr<T> p, TView* target) {
        // A view still in a group has an owner already: handing it over again is a fault.
        assert(p == nullptr || p->Owner == nullptr);
        T* view = p.release();
        LinkView(view, target);
        return view;
    }
    // Takes p out of the group and hands it back to the caller, to move it elsewhere (null
    // when p is not a subview).
    template <class T>
    [[nodiscard]] std::unique_ptr<T> Detach(T* p) {
        return std::unique_ptr<T>(UnlinkView(p) ? p : nullptr);
    }
    // Takes p out of the group and destroys it (nothing when p is not a subview).
    void Delete(TView* p);
    // Destroys every subview.
    void DeleteAll();
    bool Contains(const TView* p) const;

    // Front-most and back-most subview (nullptr when empty); all of them, front to back.
    TView* First() const { return front_; }
    TView* Last() const { return back_; }
    TSubviewList Subviews() const { return TSubviewList(this); }
    std::size_t SubviewCount() const { return count_; }
    // Subviews whose sfVisible is set, kept as they join, leave, show and hide.
    std::size_t VisibleSubviewCount() const { return visibleCount_; }
    int IndexOf(const TView* p) const;  // 1-based from the front, 0 when absent
    TView* At(int index) const;         // 1-based from the front

    // Calls action for each subview, front to back. Views inserted meanwhile are skipped;
    // views removed meanwhile are not visited any more.
    void ForEach(const std::function<void(TView*)>& action);
    // The first subview, front to back, for which test holds.
    TView* FirstThat(const std::function<bool(TView*)>& test) const;

    // --- Focus. Current is the selected subview (nullptr when none).
    TView* Current = nullptr;
    // How SetCurrent treats the old and the new view: normalSelect deselects the old one
    // and selects the new one; enterSelect (entering a modal view) leaves the old one
    // selected; leaveSelect (coming back from it) does not select the new one again.
    enum TSelectMode : uint8_t { normalSelect, enterSelect, leaveSelect };
    void SetCurrent(TView* p, TSelectMode mode);
    // Selects the next selectable, visible, enabled subview: forwards = false goes in
    // insertion order (the Tab order of a dialog), true the other way. Wraps around.
    void SelectNext(bool forwards);
    // SelectNext, but only when the current view lets the focus go; false when refused.
    bool FocusNext(bool forwards);

    // --- Events: focused events (keys, commands) go to the ofPreProcess subviews, then to
    // Current, then to the ofPostProcess subviews; mouse events to the front-most visible
    // subview under the mouse; broadcasts to every subview, until one clears the event.
    void HandleEvent(TEvent& event) override;
    TPhase Phase = TPhase::Focused;

    // --- Modal execution. ExecView inserts p when it is not yet a subview, makes it current
    // and modal, runs its loop until EndModal and returns the command that ended it. A view
    // it inserted is taken out again afterwards (and stays the caller's); the previous
    // current view is selected again.
    uint16_t ExecView(TView* p);
    uint16_t Execute() override;
    void EndModal(uint16_t command) override;
    uint16_t EndState = 0;

    // --- Drawing. Lock defers drawing of the group and its subviews until the matching
    // Unlock, which then draws the group once.
    void Lock();
    void Unlock();
    bool IsLocked() const { return LockFlag > 0; }
    uint8_t LockFlag = 0;
    void Draw() override;
    void Redraw();
    // Draws every subview.
    void DrawSubViews();

    void ChangeBounds(const TRect& bounds) override;
    void SetState(uint16_t aState, bool enable) override;
    bool Valid(uint16_t command) override;
    uint16_t GetHelpCtx() const override;
    void EventError(TEvent& event) override;

    // --- Data: the subviews' records one after the other, back to front (insertion order).
    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    // Set by Lock-ed drawing: the group must be drawn again at Unlock.
    bool NeedsRedraw = false;

protected:
    // Destroys every subview without the focus changes and redrawing of Delete: for
    // destructors, when the whole tree goes away.
    void DestroySubviews();
    // Hands a broadcast to the subviews, front to back, until one answers (clears it). A
    // group whose views act on few broadcasts may hand on only those, to the views that
    // take them (with DeliverTo), so that the many others do not visit each of its views.
    virtual void DeliverBroadcast(TEvent& event);
    // Hands the event to p as the group would: by its event mask, and not when disabled
    // for input.
    void DeliverTo(TView* p, TEvent& event);

private:
    friend class TView;
    void HandleFocusedEvent(TEvent& event);
    void DoHandleEvent(TView* p, TEvent& event);
    void ResetCurrent();
    void FocusView(TView* p, bool enable);
    void SelectView(TView* p, bool enable);
    // A walk of ForEach or FirstThat under way; Unlink moves it past a view that leaves.
    struct TWalk {
        TView* Next;
        uint64_t LastStamp;  // views linked after the walk began are skipped
        TWalk* Outer;
    };
    template <class Visit>
    TView* Walk(Visit visit) const;
    // Links p in as a subview in front of target without any ownership changing hands:
    // the owning Insert and a modal run of a view the caller keeps (ExecView) share it.
    void LinkView(TView* p, TView* target);
    // Takes p out of the group, moving the focus on; false when p is not a subview. Ownership
    // stays with whoever has it: Detach, Delete, a view being destroyed, ExecView.
    bool UnlinkView(TView* p);
    void Unlink(TView* p);
    // Links p in directly in front of target (nullptr: at the back).
    void LinkBefore(TView* p, TView* target);

    TView* front_ = nullptr;
    TView* back_ = nullptr;
    std::size_t count_ = 0;
    std::size_t visibleCount_ = 0;
    uint64_t linkStamps_ = 0;
    mutable TWalk* walks_ = nullptr;
};

}  // namespace tv
