/*
 * Lets the user pick a text attribute, either by colour from a grid of blocks or, as a monochrome
 * attribute, from a short list of radio buttons. A choice made by mouse or key goes to the owner
 * as a broadcast carrying the new foreground or background number. In the other direction a
 * cmColorSet broadcast brings in a whole attribute, from which each view takes its part and
 * redraws. That path sends nothing back, so loading an attribute does not echo as a change.
 */
#include "tv/color_selector.h"

#include "tv/color_items.h"
#include "tv/group.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

constexpr int ColorsPerRow = 4;
constexpr int CellsPerColor = 3;
constexpr uint8_t ColorBlock = 0xDB;  // full block
constexpr uint8_t ColorMark = 0x08;   // inverse bullet
// Black would hide its mark: black on light gray instead.
constexpr uint8_t BlackMarkAttr = 0x70;
// Cells beside the blocks: the owner's static text colour.
constexpr uint8_t BlankColor = 6;

}  // namespace

TColorSelector::TColorSelector(const TRect& bounds, TColorSel selType) : TView(bounds), SelType(selType) {
    // With ofFirstClick the click that selects the view also picks a colour; without evBroadcast
    // in the mask cmColorSet would not arrive.
    Options |= ofSelectable | ofFirstClick;
    EventMask |= evBroadcast;
}

// Reads in the order Store writes: base view, colour, kind. The colour is cut to 0..15 and an
// unknown kind becomes background.
TColorSelector::TColorSelector(TStream& s) : TView(s) {
    Color = s.ReadByte() & 0x0F;
    SelType = s.ReadByte() == csForeground ? csForeground : csBackground;
}

uint16_t TColorSelector::StreamType() const { return otColorSelector; }

void TColorSelector::Store(TStream& s) const {
    TView::Store(s);
    s.WriteByte(Color);
    s.WriteByte(SelType);
}

std::unique_ptr<TStreamable> TColorSelector::Build(TStream& s) { return std::make_unique<TColorSelector>(s); }

void TColorSelector::Draw() {
    TDrawBuffer b;
    const int count = ColorCount();
    const uint8_t blank = MapColor(BlankColor);
    for (int y = 0; y < Size.Y; ++y) {
        // One buffer serves all rows, so each row starts blank; this also clears the cells right
        // of the blocks and after the last colour.
        b.MoveChar(0, ' ', blank, Size.X);
        for (int column = 0; column < ColorsPerRow; ++column) {
            const int color = y * ColorsPerRow + column;
            if (color >= count) break;
            const int x = column * CellsPerColor;
            // Set cell by cell: black is attribute 0, which MoveChar would read as "keep".
            for (int i = 0; i < CellsPerColor; ++i) b[x + i] = term::Cell{ColorBlock, static_cast<uint8_t>(color)};
            if (color == Color) {
                // Only the character changes, so the mark keeps the colour of its block.
                b.PutChar(x + 1, ColorMark);
                if (color == 0) b.PutAttribute(x + 1, BlackMarkAttr);
            }
        }
        WriteLine(0, y, Size.X, 1, b);
    }
}

void TColorSelector::ChooseColor(int color) {
    Color = static_cast<uint8_t>(color);
    message(Owner, evBroadcast, SelType == csForeground ? cmColorForegroundChanged : cmColorBackgroundChanged,
            static_cast<int32_t>(Color));
    DrawView();
}

// Returns the colour an arrow key leads to, wrapping at the edges, or -1 for other keys, which
// HandleEvent then leaves uncleared.
int TColorSelector::Step(uint16_t key) const {
    const int count = ColorCount();
    // A colour the selector cannot show (a bright background) counts as its dark twin.
    const int color = Color % count;
    switch (CtrlToArrow(key)) {
    case kbLeft: return color > 0 ? color - 1 : count - 1;
    case kbRight: return color < count - 1 ? color + 1 : 0;
    // With 16 colours, up from 2 gives 2 + 16 - 4 = 14, the bottom of the same column, and down
    // from 14 gives 14 % 4 = 2. The upward wrap keeps the column only while the count is a
    // multiple of ColorsPerRow.
    case kbUp: return color >= ColorsPerRow ? color - ColorsPerRow : color + count - ColorsPerRow;
    case kbDown: return color + ColorsPerRow < count ? color + ColorsPerRow : color % ColorsPerRow;
    default: return -1;
    }
}

void TColorSelector::HandleMouse(TEvent& event) {
    do {
        // In a do-while, continue goes on to the MouseEvent test, so a pointer outside the view
        // does not end the drag.
        if (!MouseInView(event.Mouse.Where)) continue;
        const TPoint p = MakeLocal(event.Mouse.Where);
        if (p.X >= ColorsPerRow * CellsPerColor) continue;
        // Column 7 of row 1 gives 1 * 4 + 7 / 3 = 6.
        const int color = p.Y * ColorsPerRow + p.X / CellsPerColor;
        // Comparing with Color avoids a broadcast for each small move within the same block.
        if (color < ColorCount() && color != Color) ChooseColor(color);
    } while (MouseEvent(event, evMouseMove));
    ClearEvent(event);
}

void TColorSelector::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
    case evMouseDown: HandleMouse(event); break;
    case evKeyDown:
        if (const int color = Step(event.KeyDown.KeyCode); color >= 0) {
            ChooseColor(color);
            ClearEvent(event);
        }
        break;
    case evBroadcast:
        if (event.Message.Command == cmColorSet) {
            const auto attr = static_cast<uint8_t>(event.Message.InfoLong);
            // Attribute 0x1E sets a foreground selector to 14 and a background selector to 1.
            Color = SelType == csForeground ? attr & 0x0F : (attr >> 4) & 0x0F;
            DrawView();
        }
        break;
    default: break;
    }
}

// Item i stands for MonoColors[i], so the labels must keep the order of that table.
TMonoSelector::TMonoSelector(const TRect& bounds)
    : TRadioButtons(bounds, {"Normal", "Highlight", "Underline", "Inverse"}) {
    EventMask |= evBroadcast;
}

uint16_t TMonoSelector::StreamType() const { return otMonoSelector; }

std::unique_ptr<TStreamable> TMonoSelector::Build(TStream& s) { return std::make_unique<TMonoSelector>(s); }

void TMonoSelector::HandleEvent(TEvent& event) {
    TRadioButtons::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmColorSet) {
        const auto attr = static_cast<uint8_t>(event.Message.InfoLong);
        // An attribute of none of the items leaves no item pressed.
        Value = static_cast<uint16_t>(MonoColors.size());
        for (std::size_t i = 0; i < MonoColors.size(); ++i)
            if (MonoColors[i] == attr) Value = static_cast<uint16_t>(i);
        // The cursor follows only a real match, because the "none" value lies past the last item.
        if (Value < MonoColors.size()) Sel = Value;
        DrawView();
    }
}

void TMonoSelector::Press(int item) {
    TRadioButtons::Press(item);
    NewColor();
}

void TMonoSelector::MovedTo(int item) {
    TRadioButtons::MovedTo(item);
    NewColor();
}

// Reports the pressed item as two broadcasts, the same ones a pair of colour selectors would send:
// 0x70 goes out as foreground 0 and background 7.
void TMonoSelector::NewColor() {
    if (Value >= MonoColors.size()) return;
    const uint8_t attr = MonoColors[Value];
    message(Owner, evBroadcast, cmColorForegroundChanged, static_cast<int32_t>(attr & 0x0F));
    message(Owner, evBroadcast, cmColorBackgroundChanged, static_cast<int32_t>(attr >> 4));
}

}  // namespace tv
