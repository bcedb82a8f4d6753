/*
 * Checks that a scroller, its limit and its scroll bars stay in step however the position changes:
 * by call, key, mouse, wheel, new limit or new size. The bars hold the range and value, and the
 * scroller follows them with Delta; without bars it keeps Delta and its bounds itself. The
 * fixture's scroller draws letters that depend on the position, so one screen cell shows whether a
 * redraw took place. The last test stores a window on a stream and checks that the loaded scroller
 * is tied to the loaded bar.
 */
#include "tv/scroller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "test_app.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/help_window.h"
#include "tv/memory_stream.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"

namespace tv {
namespace {

// Shows an area whose cell (x, y) holds the letter 'a' + (x + y) % 26, so the screen tells
// where the view is.
class TLetterScroller : public TScroller {
public:
    using TScroller::TScroller;
    // Adding Delta turns view cells into cells of the scrolled area. At Delta (1, 5) the top left
    // cell is 'a' + 6, which is 'g'.
    void Draw() override {
        for (int y = 0; y < Size.Y; ++y) {
            TDrawBuffer b;
            for (int x = 0; x < Size.X; ++x) b.PutChar(x, static_cast<uint8_t>('a' + (x + Delta.X + y + Delta.Y) % 26));
            // Character 0 sets the attribute and leaves the letters already in the buffer alone.
            b.MoveChar(0, 0, MapColor(1), Size.X);
            WriteLine(0, y, Size.X, 1, b);
        }
    }
};

// A 30 x 9 window at the top left of the screen: a 20 x 5 scroller at (1, 1) and the window's
// two keyboard scroll bars.
class ScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto window = std::make_unique<TWindow>(TRect(0, 0, 30, 9), "Scroll", wnNoNumber);
        // The bars are created before the scroller because its constructor takes pointers to them.
        // The window owns all three.
        h_ = window->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
        v_ = window->StandardScrollBar(sbVertical | sbHandleKeyboard);
        scroller_ = window->Insert(std::make_unique<TLetterScroller>(TRect(1, 1, 21, 6), h_, v_));
        window_ = DeskTop->Insert(std::move(window));
        // Until a limit is set the bars have no range to scroll in, so this must come before any
        // test input.
        scroller_->SetLimit(50, 30);
        harness_.Process();
    }
    // The first letter the scroller shows.
    char TopLeft() { return static_cast<char>(harness_.Char(1, 1)); }

    tvtest::TestHarness<> harness_{80, 25};
    TWindow* window_ = nullptr;
    TScrollBar* h_ = nullptr;
    TScrollBar* v_ = nullptr;
    TScroller* scroller_ = nullptr;
};

TEST_F(ScrollerTest, LimitSetsTheScrollBars) {
    EXPECT_EQ(h_->Min, 0);
    // The greatest position is the area less the visible part: 50 - 20 = 30 across and 30 - 5 = 25
    // down. A page is one cell less than the view, 19 and 4, so one column or line stays in sight.
    EXPECT_EQ(h_->Max, 30);
    EXPECT_EQ(h_->PgStep, 19);
    EXPECT_EQ(v_->Max, 25);
    EXPECT_EQ(v_->PgStep, 4);
    EXPECT_EQ(scroller_->Limit, TPoint(50, 30));
}

TEST_F(ScrollerTest, ScrollToStaysInsideTheLimits) {
    scroller_->ScrollTo(100, 3);
    // Just the axis that is out of range is held: 100 becomes 30, while 3 is accepted as it is.
    EXPECT_EQ(scroller_->Delta, TPoint(30, 3));
    EXPECT_EQ(h_->Value, 30);
    EXPECT_EQ(v_->Value, 3);
    scroller_->ScrollTo(-5, -5);
    EXPECT_EQ(scroller_->Delta, TPoint(0, 0));
}

TEST_F(ScrollerTest, KeysOnTheScrollBarsScrollAndRedraw) {
    EXPECT_EQ(TopLeft(), 'a');
    harness_.Press(kbDown);
    EXPECT_EQ(scroller_->Delta, TPoint(0, 1));
    EXPECT_EQ(TopLeft(), 'b');
    harness_.Press(kbPgDn);
    // One line from the arrow key plus a page of 4 makes 5.
    EXPECT_EQ(scroller_->Delta.Y, 5);
    harness_.Press(kbRight);
    EXPECT_EQ(scroller_->Delta, TPoint(1, 5));
    EXPECT_EQ(TopLeft(), 'g');
    harness_.Press(kbCtrlPgDn);
    EXPECT_EQ(scroller_->Delta.Y, 25);
}

TEST_F(ScrollerTest, MouseOnAScrollBarScrolls) {
    // The vertical bar's down arrow: column 29, row 7 of the window.
    harness_.Click(29, 7);
    EXPECT_EQ(scroller_->Delta, TPoint(0, 1));
    EXPECT_EQ(TopLeft(), 'b');
}

TEST_F(ScrollerTest, WheelScrollsThreeLinesWithinTheLimits) {
    harness_.Driver().PushWheel(5, 3, false);
    harness_.Process();
    EXPECT_EQ(scroller_->Delta, TPoint(0, 3));
    EXPECT_EQ(v_->Value, 3);
    EXPECT_EQ(TopLeft(), 'd');
    // Ten more notches would lead to 3 + 30 = 33, but the bar's maximum of 25 stops them. One
    // notch back then gives 22, so the excess is not remembered.
    for (int i = 0; i < 10; ++i) harness_.Driver().PushWheel(5, 3, false);
    harness_.Process();
    EXPECT_EQ(scroller_->Delta.Y, 25);
    harness_.Driver().PushWheel(5, 3, true);
    harness_.Process();
    EXPECT_EQ(scroller_->Delta.Y, 22);
}

TEST_F(ScrollerTest, SmallerLimitPullsTheViewBack) {
    scroller_->ScrollTo(30, 20);
    scroller_->SetLimit(25, 8);
    // The new maximum is 25 - 20 = 5 and 8 - 5 = 3, and the old position (30, 20) is drawn back to
    // it.
    EXPECT_EQ(scroller_->Delta, TPoint(5, 3));
    scroller_->SetLimit(10, 2);
    // An area smaller than the view would give a negative maximum; it counts as 0.
    EXPECT_EQ(scroller_->Delta, TPoint(0, 0));
    EXPECT_EQ(v_->Max, 0);
}

TEST_F(ScrollerTest, CursorStaysOnItsCharacter) {
    scroller_->SetCursor(4, 3);
    scroller_->ScrollTo(1, 2);
    // The cursor is kept in view coordinates, so it moves against the scrolling: (4, 3) less (1,
    // 2) is (3, 1).
    EXPECT_EQ(scroller_->Cursor, TPoint(3, 1));
}

TEST_F(ScrollerTest, NewSizeKeepsThePageSteps) {
    scroller_->ChangeBounds(TRect(1, 1, 11, 4));
    // The view is now 10 x 3 while the limit remains 50 x 30, so the ranges grow to 40 and 27 and
    // the pages shrink to 9 and 2.
    EXPECT_EQ(h_->Max, 40);
    EXPECT_EQ(h_->PgStep, 9);
    EXPECT_EQ(v_->Max, 27);
    EXPECT_EQ(v_->PgStep, 2);
}

TEST_F(ScrollerTest, ScrollBarsShowOnlyWhileTheWindowIsActive) {
    EXPECT_TRUE(h_->GetState(sfVisible));
    EXPECT_TRUE(v_->GetState(sfVisible));
    // Inserting a second window makes it the active one, and the first one hides its bars without
    // being told directly.
    DeskTop->Insert(std::make_unique<TWindow>(TRect(40, 0, 60, 8), "Other", wnNoNumber));
    EXPECT_FALSE(h_->GetState(sfVisible));
    EXPECT_FALSE(v_->GetState(sfVisible));
    window_->Select();
    EXPECT_TRUE(v_->GetState(sfVisible));
}

TEST(ScrollerAloneTest, WithoutScrollBarsItKeepsDeltaItself) {
    TScroller scroller(TRect(0, 0, 10, 4), nullptr, nullptr);
    scroller.SetLimit(15, 6);
    scroller.ScrollTo(9, 9);
    // The same clamping applies with null bars: 15 - 10 = 5 and 6 - 4 = 2. The smaller limit
    // afterwards pulls the position back to (2, 0).
    EXPECT_EQ(scroller.Delta, TPoint(5, 2));
    scroller.SetLimit(12, 4);
    EXPECT_EQ(scroller.Delta, TPoint(2, 0));
}

TEST_F(ScrollerTest, StoredWithItsWindowAndLoadedBack) {
    // The stream needs the classes registered before it can store objects and create them again by
    // type.
    RegisterViews();
    RegisterWindows();
    RegisterHelpFile();
    auto plain = std::make_unique<TWindow>(TRect(0, 0, 30, 9), "Plain", wnNoNumber);
    TScrollBar* bar = plain->StandardScrollBar(sbVertical);
    // A plain TScroller is stored, as the letter scroller of this test is not registered. One bar
    // is null on purpose, to cover both kinds of pointer.
    auto* scroller = plain->Insert(std::make_unique<TScroller>(TRect(1, 1, 21, 6), nullptr, bar));
    scroller->SetLimit(20, 40);
    scroller->ScrollTo(0, 12);

    TMemoryStream s;
    s.Put(plain.get());
    ASSERT_TRUE(s.Ok());
    // Reading continues from the stream's position, which is at the end after writing, so it has
    // to go back to the start.
    s.Seek(0);
    std::unique_ptr<TWindow> loaded = s.GetAs<TWindow>();
    ASSERT_TRUE(s.Ok());
    ASSERT_NE(loaded, nullptr);
    TScroller* back = nullptr;
    for (TView* p : loaded->Subviews())
        if (auto* found = dynamic_cast<TScroller*>(p)) back = found;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Delta, TPoint(0, 12));
    EXPECT_EQ(back->Limit, TPoint(20, 40));
    EXPECT_EQ(back->HScrollBar, nullptr);
    ASSERT_NE(back->VScrollBar, nullptr);
    // The pointer must lead to the bar inside the loaded window. A link to the original bar would
    // dangle once the first window is gone.
    EXPECT_TRUE(loaded->Contains(back->VScrollBar));
    EXPECT_EQ(back->VScrollBar->Value, 12);
}

}  // namespace
}  // namespace tv
