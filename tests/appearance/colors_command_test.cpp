/*
 * Checks the command that lets the user change the program's colours, from its lists of names to
 * the palette it leaves behind. The first tests flatten the linked item and group lists into
 * tables and compare the entry numbers. The command's tests run the real dialog in a program with
 * a 141-entry palette: queued keys drive it, and the palette, the remembered selection and a draw
 * counter show the outcome. SetUp copies the palette before a command runs, since later checks
 * compare against that copy.
 */
#include "appearance/colors_command.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "../tv/test_app.h"
#include "commands/commands.h"
#include "tv/app_palettes.h"
#include "tv/color_dialog.h"
#include "tv/color_display.h"
#include "tv/color_indexes.h"
#include "tv/color_lists.h"
#include "tv/palette.h"

namespace {

using appearance::ColorOptions;
using ItemTable = std::vector<std::pair<std::string, int>>;

// Walks the Next links into a flat table, so that a whole list is compared at once and a failure
// shows its names. A null list gives an empty table.
ItemTable Flatten(const tv::TColorItem* items) {
    ItemTable table;
    for (; items != nullptr; items = items->Next.get()) table.emplace_back(items->Name, items->Index);
    return table;
}

// Entries 128 to 141 of the colour display: help window, then compare window.
constexpr std::array<uint8_t, 14> ColorExtras = {0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E,
                                                 0x1E, 0x1C, 0x74, 0x34, 0x1A, 0x7A, 0x3A};

// A program whose palette, like the application's, has the 141 entries.
class PaletteProgram : public tv::TApplication {
public:
    // Entries count from 1, so the 14 extras appended to the 127 standard ones become 128 to 141.
    // For example ColorExtras[8], 0x1C, is entry 136.
    explicit PaletteProgram(term::Driver& driver) : tv::TApplication(driver) {
        std::vector<uint8_t> entries(tv::cpAppColor.begin(), tv::cpAppColor.end());
        entries.insert(entries.end(), ColorExtras.begin(), ColorExtras.end());
        Palette = tv::TPalette(std::span<const uint8_t>(entries));
    }
    // Hands out the same palette that the command changes, so views drawn afterwards take the new
    // colours.
    const tv::TPalette& GetPalette() const override { return Palette; }
    tv::TPalette Palette;
};

using TestProgram = tvtest::TestAppT<PaletteProgram>;

// A view of the program itself, outside the desktop, in the desktop colour (entry 1): it is
// drawn again only when the whole program is.
class DrawCounter : public tv::TView {
public:
    explicit DrawCounter(const tv::TRect& bounds) : tv::TView(bounds) {}
    void Draw() override {
        ++Draws;
        tv::TView::Draw();
    }
    int Draws = 0;
};

// --- The item lists and the groups.

TEST(ColorItemListsTest, CompareItemsAreTheWindowsEntriesAndTheTwoFileColours) {
    struct Case {
        int Selector;
        int Offset;
        int First;
        int Second;
    };
    // The window schemes start eight entries apart, and the items use the first six of each: blue
    // starts at 8, cyan at 16, grey at 24. The two file colours of a scheme lie three apart, such
    // as 137 and 140 for cyan.
    const Case cases[] = {{tv::wpBlueWindow, 8, 136, 139},
                          {tv::wpCyanWindow, 16, 137, 140},
                          {tv::wpGrayWindow, 24, 138, 141},
                          {7, 8, 136, 139}};  // an unknown selector counts as blue
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Selector);
        // The item given as second argument must follow the eight items made by the call, as the
        // tail of the chain.
        EXPECT_EQ(Flatten(appearance::CompareColorItems(c.Selector, tv::ColorItem("Next", 99)).get()),
                  (ItemTable{{"Frame passive", c.Offset},
                             {"Frame active", c.Offset + 1},
                             {"Frame icons", c.Offset + 2},
                             {"Scroll bar page", c.Offset + 3},
                             {"Scroll bar icons", c.Offset + 4},
                             {"Normal text", c.Offset + 5},
                             {"First file", c.First},
                             {"Second file", c.Second},
                             {"Next", 99}}));
    }
}

TEST(ColorItemListsTest, HelpItemsStartAtTheArgumentPlus127) {
    EXPECT_EQ(Flatten(appearance::HelpColorItems(1).get()), (ItemTable{{"Frame passive", 128},
                                                                       {"Frame active", 129},
                                                                       {"Frame icons", 130},
                                                                       {"Scroll bar page", 131},
                                                                       {"Scroll bar icons", 132},
                                                                       {"Normal text", 133},
                                                                       {"Crosslink text", 134}}));
    // An argument of 3 gives 3 + 127 = 130 for the first item and 136 for the seventh. The item
    // passed as tail keeps its own index 5.
    const ItemTable shifted = Flatten(appearance::HelpColorItems(3, tv::ColorItem("Next", 5)).get());
    EXPECT_EQ(shifted.front().second, 130);
    EXPECT_EQ(shifted[6].second, 136);
    EXPECT_EQ(shifted.back(), (std::pair<std::string, int>{"Next", 5}));
}

TEST(ColorItemListsTest, SixGroupsInOrderWithTheirEntries) {
    const std::unique_ptr<tv::TColorGroup> groups = appearance::ProgramColorGroups();
    std::vector<std::string> names;
    std::vector<ItemTable> items;
    for (const tv::TColorGroup* g = groups.get(); g != nullptr; g = g->Next.get()) {
        names.push_back(g->Name);
        items.push_back(Flatten(g->Items.get()));
    }
    // Asserted, not expected: the checks below index items[0] to items[5] and would read past the
    // end if there were fewer groups.
    ASSERT_EQ(names, (std::vector<std::string>{"Desktop", "Menus", "Dialogs", "Editor", "Compare", "Help"}));
    auto entries = [](const ItemTable& table) {
        std::vector<int> result;
        for (const auto& item : table) result.push_back(item.second);
        return result;
    };
    EXPECT_EQ(items[0], (ItemTable{{"Color", 1}}));
    EXPECT_EQ(entries(items[1]), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    // Entries 33 to 61 make 29 items. The size is checked first so that front and back exist.
    ASSERT_EQ(items[2].size(), 29u);
    EXPECT_EQ(items[2].front(), (std::pair<std::string, int>{"Frame/background", 33}));
    EXPECT_EQ(items[2].back(), (std::pair<std::string, int>{"Information pane", 61}));
    EXPECT_EQ(entries(items[3]), (std::vector<int>{8, 9, 10, 11, 12, 13}));
    // Editor and Compare share the blue window's entries; the file colours are Compare's own.
    EXPECT_EQ(entries(items[4]), (std::vector<int>{8, 9, 10, 11, 12, 13, 136, 139}));
    EXPECT_EQ(entries(items[5]), (std::vector<int>{128, 129, 130, 131, 132, 133, 134}));
}

TEST(ColorItemListsTest, DialogStartsEmptyWithItsHelpContext) {
    tvtest::TestHarness<TestProgram> h(80, 25);
    // The dialog is not inserted into the program here, so the test owns it and has to free it.
    std::unique_ptr<tv::TColorDialog> dialog(appearance::MakeColorDialog());
    EXPECT_TRUE(dialog->Pal.IsEmpty());
    EXPECT_EQ(dialog->HelpCtx, 364);
    EXPECT_EQ(dialog->Groups->GroupCount(), 6);
}

// --- The command.

class ColorsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program owns the counter; the plain pointer is good for as long as the program keeps
        // the view.
        Counter = h.App().Insert(std::make_unique<DrawCounter>(tv::TRect(0, 0, 1, 1)));
        h.App().Present();
        // A copy, not a reference, because the command changes the program's palette in place.
        Before = Palette();
    }

    tv::TPalette& Palette() { return h.App().Palette; }

    // Runs the command; each time the dialog waits for input, the next step runs on the
    // frame shown at that moment.
    uint16_t Run(const std::vector<std::function<void()>>& steps) {
        // Clears the draws from SetUp, so that the count covers this run alone.
        Counter->Draws = 0;
        return h.RunSteps(steps, [this] { return ColorOptions(h.App(), Palette(), Selection); });
    }
    std::function<void()> Keys(std::vector<uint16_t> keys) {
        // The keys are captured by value because the step runs later, when the caller's list may
        // be gone.
        return [this, keys] {
            for (uint16_t key : keys) h.Driver().PushKey(key);
        };
    }
    // Gives null when the modal view is not a colour dialog, so a caller has to test the result.
    tv::TColorDialog* Open() { return dynamic_cast<tv::TColorDialog*>(h.App().ModalView()); }

    tvtest::TestHarness<TestProgram> h{80, 25};
    DrawCounter* Counter = nullptr;
    tv::TPalette Before;
    tv::TColorIndexes Selection;
};

TEST_F(ColorsCommandTest, HelpFramePassiveChangesEntry128AndEverythingIsRedrawn) {
    // Help, its first item, foreground one step on; OK.
    EXPECT_EQ(Run({Keys({tv::kbDown, tv::kbDown, tv::kbDown, tv::kbDown, tv::kbDown, tv::kbTab, tv::kbTab, tv::kbRight,
                         tv::kbEnter})}),
              tv::cmOK);
    // Five Downs select the sixth group, Help, and two Tabs pass the item list to reach the
    // colours. One step right raises the low four bits, the foreground, from 0x37 to 0x38; the
    // background in the high four bits stays 3.
    tv::TPalette expected = Before;
    expected.Set(128, 0x38);
    EXPECT_EQ(Palette(), expected);
    EXPECT_EQ(Palette().Size(), 141);
    EXPECT_GT(Counter->Draws, 0);
    // The selection now remembers group 5, with item 0 in each group.
    EXPECT_EQ(Selection, (tv::TColorIndexes{5, {0, 0, 0, 0, 0, 0}}));
}

TEST_F(ColorsCommandTest, FirstFileBelongsToCompareAlone) {
    // Compare, "First file", foreground one step on; OK.
    EXPECT_EQ(Run({Keys({tv::kbDown, tv::kbDown, tv::kbDown, tv::kbDown, tv::kbTab, tv::kbDown, tv::kbDown, tv::kbDown,
                         tv::kbDown, tv::kbDown, tv::kbDown, tv::kbTab, tv::kbRight, tv::kbEnter})}),
              tv::cmOK);
    // Four Downs reach Compare and six more its seventh item, entry 136. One step right takes it
    // from 0x1C to 0x1D.
    tv::TPalette expected = Before;
    expected.Set(136, 0x1D);
    EXPECT_EQ(Palette(), expected);
    // The 6 stands in the slot of group 4, because each group remembers its own item.
    EXPECT_EQ(Selection, (tv::TColorIndexes{4, {0, 0, 0, 0, 6, 0}}));
}

TEST_F(ColorsCommandTest, NewDesktopColourShowsOnEveryViewAtOnce) {
    // The screen position of the counter's single cell, which the checks on the shown attribute
    // need.
    const tv::TPoint corner = Counter->MakeGlobal(tv::TPoint(0, 0));
    ASSERT_EQ(h.Attr(corner.X, corner.Y), 0x71);
    // Desktop "Color": foreground one step on, blue to green.
    EXPECT_EQ(Run({Keys({tv::kbTab, tv::kbTab, tv::kbRight, tv::kbEnter})}), tv::cmOK);
    // The low four bits go from 1 to 2, and the background 7 stays.
    EXPECT_EQ(Palette()[1], 0x72);
    EXPECT_EQ(h.Attr(corner.X, corner.Y), 0x72) << "a view outside the desktop shows the new colour";
}

TEST_F(ColorsCommandTest, CancelKeepsEveryColourAndRedrawsNothing) {
    // Differs from the default selection, so that a reset would show up as well as a change.
    Selection = tv::TColorIndexes{3, {0, 2, 0, 5, 0, 0}};
    // The keys move to another group and change a colour before Esc, so there is something to
    // discard.
    EXPECT_EQ(Run({Keys({tv::kbDown, tv::kbTab, tv::kbTab, tv::kbRight, tv::kbEsc})}), tv::cmCancel);
    EXPECT_EQ(Palette(), Before);
    EXPECT_EQ(Counter->Draws, 0);
    EXPECT_EQ(Selection, (tv::TColorIndexes{3, {0, 2, 0, 5, 0, 0}}));
}

TEST_F(ColorsCommandTest, StartsFromTheRememberedSelectionAndTheCurrentColours) {
    // Entry 131 is the fourth Help item, 128 + 3, so a selection of group 5 and item 3 must open
    // on it. Its value is changed from 0x13 to 0x4E first, which shows that the dialog takes the
    // current palette.
    Palette().Set(131, 0x4E);
    Selection = tv::TColorIndexes{5, {0, 0, 0, 0, 0, 3}};
    EXPECT_EQ(Run({[this] {
                  tv::TColorDialog* dialog = Open();
                  // A failed assertion inside the lambda leaves only this step, not the whole
                  // test.
                  ASSERT_NE(dialog, nullptr);
                  EXPECT_EQ(dialog->HelpCtx, commands::hcColorDialog);
                  EXPECT_EQ(dialog->Groups->Focused, 5);
                  EXPECT_EQ(dialog->Items->Focused, 3);
                  EXPECT_EQ(dialog->Display->Entry, 131);
                  EXPECT_EQ(dialog->Display->Attribute(), 0x4E);
                  // The dialog has to be open for the checks above; Esc then ends it and lets Run
                  // return.
                  h.Driver().PushKey(tv::kbEsc);
              }}),
              tv::cmCancel);
}

}  // namespace
