// Moving and sizing a window with the keyboard (Ctrl+F5) under the application's status
// line, whose "Esc Close" must not take the Esc that cancels the move.

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "commands/commands.h"
#include "tv/dialog.h"
#include "tv/keys.h"

namespace apptest {
namespace {

// The steps in these tests drive the program from inside its own waiting loops: keys are queued
// first, and a step passed to RunSteps looks at the window while the move or the dialog still
// waits for input. Each test then ends the move with Esc or Enter and compares the bounds.
class MoveWindowTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartApp();
    }

    // The moves of a Ctrl+F5 round: three steps right, one down, one wider.
    void PushMoves() {
        h->Driver().PushKey(tv::kbCtrlF5);
        for (int i = 0; i < 3; ++i) h->Driver().PushKey(tv::kbRight);
        h->Driver().PushKey(tv::kbDown);
        // The key code is the same as for the steps to the right; the shift state alone turns this
        // press into a size change. From (5, 3, 45, 15) the three steps and the one down give (8,
        // 4, 48, 16), and this one widens it to (8, 4, 49, 16).
        h->Driver().PushKey(tv::kbRight, tv::kbLeftShift);
    }
};

TEST_F(MoveWindowTest, EscPutsAnEditWindowBackAndKeepsItOpen) {
    h->Command(commands::cmNew);
    tv::TView* window = tv::DeskTop->Current;
    ASSERT_NE(window, nullptr);
    window->Locate(tv::TRect(5, 3, 45, 15));
    // Read back from the window, so the check after Esc compares what it reported itself.
    const tv::TRect before = window->GetBounds();
    tv::TRect moved;
    // The second argument starts the move, and the step listed first runs within it. Esc can't be
    // queued along with the moves, since the window would then be back in its old place before its
    // moved bounds could be read.
    h->RunSteps({[&] {
                    // Waiting inside the move.
                    moved = window->GetBounds();
                    h->Driver().PushKey(tv::kbEsc);
                }},
                [&] {
                    PushMoves();
                    h->Process();
                });
    EXPECT_EQ(moved, tv::TRect(8, 4, 49, 16)) << "the keys move and size it";
    EXPECT_EQ(window->GetBounds(), before);
    EXPECT_EQ(window->State & tv::sfDragging, 0);
    EXPECT_EQ(tv::DeskTop->Current, window) << "Esc ended the move, it did not close the window";
}

TEST_F(MoveWindowTest, EnterKeepsTheNewPlace) {
    h->Command(commands::cmNew);
    tv::TView* window = tv::DeskTop->Current;
    window->Locate(tv::TRect(5, 3, 45, 15));
    PushMoves();
    // Enter is queued behind the moves, so the move ends by itself and no step has to run inside
    // it.
    h->Driver().PushKey(tv::kbEnter);
    h->Process();
    EXPECT_EQ(window->GetBounds(), tv::TRect(8, 4, 49, 16));
    EXPECT_EQ(window->State & tv::sfDragging, 0);
    EXPECT_EQ(h->App().DryRuns, 0);
}

TEST_F(MoveWindowTest, EscPutsADialogBackAndTheDialogStays) {
    tv::TRect before;
    tv::TRect moved;
    tv::TRect after;
    // Stays false if the last step is not reached, so a dialog that closed early fails the test.
    bool stillOpen = false;
    h->RunSteps({
                    [&] {
                        before = h->App().ModalView()->GetBounds();
                        PushMoves();
                    },
                    [&] {
                        // Waiting inside the move.
                        moved = h->App().ModalView()->GetBounds();
                        h->Driver().PushKey(tv::kbEsc);
                    },
                    [&] {
                        // Back in the dialog.
                        auto* dialog = dynamic_cast<tv::TDialog*>(h->App().ModalView());
                        stillOpen = dialog != nullptr;
                        if (dialog != nullptr) after = dialog->GetBounds();
                        // This second Esc closes the dialog, which lets the command that opened it
                        // return.
                        h->Driver().PushKey(tv::kbEsc);
                    },
                },
                [&] { h->Command(commands::cmMouseOptions); });
    EXPECT_TRUE(stillOpen) << "the first Esc only ended the move";
    // Only the top left corner is compared, so the test does not depend on whether Shift+Right
    // made the dialog wider.
    EXPECT_EQ(moved.A, before.A + tv::TPoint(3, 1));
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace apptest
