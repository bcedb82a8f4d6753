/*
 * Checks how TGroup routes events, moves focus, keeps its list of subviews, exchanges data
 * records, runs modal views, draws and resizes. A test that uses DeskTop creates a TestHarness
 * first, puts views into DeskTop or into a group of its own, then drives them with simulated input
 * or direct calls. MarkViews can share one log vector, so the order of its entries shows the path
 * an event took. Insert places a view in front of its siblings, which is why front-to-back results
 * read in reverse of the insertion order.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "test_app.h"
#include "test_views.h"

using namespace tv;
using tvtest::MarkView;

namespace {

// Fills in Log and Name before Insert takes ownership. The returned pointer doesn't own the view
// and stays valid only while the view exists. A test that records nothing passes a null log.
MarkView* AddMark(TGroup* owner, TRect r, uint8_t mark, uint16_t options, std::vector<std::string>* log,
                  std::string name) {
    auto v = std::make_unique<MarkView>(r, mark, options);
    v->Log = log;
    v->Name = std::move(name);
    return owner->Insert(std::move(v));
}

TEST(GroupEvents, FocusedEventsGoPreProcessThenCurrentThenPostProcess) {
    tvtest::TestHarness<> h;
    std::vector<std::string> log;
    auto* group = DeskTop->Insert(std::make_unique<TGroup>(TRect(0, 0, 20, 5)));
    AddMark(group, TRect(0, 0, 1, 1), 'a', ofPostProcess, &log, "post");
    AddMark(group, TRect(1, 0, 2, 1), 'b', ofSelectable, &log, "current");
    AddMark(group, TRect(2, 0, 3, 1), 'c', ofSelectable, &log, "other");
    AddMark(group, TRect(3, 0, 4, 1), 'd', ofPreProcess, &log, "pre");
    // At counts from 1 at the front. The last view inserted is the frontmost, so the positions are
    // pre 1, other 2, current 3 and post 4.
    group->At(3)->Select();  // "current"
    group->Select();
    // Drops whatever the setup logged, so that the comparison below sees the key press alone.
    log.clear();
    h.Press(kbF9);
    // "other" is missing because it is neither the current view nor marked for pre- or
    // post-processing.
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "current", "post"}));
}

TEST(GroupEvents, ClearedEventStopsTheRemainingPhases) {
    tvtest::TestHarness<> h;
    std::vector<std::string> log;
    auto* a = AddMark(DeskTop, TRect(0, 0, 1, 1), 'a', ofPostProcess, &log, "post");
    auto* b = AddMark(DeskTop, TRect(1, 0, 2, 1), 'b', ofSelectable, &log, "current");
    (void)a;
    // b was inserted last among the selectable views and so is current. Once it consumes the key
    // there is no event left for the post-process view, which would otherwise add "post" to the
    // log.
    b->ConsumesKey = kbF9;
    log.clear();
    h.Press(kbF9);
    EXPECT_EQ(log, (std::vector<std::string>{"current"}));
}

TEST(GroupEvents, MouseGoesToTheFrontViewUnderIt) {
    tvtest::TestHarness<> h;
    std::vector<std::string> log;
    auto* back = AddMark(DeskTop, TRect(0, 0, 10, 5), 'b', 0, &log, "back");
    auto* front = AddMark(DeskTop, TRect(5, 2, 8, 4), 'f', 0, &log, "front");
    back->ConsumesMouse = front->ConsumesMouse = true;
    log.clear();
    // The point (6, 3) lies inside both rectangles and goes to the view inserted later. The point
    // (1, 1) lies only inside the back view.
    h.Driver().PushMouseDown(6, 3);
    h.Process();
    h.Driver().PushMouseDown(1, 1);
    h.Process();
    // An ASSERT, because the two lines below index the log. Further entries after the first two
    // are allowed.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "front");
    EXPECT_EQ(log[1], "back");
}

TEST(GroupEvents, MousePressSelectsASelectableView) {
    tvtest::TestHarness<> h;
    auto* a = AddMark(DeskTop, TRect(0, 0, 5, 1), 'a', ofSelectable, nullptr, "a");
    auto* b = AddMark(DeskTop, TRect(0, 1, 5, 2), 'b', ofSelectable, nullptr, "b");
    // Inserting a selectable view makes it current, so b has displaced a before the click. The
    // click at column 1, row 0 then hits a, whose rectangle covers row 0 only.
    EXPECT_EQ(DeskTop->Current, b);
    h.Click(1, 0);
    EXPECT_EQ(DeskTop->Current, a);
    EXPECT_TRUE(a->GetState(sfSelected | sfFocused));
    EXPECT_FALSE(b->GetState(sfSelected));
}

TEST(GroupEvents, BroadcastsReachEveryViewUntilOneAnswers) {
    tvtest::TestHarness<> h;
    std::vector<std::string> log;
    AddMark(DeskTop, TRect(0, 0, 1, 1), 'a', 0, &log, "a");
    auto* b = AddMark(DeskTop, TRect(1, 0, 2, 1), 'b', 0, &log, "b");
    AddMark(DeskTop, TRect(2, 0, 3, 1), 'c', 0, &log, "c");
    // The dynamic_cast passes over desktop subviews that aren't MarkViews.
    for (TView* v : DeskTop->Subviews()) {
        if (auto* m = dynamic_cast<MarkView*>(v)) m->LogBroadcasts = true;
    }
    // Nobody consumes command 300 here, so the broadcast visits the views from front to back and
    // message returns null.
    EXPECT_EQ(message(DeskTop, evBroadcast, 300, nullptr), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"}));
    log.clear();
    b->Consumes = 300;
    // message returns the view that cleared the event. With b consuming, the walk ends there and
    // "a" is no longer reached.
    EXPECT_EQ(message(DeskTop, evBroadcast, 300, nullptr), b);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b"}));
    // A null receiver is allowed and counts as nobody answering.
    EXPECT_EQ(message(nullptr, evBroadcast, 300, nullptr), nullptr);
}

TEST(GroupEvents, MessageCarriesANumber) {
    tvtest::TestHarness<> h;
    struct Echo : TView {
        using TView::TView;
        // Keeps the number before clearing the event. Clearing it is what makes message report
        // this view as the one that answered.
        void HandleEvent(TEvent& e) override {
            if (e.What == evBroadcast && e.Message.Command == 400) {
                Got = e.Message.InfoInt();
                ClearEvent(e);
            }
        }
        int Got = 0;
    };
    auto* echo = DeskTop->Insert(std::make_unique<Echo>(TRect(0, 0, 1, 1)));
    // Adds broadcasts to the events the view accepts and leaves the rest of its mask as it was.
    echo->EventMask |= evBroadcast;
    EXPECT_EQ(message(DeskTop, evBroadcast, 400, 7), echo);
    EXPECT_EQ(echo->Got, 7);
}

TEST(GroupFocus, SelectNextFollowsInsertionOrderAndSkipsUnselectable) {
    tvtest::TestHarness<> h;
    auto* group = DeskTop->Insert(std::make_unique<TGroup>(TRect(0, 0, 20, 5)));
    auto* a = AddMark(group, TRect(0, 0, 1, 1), 'a', ofSelectable, nullptr, "a");
    AddMark(group, TRect(1, 0, 2, 1), 'x', 0, nullptr, "x");
    auto* b = AddMark(group, TRect(2, 0, 3, 1), 'b', ofSelectable, nullptr, "b");
    auto* c = AddMark(group, TRect(3, 0, 4, 1), 'c', ofSelectable, nullptr, "c");
    auto* d = AddMark(group, TRect(4, 0, 5, 1), 'd', ofSelectable, nullptr, "d");
    // With d disabled and x not selectable, the cycle is a, b, c and back to a. An argument of
    // false follows insertion order and true goes the other way, so c leads back to b.
    d->SetState(sfDisabled, true);
    group->SelectNext(false);  // from the last selectable (c) around to a
    EXPECT_EQ(group->Current, a);
    group->SelectNext(false);
    EXPECT_EQ(group->Current, b);
    group->SelectNext(false);
    EXPECT_EQ(group->Current, c);
    group->SelectNext(true);
    EXPECT_EQ(group->Current, b);
    // A hidden view drops out of the cycle as well: from b the next step passes c and d and wraps
    // around to a.
    c->Hide();
    group->SelectNext(false);
    EXPECT_EQ(group->Current, a);
}

TEST(GroupFocus, OnlyTheFocusedChainHasSfFocused) {
    tvtest::TestHarness<> h;
    auto* g1 = DeskTop->Insert(std::make_unique<TGroup>(TRect(0, 0, 10, 5)));
    auto* v1 = AddMark(g1, TRect(0, 0, 1, 1), 'a', ofSelectable, nullptr, "a");
    auto* g2 = DeskTop->Insert(std::make_unique<TGroup>(TRect(10, 0, 20, 5)));
    auto* v2 = AddMark(g2, TRect(0, 0, 1, 1), 'b', ofSelectable, nullptr, "b");
    // g2 was inserted last and is the desktop's current view, so its own current view holds the
    // focus. v1 stays selected in g1 without being focused, and selecting g1 hands it the focus
    // without a separate call on v1.
    EXPECT_TRUE(v2->GetState(sfFocused));
    EXPECT_FALSE(v1->GetState(sfFocused));
    EXPECT_TRUE(v1->GetState(sfSelected));  // selected within its own group
    g1->Select();
    EXPECT_TRUE(v1->GetState(sfFocused));
    EXPECT_FALSE(v2->GetState(sfFocused));
}

TEST(GroupFocus, AViewInsertedIntoAnActiveGroupBecomesActive) {
    tvtest::TestHarness<> h;
    auto* group = DeskTop->Insert(std::make_unique<TGroup>(TRect(0, 0, 10, 5)));
    // The state is set before the insertion on purpose: the new view has to pick it up from its
    // owner while joining, as no later state change would pass it on.
    group->SetState(sfActive, true);  // as a selected window is
    auto* late = AddMark(group, TRect(0, 0, 1, 1), 'a', ofSelectable, nullptr, "a");
    EXPECT_TRUE(late->GetState(sfActive));
}

TEST(GroupFocus, DeletingTheCurrentViewSelectsAnotherAndDestroyingDetaches) {
    tvtest::TestHarness<> h;
    auto* a = AddMark(DeskTop, TRect(0, 0, 1, 1), 'a', ofSelectable, nullptr, "a");
    auto* b = AddMark(DeskTop, TRect(1, 0, 2, 1), 'b', ofSelectable, nullptr, "b");
    ASSERT_EQ(DeskTop->Current, b);
    // Detach hands ownership back to the caller. The unique_ptr keeps b alive, so its Owner can
    // still be read afterwards.
    std::unique_ptr<MarkView> taken = DeskTop->Detach(b);
    EXPECT_EQ(taken.get(), b);
    EXPECT_EQ(b->Owner, nullptr);
    EXPECT_EQ(DeskTop->Current, a);
    // The group isn't asked here, so the view's destructor has to take it out of the list and give
    // up its place as current. With no selectable view left, Current becomes null.
    delete a;  // a view destroyed while inserted leaves its group
    EXPECT_FALSE(DeskTop->Contains(a));
    EXPECT_EQ(DeskTop->Current, nullptr);
}

TEST(GroupList, DetachedViewsMoveToAnotherGroupAndDeletedOnesAreDestroyed) {
    tvtest::TestHarness<> h;
    struct Tracked : MarkView {
        explicit Tracked(bool* destroyed) : MarkView(TRect(0, 0, 1, 1), 't'), Destroyed(destroyed) {}
        // Writes through a pointer given by the test, so the flag has to outlive the view.
        ~Tracked() override { *Destroyed = true; }
        bool* Destroyed;
    };
    // The flags outlive the groups, whose destructors destroy what they still hold.
    bool movedGone = false;
    bool deletedGone = false;
    TGroup from(TRect(0, 0, 10, 3));
    TGroup to(TRect(0, 0, 10, 3));
    auto* moved = from.Insert(std::make_unique<Tracked>(&movedGone));
    auto* deleted = from.Insert(std::make_unique<Tracked>(&deletedGone));

    // Moves the view through a unique_ptr: from gives it up, taken holds it, and to takes it over.
    // It is the same object throughout, so the raw pointer stays valid and the destroyed flag
    // stays false. A second Detach from the old group yields null.
    std::unique_ptr<Tracked> taken = from.Detach(moved);
    ASSERT_EQ(taken.get(), moved);
    EXPECT_FALSE(movedGone);
    EXPECT_EQ(from.Detach(moved), nullptr);  // no longer a subview
    EXPECT_EQ(to.Insert(std::move(taken)), moved);
    EXPECT_EQ(moved->Owner, &to);
    EXPECT_FALSE(from.Contains(moved));

    from.Delete(moved);  // not its subview: nothing happens
    EXPECT_FALSE(movedGone);
    from.Delete(deleted);
    EXPECT_TRUE(deletedGone);
    EXPECT_EQ(from.SubviewCount(), 0u);
}

// The subviews front to back by name.
std::string Order(const TGroup& group) {
    std::string names;
    // The unchecked cast requires that the group holds nothing but MarkViews, so this helper
    // doesn't suit groups with other kinds of views.
    for (TView* p : group.Subviews()) names += static_cast<const MarkView*>(p)->Name;
    return names;
}

TEST(GroupList, ViewsJoinAtTheFrontOrBeforeATargetAndLeaveFromAnywhere) {
    tvtest::TestHarness<> h;
    TGroup group(TRect(0, 0, 10, 3));
    auto* a = AddMark(&group, TRect(0, 0, 1, 1), 'a', 0, nullptr, "a");
    auto* b = AddMark(&group, TRect(0, 0, 1, 1), 'b', 0, nullptr, "b");
    auto c = std::make_unique<MarkView>(TRect(0, 0, 1, 1), 'c');
    c->Name = "c";
    // Keeps a plain pointer, because c is empty once it has been moved into the group.
    TView* cp = c.get();
    // a and b were inserted in that order, so the list is "ba", and placing c in front of a gives
    // "bca". NextView goes towards the back and PrevView towards the front: c follows b and
    // precedes a.
    group.InsertBefore(std::move(c), a);
    EXPECT_EQ(Order(group), "bca");
    EXPECT_EQ(group.First(), b);
    EXPECT_EQ(group.Last(), a);
    EXPECT_EQ(group.IndexOf(cp), 2);
    EXPECT_EQ(group.At(3), a);
    EXPECT_EQ(b->NextView(), cp);
    EXPECT_EQ(a->PrevView(), cp);
    a->PutInFrontOf(b);
    EXPECT_EQ(Order(group), "abc");
    group.Delete(cp);
    EXPECT_EQ(Order(group), "ab");
    EXPECT_EQ(group.Last(), b);
    EXPECT_EQ(group.SubviewCount(), 2u);
    // The reverse iterators must walk the same list from the back, so "ab" comes out as b, a.
    const std::vector<TView*> backToFront(group.Subviews().rbegin(), group.Subviews().rend());
    EXPECT_EQ(backToFront, (std::vector<TView*>{b, a}));
}

TEST(GroupList, AWalkSkipsViewsThatLeaveOrJoinMeanwhile) {
    tvtest::TestHarness<> h;
    TGroup group(TRect(0, 0, 10, 3));
    // Inserted in reverse, so that the front-to-back order becomes "abcd".
    for (const char* name : {"d", "c", "b", "a"}) AddMark(&group, TRect(0, 0, 1, 1), 'x', 0, nullptr, name);
    ASSERT_EQ(Order(group), "abcd");
    std::string visited;
    group.ForEach([&](TView* p) {
        const std::string name = static_cast<MarkView*>(p)->Name;
        visited += name;
        if (name == "a") {
            // The next view and one further back leave; a new one joins at the back.
            group.Delete(group.At(2));
            // Deleting b has already moved the others up to a, c, d, so position 3 is now d. After
            // e joins, the list is "ace".
            group.Delete(group.At(3));
            AddMark(&group, TRect(0, 0, 1, 1), 'x', 0, nullptr, "e")->PutInFrontOf(nullptr);
        }
        if (name == "c") {
            // Nested walks of the same group see the group as it is now.
            std::string inner;
            group.ForEach([&](TView* q) { inner += static_cast<MarkView*>(q)->Name; });
            EXPECT_EQ(inner, "ace");
        }
    });
    // The outer walk survives losing its next view and goes on with c. It doesn't visit e, which
    // joined after the walk had begun, although the nested walk started at c does.
    EXPECT_EQ(visited, "ac");
    EXPECT_EQ(group.FirstThat([](TView* p) { return static_cast<MarkView*>(p)->Name == "e"; }), group.Last());
}

TEST(GroupList, VisibleSubviewsAreCountedAsTheyShowHideJoinAndLeave) {
    tvtest::TestHarness<> h;
    TGroup group(TRect(0, 0, 10, 3));
    auto* a = AddMark(&group, TRect(0, 0, 1, 1), 'a', 0, nullptr, "a");
    auto hidden = std::make_unique<MarkView>(TRect(0, 0, 1, 1), 'b');
    // Hidden before it joins, so the insertion must not count it: only a is visible at first.
    hidden->Hide();
    auto* b = group.Insert(std::move(hidden));
    EXPECT_EQ(group.VisibleSubviewCount(), 1u);
    b->Show();
    EXPECT_EQ(group.VisibleSubviewCount(), 2u);
    a->Hide();
    // Hiding a hidden view again must not lower the count a second time; it goes from 2 to 1 only
    // once.
    a->Hide();
    EXPECT_EQ(group.VisibleSubviewCount(), 1u);
    group.Delete(b);
    EXPECT_EQ(group.VisibleSubviewCount(), 0u);
    // sfVisible arrives together with another flag here, so the count must react to that bit
    // within a combined mask and not just to a call with sfVisible alone.
    a->SetState(sfVisible | sfShadow, true);
    EXPECT_EQ(group.VisibleSubviewCount(), 1u);
}

// A record of two views: a 16-bit word and a 3-byte string.
class WordView : public TView {
public:
    explicit WordView(const TRect& r) : TView(r) {}
    uint16_t DataSize() override { return 2; }
    // memcpy places no alignment demand on rec, which may point anywhere into a larger record.
    void GetData(void* rec) override { std::memcpy(rec, &Value, 2); }
    void SetData(const void* rec) override { std::memcpy(&Value, rec, 2); }
    uint16_t Value = 0;
};
class BytesView : public TView {
public:
    explicit BytesView(const TRect& r) : TView(r) {}
    // An odd size, so a total of 5 shows that the group adds up the sizes without padding.
    uint16_t DataSize() override { return 3; }
    void GetData(void* rec) override { std::memcpy(rec, Bytes, 3); }
    void SetData(const void* rec) override { std::memcpy(Bytes, rec, 3); }
    char Bytes[3] = {};
};

TEST(GroupData, RecordsFollowInsertionOrder) {
    tvtest::TestHarness<> h;
    TGroup group(TRect(0, 0, 10, 3));
    auto* w = group.Insert(std::make_unique<WordView>(TRect(0, 0, 1, 1)));
    group.Insert(std::make_unique<TView>(TRect(0, 1, 1, 2)));  // no data
    auto* b = group.Insert(std::make_unique<BytesView>(TRect(0, 2, 1, 3)));
    EXPECT_EQ(group.DataSize(), 5);
    // The word takes bytes 0 and 1, the plain view takes none, and the string takes bytes 2 to 4.
    // That is insertion order, the opposite of front to back. The bytes 0x34, 0x12 read as 0x1234
    // with the low byte first.
    const uint8_t in[5] = {0x34, 0x12, 'a', 'b', 'c'};
    group.SetData(in);
    EXPECT_EQ(w->Value, 0x1234);
    EXPECT_EQ(std::string(b->Bytes, 3), "abc");
    w->Value = 0xBEEF;
    uint8_t out[5] = {};
    group.GetData(out);
    EXPECT_EQ(out[0], 0xEF);
    EXPECT_EQ(out[1], 0xBE);
    EXPECT_EQ(out[4], 'c');
}

// A modal group that ends with the command in its first key's character.
class Dialogish : public TGroup {
public:
    explicit Dialogish(const TRect& r) : TGroup(r) {}
    // The base class goes first, so subviews can use a key before the dialog sees it. Enter then
    // asks for cmOK and Esc for cmCancel. Any other key that is left, such as 'x', is cleared and
    // has no effect.
    void HandleEvent(TEvent& e) override {
        TGroup::HandleEvent(e);
        if (e.What == evKeyDown) {
            if (e.KeyDown.KeyCode == kbEnter) EndModal(cmOK);
            if (e.KeyDown.KeyCode == kbEsc) EndModal(cmCancel);
            ClearEvent(e);
        }
    }
    // Refuses cmOK while AllowOK is false; other commands always pass, so Esc can still end the
    // dialog.
    bool Valid(uint16_t command) override { return command != cmOK || AllowOK; }
    bool AllowOK = true;
};

TEST(GroupModal, ExecViewRunsUntilEndModalAndRestoresTheFocus) {
    tvtest::TestHarness<> h;
    auto* before = AddMark(DeskTop, TRect(0, 0, 1, 1), 'a', ofSelectable, nullptr, "a");
    Dialogish dialog(TRect(10, 5, 30, 10));
    // The keys are queued beforehand because ExecView doesn't return until the modal loop has
    // ended. 'x' is swallowed and Enter ends the loop.
    h.Driver().PushKey('x');
    h.Driver().PushKey(kbEnter);
    EXPECT_EQ(DeskTop->ExecView(&dialog), cmOK);
    // The dialog lives on the stack, so ExecView must leave it without an owner; otherwise the
    // desktop would still hold a view that is gone at the end of this test.
    EXPECT_EQ(dialog.Owner, nullptr);
    EXPECT_FALSE(dialog.GetState(sfModal));
    EXPECT_EQ(DeskTop->Current, before);
    EXPECT_TRUE(before->GetState(sfFocused));
}

TEST(GroupModal, EndModalIsRefusedWhileTheViewIsNotValid) {
    tvtest::TestHarness<> h;
    Dialogish dialog(TRect(10, 5, 30, 10));
    dialog.AllowOK = false;
    h.Driver().PushKey(kbEnter);  // refused: the loop goes on
    h.Driver().PushKey(kbEsc);
    EXPECT_EQ(DeskTop->ExecView(&dialog), cmCancel);
}

TEST(GroupModal, ModalLoopThatRunsDryInAStepIsCancelled) {
    tvtest::TestHarness<> h;
    struct Opener : TView {
        // The empty rectangle shows nothing; this view exists only to catch commands, and it does
        // so in the pre-process phase.
        Opener() : TView(TRect(0, 0, 0, 0)) {
            EventMask = evCommand;
            Options |= ofPreProcess;
        }
        void HandleEvent(TEvent& e) override {
            if (e.What == evCommand && e.Message.Command == 500) {
                Dialogish dialog(TRect(10, 5, 30, 10));
                // Starts a modal loop from inside an event handler with no input queued, so
                // nothing in the dialog can ever end it.
                Result = DeskTop->ExecView(&dialog);
                ClearEvent(e);
            }
        }
        uint16_t Result = 0;
    };
    auto* opener = h.App().Insert(std::make_unique<Opener>());
    int waits = 0;
    h.App().WhileWaiting = [&] { ++waits; };
    h.Command(500);
    EXPECT_EQ(opener->Result, cmCancel);
    // The application waits once, finds no further input and counts one dry run. The loop then
    // ends with cmCancel instead of hanging.
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(h.App().DryRuns, 1);
}

TEST(GroupDraw, LockDefersDrawingUntilTheLastUnlock) {
    tvtest::TestHarness<> h;
    auto* group = DeskTop->Insert(std::make_unique<TGroup>(TRect(0, 0, 10, 2)));
    auto* v = AddMark(group, TRect(0, 0, 3, 1), 'a', 0, nullptr, "a");
    h.Process();
    group->Lock();
    // Locks nest: two calls to Lock need two calls to Unlock before 'z' may reach the screen.
    group->Lock();
    v->Mark = 'z';
    v->DrawView();
    h.Process();
    EXPECT_EQ(h.Char(0, 0), 'a');
    group->Unlock();
    h.Process();
    EXPECT_EQ(h.Char(0, 0), 'a');
    // Read after the first Unlock, so the comparison below counts only what the last one causes: a
    // single draw, however much was held back.
    int draws = v->Draws;
    group->Unlock();
    h.Process();
    EXPECT_EQ(h.Char(0, 0), 'z');
    EXPECT_EQ(v->Draws, draws + 1);
}

TEST(GroupBounds, ChangeBoundsMovesSubviewsByTheirGrowModes) {
    struct Case {
        uint8_t GrowMode;
        TRect Expected;
    };
    // The subview sits at (2,2)-(6,4) in a 10 x 6 group that becomes 20 x 12.
    const Case cases[] = {
        {0, TRect(2, 2, 6, 4)},
        {gfGrowHiX, TRect(2, 2, 16, 4)},
        {gfGrowHiY, TRect(2, 2, 6, 10)},
        {gfGrowLoX | gfGrowHiX, TRect(12, 2, 16, 4)},
        {gfGrowAll, TRect(12, 8, 16, 10)},
        {gfGrowLoY | gfGrowHiX | gfGrowHiY, TRect(2, 8, 16, 10)},
        {gfGrowRel | gfGrowAll, TRect(4, 4, 12, 8)},
    };
    for (const Case& c : cases) {
        TGroup group(TRect(0, 0, 10, 6));
        auto* v = group.Insert(std::make_unique<TView>(TRect(2, 2, 6, 4)));
        v->GrowMode = c.GrowMode;
        group.ChangeBounds(TRect(0, 0, 20, 12));
        // The cast makes a failure print the mode as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(v->GetBounds(), c.Expected) << int(c.GrowMode);
    }
}

TEST(GroupBounds, SizeLimitsBoundTheNewSize) {
    struct Limited : TView {
        using TView::TView;
        void SizeLimits(TPoint& min, TPoint& max) override {
            // The base class fills in both limits first, and then only the minimum is replaced.
            TView::SizeLimits(min, max);
            min = TPoint(5, 3);
        }
    };
    TGroup group(TRect(0, 0, 10, 6));
    auto* v = group.Insert(std::make_unique<Limited>(TRect(0, 0, 8, 5)));
    v->GrowMode = gfGrowHiX | gfGrowHiY;
    // The group loses 6 columns and 4 rows, which would leave the 8 x 5 view at 2 x 1. The minimum
    // lifts it to 5 x 3, larger than the group itself.
    group.ChangeBounds(TRect(0, 0, 4, 2));
    EXPECT_EQ(v->Size, TPoint(5, 3));
}

}  // namespace
