#pragma once

// A group: a view made of subviews, in Z order (front first). It owns them: destroying the
// group destroys every subview still in it.

#include <functional>
#include <memory>
#include <vector>

#include "tv/view.h"

namespace tv {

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

    // --- Subviews. Insert takes ownership of p (which must be freshly made or taken out of
    // its group) and puts it in front of the others; it is selected when selectable and
    // visible. Returns p. A null p is ignored.
    TView* Insert(TView* p);
    template <class T>
    T* Insert(std::unique_ptr<T> p) {
        T* raw = p.release();
        Insert(static_cast<TView*>(raw));
        return raw;
    }
    // Takes ownership of p and puts it directly in front of target (nullptr: at the back).
    void InsertBefore(TView* p, TView* target);
    // Takes p out of the group and hands it back; dropping the result destroys it.
    std::unique_ptr<TView> Delete(TView* p);
    // Destroys every subview.
    void DeleteAll();
    bool Contains(const TView* p) const;

    // Front-most and back-most subview (nullptr when empty); all of them, front to back.
    TView* First() const { return subviews_.empty() ? nullptr : subviews_.front(); }
    TView* Last() const { return subviews_.empty() ? nullptr : subviews_.back(); }
    const std::vector<TView*>& Subviews() const { return subviews_; }
    int IndexOf(const TView* p) const;   // 1-based from the front, 0 when absent
    TView* At(int index) const;          // 1-based from the front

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

private:
    friend class TView;
    void HandleFocusedEvent(TEvent& event);
    void DoHandleEvent(TView* p, TEvent& event);
    void ResetCurrent();
    void FocusView(TView* p, bool enable);
    void SelectView(TView* p, bool enable);
    void Unlink(TView* p);
    void LinkAt(TView* p, size_t index);

    std::vector<TView*> subviews_;   // front first
    // Raised whenever a subview leaves, so that a walk over a snapshot needs to look a view up
    // again only after one did.
    uint64_t removals_ = 0;
};

}  // namespace tv
