/*
 * Feeds hand-made terminal mouse reports to a MouseTracker and checks the events it appends for
 * presses, double clicks, drags, releases, auto-repeat and wheel turns. The caller passes in the
 * time as milliseconds, so no test has to sleep. The tracker remembers held buttons, the last cell
 * and the last press between calls, so the order of the steps in a test decides the result. The
 * fixture's helpers collect the output of one step in a fresh vector, and an empty vector means
 * that the step gave no event.
 */
#include "term/mouse_tracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace term {
namespace {

using Action = MouseReport::Action;

class MouseTrackerTest : public testing::Test {
protected:
    // Events are appended to the vector passed in, so a new one per call keeps the output of
    // earlier steps out of the checks.
    std::vector<InputEvent> Report(Action action, uint8_t button, int x, int y, int64_t atMs) {
        std::vector<InputEvent> out;
        tracker.Report({action, button, 0, x, y}, atMs, out);
        return out;
    }
    // The size check doesn't stop the test, so an empty result is replaced by a default event
    // instead of reading out[0] from an empty vector.
    InputEvent Press(uint8_t button, int x, int y, int64_t atMs) {
        auto out = Report(Action::Press, button, x, y, atMs);
        EXPECT_EQ(out.size(), 1u);
        return out.empty() ? InputEvent{} : out[0];
    }
    // Both ends are included and the tracker is called once per millisecond, so an event that
    // comes one millisecond early or late shows up in the count.
    std::vector<InputEvent> Ticks(int64_t fromMs, int64_t toMs) {
        std::vector<InputEvent> out;
        for (int64_t t = fromMs; t <= toMs; ++t) tracker.Tick(t, out);
        return out;
    }

    MouseTracker tracker;
};

// Default DoubleDelay 8 ticks: 8 / 18.2 s = 440 ms.
struct DoubleCase {
    // The first press is fixed: left button, column 5, row 5, time 0. The fields describe how the
    // second press differs from it.
    const char* Name;
    uint8_t SecondButton;
    int SecondX;
    int64_t SecondMs;
    bool IsDouble;
};

// GoogleTest finds this by argument lookup and prints the case name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const DoubleCase& test, std::ostream* out) { *out << test.Name; }

// The limit itself still counts: 440 ms gives a double click and 441 ms doesn't. The last two
// cases come well within the delay, so the cell or the button alone must rule them out.
const DoubleCase DoubleCases[] = {
    {"WithinDelay", ButtonLeft, 5, 300, true},    {"AtTheDelay", ButtonLeft, 5, 440, true},
    {"AfterTheDelay", ButtonLeft, 5, 441, false}, {"OtherCell", ButtonLeft, 6, 100, false},
    {"OtherButton", ButtonRight, 5, 100, false},
};

class MouseDoubleClick : public MouseTrackerTest, public testing::WithParamInterface<DoubleCase> {};

TEST_P(MouseDoubleClick, JudgesTheSecondPress) {
    const DoubleCase& c = GetParam();
    EXPECT_FALSE(Press(ButtonLeft, 5, 5, 0).IsDoubleClick);
    Report(Action::Release, ButtonLeft, 5, 5, 50);
    const InputEvent second = Press(c.SecondButton, c.SecondX, 5, c.SecondMs);
    EXPECT_EQ(second.IsDoubleClick, c.IsDouble);
    // A double click is a flag on an ordinary press, so the kind stays MouseDown in all the cases.
    EXPECT_EQ(second.Kind, EventKind::MouseDown);
}

INSTANTIATE_TEST_SUITE_P(Cases, MouseDoubleClick, testing::ValuesIn(DoubleCases),
                         [](const testing::TestParamInfo<DoubleCase>& p) { return std::string(p.param.Name); });

// Both gaps are 100 ms, well under 440. The second press uses up the pair, so the third has no
// earlier press to join.
TEST_F(MouseTrackerTest, ThirdQuickPressStartsANewPair) {
    Press(ButtonLeft, 1, 1, 0);
    EXPECT_TRUE(Press(ButtonLeft, 1, 1, 100).IsDoubleClick);
    EXPECT_FALSE(Press(ButtonLeft, 1, 1, 200).IsDoubleClick);
}

TEST_F(MouseTrackerTest, DoubleDelayFollowsTheSettings) {
    tracker.SetSettings({.DoubleDelay = 2});  // 110 ms
    Press(ButtonLeft, 1, 1, 0);
    // The gap of 200 ms is over the limit, but this press starts a new pair, so the one at 300 ms
    // comes 100 ms after it and is double.
    EXPECT_FALSE(Press(ButtonLeft, 1, 1, 200).IsDoubleClick);
    EXPECT_TRUE(Press(ButtonLeft, 1, 1, 300).IsDoubleClick);
}

TEST_F(MouseTrackerTest, DragReportsMovesWithTheButtonHeldAndReleaseClearsIt) {
    const InputEvent down = Press(ButtonLeft, 2, 3, 0);
    EXPECT_EQ(down.Buttons, ButtonLeft);
    auto moves = Report(Action::Motion, ButtonLeft, 4, 3, 10);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Kind, EventKind::MouseMove);
    EXPECT_EQ(moves[0].Buttons, ButtonLeft);
    EXPECT_EQ(moves[0].X, 4);
    EXPECT_TRUE(Report(Action::Motion, ButtonLeft, 4, 3, 20).empty());  // same cell
    // The release arrives at a cell that no motion report named. No extra move is made for it; the
    // one MouseUp carries the new position.
    auto up = Report(Action::Release, ButtonLeft, 6, 7, 30);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].Kind, EventKind::MouseUp);
    EXPECT_EQ(up[0].Buttons, 0);
    EXPECT_EQ(up[0].X, 6);
    EXPECT_EQ(up[0].Y, 7);
    EXPECT_EQ(tracker.Buttons(), 0);
    EXPECT_TRUE(Report(Action::Release, ButtonLeft, 6, 7, 40).empty());  // nothing held
}

TEST_F(MouseTrackerTest, SecondButtonAddsToTheHeldButtons) {
    Press(ButtonLeft, 0, 0, 0);
    EXPECT_EQ(Press(ButtonRight, 0, 0, 10).Buttons, ButtonLeft | ButtonRight);
    // Button 0 lets go of all held buttons at once, so two presses end in a single MouseUp.
    auto up = Report(Action::Release, 0, 0, 0, 20);  // the old format names no button
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].Buttons, 0);
}

TEST_F(MouseTrackerTest, AutoRepeatAfterTheDelayThenEveryTick) {
    tracker.SetSettings({.DoubleDelay = 8, .RepeatDelay = 4});  // 220 ms, then every 55 ms
    Press(ButtonLeft, 3, 3, 1000);
    // Four ticks are 4 / 18.2 s, about 220 ms, so the first repeat is due at 1220, and 1219 is the
    // last silent millisecond.
    EXPECT_EQ(tracker.MsUntilNextTick(1000), 220);
    EXPECT_TRUE(Ticks(1000, 1219).empty());
    auto first = Ticks(1220, 1220);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Kind, EventKind::MouseAuto);
    EXPECT_EQ(first[0].Buttons, ButtonLeft);
    EXPECT_EQ(first[0].X, 3);
    // The repeats fall at 1275, 1330, 1385 and 1440. The last lies exactly on the end of the
    // range, which Ticks includes.
    EXPECT_EQ(Ticks(1221, 1220 + 55 * 4).size(), 4u);
    Report(Action::Release, ButtonLeft, 3, 3, 1500);
    EXPECT_TRUE(Ticks(1500, 2000).empty());
    // With no button held there is nothing to wait for, which is told by -1 and not by 0.
    EXPECT_EQ(tracker.MsUntilNextTick(2000), -1);
}

TEST_F(MouseTrackerTest, LateTickGivesOneRepeatNotABurst) {
    Press(ButtonLeft, 0, 0, 0);
    std::vector<InputEvent> out;
    tracker.Tick(5000, out);
    EXPECT_EQ(out.size(), 1u);
    // The vector is not cleared, so a size that stays at 1 means this tick added nothing: the next
    // repeat is timed from the late tick, not from the missed moments.
    tracker.Tick(5001, out);
    EXPECT_EQ(out.size(), 1u);
}

TEST_F(MouseTrackerTest, SwapExchangesLeftAndRight) {
    tracker.SetSettings({.ButtonsSwapped = true});
    EXPECT_EQ(Press(ButtonLeft, 0, 0, 0).Buttons, ButtonRight);
    // The swap leaves the middle button alone, and the held set is kept in swapped terms.
    EXPECT_EQ(Press(ButtonMiddle, 0, 0, 10).Buttons, ButtonRight | ButtonMiddle);
    // The terminal's right button is the left one now, and it is not down.
    EXPECT_TRUE(Report(Action::Release, ButtonRight, 0, 0, 20).empty());
    // This lets go of the swapped right button. The cell is unchanged, so there is no move to
    // report either.
    EXPECT_TRUE(Report(Action::Release, ButtonLeft, 0, 0, 30).empty()) << "the middle button is still down";
    auto up = Report(Action::Release, ButtonMiddle, 0, 0, 40);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].Kind, EventKind::MouseUp);
    EXPECT_EQ(up[0].Buttons, 0);
}

TEST_F(MouseTrackerTest, LettingGoOfASecondButtonKeepsTheDragGoing) {
    Press(ButtonLeft, 0, 0, 0);
    Press(ButtonRight, 0, 0, 10);
    // The release also changes the cell from 0,0 to 4,2. With the left button still down it
    // becomes a MouseMove, and MouseUp waits for the last button.
    auto moved = Report(Action::Release, ButtonRight, 4, 2, 20);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].Kind, EventKind::MouseMove);
    EXPECT_EQ(moved[0].Buttons, ButtonLeft);
    auto up = Report(Action::Release, ButtonLeft, 4, 2, 30);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].Kind, EventKind::MouseUp);
}

// A wheel report needs no press before it and gives one event at its own cell.
TEST_F(MouseTrackerTest, WheelKeepsThePosition) {
    auto up = Report(Action::WheelUp, 0, 7, 8, 0);
    auto down = Report(Action::WheelDown, 0, 9, 1, 0);
    ASSERT_EQ(up.size(), 1u);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(up[0].Kind, EventKind::WheelUp);
    EXPECT_EQ(down[0].Kind, EventKind::WheelDown);
    EXPECT_EQ(up[0].X, 7);
    EXPECT_EQ(down[0].Y, 1);
}

}  // namespace
}  // namespace term
