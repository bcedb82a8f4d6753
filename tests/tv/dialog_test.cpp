/*
 * Runs small dialogs around one test control and checks which command ends them and what is left
 * in the caller's 16-bit record. Make builds the dialog and keeps a raw pointer to its Counter; a
 * test then scripts keys, clicks or posted commands, and Run executes the dialog until one of them
 * ends it. Counter acts as data control and default button at once: the record enters through
 * SetData, '+' raises Count, and Enter arrives as a broadcast that it answers with a command.
 * Other tests cover initial settings, validation, modeless use and streaming.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "test_app.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/memory_stream.h"
#include "tv/stream_types.h"

using namespace tv;

namespace {

// A control with a 16-bit data record: '+' adds one; a cmDefault broadcast "presses" it
// the way a default button does (it sends its command); it can refuse cmOK.
class Counter : public TView {
public:
    explicit Counter(const TRect& bounds) : TView(bounds) {
        Options |= ofSelectable;
        // Needed for the cmDefault broadcast to be delivered to this view at all.
        EventMask |= evBroadcast;
    }
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What == evKeyDown && event.KeyDown.CharCode() == '+') {
            ++Count;
            ClearEvent(event);
        } else if (event.What == evBroadcast && event.Message.Command == cmDefault) {
            // The broadcast is cleared so that no other view answers it too. The command is queued
            // rather than handled here, so it reaches the dialog through the normal event loop.
            ClearEvent(event);
            PutEvent(TEvent::Command(DefaultCommand));
        } else if (event.What == evCommand) {
            // Commands are noted but not cleared, so they remain available to other views.
            Commands.push_back(event.Message.Command);
        }
    }
    uint16_t DataSize() override { return sizeof(uint16_t); }
    void GetData(void* rec) override { std::memcpy(rec, &Count, sizeof Count); }
    void SetData(const void* rec) override { std::memcpy(&Count, rec, sizeof Count); }
    bool Valid(uint16_t command) override { return command != cmOK || MayOK; }

    uint16_t Count = 0;
    uint16_t DefaultCommand = cmOK;
    bool MayOK = true;
    std::vector<uint16_t> Commands;
};

struct DialogFixture : ::testing::Test {
    tvtest::TestHarness<> h{80, 25};
    // The dialog owns the control. Tests set it up before Run gives the dialog away.
    Counter* Control = nullptr;

    std::unique_ptr<TDialog> Make() {
        auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 8), "Count");
        d->Options |= ofCentered;
        Control = d->Insert(std::make_unique<Counter>(TRect(2, 2, 10, 3)));
        return d;
    }
    // Runs the dialog on the record with the keys scripted so far; a loop that waits for
    // more input than was scripted counts as a failure (DryRuns).
    uint16_t Run(std::unique_ptr<TDialog> d, uint16_t& record) {
        h.App().Stepping = true;
        uint16_t result = h.App().ExecuteDialog(std::move(d), &record);
        h.App().Stepping = false;
        EXPECT_EQ(h.App().DryRuns, 0);
        return result;
    }
};

TEST_F(DialogFixture, NewDialogMovesAndClosesOnly) {
    std::unique_ptr<TDialog> d = Make();
    EXPECT_EQ(d->Flags, wfMove | wfClose);
    EXPECT_EQ(d->Number, wnNoNumber);
    EXPECT_EQ(d->Palette, dpGrayDialog);
    EXPECT_EQ(d->GrowMode, 0);
    EXPECT_EQ(d->Options & ofTileable, 0);
    EXPECT_EQ(d->GetPalette()[1], 32);
    d->Palette = dpBlueDialog;
    // Each palette covers 32 application entries: gray begins at 32, blue at 64, and cyan at 96,
    // so cyan's entry 32 is 96 + 31 = 127.
    EXPECT_EQ(d->GetPalette()[1], 64);
    d->Palette = dpCyanDialog;
    EXPECT_EQ(d->GetPalette()[32], 127);
}

TEST_F(DialogFixture, EnterPressesTheDefaultAndTheRecordComesBack) {
    uint16_t record = 5;
    h.Driver().PushText("++");
    h.Driver().PushKey(kbEnter);
    EXPECT_EQ(Run(Make(), record), cmOK);
    EXPECT_EQ(record, 7);
}

TEST_F(DialogFixture, EscCancelsAndLeavesTheRecord) {
    uint16_t record = 5;
    // Count reaches 8 inside the control, but the record is written back only when the dialog is
    // not cancelled.
    h.Driver().PushText("+++");
    h.Driver().PushKey(kbEsc);
    EXPECT_EQ(Run(Make(), record), cmCancel);
    EXPECT_EQ(record, 5);
}

TEST_F(DialogFixture, EndingCommandsEndTheModalDialog) {
    for (uint16_t command : {cmOK, cmCancel, cmYes, cmNo}) {
        uint16_t record = 1;
        // The command waits in the queue until the modal loop starts and reads it.
        h.App().PutEvent(TEvent::Command(command));
        EXPECT_EQ(Run(Make(), record), command);
    }
}

TEST_F(DialogFixture, OtherCommandsDoNotEndIt) {
    uint16_t record = 1;
    std::unique_ptr<TDialog> d = Make();
    // A result of cmYes can come only from the later Enter, so it proves that cmHelp did not end
    // the dialog first.
    Control->DefaultCommand = cmYes;
    h.App().PutEvent(TEvent::Command(cmHelp));
    h.Driver().PushKey(kbEnter);
    EXPECT_EQ(Run(std::move(d), record), cmYes);
}

TEST_F(DialogFixture, CancelIsAlwaysValid) {
    std::unique_ptr<TDialog> d = Make();
    Control->MayOK = false;
    EXPECT_FALSE(d->Valid(cmOK));
    EXPECT_TRUE(d->Valid(cmCancel));
    EXPECT_TRUE(d->Valid(cmClose));
}

TEST_F(DialogFixture, RefusedOkKeepsTheDialogOpen) {
    uint16_t record = 1;
    std::unique_ptr<TDialog> d = Make();
    Control->MayOK = false;
    h.Driver().PushKey(kbEnter);  // refused by the control
    // These keys still have to reach the dialog after the refusal; Esc then ends it with cmCancel
    // instead of cmOK.
    h.Driver().PushText("+");
    h.Driver().PushKey(kbEsc);
    EXPECT_EQ(Run(std::move(d), record), cmCancel);
}

TEST_F(DialogFixture, CloseIconOfAModalDialogCancels) {
    uint16_t record = 1;
    std::unique_ptr<TDialog> d = Make();
    // Centred on the 80 x 25 desktop: (25, 8) to (55, 16); the close icon is at x 28.
    h.Driver().PushClick(28, 8);
    EXPECT_EQ(Run(std::move(d), record), cmCancel);
}

TEST_F(DialogFixture, ModelessDialogSendsCancelOnEscAndStays) {
    TDialog* d = DeskTop->Insert(Make());
    h.Process();
    // Without a modal loop to end, Esc only produces cmCancel. The control's log shows that it was
    // sent, and the dialog remains on the desktop.
    h.Press(kbEsc);
    EXPECT_TRUE(DeskTop->Contains(d));
    EXPECT_EQ(Control->Commands, std::vector<uint16_t>{cmCancel});
}

TEST_F(DialogFixture, StreamRoundTripKeepsTheDialog) {
    RegisterWindows();
    TDialog source(TRect(3, 4, 33, 12), "Ask");
    source.Palette = dpBlueDialog;
    TMemoryStream out;
    out.Put(&source);
    TMemoryStream in(out.Data());
    std::unique_ptr<TDialog> copy = in.GetAs<TDialog>();
    ASSERT_TRUE(in.Ok());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->StreamType(), otDialog);
    EXPECT_EQ(copy->Title, "Ask");
    EXPECT_EQ(copy->Flags, wfMove | wfClose);
    EXPECT_EQ(copy->Palette, dpBlueDialog);
    // The frame must be restored both as a subview, in last place, and as the pointer the window
    // keeps to it.
    EXPECT_EQ(static_cast<TView*>(copy->Frame), copy->Last());
    EXPECT_EQ(copy->GetBounds(), TRect(3, 4, 33, 12));
}

}  // namespace
