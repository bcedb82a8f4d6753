/*
 * Opens real compare windows on the headless 80 x 25 screen and checks their layout, colours,
 * stream types, tiling and removal. The first group looks at the window and its subviews, opened
 * directly or filled through the fixture. The second sends two texts through CompareTexts with the
 * desktop window maker, while a recording reporter takes the place of the boxes on the screen. A
 * window starts hidden and locked and is shown by its target's Present; a target that is discarded
 * or destroyed before that takes its window off the desktop.
 */
#include "compare/compare_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "compare/open_compare_window.h"
#include "compare_fakes.h"
#include "compare_window_fixture.h"
#include "dos/allocation.h"
#include "editor/indicator.h"
#include "tv/memory_stream.h"
#include "tv/scroll_bar.h"
#include "tv/stream.h"

namespace comparetest {
namespace {

class CompareWindowLayoutTest : public CompareWindowTest {};

TEST_F(CompareWindowLayoutTest, OpensHiddenAndLockedOverTheWholeDesktop) {
    // Opened without a target around it, the window stays in the state it has before Present,
    // which is what the checks below look at.
    compare::TCompareWindow* w = compare::OpenCompareWindow("ONE", "TWO", 100);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(tv::DeskTop->Contains(w));
    EXPECT_FALSE(w->GetState(tv::sfVisible));
    EXPECT_TRUE(w->IsLocked());
    EXPECT_EQ(w->GetBounds(), tv::DeskTop->GetExtent());
    EXPECT_TRUE(w->Options & tv::ofTileable);
    EXPECT_EQ(w->HelpCtx, tv::hcNoContext);
    EXPECT_EQ(w->Title, "");
    EXPECT_EQ(w->Number, tv::wnNoNumber);
    EXPECT_EQ(w->Palette, tv::wpBlueWindow);

    // Insertion order: the scroll bars, the indicator, the header, the editor in front.
    const std::vector<tv::TView*> views = w->Subviews();
    // Subviews runs from front to back, the reverse of the insertion order, so the editor inserted
    // last is at 0. The sixth view, at the very back, is counted but not looked at.
    ASSERT_EQ(views.size(), 6u);
    EXPECT_EQ(views[0], w->Editor);
    EXPECT_EQ(views[1], w->Header);
    auto* indicator = dynamic_cast<editor::TIndicator*>(views[2]);
    auto* vBar = dynamic_cast<tv::TScrollBar*>(views[3]);
    auto* hBar = dynamic_cast<tv::TScrollBar*>(views[4]);
    ASSERT_TRUE(indicator && vBar && hBar);
    const int sx = w->Size.X;
    const int sy = w->Size.Y;
    // Right and bottom edges are exclusive. With the desktop at 80 x 25 the bar covers columns 18
    // to 77 of row 24 and the indicator columns 2 to 15, which leaves two frame cells between
    // them.
    EXPECT_EQ(hBar->GetBounds(), tv::TRect(18, sy - 1, sx - 2, sy));
    EXPECT_EQ(vBar->GetBounds(), tv::TRect(sx - 1, 1, sx, sy - 1));
    EXPECT_EQ(indicator->GetBounds(), tv::TRect(2, sy - 1, 16, sy));
    EXPECT_EQ(w->Header->GetBounds(), tv::TRect(5, 0, sx - 5, 1));
    EXPECT_EQ(w->Editor->GetBounds(), tv::TRect(1, 1, sx - 1, sy - 1));
    EXPECT_EQ(w->Editor->HScrollBar, hBar);
    EXPECT_EQ(w->Editor->VScrollBar, vBar);
    EXPECT_EQ(w->Editor->Indicator, indicator);
    EXPECT_EQ(w->Header->Name1, "ONE");
    EXPECT_EQ(w->Header->Name2, "TWO");
    EXPECT_EQ(w->Editor->RunBufSize, 100);
    EXPECT_NE(w->Editor->RunBuf, nullptr);
}

TEST_F(CompareWindowLayoutTest, EachWindowPaletteGivesItsOwnDifferenceColours) {
    struct Case {
        int16_t Palette;
        int NormalText;
        int FirstFile;
        int SecondFile;
    };
    ASSERT_NE(Compare("a", "b"), nullptr);
    for (Case c : {Case{tv::wpBlueWindow, 13, 136, 139}, Case{tv::wpCyanWindow, 21, 137, 140},
                   Case{tv::wpGrayWindow, 29, 138, 141}}) {
        // One window serves all three cases because MapColor goes through the owner's palette at
        // each call. The three palettes lie eight entries apart, hence normal text at 13, 21 and
        // 29, while the difference colours of neighbouring palettes are one entry apart.
        Window->Palette = c.Palette;
        EXPECT_EQ(Editor->MapColor(1), AppColor(c.NormalText)) << c.Palette;
        EXPECT_EQ(Editor->MapColor(2), AppColor(c.NormalText + 1)) << c.Palette;
        EXPECT_EQ(Editor->MapColor(3), AppColor(c.FirstFile)) << c.Palette;
        EXPECT_EQ(Editor->MapColor(4), AppColor(c.SecondFile)) << c.Palette;
        const compare::TCompareHeader& header = *Window->Header;
        // The header also uses frame colours, which stand below the normal text in the same group
        // of eight: for the blue window entries 8 and 10 against 13.
        EXPECT_EQ(header.MapColor(1), AppColor(c.NormalText - 5)) << c.Palette;
        EXPECT_EQ(header.MapColor(3), AppColor(c.NormalText - 3)) << c.Palette;
        EXPECT_EQ(header.MapColor(4), AppColor(c.NormalText)) << c.Palette;
        EXPECT_EQ(header.MapColor(5), AppColor(c.FirstFile)) << c.Palette;
        EXPECT_EQ(header.MapColor(6), AppColor(c.SecondFile)) << c.Palette;
    }
}

TEST_F(CompareWindowLayoutTest, IsAtLeast23Wide) {
    ASSERT_NE(Compare("a", "b"), nullptr);
    tv::TPoint min, max;
    Window->SizeLimits(min, max);
    // By the layout above, a width of 23 leaves the horizontal scroll bar columns 18 to 20, room
    // for its two arrows and one cell between them.
    EXPECT_EQ(min, tv::TPoint(23, 6));
    EXPECT_EQ(max, tv::DeskTop->Size);
}

TEST_F(CompareWindowLayoutTest, TypesAreKnownButNeverStored) {
    compare::RegisterCompareWindows();
    for (uint16_t type : {uint16_t{1002}, uint16_t{1003}, uint16_t{1010}}) {
        EXPECT_TRUE(tv::IsTypeRegistered(type)) << type;
        // A registered type without a builder has a number but cannot be recreated from a stream.
        EXPECT_EQ(tv::FindBuilder(type), nullptr) << type;
    }
    ASSERT_NE(Compare("a", "b"), nullptr);
    EXPECT_EQ(Window->StreamType(), 1003);
    EXPECT_EQ(Editor->StreamType(), 1002);
    EXPECT_EQ(Window->Header->StreamType(), 1010);
    tv::TMemoryStream s;
    // Writing has to fail too, otherwise a stream would hold a window that nothing can read back.
    s.Put(Window);
    EXPECT_EQ(s.Status, tv::stPutError);
}

TEST_F(CompareWindowLayoutTest, SeveralWindowsOpenAndTile) {
    ASSERT_NE(Compare("a", "b"), nullptr);
    compare::TCompareWindow* first = Window;
    ASSERT_NE(Compare("c", "d"), nullptr);
    EXPECT_NE(Window, first);
    EXPECT_EQ(tv::DeskTop->First(), Window);
    EXPECT_FALSE(first->GetState(tv::sfActive));
    tv::DeskTop->Tile(tv::DeskTop->GetExtent());
    // The 25 rows do not divide evenly: the front window gets the upper 12 and the older one the
    // remaining 13.
    EXPECT_EQ(Window->GetBounds(), tv::TRect(0, 0, 80, 12));
    EXPECT_EQ(first->GetBounds(), tv::TRect(0, 12, 80, 25));
}

// --- The whole way from two texts to a window.

class CompareTextsOnTheDesktopTest : public CompareWindowTest {
protected:
    void Run(std::string_view text1, std::string_view text2) {
        compare::TTextBlock block1 = compare::NewTextBlock(text1.size());
        compare::TTextBlock block2 = compare::NewTextBlock(text2.size());
        if (block1) std::memcpy(block1.get(), text1.data(), text1.size());
        if (block2) std::memcpy(block2.get(), text2.data(), text2.size());
        compare::CompareTexts(block1, block2, text1.size(), text2.size(), "C:\\OLD.BAT", "C:\\NEW.BAT", maker_,
                              reporter_);
        // The front view need not be a compare window. When the comparison opened none, the cast
        // gives null and Editor becomes null with it, so tests must check Window before using
        // either.
        Window = dynamic_cast<compare::TCompareWindow*>(tv::DeskTop->First());
        Editor = Window != nullptr ? Window->Editor : nullptr;
        h.Process();
    }
    TRecordingReporter reporter_;
};

TEST_F(CompareTextsOnTheDesktopTest, ShowsTheMergedTextInFrontWithTheCursorAtItsStart) {
    // Only the second text has ";C:\BIN", so the merged text equals the second text and no byte
    // belongs to the first alone.
    Run("@ECHO OFF\r\nPATH C:\\DOS\r\n", "@ECHO OFF\r\nPATH C:\\DOS;C:\\BIN\r\n");
    EXPECT_EQ(reporter_.Messages, std::vector<TMessage>{});
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(Window->GetState(tv::sfVisible));
    EXPECT_FALSE(Window->IsLocked());
    EXPECT_EQ(tv::DeskTop->Current, Window);
    EXPECT_TRUE(Editor->GetState(tv::sfFocused));
    EXPECT_EQ(Editor->Text(), "@ECHO OFF\r\nPATH C:\\DOS;C:\\BIN\r\n");
    // The text was put in by inserting, yet the cursor is back at the start and the editor does
    // not count as modified.
    EXPECT_EQ(Editor->CurPtr, 0);
    EXPECT_FALSE(Editor->HasSelection());
    EXPECT_FALSE(Editor->Modified);

    EXPECT_EQ(Row(1, 0, 18), "PATH C:\\DOS;C:\\BIN");
    // "PATH C:\DOS" fills columns 0 to 10 and the seven added characters columns 11 to 17. The two
    // checks take the cells on either side of each border, so a run shifted by one column would
    // show.
    EXPECT_EQ(AttrRow(1, 10, 3), (std::vector<uint8_t>{Normal, Second, Second}));
    EXPECT_EQ(AttrRow(1, 17, 2), (std::vector<uint8_t>{Second, Normal}));
    // The indicator, unmodified, with the colon in its eighth cell.
    EXPECT_EQ(h.Text(2, 24, 14), std::string(5, '\xCD') + " 1:1 " + std::string(4, '\xCD'));
    EXPECT_NE(h.Row(0).find(" C:\\OLD.BAT and C:\\NEW.BAT "), std::string::npos);
}

TEST_F(CompareTextsOnTheDesktopTest, WindowWithoutRunBufferIsClosedAgain) {
    dos::ScopedAllocationFailures failures;
    std::unique_ptr<compare::TCompareTarget> target;
    // The limit refuses the 5000 bytes of the run buffer but lets the window's smaller allocations
    // through.
    dos::FailAllocationsAbove(1000);
    target = maker_.OpenCompareWindow("A", "B", 5000);
    dos::ResetAllocationFailures();
    ASSERT_NE(target, nullptr);
    // Opening succeeds even without the buffer, so a caller must test RunBuffer before writing and
    // discard the window itself.
    EXPECT_EQ(target->RunBuffer(), nullptr);
    ASSERT_EQ(tv::DeskTop->Subviews().size(), 2u);  // the background and the window
    target->Discard();
    EXPECT_EQ(tv::DeskTop->Subviews().size(), 1u);
}

TEST_F(CompareTextsOnTheDesktopTest, WindowNeverShownDoesNotStayBehind) {
    // The target is destroyed with neither Present nor Discard called; only the background may
    // remain.
    maker_.OpenCompareWindow("A", "B", 100).reset();
    EXPECT_EQ(tv::DeskTop->Subviews().size(), 1u);
}

// A window that does not let the focus go.
class TStickyWindow : public tv::TWindow {
public:
    // Without ofValidate the desktop would not ask Valid before moving the focus, and the refusal
    // below would have no effect.
    TStickyWindow() : TWindow(tv::TRect(0, 0, 20, 10), "Sticky", tv::wnNoNumber) { Options |= tv::ofValidate; }
    // Other commands go on to TWindow, so this window can still be closed normally.
    bool Valid(uint16_t command) override { return command != tv::cmReleasedFocus && TWindow::Valid(command); }
};

TEST_F(CompareTextsOnTheDesktopTest, RefusedWindowStopsTheComparisonQuietly) {
    tv::DeskTop->Insert(std::make_unique<TStickyWindow>());
    EXPECT_EQ(maker_.OpenCompareWindow("A", "B", 100), nullptr);
    Run("a", "b");
    // The background and the sticky window: neither the direct attempt nor the one inside Run left
    // a view behind.
    EXPECT_EQ(tv::DeskTop->Subviews().size(), 2u);
    EXPECT_EQ(reporter_.Log, (std::vector<std::string>{"[busy]", "[done]"}));
}

}  // namespace
}  // namespace comparetest
