/*
 * Runs the help window inside a test application and checks what reaches the screen. A help file
 * is loaded into memory, a THelpWindow is put on the desktop, and keys and clicks go in through
 * the harness. The results are read back both as text and attributes of screen cells and as the
 * viewer's own state: Context, Selected and Delta. Most tests share the fixture, whose Open has to
 * run before its row and click helpers, because these go through viewer_.
 */
#include "tv/help_viewer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "test_app.h"
#include "tv/app_palettes.h"
#include "tv/frame.h"
#include "tv/help_compiler.h"
#include "tv/help_window.h"
#include "tv/memory_stream.h"
#include "tv/scroll_bar.h"
#include "tv/stream_types.h"

namespace tv {
namespace {

// The help window's colours sit past the 127 standard entries of the application palette.
class THelpPaletteApp : public TApplication {
public:
    using TApplication::TApplication;
    // Built on the first call and kept in a static, because the caller gets a reference that must
    // outlive the call.
    const TPalette& GetPalette() const override {
        static const TPalette palette = [] {
            std::vector<uint8_t> entries(cpAppColor.begin(), cpAppColor.end());
            entries.insert(entries.end(), HelpColorAttrs.begin(), HelpColorAttrs.end());
            return TPalette(std::span<const uint8_t>(entries));
        }();
        return palette;
    }
};
using HelpApp = tvtest::TestAppT<THelpPaletteApp>;

// Taken from the same table that extends the palette above, so a change of colours there does not
// break the tests.
constexpr uint8_t TextAttr = HelpColorAttrs[5];
constexpr uint8_t CrossRefAttr = HelpColorAttrs[6];
constexpr uint8_t SelectedAttr = HelpColorAttrs[7];
constexpr uint8_t ActiveFrameAttr = HelpColorAttrs[1];

// Topics of the sample help source (tests/tv/data/sample_help.txt).
constexpr uint16_t hcContents = 1;
constexpr uint16_t hcKeys = 2;
constexpr uint16_t hcLong = 3;

// The whole file is read in binary mode into a memory stream, so line-end translation cannot alter
// its bytes. Each call gives a separate THelpFile, which the window then takes over.
std::unique_ptr<THelpFile> SampleFile() {
    std::ifstream in(KELVA_SAMPLE_HELP, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(bytes));
}

class HelpViewerTest : public ::testing::Test {
protected:
    // The desktop takes ownership, so window_ and viewer_ are plain pointers into it. Process lets
    // the application handle and draw the new window before a test looks at the screen.
    void Open(uint16_t context) {
        window_ = DeskTop->Insert(std::make_unique<THelpWindow>(SampleFile(), context));
        viewer_ = window_->Viewer;
        h_.Process();
    }
    // A row of the viewer as the screen shows it.
    std::string Row(int y) {
        // Tests count rows and columns from the viewer's corner, while the harness reads the
        // screen, hence the conversion. Reading just Size.X cells keeps the frame out of the
        // result.
        const TPoint p = viewer_->MakeGlobal(TPoint(0, y));
        return h_.Text(p.X, p.Y, viewer_->Size.X);
    }
    // Strips the blanks that pad a row to the view's width, so expected texts can be written
    // without them. Leading blanks stay, as preformatted lines depend on them.
    std::string TrimmedRow(int y) {
        std::string row = Row(y);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        return row;
    }
    uint8_t AttrAt(int x, int y) {
        const TPoint p = viewer_->MakeGlobal(TPoint(x, y));
        return h_.Attr(p.X, p.Y);
    }
    void ClickAt(int x, int y) {
        const TPoint p = viewer_->MakeGlobal(TPoint(x, y));
        h_.Click(p.X, p.Y);
    }
    TScrollBar* VBar() { return viewer_->VScrollBar; }
    TScrollBar* HBar() { return viewer_->HScrollBar; }

    tvtest::TestHarness<HelpApp> h_{80, 25};
    THelpWindow* window_ = nullptr;
    THelpViewer* viewer_ = nullptr;
};

TEST_F(HelpViewerTest, WindowShowsTheTopicWrappedInItsColours) {
    Open(hcContents);
    EXPECT_EQ(window_->Size, TPoint(50, 18));
    const TRect desk = DeskTop->GetExtent();
    EXPECT_EQ(window_->Origin, TPoint((desk.Width() - 50) / 2, (desk.Height() - 18) / 2));
    EXPECT_EQ(window_->Number, wnNoNumber);
    const TPoint corner = window_->MakeGlobal(TPoint(0, 0));
    EXPECT_NE(h_.Text(corner.X, corner.Y, 50).find(" Help "), std::string::npos);
    EXPECT_EQ(h_.Attr(corner.X, corner.Y), ActiveFrameAttr);

    // The view is four columns narrower than the window: 50 gives 46 here, and 30 gives 26 in the
    // narrower window further down.
    EXPECT_EQ(viewer_->Size.X, 46);
    const std::vector<std::string> expected = {
        "Welcome to the sample help. This first",
        "paragraph is long enough to be wrapped to the",
        "width of the help window in more than one",
        "line.",
        "",
        "See Keys for the keys of the viewer and",
        "the long topic for scrolling.",
        "",
        "  Pre-formatted:   stays    as   it   is",
        "",
    };
    for (int y = 0; y < static_cast<int>(expected.size()); ++y) EXPECT_EQ(TrimmedRow(y), expected[y]) << y;

    EXPECT_EQ(AttrAt(0, 0), TextAttr);
    // The last column lies past the end of this line's text, so this checks that the rest of the
    // row is painted in the text colour too.
    EXPECT_EQ(AttrAt(45, 0), TextAttr);
    EXPECT_EQ(AttrAt(3, 5), TextAttr);
    for (int x = 4; x < 8; ++x) EXPECT_EQ(AttrAt(x, 5), SelectedAttr) << x;  // "Keys", selected first
    EXPECT_EQ(AttrAt(8, 5), TextAttr);
    for (int x = 0; x < 14; ++x) EXPECT_EQ(AttrAt(x, 6), CrossRefAttr) << x;  // "the long topic"
    EXPECT_EQ(AttrAt(14, 6), TextAttr);
    // Both scroll bars are there, in the help colours.
    EXPECT_TRUE(VBar()->GetState(sfVisible));
    EXPECT_TRUE(HBar()->GetState(sfVisible));
    const TPoint up = VBar()->MakeGlobal(TPoint(0, 0));
    EXPECT_EQ(h_.Attr(up.X, up.Y), HelpColorAttrs[4]);
}

TEST_F(HelpViewerTest, TabAndShiftTabMoveBetweenCrossReferences) {
    Open(hcContents);
    // Selected counts from 1, and 0 means that nothing is selected. THelpTopic numbers its
    // references from 0.
    ASSERT_EQ(viewer_->Selected, 1);
    h_.Press(kbTab);
    EXPECT_EQ(viewer_->Selected, 2);
    EXPECT_EQ(AttrAt(4, 5), CrossRefAttr);
    EXPECT_EQ(AttrAt(0, 6), SelectedAttr);
    h_.Press(kbTab);  // wraps around
    EXPECT_EQ(viewer_->Selected, 1);
    EXPECT_EQ(AttrAt(4, 5), SelectedAttr);
    // Shift+Tab wraps as well, from the first reference to the last.
    h_.Press(kbShiftTab);
    EXPECT_EQ(viewer_->Selected, 2);
    h_.Press(kbShiftTab);
    EXPECT_EQ(viewer_->Selected, 1);
}

TEST_F(HelpViewerTest, EnterFollowsAndBackReturns) {
    Open(hcContents);
    h_.Press(kbEnter);
    EXPECT_EQ(viewer_->Context, hcKeys);
    EXPECT_EQ(TrimmedRow(0), "Tab and Shift+Tab move between");
    EXPECT_EQ(TrimmedRow(2), "Backspace goes back. Return to the contents.");
    // Column 34 is the blank before "contents" and column 35 its first letter, so the pair pins
    // down where the reference begins.
    EXPECT_EQ(AttrAt(34, 2), TextAttr);
    EXPECT_EQ(AttrAt(35, 2), SelectedAttr);

    h_.Press(kbBack);
    EXPECT_EQ(viewer_->Context, hcContents);
    EXPECT_EQ(TrimmedRow(0), "Welcome to the sample help. This first");

    // Back returns to the topic as it was left: the second cross-reference selected.
    h_.Press(kbTab);
    h_.Press(kbEnter);
    EXPECT_EQ(viewer_->Context, hcLong);
    h_.Press(kbAltF1);
    EXPECT_EQ(viewer_->Context, hcContents);
    EXPECT_EQ(viewer_->Selected, 2);
    EXPECT_EQ(AttrAt(0, 6), SelectedAttr);

    // Nothing further back: the topic stays.
    h_.Press(kbBack);
    EXPECT_EQ(viewer_->Context, hcContents);
}

TEST_F(HelpViewerTest, MouseClickFollowsACrossReference) {
    Open(hcContents);
    ClickAt(20, 0);  // plain text
    EXPECT_EQ(viewer_->Context, hcContents);
    // The reference covers columns 0 to 13 of row 6. Row and column are those of the wrapped text
    // at 46 columns.
    ClickAt(9, 6);  // inside "the long topic"
    EXPECT_EQ(viewer_->Context, hcLong);
    EXPECT_EQ(TrimmedRow(0), "A topic taller than the window.");
}

TEST_F(HelpViewerTest, DoubleClickFollowsOnlyOnce) {
    // Topics A and B both have their reference at the top left, so a second click on the same cell
    // would lead on from B to C if it were followed.
    THelpCompileResult source = CompileHelpSource(".topic A=1\n{go on:B}\n.topic B=2\n{go on:C}\n.topic C=3\nend\n");
    ASSERT_TRUE(source.Ok());
    auto image = std::make_unique<TMemoryStream>();
    ASSERT_TRUE(WriteHelpFile(*image, source.Topics));
    window_ = DeskTop->Insert(std::make_unique<THelpWindow>(std::make_unique<THelpFile>(std::move(image)), 1));
    viewer_ = window_->Viewer;
    ClickAt(1, 0);
    ClickAt(1, 0);
    EXPECT_EQ(viewer_->Context, 2);
    // Without this pause the next click could still count as part of the double click before it.
    // Once the clock has moved on, it is a new click and is followed.
    h_.Driver().AdvanceClock(2000);
    ClickAt(1, 0);
    EXPECT_EQ(viewer_->Context, 3);
}

TEST_F(HelpViewerTest, KeysAndScrollBarsScroll) {
    Open(hcLong);
    // 42 lines in a view of 16: the vertical range is 0 to 26; the widest line has 89 cells.
    EXPECT_EQ(VBar()->Max, 26);
    // The horizontal range is 89 cells less the 46 shown, which is 43.
    EXPECT_EQ(HBar()->Max, 43);
    h_.Press(kbDown);
    EXPECT_EQ(viewer_->Delta, TPoint(0, 1));
    EXPECT_EQ(TrimmedRow(0).substr(0, 30), "  This pre-formatted line is m");
    h_.Press(kbPgDn);
    // A page is one row less than the 16 shown, so a row of the old page stays in view: 1 + 15 =
    // 16.
    EXPECT_EQ(viewer_->Delta.Y, 16);
    EXPECT_EQ(TrimmedRow(0), "  Line 15");
    h_.Press(kbCtrlPgDn);
    EXPECT_EQ(viewer_->Delta.Y, 26);
    EXPECT_EQ(TrimmedRow(15), "  Line 40");
    h_.Press(kbCtrlPgUp);
    EXPECT_EQ(viewer_->Delta.Y, 0);

    // The vertical bar's down arrow, then the horizontal keys.
    const TPoint down = VBar()->MakeGlobal(TPoint(0, VBar()->Size.Y - 1));
    h_.Click(down.X, down.Y);
    EXPECT_EQ(viewer_->Delta.Y, 1);
    h_.Press(kbRight);
    EXPECT_EQ(viewer_->Delta.X, 1);
    EXPECT_EQ(Row(0).substr(0, 10), " This pre-");
    h_.Press(kbEnd);
    EXPECT_EQ(viewer_->Delta.X, 43);
    // At offset 43 the view ends exactly at the end of the widest line, 43 + 46 = 89, so "END"
    // stands in the last three columns.
    EXPECT_EQ(Row(0).substr(40), "s: END");
}

TEST_F(HelpViewerTest, TabScrollsTheCrossReferenceIntoView) {
    Open(hcLong);
    ASSERT_EQ(viewer_->Selected, 1);
    h_.Press(kbTab);
    // The reference is on line 31 of the topic: it becomes the last row shown.
    EXPECT_EQ(viewer_->Delta.Y, 16);
    EXPECT_EQ(TrimmedRow(15), "Back to the contents is on line 30.");
    EXPECT_EQ(AttrAt(0, 15), SelectedAttr);
    h_.Press(kbEnter);
    EXPECT_EQ(viewer_->Context, hcContents);
    // Following a reference starts the new topic at its top instead of keeping the old scroll
    // position.
    EXPECT_EQ(viewer_->Delta, TPoint(0, 0));
}

TEST_F(HelpViewerTest, UnknownContextShowsTheNoHelpText) {
    Open(999);
    EXPECT_EQ(TrimmedRow(0), "");
    EXPECT_EQ(TrimmedRow(1), " No help available in this context.");
    // This text has no cross-references, so Tab finds nothing to select and Enter nothing to
    // follow.
    EXPECT_EQ(viewer_->Selected, 0);
    h_.Press(kbTab);
    h_.Press(kbEnter);
    EXPECT_EQ(viewer_->Context, 999);
}

TEST_F(HelpViewerTest, NarrowerWindowWrapsTheTextAgain) {
    Open(hcContents);
    window_->Locate(TRect(0, 0, 30, 18));
    h_.Process();
    EXPECT_EQ(viewer_->Size.X, 26);
    // "Welcome to the sample help." would need 27 cells, one more than the view has, so "help."
    // moves down. The second row then fills the 26 cells exactly.
    EXPECT_EQ(TrimmedRow(0), "Welcome to the sample");
    EXPECT_EQ(TrimmedRow(1), "help. This first paragraph");
}

// As the program runs it: modal, until Esc.
TEST(HelpWindowModalTest, EscEndsTheModalWindow) {
    tvtest::TestHarness<HelpApp> h(80, 25);
    auto window = std::make_unique<THelpWindow>(SampleFile(), hcKeys);
    // ExecView keeps control until the window ends, so the keys have to be queued before it. Enter
    // follows the selected reference from hcKeys to hcContents, and Esc then ends the window with
    // cmCancel.
    h.Driver().PushKey(kbEnter);
    h.Driver().PushKey(kbEsc);
    h.App().Stepping = true;
    const uint16_t ended = DeskTop->ExecView(window.get());
    h.App().Stepping = false;
    EXPECT_EQ(ended, cmCancel);
    EXPECT_EQ(h.App().DryRuns, 0);
    EXPECT_EQ(window->Viewer->Context, hcContents);
    // The desktop has let go of the window by now, but the unique_ptr still owns it, which is why
    // its viewer can be read after the modal run.
    EXPECT_FALSE(DeskTop->Contains(window.get()));
}

TEST(HelpWindowTest, TypesAreKnownToStreamsButNeverStored) {
    RegisterHelpFile();
    EXPECT_TRUE(IsTypeRegistered(otHelpWindow));
    EXPECT_TRUE(IsTypeRegistered(otHelpViewer));
    // A type can be registered without a builder, so a stream has no way to create a help window.
    // The scroller is the counterpart that does have one.
    EXPECT_EQ(FindBuilder(otHelpWindow), nullptr);
    EXPECT_NE(FindBuilder(otScroller), nullptr);
}

}  // namespace
}  // namespace tv
