/*
 * Checks the mouse options dialog: its layout, how the double-click delay and button-reversal
 * settings are changed or restored, and how the click tester reacts. Both settings are globals in
 * tv, so the fixture puts them back around each test. Interactive tests hand Run a list of steps;
 * each step pushes keys or clicks into the harness driver while the dialog is modal, and a later
 * step sees their effect. Whatever must be known about the open dialog is copied out inside a
 * step, and the globals are compared once Run returns.
 */
#include "appearance/mouse_dialog.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "../tv/test_app.h"
#include "commands/commands.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/frame.h"
#include "tv/label.h"
#include "tv/scroll_bar.h"

namespace {

using appearance::TClickTester;
using appearance::TMouseDialog;

// The expected delays in the Ending table are written out from this value, for example 10 after
// two moves, so a change here must be carried into that table.
constexpr uint16_t DefaultDelay = 8;

class MouseDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ResetMouse(); }
    void TearDown() override { ResetMouse(); }
    // Runs before and after each test because both settings outlive the dialog and the fixture; a
    // test that leaves a delay of 30 would otherwise change the next one.
    static void ResetMouse() {
        tv::DoubleDelay = DefaultDelay;
        tv::MouseReverse = false;
    }

    // Runs the command; each time the dialog waits for input, the next step runs on the
    // frame shown at that moment.
    uint16_t Run(const std::vector<std::function<void()>>& steps) {
        return h.RunSteps(steps, [this] { return appearance::MouseOptions(h.App()); });
    }

    // Gives null unless the current modal view is a TMouseDialog, so At, ClickAt and Tester belong
    // inside a step, while Run has the dialog open.
    TMouseDialog* Open() const { return dynamic_cast<TMouseDialog*>(h.App().ModalView()); }
    // Screen position of a point of the open dialog.
    tv::TPoint At(int x, int y) const { return Open()->MakeGlobal(tv::TPoint(x, y)); }
    // Takes dialog coordinates and converts them at the moment of the click, so the numbers in the
    // tests don't depend on where the dialog stands.
    void ClickAt(int x, int y) {
        const tv::TPoint p = At(x, y);
        h.Driver().PushClick(p.X, p.Y);
    }
    // Builds a step rather than pressing the key now. The key code is captured by value because
    // the step runs after this call has returned.
    std::function<void()> Key(uint16_t keyCode) {
        return [this, keyCode] { h.Driver().PushKey(keyCode); };
    }
    TClickTester* Tester() const {
        for (tv::TView* view : Open()->Subviews()) {
            if (auto* tester = dynamic_cast<TClickTester*>(view)) return tester;
        }
        return nullptr;
    }

    mutable tvtest::TestHarness<> h{80, 25};
};

using tvtest::Controls;

TEST_F(MouseDialogTest, LayoutTextsAndHelpContextsFollowTheTable) {
    // Inserted into the desktop instead of run modally, so the test can inspect it without
    // scripted input; Present then draws the screen that the text checks at the end read.
    auto* dialog = tv::DeskTop->Insert(std::make_unique<TMouseDialog>());
    h.App().Present();

    EXPECT_EQ(dialog->Title, "Mouse options");
    // On a desktop 80 columns wide, X would be (80 - 34) / 2 = 23 and the dialog would span
    // columns 23 up to, but not including, 57.
    const tv::TPoint centred((tv::DeskTop->Size.X - 34) / 2, (tv::DeskTop->Size.Y - 12) / 2);
    EXPECT_EQ(dialog->GetBounds(), tv::TRect(centred.X, centred.Y, centred.X + 34, centred.Y + 12));

    struct Expected {
        const std::type_info& Type;
        tv::TRect Bounds;
        uint16_t HelpCtx;
    };
    // In the order Controls returns them. The checks below pick controls 0, 1, 4 and 5 by index,
    // so a reordered row means changing those indexes too.
    const Expected table[] = {
        {typeid(tv::TScrollBar), {3, 4, 30, 5}, tv::hcNoContext},
        {typeid(tv::TLabel), {2, 2, 21, 3}, tv::hcNoContext},
        {typeid(TClickTester), {3, 3, 30, 4}, tv::hcNoContext},
        {typeid(tv::TCheckBoxes), {3, 6, 30, 7}, commands::hcReverseButtons},
        {typeid(tv::TButton), {9, 9, 19, 11}, tv::hcNoContext},
        {typeid(tv::TButton), {21, 9, 31, 11}, tv::hcNoContext},
    };
    const std::vector<tv::TView*> controls = Controls(*dialog);
    // Stops the test on a different count, since the loop uses the same index for both lists.
    ASSERT_EQ(controls.size(), std::size(table));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i + 1));
        // Through a reference to the object, typeid gives the class of the actual control; applied
        // to the pointer it would give only the pointer type.
        const tv::TView& control = *controls[i];
        EXPECT_EQ(typeid(control), table[i].Type);
        EXPECT_EQ(controls[i]->GetBounds(), table[i].Bounds);
        EXPECT_EQ(controls[i]->HelpCtx, table[i].HelpCtx);
    }

    auto* bar = dynamic_cast<tv::TScrollBar*>(controls[0]);
    ASSERT_EQ(bar, dialog->MouseScrollBar);
    EXPECT_EQ(dialog->Current, bar) << "the scroll bar has the focus";
    EXPECT_TRUE(bar->Options & tv::ofSelectable);
    EXPECT_EQ(bar->Value, DefaultDelay);
    EXPECT_EQ(bar->Min, 1);
    EXPECT_EQ(bar->Max, 20);
    EXPECT_EQ(bar->PgStep, 20);
    EXPECT_EQ(bar->ArStep, 1);
    EXPECT_EQ(dynamic_cast<tv::TLabel*>(controls[1])->Link, bar);
    EXPECT_EQ(dialog->OldDelay, DefaultDelay);

    auto* ok = dynamic_cast<tv::TButton*>(controls[4]);
    auto* cancel = dynamic_cast<tv::TButton*>(controls[5]);
    EXPECT_EQ(ok->Title, "O~K~");
    EXPECT_EQ(ok->Command, tv::cmOK);
    EXPECT_EQ(ok->Flags, tv::bfDefault);
    EXPECT_EQ(cancel->Title, "Cancel");
    EXPECT_EQ(cancel->Command, tv::cmCancel);
    EXPECT_EQ(cancel->Flags, tv::bfNormal);

    // Dialog rows 2, 3, 6 and 9 on the screen.
    const tv::TPoint o = dialog->MakeGlobal(tv::TPoint(0, 0));
    EXPECT_NE(h.Text(o.X + 2, o.Y + 2, 19).find("Mouse double click"), std::string::npos) << h.Text(o.X, o.Y + 2, 34);
    // Compared exactly, as the tester covers columns 3 to 30, which is just the 27 characters of
    // this text.
    EXPECT_EQ(h.Text(o.X + 3, o.Y + 3, 27), "Fast       Medium      Slow");
    EXPECT_NE(h.Text(o.X + 3, o.Y + 6, 27).find("[ ] Reverse mouse buttons"), std::string::npos)
        << h.Text(o.X, o.Y + 6, 34);
    EXPECT_NE(h.Text(o.X + 9, o.Y + 9, 10).find("OK"), std::string::npos);
    EXPECT_NE(h.Text(o.X + 21, o.Y + 9, 10).find("Cancel"), std::string::npos);
}

TEST_F(MouseDialogTest, ADelayOutsideTheBarIsKeptUntilTheBarMoves) {
    // Lies above the bar's maximum of 20, so the bar shows 20 while OldDelay keeps 30. Writing the
    // bar's value back during construction would lose the user's 30.
    tv::DoubleDelay = 30;
    TMouseDialog dialog;
    EXPECT_EQ(dialog.MouseScrollBar->Value, 20);
    EXPECT_EQ(dialog.OldDelay, 30);
    EXPECT_EQ(tv::DoubleDelay, 30) << "building the dialog changes nothing";
}

struct Ending {
    const char* Name;
    bool ReverseBefore;
    int Moves;           // Right arrows on the scroll bar
    bool ToggleReverse;  // Alt+R
    int How;             // 0 Enter, 1 Esc, 2 Cancel button, 3 close icon, 4 OK button
    uint16_t DelayAfter;
    bool ReverseAfter;
    uint16_t Ended;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Ending;
// failures then show the case name instead of raw bytes.
void PrintTo(const Ending& test, std::ostream* out) { *out << test.Name; }

class MouseDialogEndingTest : public MouseDialogTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(MouseDialogEndingTest, DelayChangesAtOnceAndOnlyOkKeepsTheSettings) {
    const Ending& c = GetParam();
    tv::MouseReverse = c.ReverseBefore;
    // Every step pushes input: a wait with nothing scripted would end the dialog.
    std::vector<std::function<void()>> actions;
    for (int i = 0; i < c.Moves; ++i) actions.push_back(Key(tv::kbRight));
    if (c.ToggleReverse) actions.push_back(Key(tv::kbAltR));
    // Closes the dialog and is therefore the last action. It runs after the toggle has been
    // handled, so it can still see the global before OK or Cancel decides about it.
    actions.push_back([&] {
        EXPECT_EQ(tv::MouseReverse, c.ReverseBefore) << "the box alone changes nothing";
        switch (c.How) {
        case 0: h.Driver().PushKey(tv::kbEnter); break;
        case 1: h.Driver().PushKey(tv::kbEsc); break;
        // Column 25 lies within the Cancel button (21 to 31) and column 13, used below, within OK
        // (9 to 19); both buttons start at row 9.
        case 2: ClickAt(25, 9); break;
        case 3: ClickAt(tv::TFrame::CloseIconX + 1, 0); break;
        default: ClickAt(13, 9); break;
        }
    });
    std::vector<uint16_t> delaysSeen;
    std::vector<std::function<void()>> steps;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // The index is captured by value because each pass has its own; the rest can be captured
        // by reference, as Run finishes before those locals go away.
        steps.push_back([&, i] {
            if (i == 0) {
                const char* box = c.ReverseBefore ? "[X] Reverse" : "[ ] Reverse";
                EXPECT_NE(h.Text(0, 0, 80, 25).find(box), std::string::npos);
            }
            // Step i sees the result of action i - 1. With two moves, steps 1 and 2 record 9 and
            // 10; the closing action guarantees that a step follows the last move.
            if (i >= 1 && i <= static_cast<std::size_t>(c.Moves)) delaysSeen.push_back(tv::DoubleDelay);
            actions[i]();
        });
    }

    EXPECT_EQ(Run(steps), c.Ended);

    std::vector<uint16_t> expectedSeen;
    for (int i = 1; i <= c.Moves; ++i) expectedSeen.push_back(static_cast<uint16_t>(DefaultDelay + i));
    EXPECT_EQ(delaysSeen, expectedSeen) << "each move of the bar takes effect at once";
    EXPECT_EQ(tv::DoubleDelay, c.DelayAfter);
    EXPECT_EQ(tv::MouseReverse, c.ReverseAfter);
}

// After OK the delay is 8 plus the moves and the reversal follows the box: one move with the mark
// removed gives 9 and false. After the cancelling endings both values are those from before, so
// three moves reach 11 but end at 8.
INSTANTIATE_TEST_SUITE_P(
    Endings, MouseDialogEndingTest,
    ::testing::Values(Ending{"EnterKeepsDelayAndMarksReverse", false, 2, true, 0, 10, true, tv::cmOK},
                      Ending{"OkButtonUnmarksReverse", true, 1, true, 4, 9, false, tv::cmOK},
                      Ending{"OkWithoutChangesKeepsReverse", true, 0, false, 0, 8, true, tv::cmOK},
                      Ending{"EscRestoresDelayAndReverse", false, 3, true, 1, 8, false, tv::cmCancel},
                      Ending{"CancelButtonRestores", false, 2, true, 2, 8, false, tv::cmCancel},
                      Ending{"CloseIconRestores", true, 1, true, 3, 8, true, tv::cmCancel}),
    [](const ::testing::TestParamInfo<Ending>& param) { return std::string(param.param.Name); });

// Two presses on the tester, gapMs apart, with the delay set before the dialog opens.
struct ClickCase {
    const char* Name;
    uint16_t Delay;
    int GapMs;
    bool Toggles;
};

void PrintTo(const ClickCase& test, std::ostream* out) { *out << test.Name; }

class ClickTesterTest : public MouseDialogTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTesterTest, OnlyADoubleClickWithinTheDelayToggles) {
    const ClickCase& c = GetParam();
    // Set before Run, so that the dialog opens with this delay.
    tv::DoubleDelay = c.Delay;
    bool clicked = true;
    uint8_t attr = 0;
    uint8_t normal = 0;
    uint8_t highlighted = 0;
    // Both presses go into one step so that only the scripted clock separates them. The second
    // step runs once they are handled, and copies the tester's state and colours before Esc closes
    // the dialog.
    Run({[&] {
             ClickAt(5, 3);
             h.Driver().AdvanceClock(c.GapMs);
             ClickAt(5, 3);
         },
         [&] {
             clicked = Tester()->Clicked;
             const tv::TPoint p = At(5, 3);
             attr = h.Attr(p.X, p.Y);
             normal = Open()->MapColor(7);
             highlighted = Open()->MapColor(8);
             h.Driver().PushKey(tv::kbEsc);
         }});
    EXPECT_EQ(clicked, c.Toggles);
    EXPECT_EQ(attr, c.Toggles ? highlighted : normal);
    // Without this the colour check would prove nothing, since equal colours would match in either
    // state.
    EXPECT_NE(normal, highlighted);
}

// Each delay is tried on both sides of its limit: at 8 a gap of 300 ms still counts and 600 ms
// does not, at 20 the limit lies between 1000 and 1200 ms.
INSTANTIATE_TEST_SUITE_P(Delays, ClickTesterTest,
                         ::testing::Values(ClickCase{"DefaultDelayQuickClicks", 8, 300, true},
                                           ClickCase{"DefaultDelaySlowClicks", 8, 600, false},
                                           ClickCase{"ShortestDelayQuickClicks", 1, 30, true},
                                           ClickCase{"ShortestDelaySlowClicks", 1, 100, false},
                                           ClickCase{"LongestDelayQuickClicks", 20, 1000, true},
                                           ClickCase{"LongestDelaySlowClicks", 20, 1200, false}),
                         [](const ::testing::TestParamInfo<ClickCase>& test) { return std::string(test.param.Name); });

TEST_F(MouseDialogTest, TesterUsesTheDelayTheBarJustSet) {
    // 300 ms is a double click at the default delay but not at the fastest one (Home).
    bool clicked = true;
    Run({Key(tv::kbHome),
         [&] {
             // Confirms that the bar has already acted on Home before the clicks are pushed, so
             // the result below really belongs to delay 1.
             EXPECT_EQ(tv::DoubleDelay, 1);
             ClickAt(5, 3);
             h.Driver().AdvanceClock(300);
             ClickAt(5, 3);
         },
         [&] {
             clicked = Tester()->Clicked;
             h.Driver().PushKey(tv::kbEsc);
         }});
    EXPECT_FALSE(clicked);
    EXPECT_EQ(tv::DoubleDelay, DefaultDelay);
}

// Events go straight to the tester, without driver or clock, so the double-click flag is set by
// hand. The dialog isn't modal here, which is why Tester() can't be used to find the view.
TEST_F(MouseDialogTest, DoubleClicksToggleBackAndEveryPressIsConsumed) {
    TMouseDialog dialog;
    TClickTester* tester = nullptr;
    for (tv::TView* view : dialog.Subviews()) {
        if (auto* t = dynamic_cast<TClickTester*>(view)) tester = t;
    }
    ASSERT_NE(tester, nullptr);

    struct Press {
        uint8_t Flags;
        bool ClickedAfter;
    };
    // A single press leaves the state alone, whichever it is, and a double click inverts it:
    // false, true, true, false.
    const Press presses[] = {{0, false}, {tv::meDoubleClick, true}, {0, true}, {tv::meDoubleClick, false}};
    for (const Press& press : presses) {
        tv::TEvent event;
        event.What = tv::evMouseDown;
        event.Mouse.Buttons = tv::mbLeftButton;
        event.Mouse.EventFlags = press.Flags;
        tester->HandleEvent(event);
        // A single press must be cleared as well, although it toggles nothing.
        EXPECT_EQ(event.What, tv::evNothing);
        EXPECT_EQ(tester->Clicked, press.ClickedAfter);
    }
}

}  // namespace
