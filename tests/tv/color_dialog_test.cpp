/*
 * Checks the colour dialog from its data to the screen: item chains, the byte form of a remembered
 * selection, then the dialog run on a headless 80x25 application. TestGroups supplies the same
 * four groups to nearly every dialog test, and the fixture's palette is what dialogs are filled
 * from. Keys, clicks and broadcasts change the dialog's own Pal, and the tests compare it with the
 * drawn cells and with the fixture's palette. Expected positions and entry numbers follow from the
 * order of groups and items in TestGroups, so changing that chain changes many of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "test_app.h"
#include "tv/app_palettes.h"
#include "tv/color_dialog.h"
#include "tv/color_display.h"
#include "tv/color_indexes.h"
#include "tv/color_items.h"
#include "tv/color_lists.h"
#include "tv/color_selector.h"
#include "tv/controls.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/list_box.h"
#include "tv/memory_stream.h"
#include "tv/program.h"

using namespace tv;

namespace {

using ItemTable = std::vector<std::pair<std::string, int>>;

// Walks the chain through Next and copies each name and index in chain order, so the table stays
// valid after the list is freed. Callers rely on this, passing get() of a temporary that dies at
// the end of the statement. A null list gives an empty table.
ItemTable Flatten(const TColorItem* items) {
    ItemTable table;
    for (; items != nullptr; items = items->Next.get()) table.emplace_back(items->Name, items->Index);
    return table;
}

// --- The item lists.

TEST(ColorItemsTest, FrameworkListsNameTheirPaletteEntries) {
    EXPECT_EQ(Flatten(DesktopColorItems().get()), (ItemTable{{"Color", 1}}));
    EXPECT_EQ(Flatten(MenuColorItems().get()), (ItemTable{{"Normal", 2},
                                                          {"Disabled", 3},
                                                          {"Shortcut", 4},
                                                          {"Selected", 5},
                                                          {"Selected disabled", 6},
                                                          {"Shortcut selected", 7}}));
    EXPECT_EQ(Flatten(WindowColorItems(wpBlueWindow).get()), (ItemTable{{"Frame passive", 8},
                                                                        {"Frame active", 9},
                                                                        {"Frame icons", 10},
                                                                        {"Scroll bar page", 11},
                                                                        {"Scroll bar icons", 12},
                                                                        {"Normal text", 13}}));
    const ItemTable gray = Flatten(DialogColorItems(dpGrayDialog).get());
    const std::vector<std::string> names = {
        "Frame/background", "Frame icons",      "Scroll bar page",  "Scroll bar icons",  "Static text",
        "Label normal",     "Label selected",   "Label shortcut",   "Button normal",     "Button default",
        "Button selected",  "Button disabled",  "Button shortcut",  "Button shadow",     "Cluster normal",
        "Cluster selected", "Cluster shortcut", "Input normal",     "Input selected",    "Input arrow",
        "History button",   "History sides",    "History bar page", "History bar icons", "List normal",
        "List focused",     "List selected",    "List divider",     "Information pane"};
    // Stops the test on a length mismatch, since the loop below indexes gray by the positions of
    // names.
    ASSERT_EQ(gray.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(gray[i].first, names[i]);
        // Gray dialog entries run without gaps from 33: the 29 names end at 33 + 28 = 61.
        EXPECT_EQ(gray[i].second, 33 + static_cast<int>(i)) << names[i];
    }
}

// Each palette choice moves the whole block of entries by a fixed distance. The blue window starts
// at 8, cyan at 16 and gray at 24; the gray dialog starts at 33, blue at 65 and cyan at 97.
TEST(ColorItemsTest, PaletteSelectorsShiftTheEntriesAndNextFollows) {
    struct Case {
        std::function<std::unique_ptr<TColorItem>(std::unique_ptr<TColorItem>)> Build;
        int First;
        int Last;
        int Count;
    };
    const std::vector<Case> cases = {
        {[](auto next) { return WindowColorItems(wpCyanWindow, std::move(next)); }, 16, 21, 6},
        {[](auto next) { return WindowColorItems(wpGrayWindow, std::move(next)); }, 24, 29, 6},
        {[](auto next) { return DialogColorItems(dpBlueDialog, std::move(next)); }, 65, 93, 29},
        {[](auto next) { return DialogColorItems(dpCyanDialog, std::move(next)); }, 97, 125, 29},
    };
    for (const Case& c : cases) {
        // The extra item is passed as the tail, so it must come after the list's own items with
        // its index 140 unshifted. That is why the table is one longer than Count and the last own
        // item sits at Count - 1.
        const ItemTable t = Flatten(c.Build(ColorItem("Extra", 140)).get());
        ASSERT_EQ(static_cast<int>(t.size()), c.Count + 1);
        EXPECT_EQ(t.front().second, c.First);
        EXPECT_EQ(t[static_cast<size_t>(c.Count - 1)].second, c.Last);
        EXPECT_EQ(t.back(), (std::pair<std::string, int>{"Extra", 140}));
    }
}

// --- The remembered selection's byte form.

TEST(ColorIndexesTest, SelectionSurvivesAStreamRoundTrip) {
    const TColorIndexes indexes{2, {0, 5, 1, 7}};
    TMemoryStream s;
    StoreIndexes(s, indexes);
    StoreIndexes(s, TColorIndexes{});
    s.WriteByte(0xAB);
    // The leading 6 counts the bytes after it: focused group 2, group count 4, then one focused
    // item per group. The empty selection is a lone 0. The 0xAB behind them is a marker that is
    // read in its place only if both loads consume exactly their own bytes.
    EXPECT_EQ(s.Data(), (std::vector<uint8_t>{6, 2, 4, 0, 5, 1, 7, 0, 0xAB}));
    s.Seek(0);
    EXPECT_EQ(LoadIndexes(s), indexes);
    EXPECT_TRUE(LoadIndexes(s).IsEmpty());
    EXPECT_EQ(s.ReadByte(), 0xAB);
    EXPECT_TRUE(s.Ok());
}

TEST(ColorIndexesTest, DamagedSelectionLoadsEmptyAndKeepsTheStreamInStep) {
    // The first byte of each row is the length of the rest, and it is correct in all five; only
    // the content breaks a rule. In the third row, for example, 4 bytes follow, but a count of 3
    // would need 2 + 3 = 5.
    const std::vector<std::vector<uint8_t>> damaged = {
        {1, 0},           // too short for its header
        {2, 0, 0},        // no groups
        {4, 0, 3, 1, 1},  // count larger than the bytes
        {4, 0, 1, 1, 1},  // count smaller than the bytes
        {4, 2, 2, 1, 1},  // focused group past the groups
    };
    for (const auto& bytes : damaged) {
        std::vector<uint8_t> file = bytes;
        file.push_back(0x5A);
        TMemoryStream s(file);
        EXPECT_TRUE(LoadIndexes(s).IsEmpty()) << int(bytes[0]);
        EXPECT_EQ(s.ReadByte(), 0x5A) << "the next field is read from its place";
        EXPECT_TRUE(s.Ok());
    }
    // A length past the end of the stream is a read error, not a crash.
    TMemoryStream truncated(std::vector<uint8_t>{9, 1, 2});
    // The length promises nine bytes and only two are left, so here the stream itself fails. The
    // rows above differ: their bytes are all present, so the selection is dropped but the stream
    // stays good.
    EXPECT_TRUE(LoadIndexes(truncated).IsEmpty());
    EXPECT_FALSE(truncated.Ok());
    // A selection too large for its length byte is stored as none.
    TColorIndexes huge{0, std::vector<uint8_t>(254, 0)};
    EXPECT_TRUE(EncodeColorIndexes(huge).empty());
    // The largest selection that fits: 253 items plus the focused group and the count make 255,
    // the most a length byte can hold. One more item would make 256. The encoded form does not
    // include the length byte itself.
    EXPECT_EQ(EncodeColorIndexes(TColorIndexes{0, std::vector<uint8_t>(253, 1)}).size(), 255u);
}

// --- The dialog on the screen.

constexpr int PaletteLength = 141;

// Builds the chain from its tail, each group taking the next one as its last argument. The group
// rows are Desktop 0, Menus 1, Editor 2 and Compare 3, with 1, 6, 6 and 8 items. Editor and
// Compare share entries 8 to 13, and Compare adds First file in row 6 and Second file in row 7.
std::unique_ptr<TColorGroup> TestGroups() {
    return ColorGroup(
        "Desktop", DesktopColorItems(),
        ColorGroup("Menus", MenuColorItems(),
                   ColorGroup("Editor", WindowColorItems(wpBlueWindow),
                              ColorGroup("Compare",
                                         WindowColorItems(wpBlueWindow, ColorItem("First file", 136,
                                                                                  ColorItem("Second file", 139)))))));
}

class ColorDialogTest : public ::testing::Test {
protected:
    // The mode is a parameter so that a derived fixture can start the same application on another
    // kind of screen. The palette is enlarged to reach entries 136 and 139, which the Compare
    // group names, and these get values of their own to tell them apart.
    explicit ColorDialogTest(uint16_t mode = smCO80) : h(80, 25, mode) {
        palette = h.App().GetPalette();
        palette.Resize(PaletteLength);
        palette.Set(136, 0x1C);
        palette.Set(139, 0x1A);
    }

    // The dialog on the desktop, not modal, started from the palette.
    TColorDialog* Open() {
        // The dialog is built with an empty palette and gets its colours from SetData, as a caller
        // exchanging data with it would do. The desktop takes ownership on Insert; the returned
        // pointer is only borrowed.
        auto d = std::make_unique<TColorDialog>(TPalette(), TestGroups());
        d->SetData(&palette);
        TColorDialog* shown = DeskTop->Insert(std::move(d));
        h.App().Present();
        return shown;
    }
    // Runs the dialog modally. The keys must be queued first, because ExecuteDialog does not
    // return until the dialog ends, and the last key has to end it. The fixture's palette is
    // passed as the dialog's data, so an OK result changes it.
    uint16_t Execute(std::unique_ptr<TColorDialog> d, std::vector<uint16_t> keys) {
        for (uint16_t key : keys) h.Driver().PushKey(key);
        h.App().Stepping = true;
        const uint16_t result = h.App().ExecuteDialog(std::move(d), &palette);
        h.App().Stepping = false;
        EXPECT_EQ(h.App().DryRuns, 0) << "the keys did not end the dialog";
        return result;
    }
    // Coordinates here and in the helpers below are relative to the view; MakeGlobal turns them
    // into screen cells, so the tests do not depend on where the dialog is centred.
    std::string Shown(const TView* v, int x, int y, int width) {
        const TPoint p = v->MakeGlobal(TPoint(x, y));
        return h.Text(p.X, p.Y, width);
    }
    uint8_t AttrOf(const TView* v, int x, int y = 0) {
        const TPoint p = v->MakeGlobal(TPoint(x, y));
        return h.Attr(p.X, p.Y);
    }
    uint8_t CharOf(const TView* v, int x, int y = 0) {
        const TPoint p = v->MakeGlobal(TPoint(x, y));
        return h.Char(p.X, p.Y);
    }
    void ClickOn(const TView* v, int x, int y) {
        const TPoint p = v->MakeGlobal(TPoint(x, y));
        h.Click(p.X, p.Y);
    }

    tvtest::TestHarness<> h;
    // The caller's side of the data exchange. Edits in an open dialog must not reach it before the
    // dialog is accepted.
    TPalette palette;
};

TEST_F(ColorDialogTest, DrawsGroupsItemsSelectorsAndSample) {
    TColorDialog* d = Open();
    // Centred on the desktop.
    EXPECT_EQ(d->Origin, TPoint((DeskTop->Size.X - ColorDialogWidth) / 2, (DeskTop->Size.Y - ColorDialogHeight) / 2));
    EXPECT_NE(Shown(d, 0, 0, ColorDialogWidth).find(" Colors "), std::string::npos);
    EXPECT_EQ(Shown(d, 2, 2, 6), " Group");
    EXPECT_EQ(Shown(d, 20, 2, 5), " Item");
    EXPECT_EQ(Shown(d, 45, 2, 11), " Foreground");
    EXPECT_EQ(Shown(d, 45, 8, 11), " Background");
    EXPECT_EQ(Shown(d->Groups, 0, 0, 9), " Desktop ");
    EXPECT_EQ(Shown(d->Groups, 0, 3, 9), " Compare ");
    EXPECT_EQ(Shown(d->Items, 0, 0, 7), " Color ");
    EXPECT_EQ(Shown(d->Items, 0, 1, 4), "    ");
    EXPECT_EQ(d->Current, d->Groups);

    // The desktop colour (0x71: blue on light gray) in the sample and the selectors.
    EXPECT_EQ(Shown(d->Display, 0, 0, 14), "Text Text Text");
    EXPECT_EQ(Shown(d->Display, 0, 1, 14), "Text Text Text");
    EXPECT_EQ(AttrOf(d->Display, 0), 0x71);
    for (int color = 0; color < 16; ++color) {
        // Colours lie four to a row in blocks three cells wide, so colour 6 starts at x = 6, y =
        // 1. The middle cell carries the mark: 0x08 for the chosen colour, 0xDB for the others.
        // The foreground of 0x71 is 1, so only block 1 is marked.
        const int x = color % 4 * 3, y = color / 4;
        EXPECT_EQ(AttrOf(d->ForSel, x, y), color);
        EXPECT_EQ(CharOf(d->ForSel, x + 1, y), color == 1 ? 0x08 : 0xDB) << color;
    }
    EXPECT_EQ(CharOf(d->BakSel, 3 * 3 + 1, 1), 0x08);  // light gray, 7
    EXPECT_EQ(CharOf(d->BakSel, 3 * 3 + 1, 0), 0xDB);
    EXPECT_NE(Shown(d, 36, 15, 10).find("OK"), std::string::npos);
    EXPECT_NE(Shown(d, 48, 15, 10).find("Cancel"), std::string::npos);
    EXPECT_EQ(d->MonoSel, nullptr);

    // Black stays black, in the sample and the blocks; its mark shows on light gray.
    d->Pal.Set(1, 0x00);
    // The palette entry was changed directly, so the test redraws the sample and gives the
    // selector its new colour by hand before presenting the screen.
    d->Display->DrawView();
    d->ForSel->Color = 0;
    d->ForSel->DrawView();
    h.App().Present();
    EXPECT_EQ(AttrOf(d->Display, 2), 0x00);
    // Column 2 of "Text" is its x. The character is still drawn, though black on black hides it.
    EXPECT_EQ(CharOf(d->Display, 2), 'x');
    EXPECT_EQ(CharOf(d->ForSel, 1), 0x08);
    EXPECT_EQ(AttrOf(d->ForSel, 1), 0x70);
    EXPECT_EQ(AttrOf(d->ForSel, 0), 0x00);
}

TEST_F(ColorDialogTest, MovingBetweenGroupsChangesTheItemList) {
    TColorDialog* d = Open();
    h.Press(kbDown);
    EXPECT_EQ(Shown(d->Items, 0, 0, 8), " Normal ");
    EXPECT_EQ(Shown(d->Items, 0, 5, 19), " Shortcut selected ");
    EXPECT_EQ(d->Display->Entry, 2);
    EXPECT_EQ(AttrOf(d->Display, 0), palette[2]);
    // The item focused in a group comes back with the group.
    h.Press(kbTab);
    h.Press(kbDown);
    h.Press(kbDown);
    EXPECT_EQ(d->Display->Entry, 4);
    ClickOn(d->Groups, 2, 3);
    EXPECT_EQ(Shown(d->Items, 0, 7, 12), " Second file");
    // Compare has not been visited yet, so it opens on its first item, entry 8.
    EXPECT_EQ(d->Display->Entry, 8);
    ClickOn(d->Groups, 2, 1);
    // Two steps down from "Normal" in Menus was row 2, entry 2 + 2 = 4, and the visit to Compare
    // must not have disturbed it.
    EXPECT_EQ(d->Items->Focused, 2);
    EXPECT_EQ(d->Display->Entry, 4);
}

TEST_F(ColorDialogTest, KeysAndMouseChooseTheFocusedItemsColours) {
    TColorDialog* d = Open();
    h.Press(kbDown);  // Menus, "Normal": 0x70
    h.Press(kbAltF);  // the foreground selector, through its label
    ASSERT_EQ(d->Current, d->ForSel);
    struct Step {
        uint16_t Key;
        uint8_t Attr;
    };
    // Arrows wrap: past either end of the colours, and from the top row to the bottom one.
    const std::vector<Step> foreground = {
        {kbLeft, 0x7F}, {kbRight, 0x70}, {kbRight, 0x71}, {kbDown, 0x75}, {kbUp, 0x71}, {kbUp, 0x7D}, {kbDown, 0x71},
    };
    // The steps build on each other, each starting from the attribute the last one left. Only the
    // low half moves: left from 0 wraps to F, and up from 1 goes to 1 - 4 + 16 = 13, giving 0x7D.
    for (const Step& step : foreground) {
        h.Press(step.Key);
        EXPECT_EQ(d->Pal[2], step.Attr) << std::hex << step.Key;
    }
    EXPECT_EQ(AttrOf(d->Display, 3), 0x71);
    EXPECT_EQ(CharOf(d->ForSel, 4), 0x08);

    h.Press(kbAltB);  // the background selector: eight colours, two rows
    ASSERT_EQ(d->Current, d->BakSel);
    // Only the high half moves now. Right from 7 wraps to 0, and with two rows, down from 7 wraps
    // to 3 and down again returns to 7. The foreground 1 stays throughout.
    const std::vector<Step> background = {{kbRight, 0x01}, {kbLeft, 0x71}, {kbDown, 0x31}, {kbDown, 0x71}};
    for (const Step& step : background) {
        h.Press(step.Key);
        EXPECT_EQ(d->Pal[2], step.Attr) << std::hex << step.Key;
    }

    // The mouse: light red (12) in the foreground, cyan (3) in the background.
    ClickOn(d->ForSel, 1, 3);
    EXPECT_EQ(d->Pal[2], 0x7C);
    EXPECT_EQ(d->Current, d->ForSel);
    ClickOn(d->BakSel, 10, 0);
    EXPECT_EQ(d->Pal[2], 0x3C);
    EXPECT_EQ(AttrOf(d->Display, 0, 1), 0x3C);
    // Dragging across the blocks ends on the colour under the release.
    const TPoint from = d->ForSel->MakeGlobal(TPoint(0, 0));
    // The whole drag is queued before it is processed. It passes colour 0, then column 4 in block
    // 1, and ends at column 7 of row 1, which is 2 + 4 = 6. With background 3 kept, the result is
    // 0x36.
    h.Driver().PushMouseDown(from.X, from.Y);
    h.Driver().PushMouseMove(from.X + 4, from.Y);
    h.Driver().PushMouseMove(from.X + 7, from.Y + 1);
    h.Driver().PushMouseUp(from.X + 7, from.Y + 1);
    h.Process();
    EXPECT_EQ(d->Pal[2], 0x36);
    EXPECT_EQ(palette[2], 0x70) << "only the dialog's copy changes";
}

TEST_F(ColorDialogTest, ItemsOfOneEntryShareTheChange) {
    TColorDialog* d = Open();
    ClickOn(d->Groups, 2, 2);  // Editor
    ClickOn(d->Items, 2, 5);   // Normal text, entry 13
    ASSERT_EQ(d->Display->Entry, 13);
    // Column 7 lies in block 2 and row 2 adds 8, so this picks colour 10, the A in 0x1A.
    ClickOn(d->ForSel, 7, 2);  // light green
    ASSERT_EQ(d->Pal[13], 0x1A);
    ClickOn(d->Groups, 2, 3);  // Compare
    ClickOn(d->Items, 2, 5);   // its Normal text
    EXPECT_EQ(d->Display->Entry, 13);
    EXPECT_EQ(AttrOf(d->Display, 0), 0x1A);
    // The selector must follow the focused item too, marking the colour that was chosen while
    // another group was shown.
    EXPECT_EQ(CharOf(d->ForSel, 7, 2), 0x08);
    ClickOn(d->Items, 2, 6);  // First file stays its own
    EXPECT_EQ(AttrOf(d->Display, 0), 0x1C);
    EXPECT_EQ(d->Display->Entry, 136);
}

TEST_F(ColorDialogTest, OkReturnsTheEditedPaletteAndCancelLeavesItAlone) {
    // Both runs press the same keys except the last: down to Menus, two tabs past the items to the
    // foreground selector, then right from 0 to 1. Since Esc leaves the palette as it was, the
    // second run starts from the same colours.
    const TPalette before = palette;
    // Menus, Normal, foreground one to the right; Esc.
    EXPECT_EQ(Execute(std::make_unique<TColorDialog>(TPalette(), TestGroups()), {kbDown, kbTab, kbTab, kbRight, kbEsc}),
              cmCancel);
    EXPECT_EQ(palette, before);
    EXPECT_EQ(
        Execute(std::make_unique<TColorDialog>(TPalette(), TestGroups()), {kbDown, kbTab, kbTab, kbRight, kbEnter}),
        cmOK);
    TPalette expected = before;
    expected.Set(2, 0x71);
    EXPECT_EQ(palette, expected);
    EXPECT_EQ(palette.Size(), PaletteLength);
}

TEST_F(ColorDialogTest, RemembersTheSelectionBetweenRuns) {
    TColorIndexes remembered;
    auto d = std::make_unique<TColorDialog>(TPalette(), TestGroups());
    // The dialog is given only a pointer, so the selection must outlive the run that writes to it.
    d->Remembered = &remembered;
    // Compare, Second file; then Menus, Selected.
    Execute(std::move(d), {kbDown, kbDown, kbDown, kbTab, kbCtrlPgDn, kbShiftTab, kbUp, kbUp, kbTab, kbDown, kbDown,
                           kbDown, kbEnter});
    // Three downs reach group 3, and Ctrl-PgDn its last item, 7. Back in the groups, two ups reach
    // group 1, where three downs focus item 3. Desktop and Editor keep item 0.
    EXPECT_EQ(remembered, (TColorIndexes{1, {0, 3, 0, 7}}));

    // Through the options file's byte form into the next run.
    TMemoryStream s;
    StoreIndexes(s, remembered);
    s.Seek(0);
    TColorIndexes loaded = LoadIndexes(s);
    auto next = std::make_unique<TColorDialog>(TPalette(), TestGroups());
    next->Remembered = &loaded;
    // Remembered has to be set before this call, since the restored selection is expected as soon
    // as SetData returns. Item 3 of Menus is entry 2 + 3 = 5.
    next->SetData(&palette);
    EXPECT_EQ(next->Groups->Focused, 1);
    EXPECT_EQ(next->Items->Focused, 3);
    EXPECT_EQ(next->Display->Entry, 5);
    EXPECT_EQ(next->Display->Attribute(), palette[5]);
    // The other groups' items were restored as well: moving to Compare lands on its item 7, not on
    // the first.
    next->Groups->FocusItemNum(3);
    EXPECT_EQ(next->Items->Focused, 7);
    EXPECT_EQ(next->Display->Entry, 139);
}

TEST_F(ColorDialogTest, ForeignSelectionIsIgnoredAndItemsAreClamped) {
    auto d = std::make_unique<TColorDialog>(TPalette(), TestGroups());
    d->SetData(&palette);
    // A selection for two groups does not match this dialog's four, and group 4 is past the last
    // index, 3. Both are refused whole, and the current selection stays untouched.
    EXPECT_FALSE(d->SetIndexes(TColorIndexes{1, {0, 3}}));
    EXPECT_FALSE(d->SetIndexes(TColorIndexes{4, {0, 0, 0, 0}}));
    EXPECT_EQ(d->GetIndexes(), (TColorIndexes{0, {0, 0, 0, 0}}));
    // With the right number of groups, an item past the end falls back to the last one: 9 becomes
    // 0 in Desktop's single item, 200 becomes 5 in Menus, and 99 becomes 7 in Compare.
    EXPECT_TRUE(d->SetIndexes(TColorIndexes{3, {9, 200, 0, 99}}));
    EXPECT_EQ(d->GetIndexes(), (TColorIndexes{3, {0, 5, 0, 7}}));
    EXPECT_EQ(d->Display->Entry, 139);
}

TEST_F(ColorDialogTest, DialogWithoutGroupsEditsNothing) {
    auto d = std::make_unique<TColorDialog>(TPalette(), nullptr);
    d->SetData(&palette);
    // The size follows the palette given to SetData, not the empty one passed to the constructor.
    EXPECT_EQ(d->DataSize(), PaletteLength);
    EXPECT_EQ(d->Display->Entry, 0);
    // With no item focused the entry is 0, which stands for no palette entry. Neither a direct
    // SetColor nor a colour broadcast may then change Pal.
    d->Display->SetColor(&d->Pal, 0);
    TEvent e = TEvent::Broadcast(cmColorForegroundChanged);
    e.Message.InfoLong = 4;
    d->HandleEvent(e);
    EXPECT_EQ(d->Pal, palette);
    EXPECT_TRUE(d->GetIndexes().IsEmpty());
}

TEST_F(ColorDialogTest, StoredDialogComesBackWithItsPaletteGroupsAndLinks) {
    // Registration comes before the stream is used, because reading rebuilds each object from its
    // registered type.
    RegisterViews();
    RegisterWindows();
    RegisterControls();
    RegisterListViewers();
    RegisterColorDialogs();
    auto d = std::make_unique<TColorDialog>(TPalette(), TestGroups());
    d->SetData(&palette);
    // Item 4 of Menus is entry 2 + 4 = 6, the one given 0x4E below. The loaded dialog must
    // therefore show foreground 0x0E.
    d->SetIndexes(TColorIndexes{1, {0, 4, 2, 0}});
    d->Pal.Set(6, 0x4E);
    TMemoryStream s;
    s.Put(d.get());
    ASSERT_TRUE(s.Ok());
    const std::vector<uint8_t> image = s.Data();

    s.Seek(0);
    std::unique_ptr<TColorDialog> loaded = s.GetAs<TColorDialog>();
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(s.Ok());
    EXPECT_TRUE(loaded->Valid(cmValid));
    EXPECT_EQ(loaded->Pal, d->Pal);
    EXPECT_EQ(loaded->GetIndexes(), d->GetIndexes());
    ASSERT_NE(loaded->ForSel, nullptr);
    EXPECT_EQ(loaded->ForSel->SelType, TColorSelector::csForeground);
    EXPECT_EQ(loaded->BakSel->SelType, TColorSelector::csBackground);
    EXPECT_EQ(loaded->MonoSel, nullptr);
    EXPECT_EQ(loaded->Groups->GetText(3, 20), "Compare");
    EXPECT_EQ(loaded->Items->GetText(4, 20), "Selected disabled");
    EXPECT_EQ(loaded->Display->Entry, 6);
    EXPECT_EQ(loaded->ForSel->Color, 0x0E);
    // The loaded sample edits the loaded palette.
    TEvent e = TEvent::Broadcast(cmColorBackgroundChanged);
    // Background 2 replaces the 4 in 0x4E and keeps the foreground, giving 0x2E. The original's
    // entry must stay as it is, which shows that the two dialogs share no palette.
    e.Message.InfoLong = 2;
    loaded->HandleEvent(e);
    EXPECT_EQ(loaded->Pal[6], 0x2E);
    EXPECT_EQ(d->Pal[6], 0x4E);

    // Every truncation loads without harm and is reported.
    for (size_t cut = 0; cut < image.size(); cut += 7) {
        TMemoryStream part(std::vector<uint8_t>(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cut)));
        std::unique_ptr<TStreamable> object = part.Get();
        EXPECT_FALSE(part.Ok()) << cut;
    }
}

// Reuses the helpers and the palette setup on a monochrome screen, where the dialog builds one
// selector in place of two.
class MonoColorDialogTest : public ColorDialogTest {
protected:
    MonoColorDialogTest() : ColorDialogTest(smMono) {}
};

TEST_F(MonoColorDialogTest, MonochromeSelectorReplacesTheColourSelectors) {
    TColorDialog* d = Open();
    ASSERT_NE(d->MonoSel, nullptr);
    EXPECT_EQ(d->ForSel, nullptr);
    EXPECT_EQ(d->BakSel, nullptr);
    EXPECT_EQ(Shown(d, 43, 2, 6), " Color");
    // The button's text starts five cells in from the selector's left edge.
    EXPECT_EQ(h.Text(d->MonoSel->MakeGlobal(TPoint()).X + 5, d->MonoSel->MakeGlobal(TPoint()).Y, 6), "Normal");
    // The desktop's 0x70 is Inverse.
    EXPECT_EQ(d->MonoSel->Value, 3);
    h.Press(kbAltC);
    ASSERT_EQ(d->Current, d->MonoSel);
    // The buttons are numbered from 0, and each key up moves from Inverse, 3, towards Normal, 0,
    // writing that button's whole attribute rather than one half of it.
    const std::vector<std::pair<uint16_t, uint8_t>> steps = {{kbUp, 0x01}, {kbUp, 0x0F}, {kbUp, 0x07}};
    for (const auto& [key, attr] : steps) {
        h.Press(key);
        EXPECT_EQ(d->Pal[1], attr);
    }
    EXPECT_EQ(AttrOf(d->Display, 0), 0x07);
    // An attribute of none of the four leaves no button pressed.
    d->Pal.Set(2, 0x3E);
    ClickOn(d->Groups, 2, 1);
    // The buttons are 0 to 3, so 4, one past the last, means no match. The click on Menus is what
    // brings entry 2 and its 0x3E to the selector.
    EXPECT_EQ(d->MonoSel->Value, 4);
}

}  // namespace
