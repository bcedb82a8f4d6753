/*
 * Exercises windows on a real desktop: closing, zooming, command handling, focus, streaming, and
 * moving or resizing with mouse and keyboard. The fixture owns an 80 by 25 harness, and Open
 * inserts a window and processes events, so a test starts with it drawn and active. Input is
 * queued through the driver or sent as events, and the results are read from bounds, states and
 * screen cells. Guarded reports its destruction through a flag outside the window, because the
 * window itself is gone by then. The streaming tests must register their types before they load
 * anything.
 */
#include <gtest/gtest.h>

#include <memory>

#include "test_app.h"
#include "test_views.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/memory_stream.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"

using namespace tv;
using tvtest::MarkView;

namespace {

// The right and bottom edges are exclusive: 30 columns by 10 rows, with the last cell at (39, 14).
// The desktop starts at the screen's origin, so these are screen positions too, which the mouse
// tests rely on.
constexpr TRect Bounds{10, 5, 40, 15};

// A window that may refuse to close and tells when it is destroyed.
class Guarded : public TWindow {
public:
    Guarded(const TRect& bounds, int16_t number, bool* destroyed)
        : TWindow(bounds, "G", number), Destroyed(destroyed) {}
    ~Guarded() override {
        if (Destroyed != nullptr) *Destroyed = true;
    }
    // Only cmClose is counted and can be refused; any other command is answered with true without
    // asking TWindow.
    bool Valid(uint16_t command) override {
        if (command == cmClose) ++CloseAsked;
        return command != cmClose || MayClose;
    }
    bool* Destroyed;
    bool MayClose = true;
    int CloseAsked = 0;
};

struct WindowFixture : ::testing::Test {
    bool destroyed = false;  // outlives the harness, which may destroy a guarded window
    tvtest::TestHarness<> h{80, 25};
    // The desktop owns the window; the returned pointer is good only until the window is closed or
    // deleted.
    TWindow* Open(TRect bounds = Bounds, int16_t number = 1) {
        auto* w = DeskTop->Insert(std::make_unique<TWindow>(bounds, "W", number));
        h.Process();
        return w;
    }
};

TEST_F(WindowFixture, NewWindowHasTheClassicSettings) {
    TWindow* w = Open();
    EXPECT_EQ(w->Flags, wfMove | wfGrow | wfClose | wfZoom);
    EXPECT_EQ(w->Palette, wpBlueWindow);
    EXPECT_EQ(w->ZoomRect, Bounds);
    EXPECT_TRUE(w->GetState(sfShadow));
    EXPECT_EQ(w->Options & (ofSelectable | ofTopSelect), ofSelectable | ofTopSelect);
    EXPECT_EQ(w->Options & ofTileable, 0);
    EXPECT_EQ(w->GrowMode, gfGrowAll | gfGrowRel);
    ASSERT_NE(w->Frame, nullptr);
    // The frame is the first view inserted, so it lies behind all others and Last finds it.
    EXPECT_EQ(w->Last(), w->Frame);
    // Subview bounds are relative to the window: the frame covers (0, 0) to (30, 10), not Bounds.
    EXPECT_EQ(w->Frame->GetBounds(), w->GetExtent());
    EXPECT_TRUE(w->GetState(sfActive));
    EXPECT_TRUE(w->Frame->GetState(sfActive));
    EXPECT_EQ(w->GetTitle(255), "W");
}

TEST_F(WindowFixture, CloseAsksValidAndThenDestroysTheWindow) {
    auto* w = DeskTop->Insert(std::make_unique<Guarded>(Bounds, 1, &destroyed));
    h.Process();
    w->MayClose = false;
    h.Command(cmClose);
    // The window was asked once and refused, so it has to stay on the desktop.
    EXPECT_EQ(w->CloseAsked, 1);
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(DeskTop->Contains(w));
    w->MayClose = true;
    h.Press(kbAltF3);
    // From here on w points to a destroyed window, and only the flag may be read.
    EXPECT_TRUE(destroyed);
}

TEST_F(WindowFixture, CommandsNamingAnotherWindowAreNotTaken) {
    TWindow* back = Open(TRect(50, 0, 70, 8), 2);
    auto* front = DeskTop->Insert(std::make_unique<Guarded>(Bounds, 1, &destroyed));
    h.Process();
    // The second argument names the window that is meant. The focused front window would act on a
    // plain cmClose or cmZoom, so it has to compare that pointer with itself first.
    h.Send(TEvent::Command(cmClose, back));
    h.Send(TEvent::Command(cmZoom, back));
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(front->GetBounds(), Bounds);
    h.Send(TEvent::Command(cmZoom, front));
    EXPECT_EQ(front->GetBounds(), DeskTop->GetExtent());
}

TEST_F(WindowFixture, FlagsSwitchTheCommandsOff) {
    auto* w = DeskTop->Insert(std::make_unique<Guarded>(Bounds, 1, &destroyed));
    w->Flags = wfMove;
    h.Process();
    // No window is named here, so only the missing wfClose and wfZoom keep the commands from
    // working.
    h.Send(TEvent::Command(cmClose));
    h.Send(TEvent::Command(cmZoom));
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(w->GetBounds(), Bounds);
}

TEST_F(WindowFixture, ModalWindowEndsWithCancelInsteadOfClosing) {
    // The window is a local variable, so ExecView must leave it alive when it returns.
    Guarded w(Bounds, 1, &destroyed);
    h.App().Stepping = true;
    // The event is queued before ExecView, which does not return until the modal state ends, so it
    // must be waiting already.
    h.App().PutEvent(TEvent::Command(cmClose));
    EXPECT_EQ(DeskTop->ExecView(&w), cmCancel);
    EXPECT_EQ(h.App().DryRuns, 0);
    EXPECT_EQ(w.CloseAsked, 0);
    EXPECT_FALSE(destroyed);
    // The window is destroyed when the test returns; with the pointer cleared, its destructor
    // leaves the flag alone.
    w.Destroyed = nullptr;
}

TEST_F(WindowFixture, ZoomTogglesBetweenTheDesktopAndZoomRect) {
    TWindow* w = Open();
    h.Press(kbF5);
    EXPECT_EQ(w->GetBounds(), DeskTop->GetExtent());
    // ZoomRect keeps the place to return to while the window fills the desktop; the second F5 uses
    // it.
    EXPECT_EQ(w->ZoomRect, Bounds);
    h.Press(kbF5);
    EXPECT_EQ(w->GetBounds(), Bounds);
}

TEST_F(WindowFixture, SizeLimitsAreSixteenBySixUpToTheDesktop) {
    TWindow* w = Open();
    TPoint min, max;
    w->SizeLimits(min, max);
    EXPECT_EQ(min, TPoint(16, 6));
    // The upper limit comes from the owner's size, so it holds for a window that has been
    // inserted.
    EXPECT_EQ(max, DeskTop->Size);
}

TEST_F(WindowFixture, SelectedWindowEnablesItsCommands) {
    Open();
    for (uint16_t c : {cmNext, cmPrev, cmClose, cmZoom, cmResize}) EXPECT_TRUE(TView::CommandEnabled(c)) << c;
    auto* d = DeskTop->Insert(std::make_unique<TDialog>(TRect(40, 10, 70, 20), "D"));
    h.Process();
    EXPECT_TRUE(TView::CommandEnabled(cmClose));
    // Being movable is enough for cmResize, which covers moving as well as growing. A dialog can
    // move and close but has no zoom, so cmZoom goes off.
    EXPECT_TRUE(TView::CommandEnabled(cmResize));
    EXPECT_FALSE(TView::CommandEnabled(cmZoom));
    auto bare = std::make_unique<TWindow>(TRect(0, 10, 30, 20), "B", 0);
    // The flags are cleared before the insert, because the commands are set from them when the
    // window becomes selected.
    bare->Flags = 0;
    DeskTop->Insert(std::move(bare));
    h.Process();
    EXPECT_FALSE(TView::CommandEnabled(cmClose));
    EXPECT_FALSE(TView::CommandEnabled(cmResize));
    EXPECT_TRUE(TView::CommandEnabled(cmNext));
    // The dialog is still there with its flags, yet cmClose is off: the selected window decides,
    // not whichever windows are open. cmNext and cmPrev don't depend on the flags.
    EXPECT_TRUE(DeskTop->Contains(d));
    while (DeskTop->First() != DeskTop->Background) DeskTop->Delete(DeskTop->First());
    // With the last window deleted nothing is selected, so all five commands go off. Only the
    // background is left on the desktop.
    for (uint16_t c : {cmNext, cmPrev, cmClose, cmZoom, cmResize}) EXPECT_FALSE(TView::CommandEnabled(c)) << c;
}

TEST_F(WindowFixture, AltNumberSelectsThatWindow) {
    TWindow* two = Open(TRect(0, 0, 20, 8), 2);
    TWindow* three = Open(TRect(30, 0, 50, 8), 3);
    EXPECT_EQ(DeskTop->Current, three);
    h.Press(kbAlt2);
    EXPECT_EQ(DeskTop->Current, two);
    // Selecting a window with ofTopSelect also brings it to the front.
    EXPECT_EQ(DeskTop->First(), two);
    h.Press(kbAlt7);  // nobody has it
    EXPECT_EQ(DeskTop->Current, two);
}

TEST_F(WindowFixture, TabMovesTheFocusInInsertionOrder) {
    TWindow* w = Open();
    auto* a = w->Insert(std::make_unique<MarkView>(TRect(1, 1, 5, 2), 'a', ofSelectable));
    auto* b = w->Insert(std::make_unique<MarkView>(TRect(1, 2, 5, 3), 'b', ofSelectable));
    auto* c = w->Insert(std::make_unique<MarkView>(TRect(1, 3, 5, 4), 'c', ofSelectable));
    // Inserting can change the current view, so the test picks its starting point itself.
    a->Select();
    h.Press(kbTab);
    EXPECT_EQ(w->Current, b);
    h.Press(kbTab);
    EXPECT_EQ(w->Current, c);
    // From the last view Tab wraps round to the first, and Shift+Tab wraps back. The frame is
    // passed over on the way.
    h.Press(kbTab);
    EXPECT_EQ(w->Current, a);
    h.Press(kbShiftTab);
    EXPECT_EQ(w->Current, c);
}

TEST_F(WindowFixture, DerivedWindowCanMakeItsOwnFrame) {
    struct PlainFrame : TFrame {
        using TFrame::TFrame;
    };
    struct Custom : TWindow {
        // While the TWindow constructor runs, a virtual call cannot reach the override below, so
        // the first frame is a plain TFrame. RebuildFrame has to be called from this constructor,
        // where InitFrame already resolves to Custom.
        Custom() : TWindow(Bounds, "C", 0) { RebuildFrame(); }
        std::unique_ptr<TFrame> InitFrame(const TRect& bounds) override { return std::make_unique<PlainFrame>(bounds); }
    };
    auto* w = DeskTop->Insert(std::make_unique<Custom>());
    h.Process();
    EXPECT_NE(dynamic_cast<PlainFrame*>(w->Frame), nullptr);
    EXPECT_EQ(w->Last(), w->Frame);
    // One subview means that the old frame was replaced, not joined by a second one.
    EXPECT_EQ(w->Subviews().size(), 1u);
}

TEST_F(WindowFixture, StreamRoundTripKeepsFrameScrollBarsAndFields) {
    RegisterWindows();
    TWindow source(Bounds, "C:\\AUTOEXEC.BAT", 4);
    // These values differ from what the constructor sets, so a field that was not loaded would
    // show.
    source.Flags = wfMove | wfClose;
    source.Palette = wpCyanWindow;
    source.ZoomRect = TRect(1, 2, 30, 20);
    TScrollBar* v = source.StandardScrollBar(sbVertical | sbHandleKeyboard);
    TScrollBar* hb = source.StandardScrollBar(sbHorizontal);
    v->SetParams(7, 0, 40, 9, 2);
    hb->SetParams(-3, -10, 10, 4, 1);

    TMemoryStream out;
    out.Put(&source);
    ASSERT_TRUE(out.Ok());
    // A second stream over the same bytes starts at the beginning, so no Seek is needed.
    TMemoryStream in(out.Data());
    std::unique_ptr<TWindow> copy = in.GetAs<TWindow>();
    ASSERT_TRUE(in.Ok());
    ASSERT_NE(copy, nullptr);
    // Nothing may be left over: reading has to take exactly as many bytes as storing wrote.
    EXPECT_EQ(in.Remaining(), 0u);

    EXPECT_EQ(copy->Title, "C:\\AUTOEXEC.BAT");
    EXPECT_EQ(copy->Number, 4);
    EXPECT_EQ(copy->Flags, wfMove | wfClose);
    EXPECT_EQ(copy->Palette, wpCyanWindow);
    EXPECT_EQ(copy->ZoomRect, TRect(1, 2, 30, 20));
    EXPECT_EQ(copy->GetBounds(), Bounds);
    ASSERT_EQ(copy->Subviews().size(), 3u);
    EXPECT_EQ(static_cast<TView*>(copy->Frame), copy->Last());
    EXPECT_NE(dynamic_cast<TFrame*>(copy->Frame), nullptr);
    // From the front the order is horizontal bar, vertical bar, frame, and At counts from 1.
    auto* v2 = dynamic_cast<TScrollBar*>(copy->At(2));
    auto* h2 = dynamic_cast<TScrollBar*>(copy->At(1));
    ASSERT_NE(v2, nullptr);
    ASSERT_NE(h2, nullptr);
    EXPECT_EQ(v2->Value, 7);
    EXPECT_EQ(v2->Max, 40);
    EXPECT_EQ(v2->PgStep, 9);
    EXPECT_EQ(v2->ArStep, 2);
    EXPECT_EQ(v2->Chars, VScrollChars);
    // This option comes from sbHandleKeyboard and has to survive the stream.
    EXPECT_NE(v2->Options & ofPostProcess, 0);
    EXPECT_EQ(h2->Value, -3);
    EXPECT_EQ(h2->Min, -10);
    EXPECT_EQ(h2->Chars, HScrollChars);
    EXPECT_EQ(h2->GetBounds(), TRect(2, 9, 28, 10));
}

// A window that keeps a link to one of its scroll bars, as program windows keep their editor.
class Linked : public TWindow {
public:
    static constexpr uint16_t Type = 900;
    explicit Linked(const TRect& bounds) : TWindow(bounds, "L", 0) {
        // With two bars in the window, a link restored to the wrong subview can be noticed.
        Other = StandardScrollBar(sbHorizontal);
        Bar = StandardScrollBar(sbVertical);
    }
    // TWindow has loaded its subviews by now, so the link can be looked up at once. It must be
    // read after the base, as Store writes it. Other is not stored and stays null in a loaded
    // window.
    explicit Linked(TStream& s) : TWindow(s) { GetSubViewPtr(s, Bar); }
    uint16_t StreamType() const override { return Type; }
    void Store(TStream& s) const override {
        TWindow::Store(s);
        PutSubViewPtr(s, Bar);
    }
    TScrollBar* Bar = nullptr;
    TScrollBar* Other = nullptr;
};

TEST_F(WindowFixture, DerivedWindowKeepsLinksToItsSubviews) {
    RegisterWindows();
    RegisterType(Linked::Type, &BuildStreamable<Linked>);
    Linked source(Bounds);
    source.Bar->SetParams(3, 0, 9, 1, 1);
    TMemoryStream out;
    out.Put(&source);
    TMemoryStream in(out.Data());
    std::unique_ptr<Linked> copy = in.GetAs<Linked>();
    ASSERT_TRUE(in.Ok());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->Bar, nullptr);
    EXPECT_TRUE(copy->Contains(copy->Bar));
    EXPECT_EQ(copy->Bar->Value, 3);
    EXPECT_TRUE(copy->Bar->IsVertical());
}

TEST_F(WindowFixture, TruncatedStreamGivesAStatusNotACrash) {
    RegisterWindows();
    TWindow source(Bounds, "Title", 4);
    source.StandardScrollBar(sbVertical);
    TMemoryStream out;
    out.Put(&source);
    const std::vector<uint8_t>& bytes = out.Data();
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        TMemoryStream in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        std::unique_ptr<TWindow> copy = in.GetAs<TWindow>();
        EXPECT_FALSE(in.Ok()) << cut;
        // A cut image may still give a partly loaded window. If it has a frame pointer at all,
        // that must be one of its own subviews.
        if (copy != nullptr && copy->Frame != nullptr) {
            EXPECT_TRUE(copy->Contains(copy->Frame));
        }
    }
}

TEST_F(WindowFixture, TopLineDragsTheWindow) {
    TWindow* w = Open();
    // The whole gesture is queued first, because the drag reads its own events until the button is
    // released. The press is on the top line; the pointer travels 5 right and 4 down, and so do
    // all four edges: (10, 5, 40, 15) becomes (15, 9, 45, 19).
    h.Driver().PushMouseDown(20, 5);
    h.Driver().PushMouseMove(21, 6);
    h.Driver().PushMouseMove(25, 9);
    h.Driver().PushMouseUp(25, 9);
    h.Process();
    EXPECT_EQ(w->GetBounds(), TRect(15, 9, 45, 19));
    EXPECT_FALSE(w->GetState(sfDragging));
    EXPECT_EQ(h.Char(15, 9), 0xC9);
    EXPECT_EQ(h.Char(10, 5), 0xB0);  // the old place shows the desktop
    EXPECT_EQ(h.App().DryRuns, 0);
}

TEST_F(WindowFixture, DraggingKeepsTheTopLineOnTheDesktop) {
    TWindow* w = Open();
    h.Driver().PushMouseDown(20, 5);
    h.Driver().PushMouseMove(20, 0);
    h.Driver().PushMouseMove(-5, -3);
    h.Driver().PushMouseUp(-5, -3);
    h.Process();
    // The pointer ends 8 lines above the place it grabbed, which would put the top line at -3; it
    // is held at 0.
    EXPECT_EQ(w->Origin.Y, 0);
}

TEST_F(WindowFixture, CornerResizesDownToTheMinimum) {
    TWindow* w = Open();
    // The press hits the last cell of the window. Moving 6 right and 4 down shifts only the far
    // edges, from (40, 15) to (46, 19).
    h.Driver().PushMouseDown(39, 14);
    h.Driver().PushMouseMove(45, 18);
    h.Driver().PushMouseUp(45, 18);
    h.Process();
    EXPECT_EQ(w->GetBounds(), TRect(10, 5, 46, 19));
    // The frame and a standard scroll bar follow the new size.
    EXPECT_EQ(w->Frame->Size, TPoint(36, 14));
    h.Driver().PushMouseDown(45, 18);
    h.Driver().PushMouseMove(0, 0);
    h.Driver().PushMouseUp(0, 0);
    h.Process();
    // The pointer went far past the window's origin, but the size stops at 16 by 6: 10 + 16 = 26
    // and 5 + 6 = 11.
    EXPECT_EQ(w->GetBounds(), TRect(10, 5, 26, 11));
}

TEST_F(WindowFixture, ScrollBarFollowsAResize) {
    TWindow* w = Open();
    TScrollBar* bar = w->StandardScrollBar(sbVertical);
    w->GrowTo(40, 12);
    // The bar stays in the last column, 39, and covers rows 1 to 10, which leaves both corners to
    // the frame.
    EXPECT_EQ(bar->GetBounds(), TRect(39, 1, 40, 11));
}

TEST_F(WindowFixture, KeyboardMovesAndResizesAfterCtrlF5) {
    TWindow* w = Open();
    h.Driver().PushKey(kbCtrlF5);
    h.Driver().PushKey(kbRight);
    h.Driver().PushKey(kbRight);
    h.Driver().PushKey(kbDown);
    // Plain arrows move, arrows with either Shift key resize. The moves give (12, 6, 42, 16); then
    // Shift+Right sets the right edge to 43 and Shift+Up the bottom to 15.
    h.Driver().PushKey(kbRight, kbLeftShift);
    h.Driver().PushKey(kbUp, kbRightShift);
    h.Driver().PushKey(kbEnter);
    h.Process();
    EXPECT_EQ(w->GetBounds(), TRect(12, 6, 43, 15));
    EXPECT_FALSE(w->GetState(sfDragging));
    EXPECT_EQ(h.App().DryRuns, 0);
}

TEST_F(WindowFixture, EscPutsTheWindowBackAfterCtrlF5) {
    TWindow* w = Open();
    // Looks at the screen while the drag waits for keys, then presses Esc.
    TRect during;
    uint8_t corner = 0;
    h.App().WhileWaiting = [&] {
        // A corner other than 0 means the look has been taken, so later calls do nothing.
        if (corner != 0) return;
        // The screen must be brought up to date before the corner is read from it.
        h.App().Present();
        during = w->GetBounds();
        corner = h.Char(during.A.X, during.A.Y);
        EXPECT_TRUE(w->GetState(sfDragging));
        // Esc is pushed only now; queued with the other keys it would end the drag before the
        // screen was examined.
        h.Driver().PushKey(kbEsc);
    };
    h.Driver().PushKey(kbCtrlF5);
    h.Driver().PushKey(kbLeft);
    h.Driver().PushKey(kbDown, kbLeftShift);
    h.Process();
    // Left moved the window by one column, and Shift+Down lowered its bottom edge from 15 to 16.
    EXPECT_EQ(during, TRect(9, 5, 39, 16));
    EXPECT_EQ(corner, 0xDA);  // the dragging look
    // Esc takes back both the move and the change of size.
    EXPECT_EQ(w->GetBounds(), Bounds);
    EXPECT_EQ(h.Char(10, 5), 0xC9);
    EXPECT_EQ(h.App().DryRuns, 0);
}

TEST_F(WindowFixture, WindowThatCannotMoveIgnoresCtrlF5) {
    TWindow* w = Open();
    // Neither wfMove nor wfGrow is left, so Ctrl+F5 starts no drag and the arrow after it changes
    // nothing.
    w->Flags = wfClose;
    h.Driver().PushKey(kbCtrlF5);
    h.Driver().PushKey(kbRight);
    h.Process();
    EXPECT_EQ(w->GetBounds(), Bounds);
    EXPECT_EQ(h.App().DryRuns, 0);
}

}  // namespace
