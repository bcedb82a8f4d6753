/*
 * Checks the window header in two steps: first the shortening of the two names as a plain function
 * on strings, then the header inside a real window. The window tests read cells and colours back
 * from the screen after resizing, dragging, deactivating and clicking. Expected positions follow
 * from the header width and from the text "name and name" centred in it. After each change of the
 * window the events have to be processed before the screen is read.
 */
#include "compare/compare_header.h"

#include <gtest/gtest.h>

#include <string>

#include "compare_window_fixture.h"
#include "tv/window.h"

namespace comparetest {
namespace {

// Fills the header beside the names while the window is active; a dragged or passive window shows
// SingleLine instead.
const char DoubleLine = '\xCD';
const char SingleLine = '\xC4';

TEST(ShortenHeaderNames, DropsLeadingDirectoriesUntilBothFit) {
    struct Case {
        const char* Name1;
        const char* Name2;
        int Width;
        const char* Shown1;
        const char* Shown2;
    };
    // What has to fit is both names plus the five characters of " and ". The first case needs 12 +
    // 5 + 5 = 22. In the third, keeping "BB" would need 13 + 5 + 7 = 25 for a width of 24, so one
    // more directory goes and 22 remain. The last two still need 24 cells, more than their widths,
    // but have no directory left to drop.
    const Case cases[] = {
        {"C:\\DOS\\A.TXT", "B.TXT", 22, "C:\\DOS\\A.TXT", "B.TXT"},  // fits exactly
        {"C:\\DOS\\CONFIG.SYS", "C:\\BACKUP\\CONFIG.SYS", 30, ".\\CONFIG.SYS", ".\\CONFIG.SYS"},
        // One pass per directory, from both names at once; stops once it fits.
        {"C:\\AA\\BB\\CC\\F.TXT", "D:\\G.TXT", 24, ".\\CC\\F.TXT", ".\\G.TXT"},
        // A name without a directory keeps its full width.
        {"NOTES", "C:\\A\\B\\LONGNAME.TXT", 20, "NOTES", ".\\LONGNAME.TXT"},
        {"FIRST.TXT", "SECOND.TXT", 10, "FIRST.TXT", "SECOND.TXT"},
    };
    for (const Case& c : cases) {
        const compare::THeaderNames names = compare::ShortenHeaderNames(c.Name1, c.Name2, c.Width);
        EXPECT_EQ(names.Name1, c.Shown1) << c.Name1 << " / " << c.Name2;
        EXPECT_EQ(names.Name2, c.Shown2) << c.Name1 << " / " << c.Name2;
    }
}

TEST(ShortenHeaderNames, NamesAreCutTo79Characters) {
    const std::string longName(100, 'N');
    const compare::THeaderNames names = compare::ShortenHeaderNames(longName, "\\" + longName, 40);
    EXPECT_EQ(names.Name1, std::string(79, 'N'));
    // The ".\" counts towards the limit, which leaves 77 characters of the name.
    EXPECT_EQ(names.Name2, ".\\" + std::string(77, 'N'));
    // The constructor applies the limit itself, without a window or any drawing.
    compare::TCompareHeader header(tv::TRect(0, 0, 40, 1), longName, longName);
    EXPECT_EQ(header.Name1.size(), 79u);
    EXPECT_EQ(header.Name2.size(), 79u);
}

class CompareHeaderTest : public CompareWindowTest {
protected:
    // The header's cells on the screen, and their colours.
    std::string HeaderText() {
        // The screen is read in global coordinates, so the origin is converted on each call and
        // the helper still works after the window has moved.
        const tv::TPoint p = Window->Header->MakeGlobal(tv::TPoint(0, 0));
        return h.Text(p.X, p.Y, Window->Header->Size.X);
    }
    uint8_t HeaderAttr(int x) {
        const tv::TPoint p = Window->Header->MakeGlobal(tv::TPoint(x, 0));
        return h.Attr(p.X, p.Y);
    }
};

TEST_F(CompareHeaderTest, NamesAreCentredInTheirColoursBetweenFrameLines) {
    ASSERT_NE(Compare("a", "b"), nullptr);
    // The cell numbers below hold for this width only: (70 - 15) / 2 gives 27.
    ASSERT_EQ(Window->Header->Size.X, 70);
    // 15 characters centred in 70 cells start at cell 27, with a blank on either side.
    EXPECT_EQ(HeaderText(), std::string(26, DoubleLine) + " A.TXT and B.TXT " + std::string(27, DoubleLine));
    const uint8_t frameActive = AppColor(9);
    EXPECT_EQ(HeaderAttr(0), frameActive);
    EXPECT_EQ(HeaderAttr(26), frameActive);
    for (int x = 27; x < 32; ++x) EXPECT_EQ(HeaderAttr(x), First) << x;
    for (int x = 32; x < 37; ++x) EXPECT_EQ(HeaderAttr(x), Normal) << x;
    for (int x = 37; x < 42; ++x) EXPECT_EQ(HeaderAttr(x), Second) << x;
    // The blanks around the names belong to the frame: cell 42 has the frame's colour, not that of
    // the second name.
    EXPECT_EQ(HeaderAttr(42), frameActive);
    EXPECT_EQ(HeaderAttr(69), frameActive);
}

TEST_F(CompareHeaderTest, NarrowWindowShowsShortenedNamesAndKeepsItsMargins) {
    Name1 = "C:\\DOS\\CONFIG.SYS";
    Name2 = "C:\\BACKUP\\CONFIG.SYS";
    ASSERT_NE(Compare("a", "b"), nullptr);
    EXPECT_EQ(HeaderText(), std::string(13, DoubleLine) + " C:\\DOS\\CONFIG.SYS and C:\\BACKUP\\CONFIG.SYS " +
                                std::string(13, DoubleLine));
    // The header keeps five columns free on each side, so a 40-column window leaves it 30 cells.
    // The full names need 17 + 5 + 20 = 42 and must be shortened again for the new width.
    Window->Locate(tv::TRect(0, 0, 40, 10));
    h.Process();
    EXPECT_EQ(Window->Header->GetBounds(), tv::TRect(5, 0, 35, 1));
    // ".\CONFIG.SYS and .\CONFIG.SYS" is 29 characters in 30 cells: no room for a blank before.
    EXPECT_EQ(HeaderText(), ".\\CONFIG.SYS and .\\CONFIG.SYS ");
    EXPECT_EQ(HeaderAttr(0), First);
    EXPECT_EQ(HeaderAttr(28), Second);
    EXPECT_EQ(HeaderAttr(29), AppColor(9));
}

TEST_F(CompareHeaderTest, NamesLongerThanTheHeaderAreCutAtItsEnd) {
    Name1 = "FIRST.TXT";
    Name2 = "SECOND.TXT";
    ASSERT_NE(Compare("a", "b"), nullptr);
    Window->Locate(tv::TRect(0, 0, 23, 10));  // the narrowest window: 13 cells of header
    h.Process();
    // The full text is 24 characters. It starts at cell 0 and is cut on the right, so the first
    // name survives.
    EXPECT_EQ(HeaderText(), "FIRST.TXT and");
}

TEST_F(CompareHeaderTest, PassiveAndDraggingLooksCoverTheNamesToo) {
    ASSERT_NE(Compare("a", "b"), nullptr);
    const std::string singleLined = std::string(26, SingleLine) + " A.TXT and B.TXT " + std::string(27, SingleLine);

    Window->SetState(tv::sfDragging, true);
    h.Process();
    EXPECT_EQ(HeaderText(), singleLined);
    // The cells sampled include frame line, blank, both names and the word between them, all of
    // which must share one colour.
    for (int x : {0, 26, 27, 33, 40, 42, 69}) EXPECT_EQ(HeaderAttr(x), AppColor(10)) << x;
    Window->SetState(tv::sfDragging, false);

    // Inserting another window makes this one passive. It starts at row 10, so the header stays
    // uncovered and can be read in full.
    tv::DeskTop->Insert(std::make_unique<tv::TWindow>(tv::TRect(60, 10, 80, 20), "Other", tv::wnNoNumber));
    h.Process();
    EXPECT_FALSE(Window->GetState(tv::sfActive));
    EXPECT_EQ(HeaderText(), singleLined);
    for (int x : {0, 26, 27, 33, 40, 42, 54}) EXPECT_EQ(HeaderAttr(x), AppColor(8)) << x;

    Window->Select();
    h.Process();
    EXPECT_EQ(HeaderAttr(27), First);
    EXPECT_EQ(HeaderText().front(), DoubleLine);
}

TEST_F(CompareHeaderTest, DraggingTheHeaderMovesTheWindow) {
    ASSERT_NE(Compare("a", "b"), nullptr);
    Window->Locate(tv::TRect(0, 0, 60, 15));
    h.Process();
    // All three mouse events are queued before processing, so the move and the release are waiting
    // when the press starts the drag. The pointer travels 5 columns and 4 rows, and the bounds
    // shift by the same amount.
    h.Driver().PushMouseDown(30, 0);
    h.Driver().PushMouseMove(35, 4);
    h.Driver().PushMouseUp(35, 4);
    h.Process();
    EXPECT_EQ(Window->GetBounds(), tv::TRect(5, 4, 65, 19));
    EXPECT_EQ(h.App().DryRuns, 0);
}

TEST_F(CompareHeaderTest, DoubleClickOnTheHeaderZooms) {
    ASSERT_NE(Compare("a", "b"), nullptr);
    // The window is first made smaller than the desktop, so that zooming has a visible effect.
    Window->Locate(tv::TRect(0, 0, 60, 15));
    h.Process();
    h.Driver().PushClick(30, 0);
    h.Driver().PushClick(30, 0);
    h.Process();
    EXPECT_EQ(Window->GetBounds(), tv::DeskTop->GetExtent());
}

TEST_F(CompareHeaderTest, CloseIconBesideTheHeaderClosesWithoutAQuestion) {
    ASSERT_NE(Compare("a", "b"), nullptr);
    // Kept for the search by address after the click, when the window itself should be gone.
    const compare::TCompareWindow* closed = Window;
    h.Click(3, 0);
    EXPECT_FALSE(tv::DeskTop->Contains(closed));
    EXPECT_TRUE(ScopedEditorState::Log().empty());
}

}  // namespace
}  // namespace comparetest
