/*
 * Draws and drives a set of text items in columns, which the user marks independently (check
 * boxes) or one at a time (radio buttons). Input goes from HandleEvent to HandleKey or
 * HandleMouse, which move Sel and call the hooks Press and MovedTo; the derived classes turn those
 * into changes of Value, and DrawBox asks Mark how to paint the result. Sel is the current item,
 * Value the data exchanged through GetData and SetData, and EnableMask has one bit for each of the
 * first 32 items. Items fill a column from top to bottom before the next one starts, a layout
 * shared by Row, Column, FindSel and Step.
 */
#include "tv/cluster.h"

#include <algorithm>
#include <cstring>

#include "tv/group.h"
#include "tv/hot_key.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

// The icons are five cells wide to match ItemTextIndent, and the blank at index 2 is the cell
// DrawBox overwrites with the marker.
constexpr std::string_view CheckBoxIcon = " [ ] ";
// Index 0 is drawn for an unmarked item, index 1 for a marked one.
constexpr std::string_view CheckBoxMarker = " X";
constexpr std::string_view RadioButtonIcon = " ( ) ";
constexpr std::string_view RadioButtonMarker = " \x07";
// Cells between the start of an item and its text, and between two columns.
constexpr int ItemTextIndent = 5;
// Added to the widest text of a column: five cells for the icon and one free cell before the next
// column.
constexpr int ColumnGap = 6;
// Items past these cannot be enabled one by one, or marked in a check-box word.
constexpr int MaxMaskItems = 32;
constexpr int MaxCheckBoxItems = 16;

}  // namespace

// Takes ownership of next and returns the new head, so nested calls build a list in reading order.
std::unique_ptr<TSItem> NewSItem(std::string_view value, std::unique_ptr<TSItem> next) {
    auto item = std::make_unique<TSItem>();
    item->Value = std::string(value);
    item->Next = std::move(next);
    return item;
}

TCluster::TCluster(const TRect& bounds, std::unique_ptr<TSItem> strings) : TView(bounds) {
    // The texts are copied, so the list may be freed when the constructor returns.
    for (const TSItem* p = strings.get(); p != nullptr; p = p->Next.get()) Strings.push_back(p->Value);
    Init();
}

TCluster::TCluster(const TRect& bounds, TClusterItems strings) : TView(bounds) {
    for (std::string_view s : strings) Strings.emplace_back(s);
    Init();
}

void TCluster::Init() {
    // The two processing options let the cluster see keys while another view has the focus;
    // HandleKey decides what it accepts then.
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    State |= sfCursorVis;
    Cursor = TPoint(2, 0);
}

TCluster::TCluster(TStream& s) : TView(s) {
    // The reads must follow the order in which Store writes.
    Value = s.ReadWord();
    Sel = s.ReadInteger();
    EnableMask = s.ReadDWord();
    uint16_t count = s.ReadWord();
    // Every item takes at least its length byte.
    if (count > s.Remaining()) {
        s.Error(stReadError, 0);
        count = 0;
    }
    for (uint16_t i = 0; i < count && s.Ok(); ++i) Strings.push_back(s.ReadStr());
    // Pulled into the item range because drawing and key handling use Sel as an item number.
    Sel = Count() > 0 ? std::clamp(Sel, 0, Count() - 1) : 0;
}

void TCluster::Store(TStream& s) const {
    TView::Store(s);
    s.WriteWord(Value);
    s.WriteInteger(static_cast<int16_t>(Sel));
    s.WriteDWord(EnableMask);
    s.WriteWord(static_cast<uint16_t>(Strings.size()));
    for (const std::string& item : Strings) s.WriteStr(item);
}

const TPalette& TCluster::GetPalette() const {
    static const TPalette palette{16, 17, 18, 18, 31};
    return palette;
}

uint16_t TCluster::GetHelpCtx() const {
    if (State & sfDragging) return hcDragging;
    // Items have consecutive help contexts: HelpCtx 100 with Sel 2 gives 102. Without this test,
    // adding Sel would turn "no context" into an unrelated one.
    if (HelpCtx == hcNoContext) return hcNoContext;
    return static_cast<uint16_t>(HelpCtx + Sel);
}

uint16_t TCluster::DataSize() { return sizeof(uint16_t); }

// The record needs room for two bytes; memcpy puts no alignment demand on it.
void TCluster::GetData(void* rec) { std::memcpy(rec, &Value, sizeof(Value)); }

void TCluster::SetData(const void* rec) {
    std::memcpy(&Value, rec, sizeof(Value));
    DrawView();
}

// Neutral hooks: the base marks nothing and ignores presses and moves, leaving the meaning of
// Value to derived classes.
bool TCluster::Mark(int) { return false; }
void TCluster::Press(int) {}
void TCluster::MovedTo(int) {}

bool TCluster::ButtonState(int item) const {
    // Shifting a 32-bit mask by 32 or more is undefined, so items beyond it count as disabled.
    if (item < 0 || item >= MaxMaskItems) return false;
    return (EnableMask >> item) & 1u;
}

void TCluster::SetButtonState(uint32_t mask, bool enable) {
    if (enable) {
        EnableMask |= mask;
    } else {
        EnableMask &= ~mask;
    }
    // Three items give the mask 7; when none of those bits is set the cluster stops being
    // selectable and HandleEvent ignores input. The limit keeps the shift below 32, so larger
    // clusters keep their option unchanged.
    if (Count() < MaxMaskItems) {
        const uint32_t all = (1u << Count()) - 1u;
        if (EnableMask & all) {
            Options |= ofSelectable;
        } else {
            Options &= static_cast<uint16_t>(~ofSelectable);
        }
    }
    DrawView();
}

void TCluster::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfFocused | sfDisabled)) DrawView();
}

int TCluster::Row(int item) const { return item % std::max(1, Size.Y); }

// Adds up the widest text plus ColumnGap for the columns to the left. With two rows and texts of 3
// and 5 cells in the first column, item 2 starts at 5 + 6 = 11.
int TCluster::Column(int item) const {
    const int rows = std::max(1, Size.Y);
    if (item < rows) return 0;
    int width = 0;
    int col = -ColumnGap;
    int l = 0;
    for (int i = 0; i <= item; ++i) {
        if (i % rows == 0) {
            col += width + ColumnGap;
            width = 0;
        }
        // Past the last item l keeps its last value, so columns beyond the end still have a start;
        // FindSel and the right focus marker ask for them.
        if (i < Count()) l = CStrLen(Strings[static_cast<size_t>(i)]);
        width = std::max(width, l);
    }
    return col;
}

// Steps a column at a time until the next one starts right of p, then adds the row. Column starts
// grow by at least ColumnGap, so the loop ends. If columns start at 0 and 11 with two rows, the
// point (12, 1) gives 2 + 1 = item 3.
int TCluster::FindSel(TPoint p) const {
    if (!GetExtent().Contains(p)) return -1;
    const int rows = std::max(1, Size.Y);
    int i = 0;
    while (p.X >= Column(i + rows)) i += rows;
    const int s = i + p.Y;
    return s < Count() ? s : -1;
}

void TCluster::DrawBox(std::string_view icon, std::string_view marker) {
    // The low byte picks the text colour and the high byte the shortcut colour, as entries of
    // GetPalette: 0x0301 means entry 1 and entry 3.
    const uint16_t cNorm = GetColor(0x0301);
    const uint16_t cSel = GetColor(0x0402);
    const uint16_t cDis = GetColor(0x0505);
    const bool focused = (State & sfFocused) != 0;
    const bool disabled = (State & sfDisabled) != 0;
    const int rows = std::max(1, Size.Y);
    for (int y = 0; y < Size.Y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', static_cast<uint8_t>((disabled ? cDis : cNorm) & 0xFF), Size.X);
        for (int column = 0; column * rows + y < Count(); ++column) {
            const int cur = column * rows + y;
            const int col = Column(cur);
            const std::string& text = Strings[static_cast<size_t>(cur)];
            if (col >= Size.X || col + CStrLen(text) + ItemTextIndent >= MaxViewWidth) continue;
            uint16_t color = cNorm;
            // Disabled wins over focused, so a disabled current item does not get the selected
            // colour.
            if (disabled || !ButtonState(cur)) {
                color = cDis;
            } else if (cur == Sel && focused) {
                color = cSel;
            }
            // The blanks run to the right edge of the view, so columns must be drawn left to
            // right, each over the tail of the one before.
            b.MoveChar(col, ' ', static_cast<uint8_t>(color & 0xFF), Size.X - col);
            b.MoveStr(col, icon, static_cast<uint8_t>(color & 0xFF));
            b.PutChar(col + 2, static_cast<uint8_t>(marker[Mark(cur) ? 1 : 0]));
            b.MoveCStr(col + ItemTextIndent, text, color);
            if (ShowMarkers && focused && cur == Sel) {
                b.PutChar(col, MarkerFocusedLeft);
                b.PutChar(Column(cur + rows) - 1, MarkerFocusedRight);
            }
        }
        WriteBuf(0, y, Size.X, 1, b);
    }
    SetCursor(Column(Sel) + 2, Row(Sel));
}

void TCluster::Draw() {}

void TCluster::MoveSel(int item) {
    if (item < 0 || item >= Count()) return;
    Sel = item;
    // MovedTo may change Value, so it has to run before the redraw.
    MovedTo(Sel);
    DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!(Options & ofSelectable)) return;
    if (event.What == evMouseDown) {
        HandleMouse(event);
    } else if (event.What == evKeyDown) {
        HandleKey(event);
    }
}

void TCluster::HandleMouse(TEvent& event) {
    const int i = FindSel(MakeLocal(event.Mouse.Where));
    // MovedTo is not called here, so a radio button's Value stays as it was until the mouse button
    // is released.
    if (i != -1 && ButtonState(i)) Sel = i;
    DrawView();
    // The cursor shows whether releasing here takes the item.
    do {
        if (FindSel(MakeLocal(event.Mouse.Where)) == Sel) {
            ShowCursor();
        } else {
            HideCursor();
        }
    } while (MouseEvent(event, evMouseMove));
    ShowCursor();
    // Dragging off the item before the release cancels the press.
    if (FindSel(MakeLocal(event.Mouse.Where)) == Sel && ButtonState(Sel)) {
        Press(Sel);
        DrawView();
    }
    ClearEvent(event);
}

// With 7 items in 3 rows, Right from 4 gives 7, which is past the end, so (7 + 1) % 3 = 2: next
// row, first column. Left from 1 gives -2, so 9 - 2 - 1 = 6: the row above, last column.
int TCluster::Step(uint16_t key, int s) const {
    const int count = Count();
    const int rows = std::max(1, Size.Y);
    switch (key) {
    case kbUp: return s > 0 ? s - 1 : count - 1;
    case kbDown: return s + 1 < count ? s + 1 : 0;
    case kbRight:
        s += rows;
        if (s >= count) {
            // Past the last column: the next row of the first column.
            s = (s + 1) % rows;
            if (s >= count) s = 0;
        }
        return s;
    case kbLeft:
        if (s == 0) return count - 1;
        s -= rows;
        if (s < 0) {
            // Before the first column: the row above in the last column.
            s = ((count + rows - 1) / rows) * rows + s - 1;
            if (s >= count) s = count - 1;
        }
        return s;
    default: return -1;
    }
}

void TCluster::HandleKey(TEvent& event) {
    const int count = Count();
    if (count == 0) return;
    const bool focused = (State & sfFocused) != 0;
    const uint16_t key = CtrlToArrow(event.KeyDown.KeyCode);
    if (key == kbUp || key == kbDown || key == kbLeft || key == kbRight) {
        if (!focused) return;
        // Disabled items are stepped over; coming back to the start ends the walk.
        const int start = std::clamp(Sel, 0, count - 1);
        int s = start;
        do {
            s = Step(key, s);
        } while (!(ButtonState(s) || s == start));
        MoveSel(s);
        ClearEvent(event);
        return;
    }
    // Alt shortcuts work in either phase, but a plain letter must wait for post-processing when
    // the focus is elsewhere, so that the focused view gets it first.
    const bool plainAllowed = focused || (Owner != nullptr && Owner->Phase == TPhase::PostProcess);
    for (int i = 0; i < count; ++i) {
        const char hot = HotKey(Strings[static_cast<size_t>(i)]);
        if (hot == 0) continue;
        if (event.KeyDown.KeyCode == GetAltCode(hot) ||
            (plainAllowed && MatchesHotKey(hot, event.KeyDown.CharCode()))) {
            // The key of a disabled item is left uncleared and stays available to other views.
            if (ButtonState(i)) {
                // If the focus is refused nothing is pressed, yet the key is still used up.
                if (Focus()) {
                    Sel = i;
                    MovedTo(Sel);
                    Press(Sel);
                    DrawView();
                }
                ClearEvent(event);
            }
            return;
        }
    }
    if (event.KeyDown.CharCode() == ' ' && focused && ButtonState(Sel)) {
        Press(Sel);
        DrawView();
        ClearEvent(event);
    }
}

// --- Check boxes.

uint16_t TCheckBoxes::StreamType() const { return otCheckBoxes; }

std::unique_ptr<TStreamable> TCheckBoxes::Build(TStream& s) { return std::make_unique<TCheckBoxes>(s); }

void TCheckBoxes::Draw() { DrawBox(CheckBoxIcon, CheckBoxMarker); }

bool TCheckBoxes::Mark(int item) { return item >= 0 && item < MaxCheckBoxItems && (Value & (1u << item)) != 0; }

// Flips the item's bit and leaves the others alone: pressing item 1 turns 0b0101 into 0b0111.
void TCheckBoxes::Press(int item) {
    if (item >= 0 && item < MaxCheckBoxItems) Value = static_cast<uint16_t>(Value ^ (1u << item));
}

// --- Radio buttons.

uint16_t TRadioButtons::StreamType() const { return otRadioButtons; }

std::unique_ptr<TStreamable> TRadioButtons::Build(TStream& s) { return std::make_unique<TRadioButtons>(s); }

void TRadioButtons::Draw() { DrawBox(RadioButtonIcon, RadioButtonMarker); }

// Value is the item number itself, so at most one item is marked.
bool TRadioButtons::Mark(int item) { return item == Value; }

void TRadioButtons::Press(int item) { Value = static_cast<uint16_t>(item); }

// Moving by arrow key therefore also chooses the item, without a separate press.
void TRadioButtons::MovedTo(int item) { Value = static_cast<uint16_t>(item); }

void TRadioButtons::SetData(const void* rec) {
    // The base must copy Value before Sel is derived from it. With 4 items and Value 9, Sel
    // becomes 3 and no item is marked.
    TCluster::SetData(rec);
    // A value past the items leaves no item pressed; the focus stays on a real item.
    Sel = Count() > 0 ? std::min<int>(Value, Count() - 1) : 0;
    DrawView();
}

}  // namespace tv
