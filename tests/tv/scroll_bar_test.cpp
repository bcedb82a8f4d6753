/*
 * Checks how a scroll bar draws itself, turns clicks, drags and keys into a value, and reports to
 * its window by broadcast. The fixture puts a window with two bars at the top left of the desktop,
 * along with a listener that stores the sender of each scroll bar broadcast it hears. Tests send
 * input through the headless driver or call the bar directly, then compare its value, the screen
 * cells and the recorded senders. The menu bar takes no row in this harness, so screen and window
 * coordinates agree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "test_app.h"
#include "tv/app_palettes.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"

using namespace tv;

namespace {

// Palette entries are counted from 1 but the array from 0, so App(12) reads index 11.
uint8_t App(int n) { return cpAppColor[static_cast<size_t>(n - 1)]; }

// Records the scroll bar broadcasts that reach the window.
class Listener : public TView {
public:
    // Narrows the mask to broadcasts; the view takes no part in keys or mouse presses.
    Listener() : TView(TRect(1, 1, 2, 2)) { EventMask = evBroadcast; }
    void HandleEvent(TEvent& event) override {
        if (event.What != evBroadcast) return;
        // The info pointer is the bar that sent the message, which lets a test tell the two bars
        // apart.
        if (event.Message.Command == cmScrollBarChanged) Changed.push_back(event.Message.InfoPtr);
        if (event.Message.Command == cmScrollBarClicked) Clicked.push_back(event.Message.InfoPtr);
    }
    std::vector<void*> Changed;
    std::vector<void*> Clicked;
};

// A window at the desktop's top left (screen = window coordinates) with a vertical bar of
// 10 cells at column 29, rows 1-10, and a horizontal one of 26 cells on row 11, columns 2-27.
struct ScrollBarFixture : ::testing::Test {
    // The harness is built before SetUp runs, so DeskTop exists by then. The pointers below do not
    // own anything: the desktop owns the window, and the window its bars and the listener.
    tvtest::TestHarness<> h{80, 25};
    TWindow* Window = nullptr;
    TScrollBar* V = nullptr;
    TScrollBar* H = nullptr;
    Listener* Heard = nullptr;

    void SetUp() override {
        Window = DeskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 12), "S", 1));
        V = Window->StandardScrollBar(sbVertical | sbHandleKeyboard);
        H = Window->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
        Heard = Window->Insert(std::make_unique<Listener>());
        V->SetParams(0, 0, 100, 10, 1);
        H->SetParams(0, 0, 50, 5, 1);
        h.Process();
        // Setting the parameters may itself be reported, so the record is emptied before the test
        // proper begins.
        Heard->Changed.clear();
    }
    std::string Column(int x, int y, int height) const {
        std::string s;
        // Codes above 0x7F are narrowed to char, the same type as the escapes in the expected
        // strings, so the two compare equal.
        for (int i = 0; i < height; ++i) s += static_cast<char>(h.Char(x, y + i));
        return s;
    }
};

TEST_F(ScrollBarFixture, StandardBarsSitOnTheFrameEdges) {
    EXPECT_EQ(V->GetBounds(), TRect(29, 1, 30, 11));
    EXPECT_EQ(H->GetBounds(), TRect(2, 11, 28, 12));
    EXPECT_TRUE(V->IsVertical());
    EXPECT_FALSE(H->IsVertical());
    // Keyboard handling is expressed by ofPostProcess: the bar is offered keys after the focused
    // view has left them unused.
    EXPECT_NE(V->Options & ofPostProcess, 0);
    auto* plain = Window->StandardScrollBar(sbVertical);
    EXPECT_EQ(plain->Options & ofPostProcess, 0);
}

TEST_F(ScrollBarFixture, VerticalBarShowsArrowsTrackAndThumb) {
    // Ten cells make two arrows and eight track cells. At value 0 the thumb is on cell 1, next to
    // the up arrow; at 100 it is on cell 8. The thumb shares the arrows' colour, entry 12, while
    // the track uses entry 11.
    EXPECT_EQ(Column(29, 1, 10), "\x1E\xFE\xB1\xB1\xB1\xB1\xB1\xB1\xB1\x1F");
    EXPECT_EQ(h.Attr(29, 1), App(12));
    EXPECT_EQ(h.Attr(29, 2), App(12));
    EXPECT_EQ(h.Attr(29, 3), App(11));
    EXPECT_EQ(h.Attr(29, 10), App(12));
    V->SetValue(100);
    h.Process();
    EXPECT_EQ(Column(29, 1, 10), "\x1E\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xFE\x1F");
}

TEST_F(ScrollBarFixture, HorizontalBarShowsSideArrows) {
    H->SetValue(25);
    h.Process();
    std::string row = h.Text(2, 11, 26);
    EXPECT_EQ(row.front(), '\x11');
    EXPECT_EQ(row.back(), '\x10');
    EXPECT_EQ(row.find('\xFE'), static_cast<size_t>(H->GetPos()));
    EXPECT_EQ(H->GetPos(), 13);  // (25 * 23 + 25) / 50 + 1
}

TEST_F(ScrollBarFixture, BarWithoutRangeShowsNoThumb) {
    V->SetRange(0, 0);
    h.Process();
    // All eight track cells show a different fill, so an empty range cannot be mistaken for a
    // thumb at the start.
    EXPECT_EQ(Column(29, 1, 10), "\x1E\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\x1F");
}

TEST_F(ScrollBarFixture, ThumbPositionFollowsTheValue) {
    struct Case {
        int Value, Pos;
    };
    // The thumb has 7 steps for a range of 100, and the position is rounded: (value * 7 + 50) /
    // 100 + 1. Value 50 gives 400 / 100 + 1 = 5, 14 gives 148 / 100 + 1 = 2, and 7 just misses the
    // next cell with 99 / 100 + 1 = 1.
    for (Case c : {Case{0, 1}, Case{50, 5}, Case{100, 8}, Case{14, 2}, Case{7, 1}}) {
        V->SetValue(c.Value);
        EXPECT_EQ(V->GetPos(), c.Pos) << c.Value;
    }
}

TEST_F(ScrollBarFixture, SetParamsKeepsTheValueInRangeAndReportsChanges) {
    struct Case {
        int Value, Min, Max;
        int WantValue, WantMax;
    };
    const Case cases[] = {
        {50, 0, 100, 50, 100},
        {150, 0, 100, 100, 100},  // above the range
        {-5, 0, 100, 0, 100},     // below it
        {7, 10, 3, 10, 10},       // Max below Min becomes Min
    };
    for (const Case& c : cases) {
        // Puts the value back to 0 in each round, so that the number of reports depends on the
        // current case alone.
        V->SetParams(0, 0, 100, 10, 1);
        Heard->Changed.clear();
        V->SetParams(c.Value, c.Min, c.Max, 4, 2);
        EXPECT_EQ(V->Value, c.WantValue);
        EXPECT_EQ(V->Max, c.WantMax);
        EXPECT_EQ(V->PgStep, 4);
        EXPECT_EQ(V->ArStep, 2);
        // A report is sent when the value moves away from 0. The case -5 is clamped to 0 and stays
        // silent, although the steps changed.
        EXPECT_EQ(Heard->Changed.size(), c.WantValue != 0 ? 1u : 0u) << c.Value;
    }
    Heard->Changed.clear();
    V->SetRange(0, 200);  // same value: no news
    V->SetStep(20, 5);
    EXPECT_TRUE(Heard->Changed.empty());
    EXPECT_EQ(V->PgStep, 20);
}

TEST_F(ScrollBarFixture, ArrowsStepAndTheTrackPages) {
    h.Click(29, 10);  // down arrow
    EXPECT_EQ(V->Value, 1);
    ASSERT_EQ(Heard->Changed.size(), 1u);
    EXPECT_EQ(Heard->Changed[0], V);
    EXPECT_EQ(Heard->Clicked.size(), 1u);
    EXPECT_EQ(Heard->Clicked[0], V);
    h.Click(29, 8);  // track below the thumb
    // A click on the track moves by the page step: 1 + 10 = 11.
    EXPECT_EQ(V->Value, 11);
    h.Click(29, 1);  // up arrow
    EXPECT_EQ(V->Value, 10);
    // At value 10 the thumb is on cell (10 * 7 + 50) / 100 + 1 = 2. Cell 0 is on row 1, so that is
    // row 3.
    h.Click(29, 2);  // track above the thumb (which is on row 3)
    EXPECT_EQ(V->Value, 0);
    h.Click(29, 1);  // at the start: clicked, but no change
    EXPECT_EQ(V->Value, 0);
    EXPECT_EQ(Heard->Clicked.size(), 5u);
    EXPECT_EQ(Heard->Changed.size(), 4u);
}

TEST_F(ScrollBarFixture, HeldArrowRepeats) {
    h.Driver().PushMouseDown(27, 11);  // right arrow of the horizontal bar
    // The clock moves on while the button is down, which gives the bar time to repeat the step
    // before the release is seen.
    h.Driver().AdvanceClock(1500);
    h.Driver().PushMouseUp(27, 11);
    h.Process();
    EXPECT_GT(H->Value, 5);
    // Each repeat moves by one and sends its own report, so the count equals the value.
    EXPECT_EQ(static_cast<int>(Heard->Changed.size()), H->Value);
}

TEST_F(ScrollBarFixture, DraggingTheThumbSetsTheValue) {
    h.Driver().PushMouseDown(29, 2);
    h.Driver().PushMouseMove(29, 6);
    h.Driver().PushMouseMove(29, 9);
    h.Driver().PushMouseUp(29, 9);
    h.Process();
    EXPECT_EQ(V->Value, 100);
    // Two moves but one report: the value is set when the button is let go, not while the thumb
    // travels.
    EXPECT_EQ(Heard->Changed.size(), 1u);
    h.Driver().PushMouseDown(29, 9);
    h.Driver().PushMouseMove(29, 5);
    h.Driver().PushMouseUp(29, 5);
    h.Process();
    EXPECT_EQ(V->Value, 43);  // cell 4 of 1 .. 8: (3 * 100 + 3) / 7
    EXPECT_EQ(h.Char(29, 5), 0xFE);
    // Let go away from the bar: the value stays.
    h.Driver().PushMouseDown(29, 5);
    h.Driver().PushMouseMove(20, 5);
    h.Driver().PushMouseUp(20, 5);
    h.Process();
    EXPECT_EQ(V->Value, 43);
    // Value 43 leads back to cell (43 * 7 + 50) / 100 + 1 = 4, which is row 5, so the thumb is
    // drawn where it was.
    EXPECT_EQ(h.Char(29, 5), 0xFE);
}

TEST_F(ScrollBarFixture, KeysMoveTheBarsOfTheFocusedWindow) {
    struct Case {
        TScrollBar* ScrollBar;
        uint16_t Key;
        int Want;
    };
    // The cases build on one another, since the values are not reset. The vertical bar goes 0, 1,
    // 11, 10, 0, 100, 0; the horizontal one 0, 1, 6, 5, 50, 0, and its last step to the left is
    // held at 0.
    const Case cases[] = {
        {V, kbDown, 1},  {V, kbPgDn, 11},     {V, kbUp, 10},  {V, kbPgUp, 0}, {V, kbCtrlPgDn, 100}, {V, kbCtrlPgUp, 0},
        {H, kbRight, 1}, {H, kbCtrlRight, 6}, {H, kbLeft, 5}, {H, kbEnd, 50}, {H, kbHome, 0},       {H, kbCtrlLeft, 0},
    };
    for (const Case& c : cases) {
        h.Press(c.Key);
        EXPECT_EQ(c.ScrollBar->Value, c.Want) << std::hex << c.Key;
    }
}

TEST_F(ScrollBarFixture, KeysAreLeftAloneWithoutHandleKeyboard) {
    // Clearing the option after creation is enough: the bar is no longer offered the key, so it
    // stays at 0.
    V->Options &= static_cast<uint16_t>(~ofPostProcess);
    h.Press(kbDown);
    EXPECT_EQ(V->Value, 0);
}

TEST_F(ScrollBarFixture, ScrollStepIsVirtual) {
    struct Doubling : TScrollBar {
        using TScrollBar::TScrollBar;
        // Mouse handling has to go through this override: the arrow step of 1 becomes 2 in the
        // click below, and a page up becomes 2 * -10 = -20.
        int ScrollStep(int part) override { return 2 * TScrollBar::ScrollStep(part); }
    };
    auto* bar = Window->Insert(std::make_unique<Doubling>(TRect(27, 1, 28, 11)));
    bar->SetParams(0, 0, 100, 10, 1);
    h.Click(27, 10);
    EXPECT_EQ(bar->Value, 2);
    EXPECT_EQ(bar->ScrollStep(sbPageUp), -20);
    EXPECT_EQ(bar->ScrollStep(sbRightArrow), 2);
}

}  // namespace
