// The clock on the menu-bar line and the Mouse options dialog, in the running application.

#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "appearance/clock_view.h"
#include "appearance/mouse_dialog.h"
#include "commands/commands.h"

namespace {

static_assert(commands::hcMouseOptions == commands::hcMouseOptions);
static_assert(commands::hcReverseButtons == commands::hcReverseButtons);

constexpr uint16_t DefaultDelay = 8;

// The double-click delay and the button order are globals that outlive the application, so a test
// that changes them would affect the next one.
class ClockAndMouseTest : public apptest::AppTest {
protected:
    void TearDown() override {
        // The application ends first, so nothing in its shutdown can run after the reset below.
        apptest::AppTest::TearDown();
        tv::DoubleDelay = DefaultDelay;
        tv::MouseReverse = false;
    }
};

TEST_F(ClockAndMouseTest, ClockTicksAtTheRightEndOfTheMenuLine) {
    StartApp();
    h->Process();
    // The clock takes the last nine of 80 columns, 71 to 79: eight characters of time and a blank.
    // On the 100 columns further down it starts at 91.
    EXPECT_EQ(h->Row(0).substr(71), "13:45:30 ") << h->Row(0);
    EXPECT_NE(h->Row(0).find("Options"), std::string::npos) << "the menu bar is still there";
    const uint8_t menuNormal = App().GetPalette()[2];
    for (int x = 71; x < 80; ++x) EXPECT_EQ(h->Attr(x, 0), menuNormal) << "column " << x;

    TestClock.Set(dos::DateTime{2024, 2, 29, 13, 45, 31, 0, 0});
    h->Process();
    EXPECT_EQ(h->Row(0).substr(71), "13:45:31 ");

    // The clock belongs to the application and keeps to the right edge of a wider screen.
    h->Driver().PushResize(100, 30);
    h->Process();
    ASSERT_EQ(h->Row(0).size(), 100u);
    EXPECT_EQ(h->Row(0).substr(91), "13:45:31 ") << h->Row(0);
}

TEST_F(ClockAndMouseTest, IdleLoopSleepsUntilTheClocksNextSecondAndKeepsUpWhileKeysStream) {
    TestClock.Set(dos::DateTime{2024, 2, 29, 13, 45, 30, 37, 0});
    StartApp();
    h->Process();
    // 37 hundredths into the second: the next redraw is due in 630 ms.
    EXPECT_EQ(h->Driver().LastWaitMs(), 630);
    const int frames = h->Driver().FramesPresented();
    h->Process();
    EXPECT_EQ(h->Driver().FramesPresented(), frames) << "nothing changed, nothing is sent";

    // Keys without a pause: once the second is over, the clock changes before they are done.
    TestClock.Set(dos::DateTime{2024, 2, 29, 13, 45, 31, 2, 0});
    // TestClock holds the time of day and the driver's clock the time that passes; 700 ms is more
    // than the 630 ms left until the next redraw.
    h->Driver().AdvanceClock(700);
    std::string shownWhileTyping;
    int keys = 0;
    App().WhileWaiting = nullptr;
    h->Driver().PushText("abc");
    // The events are driven by hand instead of with Process, so the row can be read after the
    // first key, while the others are still queued.
    while (h->Driver().PendingEvents() > 0) {
        tv::TEvent event;
        App().GetEvent(event);
        App().HandleEvent(event);
        if (++keys == 1) shownWhileTyping = h->Row(0).substr(71);
    }
    EXPECT_EQ(shownWhileTyping, "13:45:31 ");
}

TEST_F(ClockAndMouseTest, OnlyTheLeftButtonPressesAStatusKey) {
    StartApp();
    h->Process();
    // A text that is not found gives npos, which becomes -1 here and fails the check below.
    const int key = static_cast<int>(h->Row(24).find("F7 Display Configlist"));
    ASSERT_GE(key, 0) << h->Row(24);
    // message returns a pointer only when some view clears the broadcast, so null means that no
    // list window answered.
    const auto listOpen = [] {
        return tv::message(tv::DeskTop, tv::evBroadcast, commands::cmFindConfigList, nullptr) != nullptr;
    };
    for (const uint8_t buttons : {term::ButtonRight, static_cast<uint8_t>(term::ButtonLeft | term::ButtonRight)}) {
        h->Driver().PushMouseDown(key + 1, 24, buttons);
        h->Driver().PushMouseUp(key + 1, 24, buttons);
        h->Process();
        EXPECT_FALSE(listOpen()) << "buttons " << int(buttons);
    }
    h->Click(key + 1, 24);
    EXPECT_TRUE(listOpen());
}

TEST_F(ClockAndMouseTest, MouseOptionsFromTheOptionsMenuSetBothSettings) {
    StartApp();
    h->Process();
    std::string shown;
    App().WhileWaiting = [&] {
        // The hook can run at several waits, so this lets the keys be pushed only once, and not
        // before the dialog is up.
        if (!shown.empty() || dynamic_cast<appearance::TMouseDialog*>(App().ModalView()) == nullptr) return;
        App().Present();
        shown = h->Text(0, 0, 80, 25);
        // Right moves the delay one step, from 8 to 9, Alt+R turns the button swap on and Enter
        // accepts.
        h->Driver().PushKey(tv::kbRight);
        h->Driver().PushKey(tv::kbAltR);
        h->Driver().PushKey(tv::kbEnter);
    };
    h->Driver().PushKey(tv::kbAltO);
    h->Driver().PushText("m");
    h->Process();
    App().WhileWaiting = nullptr;

    EXPECT_NE(shown.find("Mouse options"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Fast       Medium      Slow"), std::string::npos);
    const std::string statusRow = shown.substr(shown.rfind('\n') + 1);
    EXPECT_NE(statusRow.find("Mouse options (doubleclick, buttons)"), std::string::npos)
        << "the scroll bar shows the dialog's hint: " << statusRow;
    EXPECT_EQ(App().DryRuns, 0);
    EXPECT_EQ(tv::DoubleDelay, DefaultDelay + 1);
    EXPECT_TRUE(tv::MouseReverse);
    h->Process();
    EXPECT_EQ(h->Driver().Mouse().DoubleDelay, DefaultDelay + 1) << "the terminal's mouse follows";
    EXPECT_TRUE(h->Driver().Mouse().ButtonsSwapped);

    // The options file saved at exit brings both back.
    StopApp();
    // Back to the defaults, so the values checked after the new start can only come from the saved
    // file.
    tv::DoubleDelay = DefaultDelay;
    tv::MouseReverse = false;
    StartApp();
    EXPECT_EQ(tv::DoubleDelay, DefaultDelay + 1);
    EXPECT_TRUE(tv::MouseReverse);
}

}  // namespace
