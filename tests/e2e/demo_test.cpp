// The framework's demo in tmux: menus, windows moved and sized by mouse and keyboard, tiling
// and cascading, the dialog of every control and its data, a message box, a clean exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_runner.h"
#include "tmux_session.h"

namespace e2e {
namespace {

constexpr std::string_view DemoPath = KELVA_DEMO_PATH;
constexpr std::string_view StatusKeys = "Alt-X Exit  F3 New  F10 Menu";
constexpr int Width = 80;
constexpr int Height = 25;
// An active window that can be sized shows the resize icon in its bottom-right corner.
constexpr std::string_view ResizeCorner = "┘";
// tmux's record of the modes the program set.
constexpr std::string_view TerminalModes = "#{alternate_on}|#{mouse_button_flag}|#{mouse_sgr_flag}";

// Attributes of the colour palette, as foreground and background text-mode colours.
struct Colour {
    int Foreground;
    int Background;
};
constexpr Colour MenuNormal{0, 7};
constexpr Colour MenuSelected{0, 2};
constexpr Colour MenuDisabled{8, 7};
constexpr Colour StatusKey{4, 7};
constexpr Colour Shadow{8, 0};
constexpr Colour ActiveFrame{15, 1};
constexpr Colour PassiveFrame{7, 1};

// The last cell of a text on the screen (a menu item's, past its hot letter, which has
// colours of its own); (-1,-1) when the text is not there.
Cell LastOf(const CapturedScreen& screen, std::string_view text) {
    const std::optional<Cell> start = screen.Find(text);
    if (!start) return Cell{-1, -1};
    return Cell{start->X + static_cast<int>(Characters(text).size()) - 1, start->Y};
}

testing::AssertionResult HasColour(const CapturedScreen& screen, Cell at, Colour colour) {
    const CapturedCell cell = screen.At(at.X, at.Y);
    if (cell.Foreground == AnsiColorOf(colour.Foreground) && cell.Background == AnsiColorOf(colour.Background)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "cell (" << at.X << "," << at.Y << ") '" << cell.Text << "' is "
                                       << cell.Foreground << " on " << cell.Background << ", expected "
                                       << AnsiColorOf(colour.Foreground) << " on " << AnsiColorOf(colour.Background);
}

class DemoTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session_.Start(SessionOptions{{std::string(DemoPath)}, Width, Height, {}, {}}));
        ASSERT_TRUE(session_.WaitForText(StatusKeys));
    }

    testing::AssertionResult Keys(const std::vector<std::string>& names) { return session_.SendKeys(names); }

    // Each key in its own call, waiting for the screen to change after it, so that keys
    // that move a window one cell at a time are not merged or lost.
    void KeysOneByOne(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            const std::string before = session_.Screen();
            ASSERT_TRUE(session_.SendKeys({name}));
            EXPECT_TRUE(session_.WaitUntil([&before](const std::string& now) { return now != before; },
                                           "the screen to change after " + name));
        }
    }

    void Press(Cell at) { ASSERT_TRUE(session_.WriteBytes(MouseReport(at, false, true))); }
    void MoveTo(Cell at) { ASSERT_TRUE(session_.WriteBytes(MouseReport(at, true, true))); }
    void Release(Cell at) { ASSERT_TRUE(session_.WriteBytes(MouseReport(at, false, false))); }
    void Click(Cell at) { ASSERT_TRUE(session_.Click(at)); }

    // Waits until the cell shows the character.
    testing::AssertionResult WaitForCell(Cell at, std::string_view character) {
        return session_.WaitUntil(
            [this, at, character](const std::string&) {
                return session_.StyledScreen().At(at.X, at.Y).Text == character;
            },
            "'" + std::string(character) + "' at (" + std::to_string(at.X) + "," + std::to_string(at.Y) + ")");
    }

    // Opens the next text window with F3 and waits for its title.
    void NewWindow(int number) {
        ASSERT_TRUE(Keys({"F3"}));
        ASSERT_TRUE(session_.WaitForText("Window " + std::to_string(number) + " "));
    }

    std::optional<Cell> FindNow(std::string_view text) { return session_.StyledScreen().Find(text); }

    TmuxSession session_;
};

TEST_F(DemoTest, MenuBarOpensWithF10AndWithAltLetter) {
    // F10 highlights the first title; Enter drops its box under the bar.
    ASSERT_TRUE(Keys({"F10"}));
    ASSERT_TRUE(session_.WaitUntil(
        [this](const std::string&) {
            return HasColour(session_.StyledScreen(), {3, 0}, MenuSelected);
        },
        "the File title highlighted"));
    EXPECT_TRUE(HasColour(session_.StyledScreen(), {9, 0}, MenuNormal));
    ASSERT_TRUE(Keys({"Enter"}));
    ASSERT_TRUE(session_.WaitForText("New window"));
    CapturedScreen screen = session_.StyledScreen();
    const std::optional<Cell> item = screen.Find("New window");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Y, 2) << session_.Screen();
    EXPECT_NE(session_.Screen().find("│ New window  F3 │"), std::string::npos) << session_.Screen();
    EXPECT_EQ(screen.Find("Exit")->Y, 5);
    // The box's frame starts on the line under the bar; its first item is highlighted and
    // the status line shows the item's hint.
    EXPECT_EQ(screen.At(item->X - 2, 1).Text, "┌");
    EXPECT_TRUE(HasColour(screen, LastOf(screen, "New window"), MenuSelected));
    EXPECT_TRUE(HasColour(screen, LastOf(screen, "Exit"), MenuNormal));
    EXPECT_TRUE(session_.WaitForText("Open another numbered text window"));
    // A shadow lies under the box, offset to the right.
    EXPECT_TRUE(HasColour(screen, {item->X, 7}, Shadow)) << session_.Screen();
    // The status line's keys are highlighted.
    EXPECT_TRUE(HasColour(screen, {1, Height - 1}, StatusKey));
    EXPECT_TRUE(HasColour(screen, {7, Height - 1}, MenuNormal));

    // Esc closes the box, leaving its title highlighted; a second Esc leaves the bar.
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(session_.WaitForTextGone("New window"));
    EXPECT_TRUE(HasColour(session_.StyledScreen(), {3, 0}, MenuSelected));
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(session_.WaitUntil(
        [this](const std::string&) {
            return HasColour(session_.StyledScreen(), {3, 0}, MenuNormal);
        },
        "the File title no longer highlighted"));

    // Alt+W opens the Window menu at once. With no window open, the window commands are
    // dimmed.
    ASSERT_TRUE(Keys({"M-w"}));
    ASSERT_TRUE(session_.WaitForText("Size/Move"));
    screen = session_.StyledScreen();
    EXPECT_TRUE(HasColour(screen, LastOf(screen, "Tile"), MenuSelected));
    EXPECT_TRUE(HasColour(screen, LastOf(screen, "Cascade"), MenuNormal));
    EXPECT_TRUE(HasColour(screen, LastOf(screen, "Next"), MenuDisabled));
    EXPECT_TRUE(HasColour(screen, LastOf(screen, "Zoom"), MenuDisabled));
    EXPECT_TRUE(HasColour(screen, {9, 0}, MenuSelected));
    EXPECT_TRUE(session_.WaitForText("Arrange the windows side by side"));

    // Right goes on to the next menu; its hot letter chooses an item.
    ASSERT_TRUE(Keys({"Right"}));
    ASSERT_TRUE(session_.WaitForText("Controls..."));
    EXPECT_EQ(session_.Screen().find("Size/Move"), std::string::npos);
    ASSERT_TRUE(Keys({"c"}));
    ASSERT_TRUE(session_.WaitForText("Tab moves from control to control"));
}

TEST_F(DemoTest, MouseChoosesMenuItemsAndStatusKeys) {
    // A click on a title drops its box; a click on an item chooses it.
    Click({3, 0});
    ASSERT_TRUE(session_.WaitForText("New window"));
    const std::optional<Cell> item = FindNow("New window");
    ASSERT_TRUE(item);
    Click(*item);
    ASSERT_TRUE(session_.WaitForText("Window 1 "));
    EXPECT_EQ(session_.Screen().find("New window"), std::string::npos);

    // Pressing on one title and releasing on an item of the box that dropped from another
    // title chooses the item too.
    Press({9, 0});
    ASSERT_TRUE(session_.WaitForText("Cascade"));
    MoveTo({20, 0});
    ASSERT_TRUE(session_.WaitForText("Controls..."));
    const std::optional<Cell> controls = FindNow("Controls...");
    ASSERT_TRUE(controls);
    MoveTo(*controls);
    Release(*controls);
    ASSERT_TRUE(session_.WaitForText("Tab moves from control to control"));
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(session_.WaitForTextGone("Tab moves from control to control"));

    // The status line's keys answer to clicks.
    const std::optional<Cell> newKey = FindNow("F3 New");
    ASSERT_TRUE(newKey);
    Click(*newKey);
    ASSERT_TRUE(session_.WaitForText("Window 2 "));
}

TEST_F(DemoTest, MouseMovesAWindowByItsTopLineAndSizesItByItsCorner) {
    NewWindow(1);
    // The first window takes the desktop's top-left corner: (0,1) to (43,13) on the screen.
    CapturedScreen screen = session_.StyledScreen();
    ASSERT_EQ(screen.At(0, 1).Text, "╔") << session_.Screen();
    ASSERT_EQ(screen.At(43, 13).Text, ResizeCorner) << session_.Screen();
    EXPECT_TRUE(HasColour(screen, {0, 1}, ActiveFrame));

    // While it is dragged the frame is a single line.
    Press({10, 1});
    MoveTo({20, 6});
    ASSERT_TRUE(WaitForCell({10, 6}, "┌"));
    EXPECT_EQ(session_.StyledScreen().At(0, 1).Text, "░");
    Release({20, 6});
    ASSERT_TRUE(WaitForCell({10, 6}, "╔"));
    screen = session_.StyledScreen();
    EXPECT_EQ(screen.At(53, 18).Text, ResizeCorner) << session_.Screen();
    EXPECT_TRUE(HasColour(screen, {10, 6}, ActiveFrame));

    // The bottom-right corner sizes it; the top-left corner stays.
    Press({53, 18});
    MoveTo({58, 19});
    MoveTo({63, 20});
    Release({63, 20});
    ASSERT_TRUE(WaitForCell({63, 20}, ResizeCorner));
    screen = session_.StyledScreen();
    EXPECT_EQ(screen.At(10, 6).Text, "╔") << session_.Screen();
    EXPECT_EQ(screen.At(63, 6).Text, "╗") << session_.Screen();
    EXPECT_EQ(screen.At(10, 20).Text, "╚") << session_.Screen();
    EXPECT_NE(screen.At(53, 18).Text, ResizeCorner) << session_.Screen();

    // It cannot be dragged above the desktop: the top line stays under the menu bar.
    Press({20, 6});
    MoveTo({20, 0});
    Release({20, 0});
    ASSERT_TRUE(WaitForCell({10, 1}, "╔"));
    EXPECT_EQ(session_.StyledScreen().At(0, 0).Text, " ");
    EXPECT_NE(session_.Screen().find("File  Window"), std::string::npos);
}

TEST_F(DemoTest, FrameIconsAndADoubleClickZoomAndCloseAWindow) {
    NewWindow(1);
    // The zoom icon fills the desktop with the window, and shows the other icon then.
    Click({40, 1});
    ASSERT_TRUE(WaitForCell({Width - 1, 1}, "╗"));
    EXPECT_EQ(session_.StyledScreen().At(Width - 1, Height - 2).Text, ResizeCorner) << session_.Screen();
    EXPECT_TRUE(session_.WaitForText("[↕]"));
    Click({Width - 4, 1});
    ASSERT_TRUE(WaitForCell({43, 1}, "╗"));
    EXPECT_EQ(session_.StyledScreen().At(Width - 1, 1).Text, "░") << session_.Screen();

    // A double click on the top line zooms too.
    Click({20, 1});
    Click({20, 1});
    ASSERT_TRUE(WaitForCell({Width - 1, 1}, "╗"));
    Click({20, 1});
    Click({20, 1});
    ASSERT_TRUE(WaitForCell({43, 1}, "╗"));

    // The close icon closes it; with no window left the window commands are dimmed again.
    Click({3, 1});
    ASSERT_TRUE(session_.WaitForTextGone("Window 1"));
    ASSERT_TRUE(Keys({"M-w"}));
    ASSERT_TRUE(session_.WaitForText("Size/Move"));
    EXPECT_TRUE(HasColour(session_.StyledScreen(), LastOf(session_.StyledScreen(), "Close"), MenuDisabled));
}

TEST_F(DemoTest, ScrollBarsScrollTheTextWithKeysAndClicks) {
    NewWindow(1);
    ASSERT_TRUE(WaitForCell({1, 2}, "W"));
    // The vertical bar takes Up and Down, the horizontal one Left and Right.
    KeysOneByOne({"Down", "Down", "Down"});
    ASSERT_TRUE(session_.WaitUntil(
        [this](const std::string&) { return session_.StyledScreen().Find("hot letter, or").value_or(Cell{}).Y == 2; },
        "the fourth line on top"));
    KeysOneByOne({"Right", "Right"});
    ASSERT_TRUE(session_.WaitUntil(
        [this](const std::string&) { return session_.StyledScreen().Find("t letter, or").value_or(Cell{}).X == 1; },
        "the text two columns to the left"));
    // A click on the up arrow scrolls back one line, on the left arrow one column.
    Click({43, 2});
    Click({2, 13});
    ASSERT_TRUE(session_.WaitUntil(
        [this](const std::string&) {
            const std::optional<Cell> line = session_.StyledScreen().Find("he menu bar opens");
            return line && line->X == 1 && line->Y == 2;
        },
        "the third line on top, one column in"));
}

TEST_F(DemoTest, CtrlF5MovesAndSizesAWindowWithTheKeyboard) {
    NewWindow(1);
    ASSERT_TRUE(Keys({"C-F5"}));
    ASSERT_TRUE(WaitForCell({0, 1}, "┌"));
    EXPECT_TRUE(session_.WaitForText("Arrows move, Shift+arrows size, Enter ends"));
    KeysOneByOne({"Right", "Right", "Right", "Down", "Down", "S-Right", "S-Right", "S-Right", "S-Right", "S-Down"});
    ASSERT_TRUE(Keys({"Enter"}));
    // Moved by (3,2) and grown by (4,1): (3,3) to (50,16).
    ASSERT_TRUE(WaitForCell({3, 3}, "╔"));
    CapturedScreen screen = session_.StyledScreen();
    EXPECT_EQ(screen.At(50, 3).Text, "╗") << session_.Screen();
    EXPECT_EQ(screen.At(50, 16).Text, ResizeCorner) << session_.Screen();
    EXPECT_EQ(screen.At(3, 16).Text, "╚") << session_.Screen();
    EXPECT_TRUE(HasColour(screen, {3, 3}, ActiveFrame));

    // Esc puts the window back where the move started.
    ASSERT_TRUE(Keys({"C-F5"}));
    ASSERT_TRUE(WaitForCell({3, 3}, "┌"));
    KeysOneByOne({"Left", "Left", "Up"});
    ASSERT_TRUE(WaitForCell({1, 2}, "┌"));
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(WaitForCell({3, 3}, "╔"));
    EXPECT_EQ(session_.StyledScreen().At(50, 16).Text, ResizeCorner) << session_.Screen();

    // Shift+Left and Shift+Up stop at the smallest window.
    ASSERT_TRUE(Keys({"C-F5"}));
    ASSERT_TRUE(WaitForCell({3, 3}, "┌"));
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(Keys({"S-Left"}));
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(Keys({"S-Up"}));
    ASSERT_TRUE(Keys({"Enter"}));
    // The smallest window is 16 x 6: (3,3) to (18,8).
    ASSERT_TRUE(WaitForCell({18, 8}, ResizeCorner));
    EXPECT_EQ(session_.StyledScreen().At(3, 3).Text, "╔") << session_.Screen();
}

TEST_F(DemoTest, TileAndCascadeArrangeTheWindows) {
    NewWindow(1);
    NewWindow(2);
    NewWindow(3);
    ASSERT_TRUE(Keys({"M-w", "t"}));
    // Three windows tile as three rows across the desktop, the front one on top; only the
    // active one shows its scroll bars.
    ASSERT_TRUE(session_.WaitUntil([](const std::string& screen) { return screen.find("░") == std::string::npos; },
                                   "the desktop covered by the tiles"));
    CapturedScreen screen = session_.StyledScreen();
    struct Tile {
        std::string Title;
        int Top;
        int Bottom;
        std::string TopLeft;
        std::string BottomRight;
        std::string RightSide;
    };
    const std::vector<Tile> tiles = {
        {"Window 3", 1, 7, "╔", std::string(ResizeCorner), "▲"},
        {"Window 2", 8, 15, "┌", "┘", "│"},
        {"Window 1", 16, 23, "┌", "┘", "│"},
    };
    for (const Tile& tile : tiles) {
        SCOPED_TRACE(tile.Title);
        EXPECT_EQ(screen.At(0, tile.Top).Text, tile.TopLeft) << session_.Screen();
        EXPECT_EQ(screen.At(Width - 1, tile.Bottom).Text, tile.BottomRight) << session_.Screen();
        EXPECT_EQ(screen.At(Width - 1, tile.Top + 1).Text, tile.RightSide) << session_.Screen();
        EXPECT_EQ(screen.Find(tile.Title).value_or(Cell{}).Y, tile.Top) << session_.Screen();
    }
    EXPECT_TRUE(HasColour(screen, {0, 1}, ActiveFrame));
    EXPECT_TRUE(HasColour(screen, {0, 8}, PassiveFrame));

    // Cascaded, each is one cell further right and down than the one behind it, all
    // ending at the desktop's bottom-right corner.
    ASSERT_TRUE(Keys({"M-w", "a"}));
    ASSERT_TRUE(WaitForCell({2, 3}, "╔"));
    screen = session_.StyledScreen();
    EXPECT_EQ(screen.At(0, 1).Text, "┌") << session_.Screen();
    EXPECT_EQ(screen.At(1, 2).Text, "┌") << session_.Screen();
    EXPECT_TRUE(HasColour(screen, {0, 1}, PassiveFrame));
    EXPECT_TRUE(HasColour(screen, {2, 3}, ActiveFrame));
    EXPECT_EQ(screen.At(Width - 1, Height - 2).Text, ResizeCorner) << session_.Screen();
    EXPECT_EQ(screen.Find("Window 3").value_or(Cell{}).Y, 3) << session_.Screen();
    EXPECT_EQ(screen.Find("Window 1").value_or(Cell{}).Y, 1) << session_.Screen();

    // F6 brings the back-most window to the front; Alt+F3 closes the active one.
    ASSERT_TRUE(Keys({"F6"}));
    ASSERT_TRUE(session_.WaitUntil(
        [this](const std::string&) {
            return HasColour(session_.StyledScreen(), {0, 1}, ActiveFrame);
        },
        "window 1 in front"));
    ASSERT_TRUE(Keys({"M-F3"}));
    ASSERT_TRUE(session_.WaitForTextGone("Window 1 "));
    EXPECT_TRUE(session_.WaitForText("Window 3 "));
    // Alt and a window's number select it.
    ASSERT_TRUE(Keys({"M-2"}));
    ASSERT_TRUE(session_.WaitUntil(
        [this](const std::string&) {
            const CapturedScreen now = session_.StyledScreen();
            const std::optional<Cell> title = now.Find("Window 2");
            return title && HasColour(now, {title->X - 2, title->Y}, ActiveFrame);
        },
        "window 2 active"));
}

TEST_F(DemoTest, ControlsDialogFilledByKeysGivesBackItsData) {
    ASSERT_TRUE(Keys({"M-d", "c"}));
    ASSERT_TRUE(session_.WaitForText("Tab moves from control to control"));
    // The name has the focus first.
    ASSERT_TRUE(session_.WaitForText("Type a name; Down opens its history"));
    ASSERT_TRUE(session_.SendText("Hello demo"));
    ASSERT_TRUE(session_.WaitForText("Hello demo"));
    // Style: Bold and Underline.
    ASSERT_TRUE(Keys({"Tab"}));
    ASSERT_TRUE(session_.WaitForText("Space marks the style: bold"));
    ASSERT_TRUE(Keys({"Space", "Down", "Down", "Space"}));
    ASSERT_TRUE(session_.WaitForText("[X] Underline"));
    EXPECT_TRUE(session_.WaitForText("[X] Bold"));
    EXPECT_TRUE(session_.WaitForText("[ ] Italic"));
    // Colour: the arrows press the radio buttons.
    ASSERT_TRUE(Keys({"Tab", "Down"}));
    ASSERT_TRUE(session_.WaitForText("(•) Green"));
    EXPECT_TRUE(session_.WaitForText("( ) Red"));
    // Fruit: the fourth.
    ASSERT_TRUE(Keys({"Tab"}));
    ASSERT_TRUE(session_.WaitForText("The arrows choose a fruit"));
    ASSERT_TRUE(Keys({"Down", "Down", "Down"}));
    ASSERT_TRUE(Keys({"Enter"}));

    ASSERT_TRUE(session_.WaitForText("Dialog data"));
    EXPECT_TRUE(session_.WaitForText("Name:   Hello demo"));
    EXPECT_TRUE(session_.WaitForText("Style:  Bold Underline (0005h)"));
    EXPECT_TRUE(session_.WaitForText("Colour: 1 Green"));
    EXPECT_TRUE(session_.WaitForText("Fruit:  3 Grape"));
    EXPECT_EQ(session_.Screen().find("Tab moves from control to control"), std::string::npos);

    // The dialog opens again with that data; the name's history holds the text typed.
    ASSERT_TRUE(Keys({"M-d", "c"}));
    ASSERT_TRUE(session_.WaitForText("Tab moves from control to control"));
    EXPECT_TRUE(session_.WaitForText("[X] Bold"));
    EXPECT_TRUE(session_.WaitForText("(•) Green"));
    ASSERT_TRUE(session_.SendText("Second"));
    ASSERT_TRUE(session_.WaitForText("Second"));
    ASSERT_TRUE(Keys({"Down"}));
    // Newest first, the second entry focused: Enter takes the older text back.
    ASSERT_TRUE(session_.WaitUntil(
        [](const std::string& screen) {
            const size_t second = screen.find("Second", screen.find("Name"));
            return second != std::string::npos && screen.find("Hello demo", second) != std::string::npos;
        },
        "the history list under the name"));
    ASSERT_TRUE(Keys({"Enter"}));
    ASSERT_TRUE(session_.WaitForTextGone("Second"));
    // Italic added with its hot letter, then OK with its own.
    ASSERT_TRUE(Keys({"M-s", "i"}));
    ASSERT_TRUE(session_.WaitForText("[X] Italic"));
    ASSERT_TRUE(Keys({"M-o"}));
    ASSERT_TRUE(session_.WaitForText("Style:  Bold Italic Underline (0007h)"));
    EXPECT_TRUE(session_.WaitForText("Name:   Hello demo"));

    // Cancel forgets what was changed.
    ASSERT_TRUE(Keys({"M-d", "c"}));
    ASSERT_TRUE(session_.WaitForText("Tab moves from control to control"));
    ASSERT_TRUE(session_.SendText("Thrown away"));
    ASSERT_TRUE(session_.WaitForText("Thrown away"));
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(session_.WaitForTextGone("Tab moves from control to control"));
    EXPECT_EQ(session_.Screen().find("Thrown away"), std::string::npos);
}

TEST_F(DemoTest, ControlsDialogAnswersTheMouse) {
    ASSERT_TRUE(Keys({"M-d", "c"}));
    ASSERT_TRUE(session_.WaitForText("Tab moves from control to control"));
    const CapturedScreen screen = session_.StyledScreen();
    const std::optional<Cell> italic = screen.Find("Italic");
    const std::optional<Cell> blue = screen.Find("Blue");
    const std::optional<Cell> lemon = screen.Find("Lemon");
    const std::optional<Cell> history = screen.Find("▐↓▌");
    ASSERT_TRUE(italic && blue && lemon && history) << session_.Screen();
    Click(*italic);
    ASSERT_TRUE(session_.WaitForText("[X] Italic"));
    Click(*blue);
    ASSERT_TRUE(session_.WaitForText("(•) Blue"));
    EXPECT_TRUE(session_.WaitForText("( ) Red"));
    Click(*lemon);
    ASSERT_TRUE(session_.WaitForText("The arrows choose a fruit"));

    // A click on the label focuses its input line; the history button opens the list of
    // names, the text just typed recorded in it.
    const std::optional<Cell> name = screen.Find("Name");
    ASSERT_TRUE(name);
    Click(*name);
    ASSERT_TRUE(session_.WaitForText("Type a name; Down opens its history"));
    ASSERT_TRUE(session_.SendText("Typed"));
    ASSERT_TRUE(session_.WaitForText("Typed"));
    Click(*history);
    // The history window lies over the line, the entry on the line's own row.
    ASSERT_TRUE(session_.WaitUntil(
        [this, name](const std::string&) {
            const CapturedScreen now = session_.StyledScreen();
            return now.At(name->X + 6, name->Y - 1).Text == "╔" && now.Find("Typed").has_value();
        },
        "the name's history open"));
    ASSERT_TRUE(session_.SendEscape());
    ASSERT_TRUE(WaitForCell({name->X + 6, name->Y - 1}, " "));
    EXPECT_TRUE(session_.WaitForText("Typed"));

    const std::optional<Cell> ok = FindNow("OK");
    ASSERT_TRUE(ok);
    Click(*ok);
    ASSERT_TRUE(session_.WaitForText("Dialog data"));
    EXPECT_TRUE(session_.WaitForText("Style:  Italic (0002h)"));
    EXPECT_TRUE(session_.WaitForText("Colour: 2 Blue"));
    EXPECT_TRUE(session_.WaitForText("Fruit:  4 Lemon"));
}

TEST_F(DemoTest, AboutBoxIsAnsweredWithEnterOrAClick) {
    ASSERT_TRUE(Keys({"M-h", "a"}));
    ASSERT_TRUE(session_.WaitForText("Kelva framework demo"));
    EXPECT_TRUE(session_.WaitForText("Information"));
    ASSERT_TRUE(Keys({"Enter"}));
    ASSERT_TRUE(session_.WaitForTextGone("Kelva framework demo"));

    ASSERT_TRUE(Keys({"M-h", "a"}));
    ASSERT_TRUE(session_.WaitForText("Kelva framework demo"));
    const std::optional<Cell> ok = FindNow("OK");
    ASSERT_TRUE(ok);
    Click(*ok);
    ASSERT_TRUE(session_.WaitForTextGone("Kelva framework demo"));
}

TEST_F(DemoTest, KeepsTheClassicScreenThroughTerminalResizes) {
    NewWindow(1);
    // Shrunk, the terminal shows what fits; grown again, everything is drawn again.
    ASSERT_TRUE(session_.Resize(60, 20));
    ASSERT_TRUE(session_.WaitForTextGone(StatusKeys));
    ASSERT_TRUE(session_.Resize(Width, Height));
    ASSERT_TRUE(session_.WaitForText(StatusKeys));
    CapturedScreen screen = session_.StyledScreen();
    EXPECT_EQ(screen.At(0, 1).Text, "╔") << session_.Screen();
    EXPECT_EQ(screen.At(Width - 1, Height - 2).Text, "░") << session_.Screen();
    EXPECT_EQ(screen.Find(StatusKeys).value_or(Cell{}).Y, Height - 1) << session_.Screen();

    // A larger terminal keeps the 80 x 25 screen at its top left, and it still answers.
    ASSERT_TRUE(session_.Resize(100, 30));
    ASSERT_TRUE(session_.WaitUntil(
        [this](const std::string&) {
            const CapturedScreen now = session_.StyledScreen();
            return now.Height() == 30 && now.Find(StatusKeys).value_or(Cell{}).Y == Height - 1;
        },
        "the status line on line 25 of 30"));
    screen = session_.StyledScreen();
    EXPECT_EQ(screen.At(Width, 10).Text, " ") << session_.Screen();
    EXPECT_EQ(screen.Line(Height), "") << session_.Screen();
    Click(screen.Find("F3 New").value_or(Cell{}));
    EXPECT_TRUE(session_.WaitForText("Window 2 "));
}

// Two files on drive C: of the machine the demo made on its first start.
void WriteDriveCFiles(const TmuxSession& session) {
    const std::filesystem::path driveC = session.DataHome() / "kelva" / "drive_c";
    ASSERT_TRUE(std::filesystem::is_directory(driveC)) << driveC;
    std::ofstream(driveC / "NOTES.TXT", std::ios::binary) << "first line of notes\r\nsecond line\r\n";
    std::ofstream(driveC / "Readme.txt", std::ios::binary) << "read me first\r\n";
}

TEST_F(DemoTest, FileDialogOpensAFileTypedWithTheKeyboard) {
    WriteDriveCFiles(session_);
    ASSERT_TRUE(Keys({"M-f"}));
    ASSERT_TRUE(session_.WaitForText("Open file..."));
    ASSERT_TRUE(Keys({"o"}));
    ASSERT_TRUE(session_.WaitForText("Open file"));
    // The name line starts with the wildcard selected: typing replaces it.
    ASSERT_TRUE(session_.SendText("c:\\notes.txt"));
    ASSERT_TRUE(session_.WaitForText("c:\\notes.txt"));
    ASSERT_TRUE(Keys({"Enter"}));
    ASSERT_TRUE(session_.WaitForText("first line of notes"));
    EXPECT_NE(session_.Screen().find("C:\\NOTES.TXT"), std::string::npos) << session_.Screen();
}

TEST_F(DemoTest, FileDialogOpensAFileDoubleClickedInTheList) {
    WriteDriveCFiles(session_);
    ASSERT_TRUE(Keys({"M-f"}));
    ASSERT_TRUE(session_.WaitForText("Open file..."));
    const std::optional<Cell> item = FindNow("Open file...");
    ASSERT_TRUE(item);
    Click(*item);
    ASSERT_TRUE(session_.WaitForText("Open file"));
    // A typed directory changes the list; the host's mixed-case name is listed as it is.
    ASSERT_TRUE(session_.SendText("c:\\"));
    ASSERT_TRUE(Keys({"Enter"}));
    ASSERT_TRUE(session_.WaitForText("Readme.txt"));
    const std::optional<Cell> entry = FindNow("Readme.txt");
    ASSERT_TRUE(entry);
    Click(*entry);
    Click(*entry);
    ASSERT_TRUE(session_.WaitForText("read me first"));
    EXPECT_NE(session_.Screen().find("C:\\README.TXT"), std::string::npos) << session_.Screen();
}

TEST_F(DemoTest, AltXQuitsWithExitCodeZeroAndRestoresTheTerminal) {
    EXPECT_EQ(session_.PaneInfo(TerminalModes), "1|1|1");
    NewWindow(1);
    ASSERT_TRUE(Keys({"M-x"}));
    EXPECT_EQ(session_.WaitForExit(), 0) << session_.Screen();
    const std::string history = session_.History();
    EXPECT_EQ(history.find(StatusKeys), std::string::npos) << history;
    EXPECT_EQ(history.find("Window 1"), std::string::npos) << history;
    EXPECT_EQ(session_.PaneInfo(TerminalModes), "0|0|0");
}

TEST(DemoCommandLineTest, HelpPrintsUsageAndExitsZero) {
    const CommandResult help = RunCommand({std::string(DemoPath), "--help"}, {});
    EXPECT_EQ(help.ExitStatus, 0);
    EXPECT_EQ(help.Output.rfind("Usage: kelva-demo", 0), 0u) << help.Output;
    EXPECT_EQ(help.Errors, "");
}

TEST(DemoCommandLineTest, UnknownArgumentIsRefused) {
    const CommandResult refused = RunCommand({std::string(DemoPath), "--bogus"}, {});
    EXPECT_EQ(refused.ExitStatus, 2);
    EXPECT_NE(refused.Errors.find("unknown argument '--bogus'"), std::string::npos) << refused.Errors;
}

TEST(DemoCommandLineTest, WithoutATerminalSaysSoAndFails) {
    const CommandResult failed = RunCommand({std::string(DemoPath)}, {"PATH=/usr/bin:/bin"});
    EXPECT_EQ(failed.ExitStatus, 1);
    EXPECT_EQ(failed.Errors, "kelva-demo: standard input and output must be a terminal\n");
}

}  // namespace
}  // namespace e2e
