/*
 * Puts buttons in a dialog, sends them simulated keys and clicks, and checks the cells they draw
 * and the commands they send. ButtonTest adds a CommandLog to the dialog, which records commands
 * and consumes them before the dialog can act on them. Events pushed to the driver wait until the
 * application processes them, while Present just draws the current state. The last two tests work
 * without the fixture: one checks the monochrome look, the other storing and loading.
 */
#include "tv/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "control_fixture.h"
#include "tv/memory_stream.h"
#include "tv/stream.h"

namespace {

using tvtest::ControlTest;
using tvtest::DialogColor;

// All three are 100 or above, the limit from which CommandLog records broadcasts.
constexpr uint16_t cmFirst = 210;
constexpr uint16_t cmSecond = 211;
constexpr uint16_t cmBoot = 140;

// Catches the commands that reach the dialog's owner level by standing in the dialog.
class CommandLog : public tv::TView {
public:
    // An empty rectangle draws nothing and can't be hit by the mouse, so the log doesn't disturb
    // the layout.
    CommandLog() : TView(tv::TRect(0, 0, 0, 0)) {
        EventMask = tv::evCommand | tv::evBroadcast;
        // Post-processing gives the log the events that the focused view left unhandled.
        Options |= tv::ofPostProcess;
    }
    void HandleEvent(tv::TEvent& event) override {
        if (event.What == tv::evCommand) {
            // Runs while the sender is still inside its press, so a test can look at the screen at
            // that moment.
            if (OnCommand) OnCommand();
            Commands.push_back(event.Message.Command);
            Senders.push_back(event.Message.InfoPtr);
            // Clearing stops the command here. The dialog would otherwise get it too, and cmOK
            // ends a modal dialog.
            ClearEvent(event);
        } else if (event.What == tv::evBroadcast && event.Message.Command >= 100) {
            // Lower numbers are left out, since the library's own notices would mix with those
            // under test. The event isn't cleared, so other views still get the broadcast.
            Broadcasts.push_back(event.Message.Command);
        }
    }
    std::function<void()> OnCommand;
    std::vector<uint16_t> Commands;
    std::vector<void*> Senders;
    std::vector<uint16_t> Broadcasts;
};

class ButtonTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        log_ = Add(std::make_unique<CommandLog>());
    }
    // The dialog owns the view; this pointer is for reading the log.
    CommandLog* log_ = nullptr;
};

TEST_F(ButtonTest, DrawsCentredTitleWithHotLetterAndShadow) {
    auto* ok = Add(std::make_unique<tv::TButton>(tv::TRect(8, 14, 20, 16), "~O~k", tv::cmOK, tv::bfNormal));
    auto* other = Add(std::make_unique<tv::TButton>(tv::TRect(26, 14, 38, 16), "~C~ancel", tv::cmCancel, tv::bfNormal));
    // Moves the focus off the first button, so that it's drawn in the normal colour.
    other->Select();
    h_.App().Present();
    // Twelve cells: the left cell, the face, the right shadow column; the bottom shadow row.
    EXPECT_EQ(Shown(ok, 0, 0, 12), "     Ok    \xDC");
    EXPECT_EQ(Shown(ok, 0, 1, 12), "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
    EXPECT_EQ(AttrOf(ok, 0), DialogColor(15));
    EXPECT_EQ(AttrOf(ok, 1), DialogColor(10));
    EXPECT_EQ(AttrOf(ok, 5), DialogColor(14));  // the hot letter
    EXPECT_EQ(AttrOf(ok, 6), DialogColor(10));
    EXPECT_EQ(AttrOf(ok, 11), DialogColor(15));
    EXPECT_EQ(AttrOf(ok, 0, 1), DialogColor(15));
    EXPECT_EQ(AttrOf(ok, 5, 1), DialogColor(15));
    // The focused one is in the selected colour.
    EXPECT_EQ(AttrOf(other, 1), DialogColor(12));
    EXPECT_EQ(Shown(other, 0, 0, 12), "   Cancel  \xDC");
}

TEST_F(ButtonTest, LeftJustifiedTitleAndPressedFace) {
    auto* button = Add(std::make_unique<tv::TButton>(tv::TRect(2, 2, 14, 4), "~F~irst", cmFirst, tv::bfLeftJust));
    h_.App().Present();
    EXPECT_EQ(Shown(button, 0, 0, 12), "  First    \xDC");
    // Draws the pressed face directly, with no key or mouse event and so no command.
    button->DrawState(true);
    h_.App().Present();
    // Pressed: shifted right by one, no shadow.
    EXPECT_EQ(Shown(button, 0, 0, 12), "   First    ");
    EXPECT_EQ(Shown(button, 0, 1, 12), "            ");
    EXPECT_EQ(AttrOf(button, 1), DialogColor(15));
    // Column 11 held the shadow before; with the face moved right it belongs to the face.
    EXPECT_EQ(AttrOf(button, 11), AttrOf(button, 2));
    EXPECT_EQ(AttrOf(button, 5, 1), DialogColor(15));
}

TEST_F(ButtonTest, DefaultButtonLooksDefaultUntilAnotherButtonTakesTheFocus) {
    auto* list = Add(std::make_unique<tv::TButton>(tv::TRect(2, 2, 14, 4), "~L~ist", cmFirst, tv::bfNormal));
    auto* boot = Add(std::make_unique<tv::TButton>(tv::TRect(2, 5, 14, 7), "~B~oot", cmBoot, tv::bfDefault));
    auto* edit = Add(std::make_unique<tv::TButton>(tv::TRect(2, 8, 14, 10), "~E~dit", cmSecond, tv::bfNormal));
    auto* input = Add(std::make_unique<tv::TInputLine>(tv::TRect(20, 2, 40, 3), 20));
    // The focus is on a view that is no button, so the one created with bfDefault keeps that role.
    input->Select();
    h_.App().Present();
    EXPECT_TRUE(boot->AmDefault);
    EXPECT_EQ(AttrOf(boot, 1), DialogColor(11));
    EXPECT_EQ(AttrOf(list, 1), DialogColor(10));

    edit->Select();
    h_.App().Present();
    EXPECT_FALSE(boot->AmDefault);
    EXPECT_TRUE(edit->AmDefault);
    EXPECT_EQ(AttrOf(boot, 1), DialogColor(10));
    // The focused button is also the default, and the selected colour 12 wins over the default
    // colour 11.
    EXPECT_EQ(AttrOf(edit, 1), DialogColor(12));

    // Enter goes to the button that is default now.
    h_.Press(tv::kbEnter);
    EXPECT_EQ(log_->Commands, (std::vector<uint16_t>{cmSecond}));

    // Focus leaves the buttons: the bfDefault button is the default again.
    input->Select();
    h_.App().Present();
    EXPECT_TRUE(boot->AmDefault);
    EXPECT_FALSE(edit->AmDefault);
    EXPECT_EQ(AttrOf(boot, 1), DialogColor(11));
    h_.Press(tv::kbEnter);
    EXPECT_EQ(log_->Commands, (std::vector<uint16_t>{cmSecond, cmBoot}));
    // A command carries the button that sent it.
    EXPECT_EQ(log_->Senders.back(), boot);
}

TEST_F(ButtonTest, HotLetterWithAltAlwaysAndPlainOnlyWhenTheFocusDoesNotTakeCharacters) {
    Add(std::make_unique<tv::TButton>(tv::TRect(2, 2, 14, 4), "~F~irst", cmFirst, tv::bfNormal));
    auto* second = Add(std::make_unique<tv::TButton>(tv::TRect(2, 5, 14, 7), "~S~econd", cmSecond, tv::bfNormal));
    auto* input = Add(std::make_unique<tv::TInputLine>(tv::TRect(20, 2, 40, 3), 20));
    input->Select();

    h_.Press(tv::kbAltF);
    EXPECT_EQ(log_->Commands, (std::vector<uint16_t>{cmFirst}));
    EXPECT_TRUE(input->GetState(tv::sfFocused)) << "a hot key press does not take the focus";

    h_.Type("s");
    // The letter is the hot key of the second button, but the input line takes characters, so it
    // ends up as text.
    EXPECT_EQ(input->Data, "s");
    EXPECT_EQ(log_->Commands.size(), 1u);

    second->Select();
    h_.Type("f");
    EXPECT_EQ(log_->Commands, (std::vector<uint16_t>{cmFirst, cmFirst}));
    // Space presses the focused button. That this is still the second one shows that the plain "f"
    // did not move the focus.
    h_.Press(tv::kbSpace);
    EXPECT_EQ(log_->Commands, (std::vector<uint16_t>{cmFirst, cmFirst, cmSecond}));
}

TEST_F(ButtonTest, GrabFocusButtonTakesTheFocusWhenPressedByKey) {
    auto* grab = Add(std::make_unique<tv::TButton>(tv::TRect(2, 2, 14, 4), "~G~rab", cmFirst, tv::bfGrabFocus));
    auto* input = Add(std::make_unique<tv::TInputLine>(tv::TRect(20, 2, 40, 3), 20));
    input->Select();
    // The same kind of key press leaves the focus alone for a bfNormal button; bfGrabFocus makes
    // the difference.
    h_.Press(tv::kbAltG);
    EXPECT_TRUE(grab->GetState(tv::sfFocused));
    EXPECT_EQ(log_->Commands, (std::vector<uint16_t>{cmFirst}));
}

TEST_F(ButtonTest, MouseClickFocusesAndPressesReleaseOutsideDoesNot) {
    auto* button = Add(std::make_unique<tv::TButton>(tv::TRect(2, 2, 14, 4), "~F~irst", cmFirst, tv::bfNormal));
    auto* input = Add(std::make_unique<tv::TInputLine>(tv::TRect(20, 2, 40, 3), 20));
    input->Select();

    ClickOn(button, 4);
    EXPECT_TRUE(button->GetState(tv::sfFocused));
    EXPECT_EQ(log_->Commands, (std::vector<uint16_t>{cmFirst}));

    // Pressed, dragged off and released elsewhere: no command.
    tv::TPoint p = At(button, 4);
    // All three events are queued before Process, because the button handles the press in a loop
    // of its own that reads the following events. Three rows down is below the button, which is
    // two rows high.
    h_.Driver().PushMouseDown(p.X, p.Y);
    h_.Driver().PushMouseMove(p.X, p.Y + 3);
    h_.Driver().PushMouseUp(p.X, p.Y + 3);
    h_.Process();
    EXPECT_EQ(log_->Commands.size(), 1u);
    EXPECT_EQ(Shown(button, 0, 0, 12), "   First   \xDC") << "the face is up again";

    // The shadow is not part of the button.
    ClickOn(button, 11);
    // Column 11 is the right shadow and row 1 the bottom one; a hit on either must not add a
    // command.
    ClickOn(button, 5, 1);
    EXPECT_EQ(log_->Commands.size(), 1u);
}

TEST_F(ButtonTest, HeldMouseShowsThePressedFaceUntilRelease) {
    auto* button = Add(std::make_unique<tv::TButton>(tv::TRect(2, 2, 14, 4), "~F~irst", cmFirst, tv::bfNormal));
    tv::TPoint p = At(button, 4);
    std::string held;
    std::string heldBottom;
    // With only the press queued, the button's loop runs out of events and the application waits.
    // This hook then reads the screen and pushes the release; without that the loop would not end.
    h_.App().WhileWaiting = [&] {
        // The hook can be called again, and a second release must not be pushed.
        if (!held.empty()) return;
        held = Shown(button, 0, 0, 12);
        heldBottom = Shown(button, 0, 1, 12);
        EXPECT_TRUE(log_->Commands.empty()) << "nothing is sent before the release";
        h_.Driver().PushMouseUp(p.X, p.Y);
    };
    h_.Driver().PushMouseDown(p.X, p.Y);
    h_.Process();
    EXPECT_EQ(held, "    First   ");
    EXPECT_EQ(heldBottom, "            ");
    EXPECT_EQ(Shown(button, 0, 0, 12), "   First   \xDC");
    EXPECT_EQ(log_->Commands, (std::vector<uint16_t>{cmFirst}));
}

TEST_F(ButtonTest, AKeyPressShowsThePressedFaceWhileTheCommandRunsAndTheNextFrameEndsIt) {
    auto* button = Add(std::make_unique<tv::TButton>(tv::TRect(2, 2, 14, 4), "~F~irst", cmFirst, tv::bfNormal));
    button->Select();
    // Draws the focus change first, so that the frame count below starts from a settled screen.
    h_.Process();
    const std::string up = Shown(button, 0, 0, 12);
    std::string duringCommand;
    // Reads the screen while the command is being delivered, before the press has ended.
    log_->OnCommand = [&] { duringCommand = Shown(button, 0, 0, 12); };
    const int frames = h_.Driver().FramesPresented();
    h_.Press(' ');
    EXPECT_EQ(duringCommand, "    First   ") << "the pressed face is on the terminal";
    EXPECT_EQ(Shown(button, 0, 0, 12), up);
    // One frame shows the face down and the next shows it up again.
    EXPECT_EQ(h_.Driver().FramesPresented(), frames + 2);
    EXPECT_EQ(log_->Commands, (std::vector<uint16_t>{cmFirst}));
}

TEST_F(ButtonTest, BroadcastButtonSendsItsCommandToTheOwner) {
    auto* button = Add(std::make_unique<tv::TButton>(tv::TRect(2, 2, 14, 4), "~T~ell", cmFirst, tv::bfBroadcast));
    button->Select();
    h_.Press(tv::kbSpace);
    // The command number is the same, but it must arrive as a broadcast and not as a command.
    EXPECT_TRUE(log_->Commands.empty());
    EXPECT_EQ(log_->Broadcasts, (std::vector<uint16_t>{cmFirst}));
}

TEST_F(ButtonTest, DisabledCommandDimsTheButtonAndMakesItInert) {
    // Disabled before the button exists, so the button has to look up the state when it's made.
    tv::TView::DisableCommand(cmBoot);
    auto* boot = Add(std::make_unique<tv::TButton>(tv::TRect(2, 2, 14, 4), "~B~oot", cmBoot, tv::bfDefault));
    auto* input = Add(std::make_unique<tv::TInputLine>(tv::TRect(20, 2, 40, 3), 20));
    input->Select();
    h_.App().Present();
    EXPECT_TRUE(boot->GetState(tv::sfDisabled));
    EXPECT_EQ(AttrOf(boot, 1), DialogColor(13));
    EXPECT_EQ(AttrOf(boot, 5), DialogColor(13)) << "no shortcut colour when disabled";

    // Tries all the ways in: Enter for the default button, the hot key, a click and the Tab key.
    h_.Press(tv::kbEnter);
    h_.Press(tv::kbAltB);
    ClickOn(boot, 4);
    h_.Press(tv::kbTab);
    EXPECT_TRUE(log_->Commands.empty());
    EXPECT_TRUE(input->GetState(tv::sfFocused)) << "Tab skips the disabled button";

    // Enabling the command brings the button back on the next idle round.
    tv::TView::EnableCommand(cmBoot);
    // Nothing is sent to the button by the test; the idle round in Process lets it notice the
    // changed command set.
    h_.Process();
    EXPECT_FALSE(boot->GetState(tv::sfDisabled));
    EXPECT_EQ(AttrOf(boot, 1), DialogColor(11));
    h_.Press(tv::kbEnter);
    EXPECT_EQ(log_->Commands, (std::vector<uint16_t>{cmBoot}));
}

TEST_F(ButtonTest, EnterEndsAModalDialogThroughTheDefaultButton) {
    Add(std::make_unique<tv::TButton>(tv::TRect(8, 14, 20, 16), "~O~k", tv::cmOK, tv::bfDefault));
    Add(std::make_unique<tv::TButton>(tv::TRect(26, 14, 38, 16), "~N~o", tv::cmNo, tv::bfNormal));
    Add(std::make_unique<tv::TInputLine>(tv::TRect(2, 2, 20, 3), 10))->Select();
    // The log would consume cmOK and cmNo, and the modal dialog would never end.
    dialog_->Delete(log_);
    // ExecView inserts the dialog itself, so it's taken off the desktop first. The returned owner
    // keeps it alive through both runs.
    auto owned = tv::DeskTop->Detach(dialog_);
    h_.App().Stepping = true;
    // The key is queued beforehand because ExecView doesn't return until the dialog ends.
    h_.Driver().PushKey(tv::kbEnter);
    EXPECT_EQ(tv::DeskTop->ExecView(dialog_), tv::cmOK);
    h_.Driver().PushKey(tv::kbAltN);
    EXPECT_EQ(tv::DeskTop->ExecView(dialog_), tv::cmNo);
    h_.App().Stepping = false;
}

TEST(ButtonMonochrome, MarkersShowFocusAndDefaultInsteadOfColoursAndShadow) {
    tvtest::TestHarness<> h(80, 25, tv::smMono);
    ASSERT_TRUE(tv::ShowMarkers);
    auto d = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 40, 10), "Mono");
    auto* ok = d->Insert(std::make_unique<tv::TButton>(tv::TRect(2, 2, 14, 4), "~O~k", tv::cmOK, tv::bfDefault));
    auto* other = d->Insert(std::make_unique<tv::TButton>(tv::TRect(2, 5, 14, 7), "~N~o", tv::cmNo, tv::bfNormal));
    // The last view inserted takes the focus, so neither button has it at first and the bfDefault
    // one shows the default arrows.
    d->Insert(std::make_unique<tv::TInputLine>(tv::TRect(20, 2, 30, 3), 10));
    tv::DeskTop->Insert(std::move(d));
    h.App().Present();
    auto row = [&](tv::TView* v, int y) {
        tv::TPoint p = v->MakeGlobal(tv::TPoint(0, y));
        return h.Text(p.X, p.Y, 12);
    };
    EXPECT_EQ(row(ok, 0), "\x1A[   Ok   ]\x1B");
    EXPECT_EQ(row(ok, 1), "            ");
    EXPECT_EQ(row(other, 0), " [   No   ] ");
    other->Select();
    h.App().Present();
    EXPECT_EQ(row(other, 0), "\xAF[   No   ]\xAE");
    // Selecting the other button takes the default role away, so the arrows give way to blanks and
    // the brackets stay.
    EXPECT_EQ(row(ok, 0), " [   Ok   ] ");
}

TEST(ButtonStream, StoresTitleCommandFlagsAndFollowsTheCommandSetWhenLoaded) {
    // The command set is shared by all views, so it's saved here and put back at the end for the
    // tests that follow.
    tv::TCommandSet saved;
    tv::TView::GetCommands(saved);
    tv::TButton original(tv::TRect(28, 3, 40, 5), "~B~oot", cmBoot, tv::bfDefault | tv::bfLeftJust);
    tv::TMemoryStream s;
    original.Store(s);

    // Disabled after storing, so the disabled state of the loaded button can only come from the
    // present command set, not from the stream.
    tv::TView::DisableCommand(cmBoot);
    // Storing left the position at the end; loading has to start from the first byte.
    s.Seek(0);
    tv::TButton loaded(s);
    EXPECT_TRUE(s.Ok());
    EXPECT_EQ(loaded.Title, "~B~oot");
    EXPECT_EQ(loaded.Command, cmBoot);
    EXPECT_EQ(loaded.Flags, tv::bfDefault | tv::bfLeftJust);
    EXPECT_TRUE(loaded.AmDefault);
    EXPECT_TRUE(loaded.GetState(tv::sfDisabled));
    EXPECT_EQ(loaded.GetBounds(), original.GetBounds());
    tv::TView::SetCommands(saved);
}

}  // namespace
