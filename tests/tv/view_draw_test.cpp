/*
 * Checks how views reach the screen: colour mapping through nested palettes, clipping, overlap,
 * shadows, exposure and the edges of a draw buffer. The screen tests insert views into the global
 * DeskTop, let h.Process() bring the display up to date and then read characters and attributes
 * back through the harness. The harness is created before DeskTop is touched, and the views
 * inserted later lie in front of the earlier ones.
 */
#include <gtest/gtest.h>

#include "test_app.h"
#include "test_views.h"
#include "tv/app_palettes.h"

using namespace tv;
using tvtest::MarkView;
using tvtest::PaletteGroup;

namespace {

TEST(ViewDraw, EmptyDesktopShowsThePatternInEntryOne) {
    tvtest::TestHarness<> h(80, 25);
    EXPECT_EQ(h.Char(0, 0), 0xB0);
    EXPECT_EQ(h.Attr(0, 0), cpAppColor[0]);
    EXPECT_EQ(h.Char(79, 24), 0xB0);
}

TEST(ViewDraw, ColoursMapThroughEveryOwnersPalette) {
    tvtest::TestHarness<> h;
    // view index 2 -> group entry 2 = 9 -> blue window "frame active"
    auto* group = DeskTop->Insert(std::make_unique<PaletteGroup>(TRect(0, 0, 10, 5), TPalette(cpBlueWindow)));
    auto made = std::make_unique<MarkView>(TRect(1, 1, 4, 2), 'x');
    made->Palette = TPalette{3, 2};
    auto* view = group->Insert(std::move(made));
    h.Process();
    EXPECT_EQ(view->MapColor(2), cpAppColor[9 - 1]);
    // Index 1 takes the other route: entry 1 of the view is 3, entry 3 of the group is 10. Palette
    // entries count from 1 and the array from 0, hence the - 1.
    EXPECT_EQ(view->MapColor(1), cpAppColor[10 - 1]);
    // Each byte is mapped by itself and keeps its place: 02 in the high byte, 01 in the low one.
    EXPECT_EQ(view->GetColor(0x0201), (cpAppColor[9 - 1] << 8) | cpAppColor[10 - 1]);
    // The desktop line 0 is the screen's line 0 (no menu bar here).
    EXPECT_EQ(h.Char(1, 1), 'x');
    EXPECT_EQ(h.Attr(1, 1), cpAppColor[10 - 1]);
}

TEST(ViewDraw, UnmappedIndicesGiveTheErrorAttribute) {
    tvtest::TestHarness<> h;
    auto* view = DeskTop->Insert(std::make_unique<MarkView>(TRect(0, 0, 3, 1), 'x'));
    view->Palette = TPalette{0, 200, 5};
    struct Case {
        uint8_t Index;
        uint8_t Expected;
    };
    const Case cases[] = {
        {0, ErrorAttr},          // index 0
        {1, ErrorAttr},          // entry holds 0
        {2, ErrorAttr},          // entry past the application palette
        {3, cpAppColor[5 - 1]},  // a good one
        {4, ErrorAttr},          // past the view's own palette
    };
    // The index is printed as an int, since a uint8_t would come out as a character.
    for (const Case& c : cases) EXPECT_EQ(view->MapColor(c.Index), c.Expected) << int(c.Index);
}

TEST(ViewDraw, FrontViewHidesTheOneBehindAndSubviewsClipToTheirOwner) {
    tvtest::TestHarness<> h;
    auto* back = DeskTop->Insert(std::make_unique<MarkView>(TRect(0, 0, 10, 3), 'b'));
    auto* group = DeskTop->Insert(std::make_unique<tv::TGroup>(TRect(5, 1, 8, 2)));
    // The subview is 12 columns wide but its group only 3, so just the group's columns 0 to 2 show
    // it, which are columns 5 to 7 of the screen.
    group->Insert(std::make_unique<MarkView>(TRect(-2, 0, 10, 1), 'f'));
    h.Process();
    EXPECT_EQ(h.Text(0, 0, 12), "bbbbbbbbbb\xB0\xB0");
    EXPECT_EQ(h.Text(0, 1, 12), "bbbbbfffbb\xB0\xB0");
    // Drawing the back view again does not overwrite the front one.
    back->DrawView();
    h.Process();
    EXPECT_EQ(h.Text(0, 1, 12), "bbbbbfffbb\xB0\xB0");
}

TEST(ViewDraw, ShadowDarkensTheCellsBelowAndRightOfAView) {
    tvtest::TestHarness<> h;
    DeskTop->Insert(std::make_unique<MarkView>(TRect(0, 0, 20, 6), 'b'));
    auto* front = DeskTop->Insert(std::make_unique<MarkView>(TRect(2, 1, 6, 3), 'f'));
    front->SetState(sfShadow, true);
    h.Process();
    // Cell (0, 0) belongs to the back view and lies outside the front view and its shadow, so it
    // gives the undarkened attribute to compare with.
    const uint8_t normal = h.Attr(0, 0);
    // Right of the view, from its second row on, two cells wide.
    EXPECT_EQ(h.Attr(6, 1), normal);
    EXPECT_EQ(h.Attr(6, 2), ShadowAttr);
    EXPECT_EQ(h.Attr(7, 2), ShadowAttr);
    EXPECT_EQ(h.Attr(8, 2), normal);
    // Below it, shifted right by two.
    EXPECT_EQ(h.Attr(3, 3), normal);
    EXPECT_EQ(h.Attr(4, 3), ShadowAttr);
    EXPECT_EQ(h.Attr(7, 3), ShadowAttr);
    EXPECT_EQ(h.Attr(8, 3), normal);
    // The characters stay.
    EXPECT_EQ(h.Char(7, 3), 'b');
}

TEST(ViewDraw, CoveredOrHiddenViewsAreNotDrawn) {
    tvtest::TestHarness<> h;
    auto* back = DeskTop->Insert(std::make_unique<MarkView>(TRect(1, 1, 3, 2), 'b'));
    DeskTop->Insert(std::make_unique<MarkView>(TRect(0, 0, 5, 3), 'f'));
    EXPECT_FALSE(back->Exposed());
    // Only the change in the counter matters, as the view may have been drawn before it was
    // covered.
    int draws = back->Draws;
    back->DrawView();
    EXPECT_EQ(back->Draws, draws);

    auto* hidden = DeskTop->Insert(std::make_unique<MarkView>(TRect(10, 0, 12, 1), 'h'));
    hidden->Hide();
    h.Process();
    EXPECT_FALSE(hidden->Exposed());
    EXPECT_EQ(h.Char(10, 0), 0xB0);
    hidden->Show();
    h.Process();
    EXPECT_EQ(h.Char(10, 0), 'h');
}

TEST(ViewDraw, WriteStrAndDrawBufferHighlightPairs) {
    TDrawBuffer buf;
    buf.MoveChar(0, ' ', 0x07, 10);
    // The tildes take no cell; they switch between the two attributes. A gets the high byte 0x1E
    // and b the low byte 0x0F, and the result counts the three visible characters.
    EXPECT_EQ(buf.MoveCStr(1, "~A~bc", 0x1E0F), 3);
    EXPECT_EQ(buf[1].Char, 'A');
    EXPECT_EQ(buf[1].Attr, 0x1E);
    EXPECT_EQ(buf[2].Attr, 0x0F);
    EXPECT_EQ(CStrLen("~A~bc"), 3);
    // Far outside the buffer nothing breaks.
    buf.MoveStr(MaxViewWidth - 1, "xyz", 0x07);
    buf.PutChar(-5, 'q');
    EXPECT_EQ(buf[MaxViewWidth - 1].Char, 'x');
}

}  // namespace
