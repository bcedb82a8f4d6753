// The menu bar and its boxes on the headless terminal: drawing, keys and mouse inside the
// menus, and the shortcut keys while they are closed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_app.h"
#include "tv/menu_bar.h"
#include "tv/menu_box.h"
#include "tv/status_line.h"
#include "tv/window.h"

namespace {

using namespace tv;

// The commands of the sample menu all lie above 1000, because MenuApp::HandleEvent records only
// such numbers. A new test command must keep to that range.
constexpr uint16_t cmOpenFile = 1001, cmSaveFile = 1002, cmPrintFile = 1003, cmExitApp = 1004;
constexpr uint16_t cmUndoEdit = 1011, cmPasteEdit = 1012;
constexpr uint16_t cmSaveList = 1021, cmAddConfig = 1022, cmEnvironment = 1023, cmDeep = 1031;
constexpr uint16_t hcFileMenu = 271, hcOpenFile = 1101, hcSaveFile = 1102;

// Menu palette entries as the colour application palette gives them.
constexpr uint8_t Normal = 0x70, Disabled = 0x78, Shortcut = 0x74, Selected = 0x20, SelectedDisabled = 0x28,
                  SelectedShortcut = 0x24;

// Several tests rest on clashes built into this tree. Shift+Ins belongs to both Paste and Add, and
// Alt+E is the shortcut of Environment as well as the hot letter of the Edit title. Texts and item
// order also fix the columns and rows that the tests read, so a longer text or an extra item moves
// them.
TMenu SampleMenu() {
    return TMenu{
        NewSubMenu("~F~ile", hcFileMenu,
                   {
                       NewItem("~O~pen...", "F3", kbF3, cmOpenFile, hcOpenFile),
                       NewItem("~S~ave", "F2", kbF2, cmSaveFile, hcSaveFile),
                       NewLine(),
                       NewItem("~P~rint", "", kbNoKey, cmPrintFile, 1103),
                       NewItem("E~x~it", "Alt+X", kbAltX, cmExitApp, 1104),
                   }),
        NewSubMenu("~E~dit", 275,
                   {
                       NewItem("~U~ndo", "Alt+Bak", kbAltBack, cmUndoEdit, 1111),
                       NewLine(),
                       NewItem("~P~aste", "Shift+Ins", kbShiftIns, cmPasteEdit, 1112),
                   }),
        NewSubMenu("~C~onfig", 288,
                   {
                       NewItem("Sa~v~e  KCONF.CNF", "F4", kbF4, cmSaveList, 1121),
                       NewItem("~A~dd...", "Shift+Ins", kbShiftIns, cmAddConfig, 1122),
                       NewLine(),
                       NewItem("~E~nvironment...", "Alt+E", kbAltE, cmEnvironment, 1123),
                       NewSubMenu("~M~ore", 1124, {NewItem("~D~eep", "Ctrl+F9", kbCtrlF9, cmDeep, 1131)}),
                   }),
    };
}

class HintLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    // Writes the help context as a number, so that a test can read from row 24 which title or item
    // is highlighted. Context 271 gives "hint 271" and context 0 gives nothing.
    std::string Hint(uint16_t helpCtx) override { return helpCtx == 0 ? "" : "hint " + std::to_string(helpCtx); }
};

class MenuApp : public TApplication {
public:
    explicit MenuApp(term::Driver& driver) : TApplication(driver) {}
    std::unique_ptr<TView> InitMenuBar(TRect r) override { return std::make_unique<TMenuBar>(r, SampleMenu()); }
    std::unique_ptr<TView> InitStatusLine(TRect r) override {
        // The one definition spans 0 to 0xFFFF, so the status line shows the same keys for every
        // help context and only the hint changes.
        return std::make_unique<HintLine>(
            r, std::vector<TStatusDef>{TStatusDef(0, 0xFFFF, {{"~F1~ Help", kbF1, cmHelp}}).Append(StdStatusKeys())});
    }
    // The base class goes first, so that the menus and views get the event before it is recorded.
    // A command above 1000 that is still there afterwards is noted and cleared; lower ones are
    // left as they are.
    void HandleEvent(TEvent& event) override {
        TApplication::HandleEvent(event);
        if (event.What == evCommand && event.Message.Command > 1000) {
            Commands.push_back(event.Message.Command);
            ClearEvent(event);
        }
    }
    std::vector<uint16_t> Commands;
};

using App = tvtest::TestAppT<MenuApp>;

// Scripted input; the first time a menu loop runs out of input the screen is kept, then
// the harness closes the menus.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        app().WhileWaiting = [this] {
            // Later waits of the same run return here, so the shot keeps the state of the first
            // wait even while the harness closes the menus.
            if (waited_) return;
            waited_ = true;
            // Runs before the copy is made, so a test can change the menu while it is open and see
            // the effect in the shot.
            if (BeforeShot) BeforeShot();
            shot_ = app().Screen();
        };
    }

    App& app() { return h.App(); }
    // The cast holds because MenuApp::InitMenuBar creates a TMenuBar.
    TMenuBar& bar() { return *static_cast<TMenuBar*>(MenuBar); }
    term::HeadlessDriver& driver() { return h.Driver(); }

    // All keys are queued before the program runs, so the menu loop takes them one after another
    // and waits only after the last.
    void Keys(std::initializer_list<uint16_t> keys) {
        for (uint16_t k : keys) driver().PushKey(k);
        Run();
    }
    // Clears the flag and the commands, so that each run is judged alone. The shot is not cleared:
    // when the menus do not stay open it still holds an earlier run's screen, so check StayedOpen
    // before reading it.
    void Run() {
        waited_ = false;
        app().Commands.clear();
        h.Process();
    }
    // Whether the menus were still open when the input ran out.
    bool StayedOpen() const { return waited_; }
    std::string ShotRow(int y, int x = 0, int width = 80) const {
        std::string row;
        // Cells are taken as single bytes, which lets the tests compare frame characters with
        // escapes such as \xDA.
        for (int i = x; i < x + width; ++i) row += static_cast<char>(shot_.At(i, y).Char);
        return row;
    }
    uint8_t ShotAttr(int x, int y) const { return shot_.At(x, y).Attr; }
    const std::vector<uint16_t>& Commands() { return app().Commands; }

    tvtest::TestHarness<App> h;
    std::function<void()> BeforeShot;

private:
    bool waited_ = false;
    term::ScreenBuffer shot_;
};

using Cmds = std::vector<uint16_t>;

TEST_F(MenuTest, BarShowsTitlesWithHotLettersInMenuColours) {
    // Each title owns its text plus one blank on either side: File has columns 1 to 6, Edit 7 to
    // 12 and Config 13 to 20.
    EXPECT_EQ(h.Row(0).substr(0, 22), "  File  Edit  Config  ");
    EXPECT_EQ(h.Attr(0, 0), Normal);
    EXPECT_EQ(h.Attr(2, 0), Shortcut);  // F
    EXPECT_EQ(h.Attr(3, 0), Normal);
    EXPECT_EQ(h.Attr(8, 0), Shortcut);  // E
    EXPECT_EQ(h.Attr(79, 0), Normal);
}

TEST_F(MenuTest, F10SelectsFirstTitleWithoutDroppingIt) {
    Keys({kbF10});
    ASSERT_TRUE(StayedOpen());
    EXPECT_EQ(ShotAttr(1, 0), Selected);
    EXPECT_EQ(ShotAttr(2, 0), SelectedShortcut);
    EXPECT_EQ(ShotAttr(6, 0), Selected);
    // Column 7 is the leading blank of Edit, so the highlight must end at column 6.
    EXPECT_EQ(ShotAttr(7, 0), Normal);
    EXPECT_EQ(ShotRow(1, 0, 20), std::string(20, '\xB0'));  // desktop, no box
    // The highlighted title's help context drives the status line.
    EXPECT_NE(ShotRow(24).find("\xB3 hint 271"), std::string::npos);
    EXPECT_TRUE(Commands().empty());
    // Closed again afterwards: the title is back to normal.
    EXPECT_EQ(h.Attr(1, 0), Normal);
}

TEST_F(MenuTest, DroppedBoxDrawsFrameItemsKeyTextsSeparatorAndShadow) {
    // Disabled before the box opens, so that the Print row is drawn in the disabled colours
    // checked below.
    TView::DisableCommand(cmPrintFile);
    Keys({kbAltF});
    ASSERT_TRUE(StayedOpen());
    // The inside is 13 cells wide: a blank, the item text, two blanks, the key text and a blank.
    // Both "Open..." with F3 and "Exit" with Alt+X need 1 + 7 + 2 + 2 + 1 or 1 + 4 + 2 + 5 + 1
    // cells.
    const std::string line(13, '\xC4');
    EXPECT_EQ(ShotRow(1, 0, 17), " \xDA" + line + "\xBF ");
    EXPECT_EQ(ShotRow(2, 0, 17), " \xB3 Open...  F3 \xB3 ");
    EXPECT_EQ(ShotRow(3, 0, 17), " \xB3 Save     F2 \xB3 ");
    EXPECT_EQ(ShotRow(4, 0, 17), " \xC3" + line + "\xB4 ");
    EXPECT_EQ(ShotRow(5, 0, 17), " \xB3 Print       \xB3 ");
    EXPECT_EQ(ShotRow(6, 0, 17), " \xB3 Exit  Alt+X \xB3 ");
    EXPECT_EQ(ShotRow(7, 0, 17), " \xC0" + line + "\xD9 ");
    // The default item is highlighted from the frame to the frame.
    EXPECT_EQ(ShotAttr(1, 2), Normal);
    // The highlight covers columns 2 to 14, between the frame characters at 1 and 15.
    EXPECT_EQ(ShotAttr(2, 2), Selected);
    EXPECT_EQ(ShotAttr(3, 2), SelectedShortcut);
    EXPECT_EQ(ShotAttr(12, 2), Selected);
    EXPECT_EQ(ShotAttr(14, 2), Selected);
    EXPECT_EQ(ShotAttr(15, 2), Normal);
    EXPECT_EQ(ShotAttr(3, 3), Shortcut);
    EXPECT_EQ(ShotAttr(4, 3), Normal);
    EXPECT_EQ(ShotAttr(3, 5), Disabled);  // no hot letter colour on a disabled item
    EXPECT_EQ(ShotAttr(4, 5), Disabled);
    EXPECT_EQ(ShotAttr(4, 6), Shortcut);  // the x of Exit
    // Shadow right of and below the box.
    EXPECT_EQ(ShotAttr(17, 2), ShadowAttr);
    EXPECT_EQ(ShotAttr(18, 7), ShadowAttr);
    EXPECT_EQ(ShotAttr(2, 8), ShadowAttr);
    EXPECT_NE(ShotAttr(17, 1), ShadowAttr);
    EXPECT_NE(ShotAttr(1, 8), ShadowAttr);
    // The title stays selected while its box is open; the hint follows the item.
    EXPECT_EQ(ShotAttr(1, 0), Selected);
    EXPECT_NE(ShotRow(24).find("hint 1101"), std::string::npos);
    // Closing restores what was under the box.
    EXPECT_EQ(h.Row(2).substr(0, 20), std::string(20, '\xB0'));
}

TEST_F(MenuTest, HighlightedDisabledItemUsesSelectedDisabledColour) {
    TView::DisableCommand(cmPrintFile);
    // Two steps down lead from Open over Save to Print, as the separator is skipped. A disabled
    // item can be highlighted though it cannot be chosen.
    Keys({kbAltF, kbDown, kbDown});
    ASSERT_TRUE(StayedOpen());
    EXPECT_EQ(ShotAttr(3, 5), SelectedDisabled);
    EXPECT_EQ(ShotAttr(8, 5), SelectedDisabled);
}

TEST_F(MenuTest, BoxDropsUnderItsTitle) {
    Keys({kbAltE});
    // Alt+E is the shortcut of an item, so it does not open the Edit menu.
    EXPECT_FALSE(StayedOpen());
    // F10 highlights File, Right moves to Edit without a box, and Down then drops it. The frame
    // starts at column 7, the first cell of the Edit title.
    Keys({kbF10, kbRight, kbDown});
    ASSERT_TRUE(StayedOpen());
    EXPECT_EQ(ShotRow(1, 6, 2), " \xDA");
    EXPECT_EQ(ShotRow(2, 6, 9), " \xB3 Undo  ");
    EXPECT_EQ(ShotRow(3, 6, 3), " \xC3\xC4");
}

// One row of the key table: the keys typed in a single run and the commands that must come out of
// it. An empty Expected means that nothing may be chosen.
struct KeyCase {
    const char* Name;
    std::vector<uint16_t> Keys;
    Cmds Expected;
};

// GoogleTest finds this overload by argument type and prints the case name in its messages in
// place of the raw bytes of the struct.
void PrintTo(const KeyCase& test, std::ostream* out) { *out << test.Name; }

class MenuKeys : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeys, ChooseTheExpectedItem) {
    // Applies to all cases, and the two about a disabled item depend on it. The others only pass
    // over Print or never reach it.
    TView::DisableCommand(cmPrintFile);
    // Pushed one by one because Keys takes an initializer list and the parameter holds a vector.
    for (uint16_t k : GetParam().Keys) driver().PushKey(k);
    Run();
    EXPECT_EQ(Commands(), GetParam().Expected);
}

// In DownSkipsSeparator three steps lead from Open over Save and Print to Exit, so the line costs
// no key. In RightFromInnerBoxGoesToNextMenu the bar wraps from Config, its last title, to File.
// LeftClosesOnlyTheInnerBox returns to More, from where Up reaches Environment.
// BoxRemembersLastItem needs both Escs to leave the menus before it opens File again and finds
// Save highlighted. The case names become test names, so they must be unique and free of blanks
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Inside, MenuKeys,
    ::testing::Values(
        KeyCase{"AltLetterDropsAndEnterChoosesDefault", {kbAltF, kbEnter}, {cmOpenFile}},
        KeyCase{"F10EnterDropsThenEnterChooses", {kbF10, kbEnter, kbEnter}, {cmOpenFile}},
        KeyCase{"F10DownDrops", {kbF10, kbDown, kbDown, kbEnter}, {cmSaveFile}},
        KeyCase{"DownSkipsSeparator", {kbAltF, kbDown, kbDown, kbDown, kbEnter}, {cmExitApp}},
        KeyCase{"UpWrapsToLast", {kbAltF, kbUp, kbEnter}, {cmExitApp}},
        KeyCase{"DownWrapsToFirst", {kbAltF, kbEnd, kbDown, kbEnter}, {cmOpenFile}},
        KeyCase{"HomeAndEnd", {kbAltF, kbEnd, kbHome, kbDown, kbEnter}, {cmSaveFile}},
        KeyCase{"HotLetterChooses", {kbAltF, 0x1F73 /* s */}, {cmSaveFile}},
        KeyCase{"HotLetterAnyCase", {kbAltF, 0x2D58 /* X */}, {cmExitApp}},
        KeyCase{"RightGoesToNextMenuDropped", {kbAltF, kbRight, kbEnter}, {cmUndoEdit}},
        KeyCase{"LeftWrapsToLastMenu", {kbAltF, kbLeft, kbEnter}, {cmSaveList}},
        KeyCase{"AltLetterSwitchesMenu", {kbAltF, kbAltC, kbDown, kbEnter}, {cmAddConfig}},
        KeyCase{"EscKeepsBarThenEnterDropsAgain", {kbAltF, kbEsc, kbRight, kbEnter, kbEnter}, {cmUndoEdit}},
        KeyCase{"DisabledItemIsNotChosen", {kbAltF, kbDown, kbDown, kbEnter}, {}},
        KeyCase{"DisabledItemHotLetterDoesNothing", {kbAltF, 0x1970 /* p */}, {}},
        KeyCase{"ShortcutInsideTheMenus", {kbAltF, kbF4}, {cmSaveList}},
        KeyCase{"AltShortcutBeatsTitleInsideTheMenus", {kbAltF, kbAltE}, {cmEnvironment}},
        KeyCase{"SubmenuItemOpensItsBox", {kbAltC, kbEnd, kbEnter, kbEnter}, {cmDeep}},
        KeyCase{"SubmenuHotLetterOpensItsBox", {kbAltC, 0x326D /* m */, 0x2064 /* d */}, {cmDeep}},
        KeyCase{"LeftClosesOnlyTheInnerBox", {kbAltC, kbEnd, kbEnter, kbLeft, kbUp, kbEnter}, {cmEnvironment}},
        KeyCase{"RightFromInnerBoxGoesToNextMenu", {kbAltC, kbEnd, kbEnter, kbRight, kbEnter}, {cmOpenFile}},
        KeyCase{"EscFromInnerBoxKeepsOuterBox", {kbAltC, kbEnd, kbEnter, kbEsc, kbHome, kbEnter}, {cmSaveList}},
        KeyCase{"ShortcutInsideASubmenu", {kbCtrlF9}, {cmDeep}},
        KeyCase{"BoxRemembersLastItem", {kbAltF, kbDown, kbEsc, kbEsc, kbAltF, kbEnter}, {cmSaveFile}}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.Name); });

TEST_F(MenuTest, InnerBoxDropsBelowItsItemWithAMark) {
    Keys({kbAltC, kbEnd, kbEnter});
    ASSERT_TRUE(StayedOpen());
    // More is the fifth entry and so stands on row 6. A mark takes the place of a key text, since
    // the item opens a box. The 23 inner cells come from "Environment..." with Alt+E: 1 + 14 + 2 +
    // 5 + 1.
    EXPECT_EQ(ShotRow(6, 12, 27), " \xB3 More" + std::string(16, ' ') + "\x10 \xB3 ");
    // The inner box opens under the item, from the item's left edge.
    EXPECT_EQ(ShotRow(7, 14, 3), " \xDA\xC4");
    EXPECT_EQ(ShotRow(8, 14, 12), " \xB3 Deep  Ctr");
    EXPECT_NE(ShotRow(24).find("hint 1131"), std::string::npos);
}

TEST_F(MenuTest, EscClosesOneLevelAtATime) {
    Keys({kbAltF, kbEsc});
    ASSERT_TRUE(StayedOpen());
    // The first Esc removes the box but leaves the title highlighted in the bar; only the second
    // one leaves the menus.
    EXPECT_EQ(ShotAttr(1, 0), Selected);
    EXPECT_EQ(ShotRow(1, 0, 20), std::string(20, '\xB0'));
    Keys({kbAltF, kbEsc, kbEsc});
    EXPECT_FALSE(StayedOpen());
    EXPECT_EQ(h.Attr(1, 0), Normal);
}

TEST_F(MenuTest, WindowsTakeClicksAgainOnceTheMenusAreClosed) {
    auto* back = DeskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 10), "Back", 1));
    DeskTop->Insert(std::make_unique<TWindow>(TRect(20, 5, 50, 15), "Front", 2));
    // Right switches to the Edit box, the first Esc closes that box and the second leaves the bar.
    // The third arrives with the menus already closed.
    Keys({kbAltF, kbDown, kbRight, kbEsc, kbEsc, kbEsc});
    ASSERT_FALSE(StayedOpen());
    // The desktop must be selected again after the menus, or the click below would not bring the
    // back window forward.
    EXPECT_TRUE(DeskTop->GetState(sfSelected));
    // This point lies inside Back but left of Front, which starts at column 20, so the click can
    // only mean Back.
    h.Click(5, 5);
    EXPECT_EQ(DeskTop->Current, back);
}

TEST_F(MenuTest, CommandOfDisabledItemIsNeverPut) {
    TView::DisableCommand(cmSaveFile);
    // The hot letter of a disabled item is swallowed and the box stays open.
    Keys({kbAltF, 0x1F73 /* s */});
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(StayedOpen());
    // The same command is tried by its shortcut with the menus closed, which takes another path
    // than the hot letter.
    Keys({kbF2});
    EXPECT_TRUE(Commands().empty());
    TView::EnableCommand(cmSaveFile);
    Keys({kbF2});
    EXPECT_EQ(Commands(), Cmds{cmSaveFile});
}

TEST_F(MenuTest, ClickOnTitleOpensAndClickOnItemChooses) {
    // The Edit box has its frame on row 1, Undo on row 2, the separator on row 3 and Paste on row
    // 4.
    driver().PushClick(8, 0);  // Edit
    driver().PushClick(9, 4);  // Paste
    Run();
    EXPECT_EQ(Commands(), Cmds{cmPasteEdit});
}

TEST_F(MenuTest, ClickOnTitleLeavesTheBoxOpen) {
    // Press and release both fall on the title, so the release chooses nothing and the box waits
    // with its default item highlighted.
    driver().PushClick(3, 0);
    Run();
    ASSERT_TRUE(StayedOpen());
    EXPECT_EQ(ShotRow(2, 0, 17), " \xB3 Open...  F3 \xB3 ");
    EXPECT_EQ(ShotAttr(2, 2), Selected);
}

TEST_F(MenuTest, DragReleaseChoosesItemUnderTheRelease) {
    // With the button held, the pointer passes Open on row 2 and Save on row 3. Only Exit on row
    // 6, where the button is released, may be chosen.
    driver().PushMouseDown(3, 0);
    driver().PushMouseMove(4, 2);
    driver().PushMouseMove(4, 3);
    driver().PushMouseMove(4, 6);
    driver().PushMouseUp(4, 6);
    Run();
    EXPECT_EQ(Commands(), Cmds{cmExitApp});
}

TEST_F(MenuTest, DragAcrossTitlesOpensTheirBoxes) {
    driver().PushMouseDown(3, 0);
    // Column 9 belongs to Edit, so moving there with the button down must replace the File box by
    // the Edit box.
    driver().PushMouseMove(9, 0);  // onto Edit
    driver().PushMouseMove(9, 2);  // Undo
    driver().PushMouseMove(9, 4);  // Paste
    driver().PushMouseUp(9, 4);
    Run();
    EXPECT_EQ(Commands(), Cmds{cmPasteEdit});
}

TEST_F(MenuTest, ReleaseOnSeparatorChoosesNothing) {
    driver().PushMouseDown(3, 0);
    // Row 4 is the separator of the File box. The release there ends the drag but keeps the menus
    // open, unlike a release outside the box.
    driver().PushMouseMove(4, 4);
    driver().PushMouseUp(4, 4);
    Run();
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(StayedOpen());
}

TEST_F(MenuTest, ClickOutsideClosesTheMenus) {
    driver().PushClick(3, 0);
    driver().PushClick(50, 12);
    Run();
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(StayedOpen());
    // Dragging out of the box and letting go also closes them.
    driver().PushMouseDown(3, 0);
    driver().PushMouseMove(4, 3);
    driver().PushMouseMove(50, 12);
    driver().PushMouseUp(50, 12);
    Run();
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(StayedOpen());
}

TEST_F(MenuTest, ShortcutsWorkWithMenusClosed) {
    Keys({kbF3});
    EXPECT_EQ(Commands(), Cmds{cmOpenFile});
    EXPECT_FALSE(StayedOpen());
    // Environment sits in the third menu, yet its shortcut wins over the hot letter of the Edit
    // title.
    Keys({kbAltE});
    EXPECT_EQ(Commands(), Cmds{cmEnvironment});
    EXPECT_FALSE(StayedOpen());
}

// Items are searched in menu order and disabled ones are passed over. Paste in the Edit menu comes
// before Add in Config, so Add gets Shift+Ins once Paste is disabled, and with both disabled the
// key does nothing.
TEST_F(MenuTest, FirstEnabledItemGetsASharedKey) {
    Keys({kbShiftIns});
    EXPECT_EQ(Commands(), Cmds{cmPasteEdit});
    TView::DisableCommand(cmPasteEdit);
    Keys({kbShiftIns});
    EXPECT_EQ(Commands(), Cmds{cmAddConfig});
    TView::DisableCommand(cmAddConfig);
    Keys({kbShiftIns});
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, DisabledAltShortcutNeitherRunsNorOpensAMenu) {
    TView::DisableCommand(cmEnvironment);
    // The disabled Environment item still claims Alt+E, so the key does not fall through to the
    // Edit title.
    Keys({kbAltE});
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(StayedOpen());
    // A title's Alt letter without such an item opens its menu.
    Keys({kbAltC});
    ASSERT_TRUE(StayedOpen());
    EXPECT_EQ(ShotRow(2, 12, 27), " \xB3 Save  KCONF.CNF    F4 \xB3 ");
}

// The Disabled flag is stored in the item and brought up to date by the broadcast of the idle
// round, hence a Process call after each change of the command set.
TEST_F(MenuTest, DisabledStateFollowsCommandSetChanges) {
    TView::DisableCommand(cmOpenFile);
    h.Process();  // the idle round broadcasts the change
    // Points into the live tree of the bar, so the second check reads the same item after the
    // update.
    const TMenuItem* open = bar().Menu->FindByCommand(cmOpenFile);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->Disabled);
    TView::EnableCommand(cmOpenFile);
    h.Process();
    EXPECT_FALSE(open->Disabled);
}

TEST_F(MenuTest, ItemTextReplacedAtRunTime) {
    // The item is looked up by its key code, and the result is false when no item has that key.
    EXPECT_TRUE(bar().SetItemName(kbF4, "Sa~v~e  OTHER.CNF"));
    EXPECT_FALSE(bar().SetItemName(kbF12, "nothing"));
    Keys({kbAltC});
    ASSERT_TRUE(StayedOpen());
    EXPECT_EQ(ShotRow(2, 12, 27), " \xB3 Save  OTHER.CNF    F4 \xB3 ");
    // The frame is at column 13 and the text starts at column 15, which puts the v at column 17.
    EXPECT_EQ(ShotAttr(17, 2), SelectedShortcut);  // the v
}

TEST_F(MenuTest, OpenBoxRedrawsWhenItsTextChanges) {
    // Called while the open box waits for input. The shot follows at once, so the box has to
    // redraw itself on the change.
    BeforeShot = [this] { bar().SetItemName(kbF4, "Sa~v~e  NEW.CNF"); };
    Keys({kbAltC});
    ASSERT_TRUE(StayedOpen());
    EXPECT_EQ(ShotRow(2, 12, 27), " \xB3 Save  NEW.CNF      F4 \xB3 ");
}

TEST(MenuData, CopiesAreDeepAndKeepTheDefault) {
    TMenu menu = SampleMenu();
    menu.Default = menu.At(1);
    TMenu copy = menu;
    ASSERT_EQ(copy.Count(), 3);
    // The default is a pointer to an item, so a copy must aim it at its own item and not at that
    // of the source.
    EXPECT_EQ(copy.Default, copy.At(1));
    copy.At(0)->SubMenu->At(0)->Name = "changed";
    EXPECT_EQ(menu.At(0)->SubMenu->At(0)->Name, "~O~pen...");
    EXPECT_EQ(menu.FindByKey(kbShiftIns)->Command, cmPasteEdit);
    EXPECT_EQ(menu.FindByKey(kbF12), nullptr);
    // Entry 4 is Exit, counting the separator. The hot character comes back in upper case although
    // the text marks a small x.
    EXPECT_EQ(menu.At(0)->SubMenu->At(4)->HotChar(), 'X');
    const TMenu lineFirst{NewLine(), NewItem("~A~", "", kbNoKey, 1)};
    // A separator cannot be the default, so the first real item is taken.
    EXPECT_EQ(lineFirst.Default, lineFirst.At(1));
}

TEST(MenuBoxLayout, StaysInsideItsArea) {
    TMenu menu{NewItem("~L~ong item text", "Ctrl+F5", kbCtrlF5, 1)};
    // The box needs 29 columns: 14 for the text, 2 between, 7 for the key, 2 inner blanks, 2 frame
    // cells and 2 margins. From column 75 it would end at 104, so it is moved left until it ends
    // at 80, which gives 51. One item and two frame rows make 3 rows.
    const TRect r = TMenuBox::BoxRect(TRect(75, 20, 80, 25), &menu);
    EXPECT_EQ(r, TRect(51, 20, 80, 23));
}

}  // namespace
