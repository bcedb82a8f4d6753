/*
 * Exercises an in-memory screen driver from both ends: frames go in through Present and are read
 * back as text, attributes, cursor and change counts, while scripted keys, bytes, mouse actions
 * and resizes are queued and taken out with GetEvent in the order they were pushed. Tests that
 * depend on time step it with AdvanceClock, so double clicks and button repeats need no real
 * waiting. Each test builds its own driver, so nothing carries over between them.
 */
#include "term/headless_driver.h"

#include <gtest/gtest.h>

namespace term {
namespace {

// Fills row 0 up to the terminating zero or the right edge and leaves the other cells as
// ScreenBuffer made them. The cast is needed because braces reject narrowing a signed char to
// uint8_t.
ScreenBuffer TextScreen(int width, int height, const char* firstRow, uint8_t attr) {
    ScreenBuffer screen(width, height);
    for (int x = 0; firstRow[x] != '\0' && x < width; ++x) {
        screen.Put(x, 0, {static_cast<uint8_t>(firstRow[x]), attr});
    }
    return screen;
}

TEST(HeadlessDriver, ReadsBackTextAttributesAndCursor) {
    HeadlessDriver driver(10, 3);
    EXPECT_EQ(driver.RowText(0), std::string(10, ' '));
    ScreenBuffer screen = TextScreen(10, 3, "\xC9\xCD\xBBOK", 0x1F);
    screen.Put(2, 2, {'z', 0x4E});
    driver.Present(screen);
    driver.SetCursor(3, 1, CursorShape::Underline);
    EXPECT_EQ(driver.RowText(0), "\xC9\xCD\xBBOK     ");
    // The arguments are column, row, width and height. Rows are joined by newlines with none after
    // the last, and blanks are kept.
    EXPECT_EQ(driver.Text(1, 0, 3, 3), "\xCD\xBBO\n   \n z ");
    EXPECT_EQ(driver.TextUtf8(0, 0, 3, 1), "╔═╗");
    EXPECT_EQ(driver.AttrAt(0, 0), 0x1F);
    EXPECT_EQ(driver.AttrAt(2, 2), 0x4E);
    EXPECT_EQ(driver.CharAt(2, 2), 'z');
    EXPECT_EQ(driver.CursorX(), 3);
    EXPECT_EQ(driver.CursorY(), 1);
    EXPECT_EQ(driver.Cursor(), CursorShape::Underline);
}

TEST(HeadlessDriver, CountsFramesAndChangedCells) {
    HeadlessDriver driver(10, 3);
    ScreenBuffer screen(10, 3);
    driver.Present(screen);
    EXPECT_EQ(driver.FramesPresented(), 1);
    // The first frame counts all 10 * 3 cells, although the screen is blank.
    EXPECT_EQ(driver.CellsChangedLastFrame(), 30);
    driver.Present(screen);
    EXPECT_EQ(driver.CellsChangedLastFrame(), 0);
    screen.Put(4, 1, {'x', 0x07});
    // A blank that changes only its colours still counts as a changed cell.
    screen.Put(5, 1, {' ', 0x70});
    driver.Present(screen);
    EXPECT_EQ(driver.CellsChangedLastFrame(), 2);
    driver.Suspend();
    EXPECT_TRUE(driver.IsSuspended());
    driver.Resume();
    driver.Present(screen);
    // After Suspend and Resume an unchanged screen counts in full again, as the first frame did.
    EXPECT_EQ(driver.CellsChangedLastFrame(), 30);
    EXPECT_EQ(driver.FramesPresented(), 4);
}

TEST(HeadlessDriver, ShowsTheTopLeftOfABufferOfAnotherSize) {
    HeadlessDriver driver(4, 2);
    driver.Present(TextScreen(6, 1, "abcdef", 0x07));
    EXPECT_EQ(driver.Text(0, 0, 4, 2), "abcd\n    ");
}

TEST(HeadlessDriver, EmptyScriptReturnsNoneAtOnce) {
    HeadlessDriver driver;
    EXPECT_EQ(driver.GetEvent(-1).Kind, EventKind::None);
}

TEST(HeadlessDriver, ScriptedKeysComeOutInOrder) {
    HeadlessDriver driver;
    driver.PushKey(0x2D00, ShiftAlt);
    driver.PushText("a\r");
    // The final Esc has nothing after it, yet it comes out as 011B without the clock being moved.
    driver.PushBytes("\x1b[1;2P\x1b");
    const std::pair<uint16_t, uint8_t> expected[] = {
        {0x2D00, ShiftAlt}, {0x1E61, 0}, {0x1C0D, 0}, {0x5400, ShiftLeft}, {0x011B, 0}};
    for (const auto& [code, shift] : expected) {
        const InputEvent event = driver.GetEvent(0);
        EXPECT_EQ(event.Kind, EventKind::Key);
        EXPECT_EQ(event.KeyCode, code);
        EXPECT_EQ(event.Shift, shift);
    }
    EXPECT_EQ(driver.GetEvent(0).Kind, EventKind::None);
}

TEST(HeadlessDriver, MouseGoesThroughTheTracker) {
    HeadlessDriver driver;
    driver.PushClick(5, 6);
    driver.AdvanceClock(100);
    driver.PushMouseDown(5, 6);
    driver.PushMouseMove(7, 6);
    driver.PushMouseUp(7, 6);
    driver.PushBytes("\x1b[<64;2;3M");
    const EventKind kinds[] = {EventKind::MouseDown, EventKind::MouseUp, EventKind::MouseDown,
                               EventKind::MouseMove, EventKind::MouseUp, EventKind::WheelUp};
    std::vector<InputEvent> events;
    for (EventKind kind : kinds) {
        events.push_back(driver.GetEvent(0));
        EXPECT_EQ(events.back().Kind, kind);
    }
    EXPECT_FALSE(events[0].IsDoubleClick);
    EXPECT_TRUE(events[2].IsDoubleClick);
    // PushMouseMove was given no button; the move reports the one still held down.
    EXPECT_EQ(events[3].Buttons, ButtonLeft);
    EXPECT_EQ(events[3].X, 7);
    EXPECT_EQ(events[5].X, 1);
    EXPECT_EQ(events[5].Y, 2);
}

TEST(HeadlessDriver, HeldButtonRepeatsAsTheClockMoves) {
    HeadlessDriver driver;
    driver.SetMouseSettings({.DoubleDelay = 8, .RepeatDelay = 2});  // 110 ms, then 55 ms
    driver.PushMouseDown(1, 1);
    driver.AdvanceClock(109);
    EXPECT_EQ(driver.PendingEvents(), 1u);
    // The clock now stands at 220 ms: repeats at 110, 165 and 220 join the press, which makes 4.
    driver.AdvanceClock(1 + 55 * 2);
    EXPECT_EQ(driver.PendingEvents(), 4u);
    driver.GetEvent(0);
    EXPECT_EQ(driver.GetEvent(0).Kind, EventKind::MouseAuto);
}

TEST(HeadlessDriver, SwappedButtonsDragWithTheSwappedButton) {
    HeadlessDriver driver;
    driver.SetMouseSettings({.ButtonsSwapped = true});
    driver.PushMouseDown(0, 0, ButtonLeft);
    driver.PushMouseMove(3, 0);
    EXPECT_EQ(driver.GetEvent(0).Buttons, ButtonRight);
    EXPECT_EQ(driver.GetEvent(0).Buttons, ButtonRight);
}

TEST(HeadlessDriver, ResizeTakesEffectWhenDelivered) {
    HeadlessDriver driver(80, 25);
    driver.PushResize(100, 40);
    // The resize is still queued, so the old size holds until GetEvent hands the event out.
    EXPECT_EQ(driver.Width(), 80);
    const InputEvent event = driver.GetEvent(0);
    EXPECT_EQ(event.Kind, EventKind::Resize);
    EXPECT_EQ(driver.Width(), 100);
    EXPECT_EQ(driver.Height(), 40);
    driver.Present(ScreenBuffer(100, 40));
    EXPECT_EQ(driver.CellsChangedLastFrame(), 4000);
}

}  // namespace
}  // namespace term
