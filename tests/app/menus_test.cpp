// The menu bar, the status line and the hints, on the running application.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/hint_status_line.h"
#include "app_fixture.h"
#include "commands/commands.h"
#include "tv/menu_bar.h"
#include "tv/window.h"

namespace apptest {
namespace {

// What one menu item must carry. Name holds the tildes around the hot letter, Param is the key
// text shown at the right, and KeyCode is 0 where the item has no key of its own.
struct ItemRow {
    std::string_view Name;  // "" for a separator line
    std::string_view Param;
    uint16_t KeyCode;
    uint16_t Command;
    uint16_t HelpCtx;
    std::string_view Hint;
};

// One title of the menu bar with the items of its box in screen order, separators included,
// because their positions give the screen rows.
struct MenuRow {
    std::string_view Title;
    uint16_t HelpCtx;
    std::string_view Hint;
    std::vector<ItemRow> Items;
};

// The empty name is what marks a separator: both menu tests skip such rows by it, so the zeros in
// the other fields are never compared.
const ItemRow Line{"", "", 0, 0, 0, ""};

// Built at the first call and kept, so references to its rows stay valid. The order matters, as
// bar and boxes are compared by position. Two texts contain the default file names KCONF.CNF and
// KSETUP.STP, so the table fits an app that has no other list or setup loaded. A key may occur
// twice: Paste and Add share Shift+Ins.
const std::vector<MenuRow>& ExpectedMenus() {
    using namespace tv;
    using namespace app;
    static const std::vector<MenuRow> menus = {
        {"~F~ile",
         271,
         "File commands (open, save etc)",
         {
             {"~N~ew", "", 0, 30, 0xFF01, "Start new file in Editor"},
             {"~O~pen...", "F3", 0x3D00, 31, 0xFF02, "Open file in new Editor"},
             {"~S~ave", "F2", 0x3C00, 32, 0xFF03, "Save file in actual Editor (not configuration)"},
             {"S~a~ve as...", "", 0, 33, 0xFF04, "Save file in actual Editor with other name"},
             {"Save a~l~l", "", 0, 34, 0xFF05, "Save all Files (not configuration)"},
             Line,
             {"~P~rint", "", 0, 102, 273, "Print context of current Editor"},
             {"~C~ompare...", "", 0, 111, 277, "Compare two documents"},
             {"~C~hange dir...", "", 0, 35, 0xFF06, "Change working directory"},
             {"~D~OS shell", "", 0, 36, 0xFF07, "Use of temporary DOS"},
             {"E~x~it", "Alt+X", 0x2D00, 1, 0xFF08, "Quit the program and return to DOS"},
         }},
        {"~E~dit",
         275,
         "Editor commands (cut, paste etc)",
         {
             {"~U~ndo", "Alt+Bak", 0x0800, 23, 0xFF10, "Undo last editor operation"},
             Line,
             {"Cu~t~", "Shift+Del", 0x0700, 20, 0xFF11, "Move selected text to clipboard"},
             {"~C~opy", "Ctrl+Ins", 0x0400, 21, 0xFF12, "Copy selected text to clipboard"},
             {"~P~aste", "Shift+Ins", 0x0500, 22, 0xFF13, "Insert selected text from clipboard"},
             {"C~l~ear", "Ctrl+Del", 0x0600, 24, 0xFF14, "Delete selected text"},
             Line,
             {"~S~how clipboard", "", 0, 121, 276, "Show clipboard on screen"},
         }},
        {"~S~earch",
         280,
         "Commands to find and replace text",
         {
             {"~F~ind...", "", 0, 82, 281, "Find text in current editor"},
             {"~R~eplace...", "", 0, 83, 282, "Replace text in current editor"},
             {"~S~earch again", "", 0, 84, 283, "Continue search/replace in current editor"},
             Line,
             {"~G~oto Line...", "", 0, 101, 284, "Move cursor to choosen line in current editor"},
         }},
        {"~C~onfigurations",
         288,
         "Commands to manipulate configurations",
         {
             {"~N~ew", "", 0, 131, 289, "Make new configuration"},
             {"~O~pen...", "Shift+F4", 0x5700, 134, 290, "Open a previous saved configuration"},
             {"Sa~v~e  KCONF.CNF", "F4", 0x3E00, 132, 291, "Save actual configuration"},
             {"~S~ave as...", "", 0, 133, 292, "Save actual configuration with other name"},
             {"~P~rint list", "", 0, 110, 274, "Print current conf l lt"},
             Line,
             {"~D~isplay List...", "F7", 0x4100, 135, 293, "List (Add, Remove, Rename, Edit Configurations)"},
             {"~A~dd...", "Shift+Ins", 0x0500, 137, 295, "Add a new configuration to list"},
             {"~C~hange All...", "", 0, 136, 272, "...and thanks for all the fish"},
             {"~B~oot/Swap", "Alt+B", 0x3000, 140, 296, "Boot/Swap with actual configuration"},
             Line,
             {"~E~nvironment table...", "Alt+E", 0x1200, 142, 294, "Edit environment table (set environment strings)"},
         }},
        {"~O~ptions",
         304,
         "Options of program (directorys, colors etc)",
         {
             {"~G~eneral...", "Shift+F8", 0x5B00, 151, 305, "General Options (videomode, boot, editor etc)"},
             {"~D~irectorys...", "", 0, 152, 306, "Directory options (main, bootfiles, listfiles)"},
             {"~M~ouse...", "", 0, 153, 307, "Mouse options (doubleclick, buttons)"},
             {"~C~olors...", "", 0, 154, 308, "Color Options (colors of all visual elements)"},
             Line,
             {"~L~oad...", "F8", 0x4200, 156, 309, "Load previous saved Setup"},
             {"Sa~v~e  KSETUP.STP", "F9", 0x4300, 155, 310, "Save current Setup"},
             {"~S~ave as...", "", 0, 157, 311, "Save current Setup with other name"},
         }},
        {"~W~indow",
         360,
         "All necessary window options",
         {
             {"~T~ile", "", 0, 25, 0xFF20, "Tile windows on desktop"},
             {"C~a~scade", "", 0, 26, 0xFF21, "Cascade windows on desktop"},
             {"Cl~o~se all", "", 0, 37, 0xFF22, "Close all windows on desktop"},
             Line,
             {"~S~ize/Move", "Ctrl+F5", 0x6200, 6, 0xFF23, "Resize current window"},
             {"~Z~oom", "F5", 0x3F00, 5, 0xFF24, "Zoom current window"},
             {"~N~ext", "F6", 0x4000, 7, 0xFF25, "Activate next window"},
             {"~P~revious", "Shift+F6", 0x5900, 8, 0xFF26, "Activate previous window"},
             {"~C~lose", "Alt+F3", 0x6A00, 4, 0xFF27, "Close current window on desktop"},
             Line,
             {"~W~indow List...", "Alt+0", 0x8100, 161, 320, "List of all open windows on desktop"},
         }},
        {"~H~elp",
         0,
         "",
         {
             {" ~V~ersion... ", "", 0, 172, 321, "Version and copyright of program"},
             {" ~A~bout... ", "", 0, 171, 322, "Informations about author and program"},
             {" ~H~elp...", "", 0x3B00, 9, 323, ""},
         }},
    };
    return menus;
}

// On screen the tildes are not drawn, so the name must lose them before it is searched for:
// "S~a~ve as..." becomes "Save as...".
std::string WithoutTildes(std::string_view text) {
    std::string plain;
    for (char c : text) {
        if (c != '~') plain += c;
    }
    return plain;
}

class MenuTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartApp();
    }
    tv::TMenuBar& Bar() { return *dynamic_cast<tv::TMenuBar*>(tv::MenuBar); }
    // Rows count from 0, so 24 is the last row of a 25 row screen.
    std::string StatusRow() { return h->Row(24); }
};

TEST_F(MenuTest, EveryMenuItemHasItsTextKeyCommandContextAndHint) {
    const tv::TMenu& bar = *Bar().Menu;
    const auto& menus = ExpectedMenus();
    // Stops the test on a different number of menus, because the loop uses the same index on both
    // sides and would run past the table. The count of each box is asserted for the same reason.
    ASSERT_EQ(bar.Count(), static_cast<int>(menus.size()));
    for (int m = 0; m < bar.Count(); ++m) {
        const tv::TMenuItem& title = *bar.At(m);
        const MenuRow& expected = menus[static_cast<std::size_t>(m)];
        EXPECT_EQ(title.Name, expected.Title);
        EXPECT_EQ(title.HelpCtx, expected.HelpCtx) << title.Name;
        EXPECT_EQ(app::HintText(title.HelpCtx), expected.Hint) << title.Name;
        // The submenu is dereferenced on the next line, so a title without one has to end the test
        // here.
        ASSERT_TRUE(title.HasSubMenu());
        const tv::TMenu& box = *title.SubMenu;
        ASSERT_EQ(box.Count(), static_cast<int>(expected.Items.size())) << title.Name;
        for (int i = 0; i < box.Count(); ++i) {
            const tv::TMenuItem& item = *box.At(i);
            const ItemRow& row = expected.Items[static_cast<std::size_t>(i)];
            SCOPED_TRACE(std::string(title.Name) + " / " + std::string(row.Name));
            EXPECT_EQ(item.Name, row.Name);
            // A separator has been compared by its empty name and has nothing else to check.
            if (row.Name.empty()) continue;
            EXPECT_EQ(item.Param, row.Param);
            EXPECT_EQ(item.KeyCode, row.KeyCode);
            EXPECT_EQ(item.Command, row.Command);
            EXPECT_EQ(item.HelpCtx, row.HelpCtx);
            EXPECT_EQ(app::HintText(item.HelpCtx), row.Hint);
        }
    }
}

// Opens File with Alt+F, goes right to each menu (Alt+E is the Environment item's key) and
// walks it with Down: the highlighted row shows the
// item and its key text, and the status line shows the item's hint.
TEST_F(MenuTest, WalkingEachMenuShowsEveryItemAndItsHint) {
    // Each menu is reached afresh from File, so a failure in one does not shift the walk through
    // the next. The menu loop does not return while the menu is open, so the checks are made from
    // WhileWaiting.
    const auto& menus = ExpectedMenus();
    for (std::size_t m = 0; m < menus.size(); ++m) {
        const MenuRow& menu = menus[m];
        SCOPED_TRACE(std::string(menu.Title));
        std::size_t rights = 0;
        // Positions of the items without the separators, because Down skips those. In File the
        // separator is at 5, so the list runs 0, 1, 2, 3, 4, 6 and on, and the sixth stop is
        // position 6.
        std::vector<std::size_t> items;
        for (std::size_t i = 0; i < menu.Items.size(); ++i) {
            if (!menu.Items[i].Name.empty()) items.push_back(i);
        }
        std::size_t step = 0;
        // Called at each wait for input and pushes one key at a time, so the effect of a key is on
        // the screen before the next check. It first goes right to menu m, then walks the items,
        // then leaves with Esc.
        App().WhileWaiting = [&] {
            // Brings the screen up to date, since Row reads what has been presented.
            App().Present();
            // Menu m lies m steps right of File. These waits return early and do not count as
            // steps.
            if (rights < m) {
                ++rights;
                h->Driver().PushKey(tv::kbRight);
                return;
            }
            if (step < items.size()) {
                const ItemRow& row = menu.Items[items[step]];
                // Row 0 is the menu bar and row 1 the upper border of the box, so position 0 is on
                // row 2. The position in the full table is used because separators take a row as
                // well: position 6 is on row 8.
                const int y = 2 + static_cast<int>(items[step]);
                const std::string shown = h->Row(y);
                EXPECT_NE(shown.find(WithoutTildes(row.Name)), std::string::npos) << shown;
                if (!row.Param.empty()) {
                    EXPECT_NE(shown.find(std::string(row.Param)), std::string::npos) << shown;
                }
                // The Help item has no hint, and a search for an empty text would prove nothing.
                if (!row.Hint.empty()) {
                    EXPECT_NE(StatusRow().find(std::string(row.Hint)), std::string::npos)
                        << "item " << row.Name << ": " << StatusRow();
                }
                h->Driver().PushKey(tv::kbDown);
            } else {
                // Repeated at each further wait until the menu has closed completely and Press can
                // return.
                h->Driver().PushKey(tv::kbEsc);
            }
            ++step;
        };
        h->Press(tv::kbAltF);
        // The function refers to variables of this loop round, so it must not stay installed after
        // them.
        App().WhileWaiting = nullptr;
        // Guards against a menu that closed early, which would leave items unchecked without any
        // failure. Waits that pushed Esc count too, so the number may be higher.
        EXPECT_GE(step, items.size());
    }
}

TEST_F(MenuTest, StatusLineAtStartShowsTheKeysOfTheDesktop) {
    // The position 1 means that one blank comes before the first key.
    EXPECT_EQ(StatusRow().find("F1 Help  F7 Display Configlist  F10 Menu  Esc Close  Alt-X Exit"), 1u) << StatusRow();
}

TEST_F(MenuTest, ListWindowContextsShowInsAndDelWithRemoveDimmedWhileNoListExists) {
    // Sets the context by hand in place of opening the list window. The status line picks its keys
    // and hint from it during Process.
    App().HelpCtx = commands::hcListBox;
    h->Process();
    const std::string row = StatusRow();
    // The positions found below are used as columns, so the test stops here if the texts are
    // missing.
    ASSERT_NE(row.find("F1 Help  Ins Add  Del Remove"), std::string::npos) << row;
    EXPECT_NE(row.find("List of configurations"), std::string::npos) << row;
    const int ins = static_cast<int>(row.find("Ins"));
    const int del = static_cast<int>(row.find("Del"));
    // Entries 4 and 3 of the application palette are the colours expected for the key of an
    // enabled item and for a disabled item.
    const uint8_t keyAttr = App().GetPalette()[4];
    const uint8_t disabledAttr = App().GetPalette()[3];
    EXPECT_EQ(h->Attr(ins, 24), keyAttr);
    EXPECT_EQ(h->Attr(del, 24), disabledAttr);
    // "Del" and a blank take four columns, so this is the first letter of Remove: a disabled item
    // is dimmed in its text as well as in its key.
    EXPECT_EQ(h->Attr(del + 4, 24), disabledAttr);

    // Nothing but the command state changes here, and the line has to follow it at the next
    // Process.
    tv::TView::EnableCommand(commands::cmRemoveConfig);
    h->Process();
    EXPECT_EQ(h->Attr(del, 24), keyAttr);
}

TEST_F(MenuTest, ContextsOutsideEveryRangeShowOnlyTheHint) {
    // A context for which the status line has no keys, so F1 must be gone too. The context set
    // next has both keys and a hint.
    App().HelpCtx = 270;
    h->Process();
    EXPECT_EQ(StatusRow().find("F1"), std::string::npos) << StatusRow();
    App().HelpCtx = commands::hcLoadingList;
    h->Process();
    EXPECT_NE(StatusRow().find("F1 Help  F7 Display list"), std::string::npos) << StatusRow();
    EXPECT_NE(StatusRow().find("Loading Configurationlist..."), std::string::npos) << StatusRow();
}

TEST_F(MenuTest, F10OpensTheMenuBarWithAnEditWindowFocused) {
    // An edit window has the focus and handles keys itself, so this shows that F10 still gets
    // through to the menu bar.
    h->Command(commands::cmNew);
    bool opened = false;
    App().WhileWaiting = [&] {
        // Looks at the first wait only, when the File title is highlighted and its hint is on the
        // status line.
        if (opened) return;
        opened = true;
        App().Present();
        EXPECT_NE(StatusRow().find("File commands (open, save etc)"), std::string::npos) << StatusRow();
    };
    h->Press(tv::kbF10);
    App().WhileWaiting = nullptr;
    // Without this the test would pass when no menu opened, since the check above sits in a
    // function that would never have run.
    EXPECT_TRUE(opened);
}

TEST_F(MenuTest, EscClosesTheFocusedEditWindow) {
    h->Command(commands::cmNew);
    ASSERT_NE(tv::DeskTop->Current, nullptr);
    // Makes sure that Esc goes to the new window. With the clipboard as the current one the loop
    // below would prove nothing.
    ASSERT_NE(tv::DeskTop->Current, App().ClipWindow);
    h->Press(tv::kbEsc);
    for (tv::TView* view : tv::DeskTop->Subviews()) {
        // The desktop also holds views that are not windows, so the cast picks out the windows,
        // and among these the clipboard alone may remain.
        EXPECT_FALSE(view != App().ClipWindow && dynamic_cast<tv::TWindow*>(view) != nullptr);
    }
}

// Uses no fixture, because the hint table can be read without a running app.
TEST(HintTable, EveryContextHasOneHintAndUnknownContextsNone) {
    std::set<uint16_t> seen;
    for (const app::THint& hint : app::Hints()) {
        // The second member is false when the number was already in the set, which catches two
        // hints for one context.
        EXPECT_TRUE(seen.insert(hint.HelpCtx).second) << hint.HelpCtx;
        EXPECT_FALSE(hint.Text.empty());
    }
    // The texts are compared letter by letter, with the spelling they have in the table.
    EXPECT_EQ(app::HintText(commands::hcSwapping), "Now swappinp files...");
    EXPECT_EQ(app::HintText(commands::hcImportFiles), "Import system files on c:\\ in configuration");
    EXPECT_EQ(app::HintText(commands::hcNoContext), "");
    EXPECT_EQ(app::HintText(commands::hcHelpIndex), "");
    // A number without an entry gives an empty text, the same answer as for the two named contexts
    // above.
    EXPECT_EQ(app::HintText(261), "");
}

}  // namespace
}  // namespace apptest
