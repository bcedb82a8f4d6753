/*
 * Checks the list viewer that list boxes build on: drawing in one or more columns, moving the
 * focus by key, mouse and scroll bar, scrolling by wheel, and streaming. Tests use a small
 * subclass that makes up its item texts, inside the dialog of the control fixture, beside a spy
 * view that notes selection broadcasts. Two positions matter throughout: Focused is the current
 * item and TopItem the first one shown. Moving the focus drags TopItem along to keep the item
 * visible, while the wheel moves TopItem alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "tv/list_box.h"
#include "tv/list_viewer.h"
#include "tv/memory_stream.h"
#include "tv/scroll_bar.h"

using namespace tv;
using tvtest::DialogColor;

namespace {

// Items are "Item 0", "Item 1", ...; Marked items count as selected besides the focused one.
class NumberList : public TListViewer {
public:
    using TListViewer::TListViewer;
    // Texts are computed from the index, so a list of any length needs only SetRange and no stored
    // strings.
    std::string GetText(int item, int maxLen) const override {
        return ("Item " + std::to_string(item)).substr(0, static_cast<size_t>(maxLen));
    }
    // Adds the marked items to the base rule instead of replacing it, so the focused item still
    // counts as selected.
    bool IsSelected(int item) const override { return Marked.count(item) > 0 || TListViewer::IsSelected(item); }
    std::set<int> Marked;
};

// Records which viewer announced cmListItemSelected.
class SelectionSpy : public TView {
public:
    // The empty rectangle keeps the spy off the screen and out of the mouse's way; it lives on
    // broadcasts alone.
    SelectionSpy() : TView(TRect(0, 0, 0, 0)) { EventMask = evBroadcast; }
    void HandleEvent(TEvent& event) override {
        // The event is not cleared, so other views still get the broadcast. InfoPtr carries the
        // viewer that sent it, which tests compare with their list.
        if (event.What == evBroadcast && event.Message.Command == cmListItemSelected)
            Selected.push_back(event.Message.InfoPtr);
    }
    std::vector<void*> Selected;
};

// Dialog palette entries in which the viewer's parts appear, to be passed to DialogColor.
constexpr uint8_t Normal = 26;
constexpr uint8_t Focus = 27;
constexpr uint8_t Select = 28;
constexpr uint8_t Divider = 29;

class ListViewerTest : public tvtest::ControlTest {
protected:
    // The default rectangle is 20 cells wide and 4 rows high, and the expected positions in the
    // tests rest on that. A scroll bar must already exist, since the list takes its pointer on
    // construction. The list ends up selected, so keys pressed next go to it.
    NumberList* MakeList(int numCols, int range, TScrollBar* vBar = nullptr, TRect r = TRect(2, 2, 22, 6)) {
        spy_ = Add(std::make_unique<SelectionSpy>());
        auto* list = Add(std::make_unique<NumberList>(r, numCols, nullptr, vBar));
        list->SetRange(range);
        list->Select();
        Redraw();
        return list;
    }
    SelectionSpy* spy_ = nullptr;
};

TEST_F(ListViewerTest, OneColumnShowsItemsWithTheFocusedOneInTheFocusedColour) {
    NumberList* list = MakeList(1, 3);
    EXPECT_EQ(Shown(list, 0, 0, 20), " Item 0             ");
    EXPECT_EQ(Shown(list, 0, 2, 20), " Item 2             ");
    EXPECT_EQ(Shown(list, 0, 3, 20), std::string(20, ' '));
    EXPECT_EQ(AttrOf(list, 5, 0), DialogColor(Focus));
    // The highlight fills the whole width of the column, not just the text.
    EXPECT_EQ(AttrOf(list, 19, 0), DialogColor(Focus));
    EXPECT_EQ(AttrOf(list, 5, 1), DialogColor(Normal));
    // One column has no divider inside the view.
    EXPECT_EQ(CharOf(list, 19, 1), ' ');
}

TEST_F(ListViewerTest, WithoutTheFocusTheFocusedItemShowsAsSelected) {
    NumberList* list = MakeList(1, 5);
    // Item 3 is selected without being focused, so it should keep the selected colour whether or
    // not the list has the focus.
    list->Marked = {3};
    auto* other = Add(std::make_unique<TInputLine>(TRect(2, 10, 20, 11), 10));
    other->Select();
    Redraw();
    EXPECT_EQ(AttrOf(list, 3, 0), DialogColor(Select));
    EXPECT_EQ(AttrOf(list, 3, 1), DialogColor(Normal));
    EXPECT_EQ(AttrOf(list, 3, 3), DialogColor(Select));
    list->Select();
    Redraw();
    EXPECT_EQ(AttrOf(list, 3, 0), DialogColor(Focus));
    EXPECT_EQ(AttrOf(list, 3, 3), DialogColor(Select));
}

TEST_F(ListViewerTest, EmptyListSaysSo) {
    NumberList* list = MakeList(1, 0);
    EXPECT_EQ(Shown(list, 0, 0, 8), " <empty>");
    EXPECT_EQ(AttrOf(list, 2, 0), DialogColor(Normal));
}

TEST_F(ListViewerTest, SeveralColumnsRunTopToBottomWithDividers) {
    // 20 cells in two columns: each 11 wide with its divider, the second cut by the edge.
    NumberList* list = MakeList(2, 6);
    EXPECT_EQ(Shown(list, 0, 0, 20), " Item 0   \xB3 Item 4  ");
    EXPECT_EQ(Shown(list, 0, 1, 20), " Item 1   \xB3 Item 5  ");
    EXPECT_EQ(Shown(list, 0, 2, 20), " Item 2   \xB3         ");
    EXPECT_EQ(AttrOf(list, 10, 0), DialogColor(Divider));
    EXPECT_EQ(AttrOf(list, 12, 0), DialogColor(Normal));
    // With 4 rows, item 5 is in column 5 / 4 = 1 and row 5 % 4 = 1. Column 1 starts at cell 11
    // with a blank, so its text begins at cell 12.
    list->FocusItem(5);
    Redraw();
    EXPECT_EQ(AttrOf(list, 12, 1), DialogColor(Focus));
    EXPECT_EQ(AttrOf(list, 2, 0), DialogColor(Normal));
}

// One key press: the list is set up with NumCols and Start, and Focused and TopItem are the values
// expected afterwards.
struct KeyCase {
    const char* Name;
    int NumCols;
    int Start;
    uint16_t Key;
    int Focused;
    int TopItem;
};

// Lets GoogleTest print the case by name instead of as raw bytes.
void PrintTo(const KeyCase& test, std::ostream* out) { *out << test.Name; }

class ListViewerKeys : public ListViewerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListViewerKeys, MoveTheFocus) {
    const KeyCase& c = GetParam();
    // Four rows, 20 items.
    NumberList* list = MakeList(c.NumCols, 20);
    // This scrolls too, so TopItem may already be above 0 before the key: starting at 12 in one
    // column puts it at 12 - 3 = 9.
    list->FocusItem(c.Start);
    h_.Press(c.Key);
    EXPECT_EQ(list->Focused, c.Focused);
    EXPECT_EQ(list->TopItem, c.TopItem);
}

// With 4 rows, one column pages by 4 items and two columns by 8, and targets outside 0 to 19 stop
// at the nearest end. In one column the view scrolls just far enough: focus 4 needs top 1, and
// focus 19 needs top 16. In two columns it scrolls by whole columns: Right from 5 goes to 5 + 4 =
// 9, in the third column, so the top becomes 4. Home and End stay within the items shown, so End
// from the top of two columns gives 8 - 1 = 7.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListViewerKeys,
    ::testing::Values(
        KeyCase{"Down", 1, 0, kbDown, 1, 0}, KeyCase{"DownScrolls", 1, 3, kbDown, 4, 1},
        KeyCase{"UpStopsAtFirst", 1, 0, kbUp, 0, 0}, KeyCase{"DownStopsAtLast", 1, 19, kbDown, 19, 16},
        KeyCase{"PgDn", 1, 0, kbPgDn, 4, 1}, KeyCase{"PgUp", 1, 10, kbPgUp, 6, 6},
        KeyCase{"CtrlPgDnLast", 1, 2, kbCtrlPgDn, 19, 16}, KeyCase{"CtrlPgUpFirst", 1, 12, kbCtrlPgUp, 0, 0},
        KeyCase{"HomeFirstShown", 1, 12, kbHome, 9, 9}, KeyCase{"EndLastShown", 1, 1, kbEnd, 3, 0},
        KeyCase{"CtrlXIsDown", 1, 0, kbCtrlX, 1, 0}, KeyCase{"RightNextColumn", 2, 1, kbRight, 5, 0},
        KeyCase{"RightScrollsByColumn", 2, 5, kbRight, 9, 4}, KeyCase{"LeftPreviousColumn", 2, 5, kbLeft, 1, 0},
        KeyCase{"LeftStopsAtFirst", 2, 2, kbLeft, 0, 0}, KeyCase{"PgDnSeveralColumns", 2, 0, kbPgDn, 8, 4},
        KeyCase{"EndSeveralColumns", 2, 0, kbEnd, 7, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.Name); });

TEST_F(ListViewerTest, LeftAndRightAreLeftToOthersInOneColumn) {
    NumberList* list = MakeList(1, 20);
    list->FocusItem(2);
    // The event is handed to the list directly so that it can be inspected afterwards. Still being
    // evKeyDown means the list did not use it up, and other views may act on it.
    TEvent e = TEvent::Key(kbRight);
    list->HandleEvent(e);
    EXPECT_EQ(e.What, evKeyDown);
    EXPECT_EQ(list->Focused, 2);
}

TEST_F(ListViewerTest, SpaceSelectsTheFocusedItem) {
    NumberList* list = MakeList(1, 5);
    // Moves off item 0 first, which shows that Space leaves the focus where it is.
    h_.Press(kbDown);
    h_.Press(kbSpace);
    ASSERT_EQ(spy_->Selected.size(), 1u);
    EXPECT_EQ(spy_->Selected[0], list);
    EXPECT_EQ(list->Focused, 1);
}

TEST_F(ListViewerTest, SpaceInAnEmptyListSelectsNothing) {
    MakeList(1, 0);
    h_.Press(kbSpace);
    EXPECT_TRUE(spy_->Selected.empty());
}

TEST_F(ListViewerTest, ClickFocusesAndDoubleClickSelects) {
    NumberList* list = MakeList(2, 6);
    // Columns are 11 cells wide, so x 14 falls in column 1, and row 1 gives item 4 + 1 = 5.
    ClickOn(list, 14, 1);  // second column, second row
    EXPECT_EQ(list->Focused, 5);
    EXPECT_TRUE(spy_->Selected.empty());
    ClickOn(list, 3, 2);
    EXPECT_EQ(list->Focused, 2);
    ClickOn(list, 3, 2);  // the second click of a double click
    EXPECT_EQ(list->Focused, 2);
    ASSERT_EQ(spy_->Selected.size(), 1u);
    EXPECT_EQ(spy_->Selected[0], list);
}

TEST_F(ListViewerTest, DoubleClickBelowTheLastItemSelectsNothing) {
    NumberList* list = MakeList(1, 2);
    // Row 3 lies below the two items. The click still moves the focus to the last item, but a
    // double click there must not announce it as chosen.
    ClickOn(list, 3, 3);
    ClickOn(list, 3, 3);
    EXPECT_EQ(list->Focused, 1);
    EXPECT_TRUE(spy_->Selected.empty());
}

TEST_F(ListViewerTest, DraggingMovesTheFocusAndScrollsAtTheEdge) {
    NumberList* list = MakeList(1, 20);
    const TPoint top = At(list, 3, 0);
    // The whole gesture is queued before Process, so the moves and the release are waiting when
    // the list handles the press.
    h_.Driver().PushMouseDown(top.X, top.Y);
    h_.Driver().PushMouseMove(top.X, top.Y + 2);
    h_.Driver().PushMouseUp(top.X, top.Y + 2);
    h_.Process();
    EXPECT_EQ(list->Focused, 2);
    EXPECT_EQ(list->TopItem, 0);
    h_.Driver().PushMouseDown(top.X, top.Y + 2);
    h_.Driver().PushMouseMove(top.X, top.Y + 6);  // below the list
    // Time passes with the button held below the view, which lets the scrolling repeat.
    h_.Driver().AdvanceClock(3000);
    h_.Driver().PushMouseUp(top.X, top.Y + 6);
    h_.Process();
    // How far it scrolls depends on timing, so only a lower bound is checked: a focus of at least
    // 5 means a top of at least 2. The focused item stays in the bottom row, 3 below the top.
    EXPECT_GT(list->Focused, 4);
    EXPECT_EQ(list->TopItem, list->Focused - 3);
    EXPECT_TRUE(spy_->Selected.empty());
}

TEST_F(ListViewerTest, ScrollBarFollowsTheFocusAndMovesIt) {
    auto* bar = Add(std::make_unique<TScrollBar>(TRect(22, 2, 23, 6)));
    NumberList* list = MakeList(1, 20, bar);
    EXPECT_EQ(bar->Max, 19);
    // A page step is one less than the 4 rows.
    EXPECT_EQ(bar->PgStep, 3);
    h_.Press(kbCtrlPgDn);
    EXPECT_EQ(bar->Value, 19);
    // The view stood at top 16 after the jump to the end. Item 7 lies above it, so the list
    // scrolls up only until 7 is in the first row.
    bar->SetValue(7);
    EXPECT_EQ(list->Focused, 7);
    EXPECT_EQ(list->TopItem, 7);
    // The bar's down arrow steps the focus.
    ClickOn(bar, 0, 3);
    EXPECT_EQ(list->Focused, 8);
    EXPECT_EQ(bar->Value, 8);
    // Shrinking the range pulls the focus from 8 back to the last item, 4. The top follows to 4 -
    // 3 = 1, and the bar takes over the new limit and value.
    list->SetRange(5);
    EXPECT_EQ(list->Focused, 4);
    EXPECT_EQ(list->TopItem, 1);
    EXPECT_EQ(bar->Max, 4);
    EXPECT_EQ(bar->Value, 4);
}

// The wheel as a terminal reports it (SGR buttons 64 and 65), over a cell of a view.
void Wheel(tvtest::TestHarness<>& h, TPoint at, bool isUp) {
    const std::string report = "\x1b[<" + std::string(isUp ? "64" : "65") + ";" + std::to_string(at.X + 1) + ";" +
                               std::to_string(at.Y + 1) + "M";
    h.Driver().PushBytes(report);
    h.Process();
}

TEST_F(ListViewerTest, WheelMovesTheViewByThreeLinesAndLeavesTheFocus) {
    auto* bar = Add(std::make_unique<TScrollBar>(TRect(22, 2, 23, 6)));
    NumberList* list = MakeList(1, 10, bar);
    const TPoint over = At(list, 3, 1);
    // Ten items in 4 rows allow a top of at most 10 - 4 = 6, so the third step down changes
    // nothing, and neither does the third step up at 0.
    const std::vector<std::pair<bool, int>> steps = {{false, 3}, {false, 6}, {false, 6},
                                                     {true, 3},  {true, 0},  {true, 0}};
    for (const auto& [isUp, top] : steps) {
        Wheel(h_, over, isUp);
        EXPECT_EQ(list->TopItem, top) << (isUp ? "up" : "down");
        EXPECT_EQ(list->Focused, 0);
        EXPECT_EQ(bar->Value, 0) << "the bar shows the focus, which stays";
    }
    Wheel(h_, over, false);
    EXPECT_EQ(Shown(list, 0, 0, 8), " Item 3 ");
    // The focus moves from 0 to 1, which lies above the current top of 3, so the view scrolls back
    // to show it.
    h_.Press(kbDown);
    EXPECT_EQ(list->Focused, 1);
    EXPECT_EQ(list->TopItem, 1) << "moving the focus brings it back into view";
}

TEST_F(ListViewerTest, WheelMovesAListOfColumnsAColumnAtATime) {
    NumberList* list = MakeList(2, 17);  // 4 rows, 2 columns: 5 columns of items
    const TPoint over = At(list, 3, 1);
    // Two of the five columns are shown, so the last possible top is the start of the fourth
    // column, 3 * 4 = 12. The repeated 12 is a step that finds no room.
    for (int top : {4, 8, 12, 12}) {
        Wheel(h_, over, false);
        EXPECT_EQ(list->TopItem, top);
    }
    Wheel(h_, over, true);
    EXPECT_EQ(list->TopItem, 8);
    EXPECT_EQ(list->Focused, 0);
}

TEST_F(ListViewerTest, WheelGoesToTheListUnderTheMouse) {
    NumberList* first = MakeList(1, 10);
    // The second list is not selected, so scrolling it shows that the wheel follows the mouse
    // position and not the focus.
    auto* second = Add(std::make_unique<NumberList>(TRect(30, 2, 50, 6), 1, nullptr, nullptr));
    second->SetRange(10);
    first->Select();
    Wheel(h_, At(second, 2, 2), false);
    EXPECT_EQ(second->TopItem, 3);
    EXPECT_EQ(first->TopItem, 0);
    EXPECT_TRUE(first->GetState(sfSelected)) << "the wheel does not move the focus between views";
    Wheel(h_, At(first, 0, 0) - TPoint(1, 1), false);  // on the dialog, beside the lists
    EXPECT_EQ(first->TopItem, 0);
    EXPECT_EQ(second->TopItem, 3);
}

TEST_F(ListViewerTest, ClickOnTheScrollBarFocusesTheList) {
    auto* bar = Add(std::make_unique<TScrollBar>(TRect(22, 2, 23, 6)));
    NumberList* list = MakeList(1, 20, bar);
    auto* other = Add(std::make_unique<TInputLine>(TRect(2, 10, 20, 11), 10));
    // MakeList has selected the list, so the focus must move away first or the final check would
    // prove nothing.
    other->Select();
    ClickOn(bar, 0, 3);
    EXPECT_TRUE(list->GetState(sfSelected));
}

TEST_F(ListViewerTest, ScrollBarIsHiddenWhileTheListIsNotActive) {
    auto* bar = Add(std::make_unique<TScrollBar>(TRect(22, 2, 23, 6)));
    NumberList* list = MakeList(1, 20, bar);
    EXPECT_TRUE(bar->GetState(sfVisible));
    // The state is set on the list alone; the bar follows it in both directions.
    list->SetState(sfActive, false);
    EXPECT_FALSE(bar->GetState(sfVisible));
    list->SetState(sfActive, true);
    EXPECT_TRUE(bar->GetState(sfVisible));
}

TEST(ListViewerGroup, EmptyingTheGroupWithTheBarInFrontIsSafe) {
    TGroup group(TRect(0, 0, 30, 10));
    group.SetState(sfActive, true);
    // The list needs the bar's address before the group owns the bar. Moving the unique_ptr passes
    // on ownership without changing that address, and inserting the bar second puts it in front.
    auto bar = std::make_unique<TScrollBar>(TRect(20, 0, 21, 9));
    auto* list = group.Insert(std::make_unique<TListViewer>(TRect(0, 0, 20, 9), 1, nullptr, bar.get()));
    group.Insert(std::move(bar));
    // Both the group and the list are active, so the list's link to its bar is in use when the
    // group is emptied.
    list->SetState(sfActive, true);
    group.DeleteAll();
    EXPECT_EQ(group.First(), nullptr);
}

TEST(ListViewerStream, KeepsItsFieldsAndScrollBarLinks) {
    RegisterViews();
    RegisterWindows();
    RegisterListViewers();
    TGroup group(TRect(0, 0, 30, 10));
    // Insertion order fixes the positions read back later: the list, inserted last, is At(1), the
    // vertical bar At(2) and the horizontal bar At(3).
    auto* hBar = group.Insert(std::make_unique<TScrollBar>(TRect(0, 9, 20, 10)));
    auto* vBar = group.Insert(std::make_unique<TScrollBar>(TRect(20, 0, 21, 9)));
    auto* list = group.Insert(std::make_unique<TListViewer>(TRect(0, 0, 20, 9), 2, hBar, vBar));
    list->SetRange(40);
    // Two columns of 9 rows show 18 items, so focusing item 25 forces a scroll. TopItem is then
    // not 0, and losing it in the stream would be noticed.
    list->FocusItem(25);
    TMemoryStream s;
    s.Put(&group);
    s.Seek(0);
    std::unique_ptr<TGroup> back = s.GetAs<TGroup>();
    ASSERT_TRUE(back);
    ASSERT_TRUE(s.Ok());
    auto* backList = dynamic_cast<TListViewer*>(back->At(1));
    ASSERT_NE(backList, nullptr);
    EXPECT_EQ(backList->NumCols, 2);
    EXPECT_EQ(backList->Range, 40);
    EXPECT_EQ(backList->Focused, 25);
    EXPECT_EQ(backList->TopItem, list->TopItem);
    EXPECT_EQ(backList->VScrollBar, back->At(2));
    EXPECT_EQ(backList->HScrollBar, back->At(3));
}

}  // namespace
