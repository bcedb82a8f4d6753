/*
 * Runs a small application against a headless driver and checks the program object: screen layout
 * and modes, the event loop, idle work, modal dialogs, window arranging and dragging. A test
 * builds a harness, which sets up the globals DeskTop, MenuBar and StatusLine, then queues keys,
 * mouse actions or resizes on the driver and lets the loop take them. Results are read back from
 * the driver's screen cells or from view state. Some settings, such as the enabled commands and
 * the mouse options, are not members of the harness, so tests that change them depend on a new
 * program or on their own clean-up.
 */
#include <gtest/gtest.h>

#include "dos/allocation.h"
#include "dos/bios.h"
#include "test_app.h"
#include "test_views.h"
#include "tv/memory.h"

using namespace tv;
using tvtest::MarkView;

namespace {

// A status line stand-in: one line at the bottom that turns F2 into cmSave and counts
// its update requests.
class FakeStatusLine : public MarkView {
public:
    // The grow flags tie the top and bottom edges to the owner's bottom and the right edge to its
    // width. When the screen goes from 80x25 to 120x40, bounds (0, 24, 80, 25) become (0, 39, 120,
    // 40), still one line high.
    explicit FakeStatusLine(TRect r) : MarkView(r, 's') {
        GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        // With all mask bits set the view also gets broadcasts, without which Updates could not
        // count.
        EventMask = 0xFFFF;
    }
    void HandleEvent(TEvent& e) override {
        // The event is rewritten in place through the reference, so whoever handles it next sees a
        // cmSave command and no key at all.
        if (e.What == evKeyDown && e.KeyDown.KeyCode == kbF2) e = TEvent::Command(cmSave);
        if (e.What == evBroadcast && e.Message.Command == cmUpdateStatusLine) ++Updates;
        if (e.What == evMouseDown) {
            ++Clicks;
            // Clearing marks the press as handled, so no other view acts on the same click.
            ClearEvent(e);
        }
    }
    int Updates = 0;
    int Clicks = 0;
};

class LinesApp : public tvtest::TestApp {
public:
    explicit LinesApp(term::HeadlessDriver& d) : tvtest::TestApp(d) {}
    std::unique_ptr<TView> InitStatusLine(TRect r) override {
        // The rectangle is a by-value copy of the screen area. Raising its top to one above the
        // bottom leaves the last line: for 80x25 that is row 24.
        r.A.Y = r.B.Y - 1;
        return std::make_unique<FakeStatusLine>(r);
    }
    std::unique_ptr<TView> InitMenuBar(TRect r) override {
        // Keeps just the top row. Together with the one-line status line this leaves rows 1 to 23
        // of 25 to the desktop.
        r.B.Y = r.A.Y + 1;
        auto bar = std::make_unique<MarkView>(r, 'm');
        bar->GrowMode = gfGrowHiX;
        return bar;
    }
    // Replaces whatever the program would do on a shortage with a counter, so a test can tell a
    // refusal for lack of memory from one for another reason.
    void OutOfMemory() override { ++OutOfMemoryCalls; }
    int OutOfMemoryCalls = 0;
};

using Harness = tvtest::TestHarness<LinesApp>;

// A selectable, tileable window stand-in that can refuse to close.
class Win : public MarkView {
public:
    // Selecting such a window also brings it to the front (ofTopSelect), which the cycling tests
    // rely on. Tile and cascade leave out views without ofTileable.
    Win(TRect r, uint8_t mark) : MarkView(r, mark, ofSelectable | ofTopSelect | ofTileable) {}
    bool Valid(uint16_t command) override { return command != RefuseCommand; }
    // 0xFFFF matches none of the commands used here, so by default the window agrees to
    // everything.
    uint16_t RefuseCommand = 0xFFFF;
};

TEST(Program, ScreenHasMenuBarDesktopAndStatusLine) {
    Harness h;
    EXPECT_EQ(h.Char(0, 0), 'm');
    EXPECT_EQ(h.Char(0, 1), 0xB0);
    EXPECT_EQ(h.Char(0, 24), 's');
    EXPECT_EQ(DeskTop->GetBounds(), TRect(0, 1, 80, 24));
}

TEST(Program, DisabledCommandIsReportedAndBroadcastOnceAtIdle) {
    Harness h;
    // MarkView records the commands it receives in Seen. The pass that follows lets start-up
    // broadcasts drain, and clearing Seen afterwards starts the count from zero.
    auto* watcher = DeskTop->Insert(std::make_unique<MarkView>(TRect(0, 0, 1, 1), 'w'));
    h.Process();
    watcher->Seen.clear();
    TView::DisableCommand(cmSave);
    TView::DisableCommands({cmCut, cmCopy});
    EXPECT_FALSE(TView::CommandEnabled(cmSave));
    EXPECT_FALSE(TView::CommandEnabled(cmCopy));
    EXPECT_TRUE(TView::CommandEnabled(cmPaste));
    h.Process();
    // Three commands were disabled through two calls, yet one broadcast goes out: changes are
    // gathered and reported together in the loop, not at the call.
    EXPECT_EQ(std::count(watcher->Seen.begin(), watcher->Seen.end(), cmCommandSetChanged), 1);
    watcher->Seen.clear();
    TView::DisableCommand(cmSave);  // no change, no broadcast
    h.Process();
    EXPECT_EQ(std::count(watcher->Seen.begin(), watcher->Seen.end(), cmCommandSetChanged), 0);
    TView::EnableCommand(cmSave);
    EXPECT_TRUE(TView::CommandEnabled(cmSave));
}

// The command set is static state of TView and outlives a harness. The inner scope ends the first
// program before the second starts, so the test shows that start-up resets the set.
TEST(Program, ANewProgramStartsWithEveryCommandEnabled) {
    {
        Harness h;
        TView::DisableCommand(cmOpen);
    }
    Harness h;
    EXPECT_TRUE(TView::CommandEnabled(cmOpen));
}

TEST(Program, ScreenModePicksThePaletteAndSize) {
    struct Case {
        uint16_t Mode;
        int Palette;
        uint8_t DesktopAttr;
        TPoint ScreenSize;
    };
    // The terminal is 100x50 in all cases. The modes without smFont8x8 still give an 80x25 screen,
    // while the 8x8 font flag lets the screen take the whole terminal. Mode 0 falls back to the
    // colour palette and 80x25.
    const Case cases[] = {
        {smCO80, apColor, cpAppColor[0], TPoint(80, 25)},
        {smBW80, apBlackWhite, cpAppBlackWhite[0], TPoint(80, 25)},
        {smMono, apMonochrome, cpAppMonochrome[0], TPoint(80, 25)},
        {smCO80 | smFont8x8, apColor, cpAppColor[0], TPoint(100, 50)},
        {0, apColor, cpAppColor[0], TPoint(80, 25)},
    };
    for (const Case& c : cases) {
        Harness h(100, 50);
        h.App().SetScreenMode(c.Mode);
        h.Process();
        EXPECT_EQ(h.App().AppPalette, c.Palette) << c.Mode;
        // Cell (0, 1) is the desktop's top left corner, below the menu bar. Its attribute is the
        // first palette entry, so it shows that the new palette has really been drawn, not merely
        // stored.
        EXPECT_EQ(h.Attr(0, 1), c.DesktopAttr) << c.Mode;
        EXPECT_EQ(h.App().Size, c.ScreenSize) << c.Mode;
        EXPECT_EQ(h.App().Screen().Height(), c.ScreenSize.Y);
        EXPECT_EQ(StatusLine->Origin.Y, c.ScreenSize.Y - 1) << c.Mode;
    }
}

// The driver's colour depth overrides the palette choice but not ScreenMode. Shadows are dropped
// too: ShadowSize is a global and becomes (0, 0).
TEST(Program, ATerminalWithoutColoursGetsTheMonochromePaletteWhateverTheMode) {
    for (const uint16_t mode : {smCO80, smBW80, static_cast<uint16_t>(smCO80 | smFont8x8)}) {
        Harness h(100, 50);
        h.Driver().SetColors(term::ColorDepth::Mono);
        h.App().SetScreenMode(mode);
        h.Process();
        EXPECT_EQ(h.App().AppPalette, apMonochrome) << mode;
        EXPECT_EQ(h.App().ScreenMode, mode) << "the mode asked for is kept";
        EXPECT_EQ(h.Attr(0, 1), cpAppMonochrome[0]) << mode;
        EXPECT_EQ(ShadowSize, TPoint(0, 0)) << mode;
    }
}

TEST(Program, BigScreenFollowsTheTerminalSize) {
    Harness h(80, 25);
    h.App().SetScreenMode(smCO80 | smFont8x8);
    h.Driver().PushResize(120, 40);
    h.Process();
    EXPECT_EQ(h.App().Size, TPoint(120, 40));
    EXPECT_EQ(MenuBar->GetBounds(), TRect(0, 0, 120, 1));
    // The menu bar keeps row 0 and the status line takes row 39, so the desktop spans rows 1 to
    // 38; the bottom coordinate 39 is exclusive.
    EXPECT_EQ(DeskTop->GetBounds(), TRect(0, 1, 120, 39));
    EXPECT_EQ(StatusLine->GetBounds(), TRect(0, 39, 120, 40));
    EXPECT_EQ(h.Char(119, 39), 's');
    EXPECT_EQ(h.Char(119, 38), 0xB0);
}

TEST(Program, ScreenFollowsTheTerminalDownToEightyByTwentyFour) {
    struct Case {
        uint16_t Mode;
        TPoint Terminal;
        TPoint Screen;
    };
    // Without the 8x8 font the screen is capped at 80x25, so a 132x60 terminal still gives 80x25,
    // but it may shrink to 24 lines. With the font it follows the terminal in both directions, as
    // 100x43 shows.
    const Case cases[] = {
        {smCO80, TPoint(80, 24), TPoint(80, 24)},
        {smCO80, TPoint(80, 25), TPoint(80, 25)},
        {smCO80, TPoint(132, 60), TPoint(80, 25)},
        {smCO80 | smFont8x8, TPoint(80, 24), TPoint(80, 24)},
        {smCO80 | smFont8x8, TPoint(100, 43), TPoint(100, 43)},
    };
    for (const Case& c : cases) {
        Harness h(80, 25);
        h.App().SetScreenMode(c.Mode);
        h.Driver().PushResize(c.Terminal.X, c.Terminal.Y);
        h.Process();
        EXPECT_EQ(h.App().Size, c.Screen) << c.Mode << " " << c.Terminal.X << "x" << c.Terminal.Y;
        EXPECT_EQ(DeskTop->GetBounds(), TRect(0, 1, c.Screen.X, c.Screen.Y - 1));
        EXPECT_EQ(h.Char(0, c.Screen.Y - 1), 's') << "the status line is on the last line";
        EXPECT_EQ(h.Driver().Notice(), "");
    }
}

TEST(Program, ATooSmallTerminalShowsTheNoticeAndKeepsTheScreenAsItWas) {
    Harness h(80, 25);
    h.App().SetScreenMode(smCO80 | smFont8x8);
    auto* w = DeskTop->Insert(std::make_unique<Win>(TRect(10, 5, 60, 20), 'w'));
    // The sizes fail in different ways: 60x20 in both directions, 79x30 by a single column, 100x23
    // by a single line, and 1x1 as the extreme.
    for (TPoint small : {TPoint(60, 20), TPoint(79, 30), TPoint(100, 23), TPoint(1, 1)}) {
        h.Driver().PushResize(small.X, small.Y);
        h.Process();
        // The multiplication sign is written as its two UTF-8 bytes. The literal is broken after
        // it because a hex escape swallows all hex digits that follow, and the 2 and 4 of "24"
        // would become part of it.
        EXPECT_EQ(h.Driver().Notice(),
                  "This program needs a terminal of at least 80\xC3\x97"
                  "24; this one is " +
                      std::to_string(small.X) + "\xC3\x97" + std::to_string(small.Y));
        EXPECT_EQ(h.App().Size, TPoint(80, 25)) << "never squeezed";
        EXPECT_EQ(w->GetBounds(), TRect(10, 5, 60, 20));
    }
    h.Driver().PushResize(80, 25);
    h.Process();
    EXPECT_EQ(h.Driver().Notice(), "");
    EXPECT_EQ(w->GetBounds(), TRect(10, 5, 60, 20)) << "the window keeps its place and size";
    // The window starts on desktop row 5, which is screen row 6 because of the menu bar.
    EXPECT_EQ(h.Char(10, 6), 'w') << "the screen is drawn again";
}

TEST(Program, InputIsIgnoredWhileTheTerminalIsTooSmall) {
    Harness h(80, 25);
    // Window b is inserted last and is therefore current. Either F6 or a click at (1, 1), which
    // hits a alone, would make a current if it got through.
    auto* a = DeskTop->Insert(std::make_unique<Win>(TRect(0, 0, 10, 5), 'a'));
    DeskTop->Insert(std::make_unique<Win>(TRect(5, 2, 15, 7), 'b'));
    h.Driver().PushResize(60, 20);
    h.Driver().PushKey(kbF6);
    h.Driver().PushClick(1, 1);
    h.Process();
    EXPECT_NE(DeskTop->Current, a);
    h.Driver().PushResize(80, 24);
    h.Driver().PushKey(kbF6);
    h.Process();
    // This also shows that the earlier input was dropped, not held back. If the first F6 and the
    // click had been kept, they would have brought a forward and the second F6 would have put b in
    // front again.
    EXPECT_EQ(DeskTop->Current, a) << "keys act again once the screen shows";
}

TEST(Program, QuitEndsTheLoopOnlyWhenEveryViewAgrees) {
    Harness h;
    auto* w = DeskTop->Insert(std::make_unique<Win>(TRect(0, 0, 10, 5), 'w'));
    w->RefuseCommand = cmQuit;
    // The result 0 means that the loop has no end state yet: a single view answering false to
    // Valid(cmQuit) is enough to keep the program running.
    EXPECT_EQ(h.Command(cmQuit), 0);
    w->RefuseCommand = 0xFFFF;
    EXPECT_EQ(h.Command(cmQuit), cmQuit);
}

TEST(Program, PutEventsComeBeforeTheTerminalsInOrder) {
    Harness h;
    // The key is queued first on purpose. The two put events must still come out before it, and in
    // the order they were put: 600, then 601.
    h.Driver().PushKey(kbF9);
    h.App().PutEvent(TEvent::Command(600));
    h.App().PutEvent(TEvent::Broadcast(601));
    TEvent e;
    h.App().GetEvent(e);
    EXPECT_EQ(e.What, evCommand);
    EXPECT_EQ(e.Message.Command, 600);
    h.App().GetEvent(e);
    EXPECT_EQ(e.What, evBroadcast);
    h.App().GetEvent(e);
    EXPECT_EQ(e.What, evKeyDown);
    EXPECT_EQ(e.KeyDown.KeyCode, kbF9);
}

TEST(Program, RunReturnsAfterQuit) {
    Harness h;
    h.Driver().PushKey(kbF10);
    // Run blocks until the end state is set, so the quit has to be queued before the call. As a
    // put event it is taken ahead of F10.
    h.App().PutEvent(TEvent::Command(cmQuit));
    h.App().Run();
    EXPECT_EQ(h.App().EndState, cmQuit);
}

TEST(Program, WindowKeysCycleTheDesktopWhenNothingElseMapsThem) {
    Harness h;
    // A newly inserted window goes in front, so the order from front to back is c, b, a,
    // background. F6 turns it into a, c, b and Shift-F6 into c, b, a; the background stays last.
    auto* a = DeskTop->Insert(std::make_unique<Win>(TRect(0, 0, 10, 5), 'a'));
    auto* b = DeskTop->Insert(std::make_unique<Win>(TRect(5, 2, 15, 7), 'b'));
    auto* c = DeskTop->Insert(std::make_unique<Win>(TRect(10, 4, 20, 9), 'c'));
    ASSERT_EQ(DeskTop->Current, c);
    h.Press(kbF6);  // the back-most comes to the front
    EXPECT_EQ(DeskTop->Current, a);
    EXPECT_EQ(DeskTop->First(), a);
    h.Press(kbShiftF6);  // the front one goes behind the others
    EXPECT_EQ(DeskTop->Current, c);
    // At counts from 1 at the front: c is 1, b is 2 and a is 3.
    EXPECT_EQ(DeskTop->At(3), a);
    EXPECT_EQ(DeskTop->Last(), DeskTop->Background);
    // F6 works through the command cmNext, so disabling that command switches off the key as well.
    // Otherwise a, now the back-most window, would come forward.
    TView::DisableCommand(cmNext);
    h.Press(kbF6);
    EXPECT_EQ(DeskTop->Current, c);
    (void)b;
}

TEST(Program, AltDigitAsksTheDesktopForThatWindow) {
    Harness h;
    struct Numbered : Win {
        // The request for a window number travels as a broadcast, and a view gets just the event
        // classes in its mask, so the bit has to be added.
        Numbered(TRect r, int n) : Win(r, 'n'), Number(n) { EventMask |= evBroadcast; }
        void HandleEvent(TEvent& e) override {
            // Alt-1 arrives here with the number 1 as its info value. Window 2 does not match and
            // passes the event to its base class, so the search goes on to the next window.
            if (e.What == evBroadcast && e.Message.Command == cmSelectWindowNum && e.Message.InfoInt() == Number) {
                Select();
                ClearEvent(e);
                return;
            }
            Win::HandleEvent(e);
        }
        int Number;
    };
    auto* one = DeskTop->Insert(std::make_unique<Numbered>(TRect(0, 0, 10, 5), 1));
    DeskTop->Insert(std::make_unique<Numbered>(TRect(5, 2, 15, 7), 2));
    h.Press(kbAlt1);
    EXPECT_EQ(DeskTop->Current, one);
}

TEST(Program, StatusLineSeesKeysFirstAndIsUpdatedWhenIdle) {
    Harness h;
    // The cast holds because LinesApp::InitStatusLine creates this very type.
    auto* status = static_cast<FakeStatusLine*>(StatusLine);
    auto* target = DeskTop->Insert(std::make_unique<MarkView>(TRect(0, 0, 1, 1), 't', ofSelectable));
    int updates = status->Updates;
    h.Press(kbF2);
    // The focused view received cmSave although F2 was pressed, so the status line must have
    // translated the key before the view was asked.
    EXPECT_NE(std::find(target->Seen.begin(), target->Seen.end(), cmSave), target->Seen.end());
    // Tested as greater than, since the number of idle rounds in one pass of the loop is not part
    // of the contract.
    EXPECT_GT(status->Updates, updates);
    h.Click(3, 24);
    EXPECT_EQ(status->Clicks, 1);
    h.Click(3, 10);  // elsewhere the status line is not asked
    EXPECT_EQ(status->Clicks, 1);
}

// Idle work that wants to run again after WakeMs (negative: never asks), counting its rounds
// and those that ran while input was waiting.
class WakingApp : public tvtest::TestApp {
public:
    explicit WakingApp(term::HeadlessDriver& d) : tvtest::TestApp(d) {}
    void Idle() override {
        // The base class does its own idle work first. PendingEvents is then read to tell a round
        // forced by the due time from one that ran because the queue was empty.
        tvtest::TestApp::Idle();
        ++Rounds;
        if (Headless.PendingEvents() > 0) ++RoundsWithInputWaiting;
        if (WakeMs >= 0) WakeWithin(WakeMs);
        if (WakeMs >= 0) WakeWithin(WakeMs + 100);  // a later request does not delay it
    }
    int WakeMs = -1;
    int Rounds = 0;
    int RoundsWithInputWaiting = 0;
};

TEST(Program, TheWaitForInputLastsUntilTheIdleWorkFallsDue) {
    tvtest::TestHarness<WakingApp> h;
    h.Process();
    // A wait of -1 stands for no time limit. WakeMs starts at -1, so Idle has asked for nothing
    // yet.
    EXPECT_EQ(h.Driver().LastWaitMs(), -1) << "without a request the loop waits for input alone";
    h.App().WakeMs = 730;
    h.Process();
    // Idle asked for 730 and then for 830 ms, and the shorter request wins.
    EXPECT_EQ(h.Driver().LastWaitMs(), 730);
}

// Moves the driver's clock on by 600 ms when it gets the key b, as a slow key would.
class SlowKey : public MarkView {
public:
    // The driver is held by reference and not owned, so it must outlive the view.
    SlowKey(TRect r, term::HeadlessDriver& driver) : MarkView(r, 'k', ofSelectable), driver_(driver) {}
    void HandleEvent(TEvent& event) override {
        if (event.What == evKeyDown && event.KeyDown.CharCode() == 'b') driver_.AdvanceClock(600);
        MarkView::HandleEvent(event);
    }

private:
    term::HeadlessDriver& driver_;
};

TEST(Program, IdleRunsWhileKeysKeepComingOnceItFallsDue) {
    tvtest::TestHarness<WakingApp> h;
    // Select gives the view the focus; keys go to the focused view, and without them the clock
    // would never be moved on.
    DeskTop->Insert(std::make_unique<SlowKey>(TRect(0, 0, 1, 1), h.Driver()))->Select();
    h.App().WakeMs = 500;
    h.Process();
    // The wait before ran out, so a round runs before the keys are seen; then none while
    // they come quicker than the idle work falls due.
    h.Driver().PushText("aacd");
    h.Process();
    EXPECT_EQ(h.App().RoundsWithInputWaiting, 1);
    // A key that takes longer: the round after it runs with keys still waiting.
    h.Driver().PushText("abcd");
    h.Process();
    // One round is left from the first batch, one runs before this batch is read, and one follows
    // b: its 600 ms exceed the 500 ms due time while c and d still wait.
    EXPECT_EQ(h.App().RoundsWithInputWaiting, 3);
}

TEST(Program, AFrameGoesOutOnlyWhenTheScreenChanged) {
    Harness h;
    h.Process();
    // The first pass draws the start-up screen. Counting from here means that any further frame
    // needs a real change of the screen.
    const int frames = h.Driver().FramesPresented();
    h.Process();
    h.App().Present();
    EXPECT_EQ(h.Driver().FramesPresented(), frames);
    DeskTop->Insert(std::make_unique<MarkView>(TRect(0, 0, 3, 3), 'x'));
    h.Process();
    EXPECT_EQ(h.Driver().FramesPresented(), frames + 1);
    // After a shell the terminal shows something else: the same screen goes out again.
    h.App().Suspend();
    h.App().Resume();
    h.App().Present();
    EXPECT_EQ(h.Driver().FramesPresented(), frames + 2);
    // All 2000 cells are sent although the program's own picture did not change, because what the
    // terminal showed before the suspension can no longer be relied on.
    EXPECT_EQ(h.Driver().CellsChangedLastFrame(), 80 * 25);
}

TEST(Program, HelpContextFallsBackToTheProgramsOwn) {
    Harness h;
    auto* v = DeskTop->Insert(std::make_unique<MarkView>(TRect(0, 0, 1, 1), 'v', ofSelectable));
    // The focused view has no help context of its own yet, so the program's 515 is used. Its own
    // 262 then takes precedence, and while the view is dragged hcDragging overrides both.
    h.App().HelpCtx = 515;
    EXPECT_EQ(h.App().GetHelpCtx(), 515);
    v->HelpCtx = 262;
    EXPECT_EQ(h.App().GetHelpCtx(), 262);
    v->SetState(sfDragging, true);
    EXPECT_EQ(h.App().GetHelpCtx(), hcDragging);
}

// A dialog stand-in holding one 16-bit word of data; Enter is OK, Esc cancels.
class WordDialog : public TGroup {
public:
    WordDialog(bool* destroyed) : TGroup(TRect(20, 5, 40, 10)), Destroyed(destroyed) {}
    // Writes through the caller's pointer, so the flag must be declared where it outlives the
    // dialog.
    ~WordDialog() override { *Destroyed = true; }
    void HandleEvent(TEvent& e) override {
        // The group passes the event to its subviews first. If one of them uses the key, the event
        // is no longer evKeyDown and the next line returns.
        TGroup::HandleEvent(e);
        if (e.What != evKeyDown) return;
        if (e.KeyDown.KeyCode == kbEnter) EndModal(cmOK);
        if (e.KeyDown.KeyCode == kbEsc) EndModal(cmCancel);
        if (e.KeyDown.CharCode() == '+') ++Value;
        // All remaining keys are swallowed, including those without a meaning here, so nothing
        // leaks out of the dialog.
        ClearEvent(e);
    }
    // Two bytes, the size of the uint16_t that GetData and SetData copy. The record passed in must
    // point to such a value.
    uint16_t DataSize() override { return 2; }
    void GetData(void* rec) override { *static_cast<uint16_t*>(rec) = Value; }
    void SetData(const void* rec) override { Value = *static_cast<const uint16_t*>(rec); }
    // cmValid is the question whether the view was made properly. Other commands, such as closing
    // with OK, are accepted even when MadeWell is false.
    bool Valid(uint16_t command) override { return command != cmValid || MadeWell; }
    uint16_t Value = 0;
    bool MadeWell = true;
    bool* Destroyed;
};

TEST(Program, ExecuteDialogFillsTheRecordUnlessCancelled) {
    Harness h;
    struct Case {
        uint16_t EndKey;
        uint16_t Result;
        uint16_t Data;
    };
    // The record starts at 40 and is loaded into the dialog, where two plus keys raise the value
    // to 42. Enter copies 42 back, whereas Esc leaves the caller's 40 as it was.
    const Case cases[] = {{kbEnter, cmOK, 42}, {kbEsc, cmCancel, 40}};
    for (const Case& c : cases) {
        bool destroyed = false;
        uint16_t data = 40;
        // The keys are queued beforehand because ExecuteDialog runs its own loop and does not
        // return until one of them ends it.
        h.Driver().PushText("++");
        h.Driver().PushKey(c.EndKey);
        EXPECT_EQ(h.App().ExecuteDialog(std::make_unique<WordDialog>(&destroyed), &data), c.Result);
        EXPECT_EQ(data, c.Data);
        EXPECT_TRUE(destroyed);
    }
}

TEST(Program, ViewsThatCannotBeMadeAreRefused) {
    // Outlives the harness: the last dialog stays on the desktop until the harness goes.
    bool destroyed = false;
    Harness h;
    auto bad = std::make_unique<WordDialog>(&destroyed);
    bad->MadeWell = false;
    // InsertWindow takes ownership even when it refuses: the dialog is destroyed and null
    // returned. OutOfMemory is not called, since memory is not the reason.
    EXPECT_EQ(h.App().InsertWindow(std::move(bad)), nullptr);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(h.App().OutOfMemoryCalls, 0);

    destroyed = false;
    // With the pool spent, even a well-made dialog is refused. The modal call then answers
    // cmCancel, so callers need no separate failure path, and OutOfMemory is called once.
    SpendSafetyPool();
    ASSERT_TRUE(LowMemory());
    EXPECT_EQ(h.App().ExecuteDialog(std::make_unique<WordDialog>(&destroyed), nullptr), cmCancel);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(h.App().OutOfMemoryCalls, 1);

    h.Process();  // the idle round takes the pool back
    EXPECT_FALSE(LowMemory());
    destroyed = false;
    auto made = std::make_unique<WordDialog>(&destroyed);
    // The raw pointer is taken before the move, which leaves the unique_ptr empty. From then on
    // the desktop owns the dialog.
    WordDialog* good = made.get();
    EXPECT_EQ(h.App().InsertWindow(std::move(made)), good);
    EXPECT_EQ(good->Owner, DeskTop);
}

TEST(Program, SafetyPoolCoversAFailedAllocation) {
    Harness h;
    dos::ScopedAllocationFailures reset;
    ASSERT_FALSE(LowMemory());
    // The one failing attempt makes MemAlloc give up the safety pool and try again. The caller
    // gets its block, and LowMemory tells that the reserve is gone.
    dos::FailNextAllocations(1);
    void* block = MemAlloc(100);
    EXPECT_NE(block, nullptr);
    EXPECT_TRUE(LowMemory());
    MemFree(block);
    dos::FailNextAllocations(5);
    // With the pool already spent there is nothing left to fall back on, so the failure reaches
    // the caller as null.
    EXPECT_EQ(MemAlloc(100), nullptr);
    // The failure count is cleared before the pool is restored, so that leftover failures cannot
    // hit the restore.
    dos::ResetAllocationFailures();
    RestoreSafetyPool();
    EXPECT_FALSE(LowMemory());
}

TEST(Program, CursorOfTheFocusedViewIsPlacedWhenVisible) {
    Harness h;
    auto* v = DeskTop->Insert(std::make_unique<MarkView>(TRect(10, 5, 20, 8), 'v', ofSelectable));
    v->SetCursor(3, 1);
    v->ShowCursor();
    h.Process();
    // The view's column 10 plus the cursor's 3 gives 13.
    EXPECT_EQ(h.Driver().CursorX(), 13);
    EXPECT_EQ(h.Driver().CursorY(), 7);  // the desktop starts on line 1
    EXPECT_EQ(h.Driver().Cursor(), term::CursorShape::Underline);
    v->SetState(sfCursorIns, true);
    h.Process();
    EXPECT_EQ(h.Driver().Cursor(), term::CursorShape::Block);
    // Covered by a view in front (not selectable, so the focus stays), the cursor hides.
    DeskTop->Insert(std::make_unique<MarkView>(TRect(12, 5, 15, 7), 'f'));
    h.Process();
    // The cursor is on desktop cell (13, 6), inside the covering view's columns 12 to 14 and rows
    // 5 to 6.
    EXPECT_EQ(h.Driver().Cursor(), term::CursorShape::Hidden);
}

TEST(Program, ShiftStateIsKeptAsTheKeyboardFlags) {
    Harness h;
    dos::Bios bios;
    // The program holds a plain pointer to the caller's object. It has to be set before the key is
    // handled for the flags to arrive there as well.
    h.App().Bios = &bios;
    h.Press(kbF9, kbLeftShift | kbCtrlShift);
    EXPECT_EQ(GetShiftState(), kbLeftShift | kbCtrlShift);
    EXPECT_EQ(bios.ShiftState(), kbLeftShift | kbCtrlShift);
}

TEST(Program, MouseSettingsReachTheDriver) {
    Harness h;
    DoubleDelay = 3;
    MouseReverse = true;
    h.Process();
    EXPECT_EQ(h.Driver().Mouse().DoubleDelay, 3);
    EXPECT_TRUE(h.Driver().Mouse().ButtonsSwapped);
    // Both settings are globals that the loop passes to the driver. They are changed back here so
    // that swapped buttons do not carry over into another test.
    DoubleDelay = 8;
    MouseReverse = false;
    h.Process();
    EXPECT_FALSE(h.Driver().Mouse().ButtonsSwapped);
}

TEST(Program, DosShellGivesTheTerminalAwayAndRedraws) {
    Harness h;
    bool ranSuspended = false;
    // The hook runs in the middle of the command, the one moment at which the suspended state can
    // be seen; afterwards the terminal has already been resumed.
    h.App().ShellHook = [&] { ranSuspended = h.Driver().IsSuspended(); };
    h.Command(cmDosShell);
    EXPECT_TRUE(ranSuspended);
    EXPECT_FALSE(h.Driver().IsSuspended());
    EXPECT_EQ(h.Char(0, 0), 'm');
}

TEST(Program, TileAndCascadeArrangeTheTileableWindows) {
    Harness h;  // desktop 80 x 23
    auto* back = DeskTop->Insert(std::make_unique<Win>(TRect(0, 0, 30, 10), 'a'));
    auto* fixed = DeskTop->Insert(std::make_unique<MarkView>(TRect(50, 15, 60, 20), 'x'));
    auto* front = DeskTop->Insert(std::make_unique<Win>(TRect(5, 5, 30, 15), 'b'));
    h.Command(cmTile);
    // Two windows are stacked in one column: the 23 rows split at 23 / 2 = 11, so the front window
    // gets 11 rows and the back one 12. The view without ofTileable keeps its bounds.
    EXPECT_EQ(front->GetBounds(), TRect(0, 0, 80, 11));
    EXPECT_EQ(back->GetBounds(), TRect(0, 11, 80, 23));
    EXPECT_EQ(fixed->GetBounds(), TRect(50, 15, 60, 20));
    h.Command(cmCascade);
    EXPECT_EQ(back->GetBounds(), TRect(0, 0, 80, 23));
    // Cascading goes from back to front, moving the top left corner by one cell each time while
    // the bottom right corner stays put.
    EXPECT_EQ(front->GetBounds(), TRect(1, 1, 80, 23));
}

TEST(Program, TileOfFiveGivesTheLastColumnAnExtraRow) {
    Harness h;
    std::vector<Win*> wins;
    for (int i = 0; i < 5; ++i) wins.push_back(DeskTop->Insert(std::make_unique<Win>(TRect(0, 0, 10, 5), 'w')));
    // A height of 24 instead of the desktop's 23 divides evenly: 24 / 2 = 12 rows per window in
    // the first column and 24 / 3 = 8 in the second. The window inserted last, wins[4], is in
    // front and is placed first.
    DeskTop->Tile(TRect(0, 0, 80, 24));
    // Front to back: 2 columns; the first has 2 rows, the second 3.
    EXPECT_EQ(wins[4]->GetBounds(), TRect(0, 0, 40, 12));
    EXPECT_EQ(wins[3]->GetBounds(), TRect(0, 12, 40, 24));
    EXPECT_EQ(wins[2]->GetBounds(), TRect(40, 0, 80, 8));
    EXPECT_EQ(wins[0]->GetBounds(), TRect(40, 16, 80, 24));
}

TEST(Program, DragViewByKeyboardMovesResizesAndEscRestores) {
    Harness h;
    auto* v = DeskTop->Insert(std::make_unique<Win>(TRect(10, 5, 30, 10), 'v'));
    TRect limits = DeskTop->GetExtent();
    struct Case {
        std::vector<std::pair<uint16_t, uint8_t>> Keys;
        TRect Expected;
    };
    // Plain arrows move by one cell, Ctrl-Right by 8 columns, and either shift key moves the
    // bottom right corner instead. End puts the right edge at 80, so the 20 wide view starts at
    // 60; PgDn puts the bottom at 23 and the top at 18. Esc undoes moves and resizes alike.
    const Case cases[] = {
        {{{kbRight, 0}, {kbRight, 0}, {kbDown, 0}, {kbEnter, 0}}, TRect(12, 6, 32, 11)},
        {{{kbRight, kbLeftShift}, {kbDown, kbRightShift}, {kbEnter, 0}}, TRect(10, 5, 31, 11)},
        {{{kbCtrlRight, 0}, {kbEnter, 0}}, TRect(18, 5, 38, 10)},
        {{{kbRight, 0}, {kbUp, kbLeftShift}, {kbEsc, 0}}, TRect(10, 5, 30, 10)},
        {{{kbHome, 0}, {kbPgUp, 0}, {kbEnter, 0}}, TRect(0, 0, 20, 5)},
        {{{kbEnd, 0}, {kbPgDn, 0}, {kbEnter, 0}}, TRect(60, 18, 80, 23)},
    };
    for (const Case& c : cases) {
        v->Locate(TRect(10, 5, 30, 10));
        for (auto [key, shift] : c.Keys) h.Driver().PushKey(key, shift);
        // An event that is not a mouse press makes DragView take its input from the keyboard. The
        // keys are already queued, because the call loops until Enter or Esc.
        TEvent start;
        v->DragView(start, dmDragMove | dmDragGrow | dmLimitAll, limits, TPoint(5, 3), TPoint(80, 23));
        EXPECT_EQ(v->GetBounds(), c.Expected);
        EXPECT_FALSE(v->GetState(sfDragging));
    }
}

TEST(Program, DragViewByMouseFollowsTheMouseInsideTheLimits) {
    Harness h;
    auto* v = DeskTop->Insert(std::make_unique<Win>(TRect(10, 5, 30, 10), 'v'));
    h.Driver().PushMouseDown(12, 6);  // the view's (2, 0)
    h.Driver().PushMouseMove(15, 8);
    h.Driver().PushMouseMove(0, 8);
    h.Driver().PushMouseUp(0, 8);
    TEvent start;
    // Takes the press alone from the queue and leaves the moves and the release for DragView,
    // which needs the press to know where the view was grabbed.
    h.App().GetEvent(start);
    ASSERT_EQ(start.What, evMouseDown);
    // The grab point stays (2, 0) within the view. Mouse (15, 8) puts the origin at desktop (13,
    // 7); mouse (0, 8) would give (-2, 7), which dmLimitAll holds at (0, 7).
    v->DragView(start, dmDragMove | dmLimitAll, DeskTop->GetExtent(), TPoint(5, 3), TPoint(80, 23));
    EXPECT_EQ(v->GetBounds(), TRect(0, 7, 20, 12));  // the desktop starts on screen line 1
}

}  // namespace
