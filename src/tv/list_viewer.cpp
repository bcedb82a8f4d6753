/*
 * Displays a numbered range of items in one or more columns and keeps one of them focused. Items
 * run down each column and then on to the next, starting at TopItem; Draw, ItemAt and the
 * scrolling code must agree on this order. Keys, mouse and the vertical scroll bar lead to
 * FocusItemNum, which clamps the item before FocusItem scrolls to it and updates the bar. Derived
 * classes supply the text through GetText and set the number of items with SetRange.
 */
#include "tv/list_viewer.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/scroll_bar.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

// Palette colour indices.
constexpr uint8_t ActiveColor = 1;
constexpr uint8_t InactiveColor = 2;
constexpr uint8_t FocusedColor = 3;
constexpr uint8_t SelectedColor = 4;
constexpr uint8_t DividerColor = 5;

// Markers around items on a monochrome screen: focused, selected, normal.
constexpr std::array<uint8_t, 6> MonoMarkers = {175, 174, 26, 27, ' ', ' '};

}  // namespace

// NumCols is kept at 1 or more because it is used as a divisor. Either scroll bar may be null.
TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), NumCols(std::max(1, numCols)) {
    Options |= ofFirstClick | ofSelectable;
    EventMask |= evBroadcast;
    SetScrollSteps();
}

TListViewer::TListViewer(TStream& s) : TView(s) {
    s.GetPeerViewPtr(HScrollBar);
    s.GetPeerViewPtr(VScrollBar);
    // The lower bound protects later divisions by NumCols, just as in the other constructor.
    NumCols = std::clamp<int>(s.ReadInteger(), 1, MaxViewWidth);
    TopItem = std::max<int>(0, s.ReadInteger());
    Focused = std::max<int>(0, s.ReadInteger());
    Range = std::max<int>(0, s.ReadInteger());
}

uint16_t TListViewer::StreamType() const { return otListViewer; }

void TListViewer::Store(TStream& s) const {
    TView::Store(s);
    s.PutPeerViewPtr(HScrollBar);
    s.PutPeerViewPtr(VScrollBar);
    s.WriteInteger(static_cast<int16_t>(NumCols));
    s.WriteInteger(static_cast<int16_t>(TopItem));
    s.WriteInteger(static_cast<int16_t>(Focused));
    s.WriteInteger(static_cast<int16_t>(Range));
}

std::unique_ptr<TStreamable> TListViewer::Build(TStream& s) { return std::make_unique<TListViewer>(s); }

const TPalette& TListViewer::GetPalette() const {
    static const TPalette palette{std::span<const uint8_t>(cpListViewer)};
    return palette;
}

void TListViewer::SetScrollSteps() {
    if (VScrollBar != nullptr) {
        // One column pages by a screenful less the line kept; several columns by all of them.
        if (NumCols == 1)
            VScrollBar->SetStep(std::max(1, Size.Y - 1), 1);
        else
            VScrollBar->SetStep(std::max(1, ItemsShown()), std::max(1, Size.Y));
    }
    if (HScrollBar != nullptr) HScrollBar->SetStep(std::max(1, Size.X / NumCols), 1);
}

void TListViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    // Both calls depend on the new Size, so they follow the base call.
    SetScrollSteps();
    ScrollToFocused();
}

std::string TListViewer::GetText(int, int) const { return {}; }

// By default the focused item is the only selected one; an override can mark several.
bool TListViewer::IsSelected(int item) const { return item == Focused; }

void TListViewer::Draw() {
    const bool hasFocus = GetState(sfSelected | sfActive);
    const uint8_t normal = MapColor(hasFocus ? ActiveColor : InactiveColor);
    const uint8_t focusedColor = MapColor(FocusedColor);
    const uint8_t selected = MapColor(SelectedColor);
    const uint8_t divider = MapColor(DividerColor);
    const int indent = HScrollBar != nullptr ? std::max(0, HScrollBar->Value) : 0;
    const int colWidth = ColumnWidth();
    // Only the rows and columns that can show are drawn: a viewer may have many more
    // columns than cells.
    TRect visible = GetClipRect();
    visible.Intersect(TRect(0, 0, std::min(Size.X, MaxViewWidth), Size.Y));
    // The extra column covers one that is partly visible: a right edge of 50 and a column width of
    // 20 give 3 columns.
    const int columns = std::min(NumCols, visible.B.X / colWidth + 1);
    TDrawBuffer b;
    for (int y = visible.A.Y; y < visible.B.Y; ++y) {
        for (int column = 0; column < columns; ++column) {
            // With 10 rows and TopItem 20, row 3 of column 1 shows item 33.
            const int item = column * Size.Y + y + TopItem;
            const int x = column * colWidth;
            uint8_t color = normal;
            // The marker is the index of a left and right pair in MonoMarkers: 0 for focused, 2
            // for selected, 4 for normal.
            int marker = 4;
            if (hasFocus && item == Focused && Range > 0) {
                color = focusedColor;
                marker = 0;
                SetCursor(x + 1, y);
            } else if (item < Range && IsSelected(item)) {
                color = selected;
                marker = 2;
            }
            b.MoveChar(x, ' ', color, colWidth);
            if (item < Range) {
                // The text is requested with the scrolled-off part included. With a width of 20
                // and an indent of 5, 25 characters are asked for and the first 5 are skipped.
                const std::string text = GetText(item, colWidth + indent);
                if (static_cast<int>(text.size()) > indent)
                    b.MoveStr(x + 1,
                              std::string_view(text).substr(static_cast<size_t>(indent), static_cast<size_t>(colWidth)),
                              color);
                if (ShowMarkers) {
                    b.PutChar(x, MonoMarkers[static_cast<size_t>(marker)]);
                    b.PutChar(x + colWidth - 2, MonoMarkers[static_cast<size_t>(marker + 1)]);
                }
            } else if (y == 0 && column == 0) {
                b.MoveStr(x + 1, ListEmptyText, MapColor(ActiveColor));
            }
            // Drawn after the text, which can run across the divider's cell.
            b.MoveChar(x + colWidth - 1, ListDivider, divider, 1);
        }
        WriteLine(0, y, Size.X, 1, b);
    }
}

void TListViewer::ScrollToFocused() {
    const int shown = std::max(1, ItemsShown());
    const int rows = std::max(1, Size.Y);
    if (Focused < TopItem) {
        // Several columns scroll so that TopItem starts a column: with 10 rows, moving up to item
        // 17 gives TopItem 10.
        TopItem = NumCols == 1 ? Focused : Focused - Focused % rows;
    } else if (Focused >= TopItem + shown) {
        // The focused item ends up in the last row or last column. With 10 rows, item 25 in one
        // column gives TopItem 16; item 47 in three columns gives 47 - 7 - 20 = 20.
        TopItem = NumCols == 1 ? Focused - rows + 1 : Focused - Focused % rows - rows * (NumCols - 1);
    }
    TopItem = std::max(0, TopItem);
}

void TListViewer::ScrollBy(int lines) {
    // Columns side by side move a column at a time, so that they stay whole.
    const int rows = std::max(1, Size.Y);
    const int step = NumCols == 1 ? lines : (lines < 0 ? -rows : rows);
    // This is the furthest TopItem that still fills the view. For 47 items and 10 rows it is 37
    // with one column and, with three, (46 / 10 - 2) * 10 = 20.
    const int last = NumCols == 1 ? std::max(0, Range - rows) : std::max(0, (Range - 1) / rows - (NumCols - 1)) * rows;
    const int top = std::clamp(TopItem + step, 0, std::max(last, 0));
    if (top == TopItem) return;
    // Only the view moves; Focused and the scroll bar keep their values, so the focused item can
    // scroll out of sight.
    TopItem = top;
    DrawView();
}

void TListViewer::FocusItem(int item) {
    // Set before the bar is updated: the bar's change broadcast leads back to FocusItemNum, which
    // then finds the item already focused and does not call here again. The item is not
    // range-checked at this point.
    Focused = item;
    ScrollToFocused();
    if (VScrollBar != nullptr) VScrollBar->SetValue(item);
    DrawView();
}

void TListViewer::FocusItemNum(int item) {
    item = Range > 0 ? std::clamp(item, 0, Range - 1) : 0;
    if (item != Focused) FocusItem(item);
    DrawView();
}

void TListViewer::SelectItem(int) { message(Owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::SetRange(int aRange) {
    Range = std::max(0, aRange);
    // Focused is fitted first because both TopItem and the bar's value follow from it. Shrinking
    // from 50 items to 10 moves a focus on 30 to 9; an empty list gives 0.
    if (Focused >= Range) Focused = std::max(0, Range - 1);
    if (TopItem > Focused) TopItem = 0;
    ScrollToFocused();
    if (VScrollBar != nullptr)
        VScrollBar->SetParams(Focused, 0, std::max(0, Range - 1), VScrollBar->PgStep, VScrollBar->ArStep);
    DrawView();
}

void TListViewer::ShowScrollBar(TScrollBar* bar) {
    // Only a bar still beside the viewer: while a group empties itself the bar may be gone.
    if (bar == nullptr || Owner == nullptr || !Owner->Contains(bar)) return;
    if (GetState(sfActive) && GetState(sfVisible))
        bar->Show();
    else
        bar->Hide();
}

void TListViewer::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfActive | sfVisible)) {
        ShowScrollBar(HScrollBar);
        ShowScrollBar(VScrollBar);
        DrawView();
    }
}

// The inverse of the layout in Draw. The result can lie past the last item, so callers must clamp
// or check it.
int TListViewer::ItemAt(TPoint local) const { return local.Y + Size.Y * (local.X / ColumnWidth()) + TopItem; }

void TListViewer::HandleMouse(TEvent& event) {
    // Taken now because the tracking loop overwrites event.
    const bool doubleClick = (event.Mouse.EventFlags & meDoubleClick) != 0;
    int oldItem = Focused;
    int newItem = MouseInView(event.Mouse.Where) ? ItemAt(MakeLocal(event.Mouse.Where)) : oldItem;
    const int rows = std::max(1, Size.Y);
    int autos = 0;
    do {
        if (newItem != oldItem) FocusItemNum(newItem);
        oldItem = newItem;
        const TPoint mouse = MakeLocal(event.Mouse.Where);
        if (MouseInView(event.Mouse.Where)) {
            newItem = ItemAt(mouse);
            // In a do-while loop this jumps to the condition, so the next mouse event is still
            // fetched.
            continue;
        }
        // Held outside: scroll one step every few auto-repeats, towards the mouse.
        if (event.What == evMouseAuto) ++autos;
        if (autos < ListMouseAutosToSkip) continue;
        autos = 0;
        if (NumCols == 1) {
            if (mouse.Y < 0)
                newItem = Focused - 1;
            else if (mouse.Y >= Size.Y)
                newItem = Focused + 1;
        } else if (mouse.X < 0) {
            newItem = Focused - rows;
        } else if (mouse.X >= Size.X) {
            newItem = Focused + rows;
        } else if (mouse.Y < 0) {
            // Above or below the view, the focus goes to the first or last row of its column: from
            // item 17 with 10 rows, to 10 or 19.
            newItem = Focused - Focused % rows;
        } else if (mouse.Y >= Size.Y) {
            newItem = Focused - Focused % rows + rows - 1;
        }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    // The loop can end with newItem computed but not yet focused, so it is applied here.
    FocusItemNum(newItem);
    // A double click on an empty cell gives an item outside the range and selects nothing.
    if (doubleClick && newItem >= 0 && newItem < Range) SelectItem(newItem);
    ClearEvent(event);
}

bool TListViewer::HandleKey(TEvent& event) {
    if (event.KeyDown.CharCode() == ' ' && Focused < Range) {
        SelectItem(Focused);
        return true;
    }
    int newItem = Focused;
    switch (CtrlToArrow(event.KeyDown.KeyCode)) {
    case kbUp: newItem = Focused - 1; break;
    case kbDown: newItem = Focused + 1; break;
    case kbRight:
        // With one column there is nothing to the side, so the key is left for other views.
        if (NumCols == 1) return false;
        newItem = Focused + Size.Y;
        break;
    case kbLeft:
        if (NumCols == 1) return false;
        newItem = Focused - Size.Y;
        break;
    case kbPgDn: newItem = Focused + ItemsShown(); break;
    case kbPgUp: newItem = Focused - ItemsShown(); break;
    // Home and End stay within the visible page, while Ctrl with PgUp or PgDn goes to the ends of
    // the list.
    case kbHome: newItem = TopItem; break;
    case kbEnd: newItem = TopItem + ItemsShown() - 1; break;
    case kbCtrlPgDn: newItem = Range - 1; break;
    case kbCtrlPgUp: newItem = 0; break;
    default: return false;
    }
    // The cases above may step outside the range; the clamping here stops them at the first or
    // last item.
    FocusItemNum(newItem);
    return true;
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
    case evMouseDown: HandleMouse(event); break;
    case evMouseWheel:
        ScrollBy(event.Mouse.WheelStep());
        ClearEvent(event);
        break;
    case evKeyDown:
        if (HandleKey(event)) ClearEvent(event);
        break;
    case evBroadcast:
        if (!(Options & ofSelectable)) break;
        // A missing bar is a null pointer, so a null InfoPtr would match it below and lead to
        // reading Value through null.
        if (event.Message.InfoPtr == nullptr) break;
        if (event.Message.Command == cmScrollBarClicked &&
            (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
            Focus();
        } else if (event.Message.Command == cmScrollBarChanged) {
            if (event.Message.InfoPtr == VScrollBar)
                FocusItemNum(VScrollBar->Value);
            else if (event.Message.InfoPtr == HScrollBar)
                DrawView();
        }
        break;
    default: break;
    }
}

}  // namespace tv
