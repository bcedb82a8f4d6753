/*
 * Draws windows and dialogs on an 80 by 25 test screen, compares the characters and colours of
 * their frames, and then clicks on the icons to see what the window does. Open puts a window on
 * the desktop and lets the harness process it; Top and Bottom read the border lines at the fixed
 * Bounds. Expected colours come from App, which looks them up in the application palette. Tests
 * that loop over several cases build a new harness for each, and the closing tests learn through a
 * flag that the window is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "test_app.h"
#include "tv/app_palettes.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/window.h"

using namespace tv;

namespace {

// Colour of application palette entry n (1-based).
uint8_t App(int n) { return cpAppColor[static_cast<size_t>(n - 1)]; }

constexpr TRect Bounds{10, 5, 40, 15};  // 30 x 10 on the desktop, which starts at line 0

struct FrameFixture : ::testing::Test {
    bool destroyed = false;  // outlives the harness, which may destroy a watched window
    tvtest::TestHarness<> h{80, 25};
    // The desktop owns the window. The pointer serves only until the window is closed.
    TWindow* Open(std::string_view title, int16_t number, TRect bounds = Bounds) {
        auto* w = DeskTop->Insert(std::make_unique<TWindow>(bounds, title, number));
        h.Process();
        return w;
    }
    // The top line of the window at Bounds, as text.
    std::string Top() const { return h.Text(Bounds.A.X, Bounds.A.Y, Bounds.Width()); }
    std::string Bottom() const { return h.Text(Bounds.A.X, Bounds.B.Y - 1, Bounds.Width()); }
};

TEST_F(FrameFixture, ActiveFrameIsDoubleWithTitleNumberAndIcons) {
    Open("Edit", 3);
    // The title with its two spaces is 6 wide and starts at (30 - 6) / 2 = 12; the number stands
    // at column 23 and the zoom icon at 26. The literal is split before the 3 because a hex escape
    // takes in all hex digits that follow it.
    EXPECT_EQ(Top(),
              "\xC9\xCD[\xFE]\xCD\xCD\xCD\xCD\xCD\xCD\xCD Edit \xCD\xCD\xCD\xCD\xCD"
              "3\xCD[\x18]\xCD\xBB");
    EXPECT_EQ(h.Text(10, 6, 30), "\xBA" + std::string(28, ' ') + "\xBA");
    // The resize corner replaces the last two characters with single-line ones, even in a double
    // frame.
    EXPECT_EQ(Bottom(), "\xC8" + std::string(27, '\xCD') + "\xC4\xD9");

    const int x = Bounds.A.X, y = Bounds.A.Y;
    EXPECT_EQ(h.Attr(x, y), App(9));            // frame active
    EXPECT_EQ(h.Attr(x + 2, y), App(9));        // bracket of the close icon
    EXPECT_EQ(h.Attr(x + 3, y), App(10));       // the icon itself
    EXPECT_EQ(h.Attr(x + 14, y), App(9));       // the title
    EXPECT_EQ(h.Attr(x + 26, y), App(10));      // zoom icon
    EXPECT_EQ(h.Attr(x + 5, y + 2), App(9));    // inside
    EXPECT_EQ(h.Attr(x + 28, y + 9), App(10));  // resize corner
    EXPECT_EQ(h.Attr(x + 29, y + 9), App(10));
}

TEST_F(FrameFixture, PassiveFrameIsSingleWithoutIcons) {
    Open("Edit", 3);
    Open("Other", 4, TRect(50, 0, 70, 8));  // takes the focus
    // Title and number keep the columns they have in the active frame, 12 and 23; only the icons
    // give way to the line.
    EXPECT_EQ(Top(), "\xDA" + std::string(11, '\xC4') + " Edit " + std::string(5, '\xC4') + "3" +
                         std::string(5, '\xC4') + "\xBF");
    EXPECT_EQ(Bottom(), "\xC0" + std::string(28, '\xC4') + "\xD9");
    EXPECT_EQ(h.Attr(Bounds.A.X, Bounds.A.Y), App(8));
    EXPECT_EQ(h.Attr(Bounds.A.X + 14, Bounds.A.Y), App(8));
    EXPECT_EQ(h.Attr(Bounds.B.X - 1, Bounds.B.Y - 1), App(8));
}

TEST_F(FrameFixture, DraggingFrameIsSingleInTheIconColour) {
    TWindow* w = Open("Edit", 3);
    w->SetState(sfDragging, true);
    h.Process();
    EXPECT_EQ(Top(),
              "\xDA\xC4[\xFE]" + std::string(7, '\xC4') + " Edit " + std::string(5, '\xC4') + "3\xC4[\x18]\xC4\xBF");
    // The columns cover corner, icon, title and zoom icon: while dragging, all of them share one
    // colour.
    for (int x : {0, 2, 3, 14, 26, 29}) EXPECT_EQ(h.Attr(Bounds.A.X + x, Bounds.A.Y), App(10)) << x;
    EXPECT_EQ(h.Attr(Bounds.A.X, Bounds.A.Y + 1), App(10));
    w->SetState(sfDragging, false);
    h.Process();
    EXPECT_EQ(h.Char(Bounds.A.X, Bounds.A.Y), 0xC9);
}

TEST_F(FrameFixture, EachWindowPaletteGivesItsFrameColours) {
    struct Case {
        int16_t Palette;
        int Passive;
    };
    // Passive is the first entry of each palette's run of eight. The active frame uses the next
    // one and the icons the one after: for cyan 16, 17 and 18.
    for (Case c : {Case{wpBlueWindow, 8}, Case{wpCyanWindow, 16}, Case{wpGrayWindow, 24}}) {
        // DeskTop is global, so the windows below must go to the desktop of this harness, whose
        // screen is the one read.
        tvtest::TestHarness<> local(80, 25);
        auto* w = DeskTop->Insert(std::make_unique<TWindow>(Bounds, "A", 1));
        w->Palette = c.Palette;
        // The palette is changed after the window was inserted, so the window has to be drawn
        // again.
        w->DrawView();
        local.Process();
        EXPECT_EQ(local.Attr(Bounds.A.X, Bounds.A.Y), App(c.Passive + 1)) << c.Palette;
        EXPECT_EQ(local.Attr(Bounds.A.X + 3, Bounds.A.Y), App(c.Passive + 2)) << c.Palette;
        DeskTop->Insert(std::make_unique<TWindow>(TRect(50, 0, 70, 8), "B", 2));
        local.Process();
        EXPECT_EQ(local.Attr(Bounds.A.X, Bounds.A.Y), App(c.Passive)) << c.Palette;
    }
}

TEST_F(FrameFixture, DialogFrameUsesTheGrayDialogEntries) {
    DeskTop->Insert(std::make_unique<TDialog>(Bounds, "Ask"));
    h.Process();
    EXPECT_EQ(h.Char(Bounds.A.X, Bounds.A.Y), 0xC9);
    // The gray dialog's entries begin at 32 with the passive frame, so 33 is the active frame and
    // 34 its icons.
    EXPECT_EQ(h.Attr(Bounds.A.X, Bounds.A.Y), App(33));
    EXPECT_EQ(h.Attr(Bounds.A.X + 3, Bounds.A.Y), App(34));
    // A dialog has a close icon but neither number, zoom icon nor resize corner.
    EXPECT_EQ(Top().substr(26), "\xCD\xCD\xCD\xBB");
    EXPECT_EQ(h.Char(Bounds.B.X - 2, Bounds.B.Y - 1), 0xCD);
}

TEST_F(FrameFixture, LongTitlesAreShortenedToTheRoomLeft) {
    // 20 wide with both icons: 20 - 10 - 6 = 4 characters of title.
    Open("Configuration", 0, TRect(10, 5, 30, 12));
    EXPECT_EQ(h.Text(10, 5, 20), "\xC9\xCD[\xFE]\xCD\xCD Conf \xCD\xCD[\x18]\xCD\xBB");
}

TEST_F(FrameFixture, FrameAsksTheWindowForItsTitleWithTheRoom) {
    struct ShortTitle : TWindow {
        using TWindow::TWindow;
        // Keeps the end of the title instead of its start. The window is 22 wide, so the room is
        // 22 - 10 - 6 = 6: three dots and the last three letters, "BAT". It needs a maxSize of at
        // least 3 and a title no shorter than what is kept.
        std::string GetTitle(int maxSize) override {
            Asked = maxSize;
            return "..." + Title.substr(Title.size() - static_cast<size_t>(maxSize - 3));
        }
        int Asked = 0;
    };
    auto* w = DeskTop->Insert(std::make_unique<ShortTitle>(TRect(10, 5, 32, 12), "C:\\DOS\\AUTOEXEC.BAT", 0));
    h.Process();
    EXPECT_EQ(w->Asked, 6);
    EXPECT_EQ(h.Text(17, 5, 8), " ...BAT ");
}

TEST_F(FrameFixture, NumberShowsOnlyForOneToNine) {
    for (int16_t number : {0, 1, 9, 10, -1}) {
        tvtest::TestHarness<> local(80, 25);
        DeskTop->Insert(std::make_unique<TWindow>(Bounds, "T", number));
        local.Process();
        // Column 23 is the number's place when there is a zoom icon. For 0, 10 and -1 the border
        // line must run through it.
        const uint8_t shown = local.Char(Bounds.A.X + 23, Bounds.A.Y);
        if (number >= 1 && number <= 9)
            EXPECT_EQ(shown, '0' + number);
        else
            EXPECT_EQ(shown, 0xCD) << number;
    }
}

TEST_F(FrameFixture, NumberMovesRightWithoutZoomIcon) {
    auto w = std::make_unique<TWindow>(Bounds, "T", 5);
    w->Flags = wfMove | wfClose;
    DeskTop->Insert(std::move(w));
    h.Process();
    // The number moves from column 23 to 27, into the room the zoom icon would have taken.
    EXPECT_EQ(Top().substr(26),
              "\xCD"
              "5\xCD\xBB");
}

TEST_F(FrameFixture, ZoomIconShowsTheZoomedState) {
    TWindow* w = Open("Z", 1);
    w->Zoom();
    h.Process();
    EXPECT_EQ(h.Text(75, 0, 3), "[\x12]");
    w->Zoom();
    h.Process();
    EXPECT_EQ(h.Text(Bounds.B.X - 5, Bounds.A.Y, 3), "[\x18]");
}

// A window that tells when it is destroyed.
class Watched : public TWindow {
public:
    Watched(const TRect& bounds, bool* destroyed) : TWindow(bounds, "W", 1), Destroyed(destroyed) {}
    ~Watched() override { *Destroyed = true; }
    bool* Destroyed;
};

TEST_F(FrameFixture, ClickOnTheCloseIconClosesTheWindow) {
    DeskTop->Insert(std::make_unique<Watched>(Bounds, &destroyed));
    h.Process();
    // The window is destroyed during this click, so afterwards only the flag may be looked at.
    h.Click(Bounds.A.X + 3, Bounds.A.Y);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(h.Char(Bounds.A.X, Bounds.A.Y), 0xB0);  // the desktop shows again
}

TEST_F(FrameFixture, CloseIconReleasedElsewhereDoesNothing) {
    DeskTop->Insert(std::make_unique<Watched>(Bounds, &destroyed));
    h.Process();
    h.Driver().PushMouseDown(Bounds.A.X + 3, Bounds.A.Y);
    h.Driver().PushMouseMove(Bounds.A.X + 8, Bounds.A.Y + 2);
    h.Driver().PushMouseUp(Bounds.A.X + 8, Bounds.A.Y + 2);
    h.Process();
    EXPECT_FALSE(destroyed);
    // Holding the button starts a loop that follows the mouse. Zero dry runs show that the release
    // ended it, without waiting for more input.
    EXPECT_EQ(h.App().DryRuns, 0);
}

TEST_F(FrameFixture, ZoomIconZoomsAndUnzooms) {
    TWindow* w = Open("Z", 1);
    h.Click(Bounds.B.X - 4, Bounds.A.Y);
    EXPECT_EQ(w->GetBounds(), DeskTop->GetExtent());
    // The zoomed window fills the desktop, so the icon has moved to 4 columns from the desktop's
    // right edge.
    h.Click(DeskTop->Size.X - 4, 0);
    EXPECT_EQ(w->GetBounds(), Bounds);
}

TEST_F(FrameFixture, DoubleClickOnTheTopLineZooms) {
    TWindow* w = Open("Z", 1);
    // Column 10 is plain border, clear of the close icon and of the title, which starts at column
    // 13.
    h.Driver().PushClick(Bounds.A.X + 10, Bounds.A.Y);
    h.Driver().PushClick(Bounds.A.X + 10, Bounds.A.Y);
    h.Process();
    EXPECT_EQ(w->GetBounds(), DeskTop->GetExtent());
}

TEST_F(FrameFixture, WindowWithoutIconsIgnoresTheirPlaces) {
    auto made = std::make_unique<TWindow>(Bounds, "Z", 1);
    // Set before the window is inserted, so that its first drawing already lacks the icons.
    made->Flags = 0;
    TWindow* w = DeskTop->Insert(std::move(made));
    h.Process();
    EXPECT_EQ(Top().substr(0, 5), "\xC9\xCD\xCD\xCD\xCD");
    // These are the columns where the close and zoom icons would be, 3 and 26. The flags must
    // disable the clicks as well as the drawing.
    h.Click(Bounds.A.X + 3, Bounds.A.Y);
    h.Click(Bounds.B.X - 4, Bounds.A.Y);
    EXPECT_TRUE(DeskTop->Contains(w));
    EXPECT_EQ(w->GetBounds(), Bounds);
}

}  // namespace
