#include "tv/menu_box.h"

#include <algorithm>

#include "tv/draw_buffer.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

constexpr int MinBoxWidth = 10;
// Columns left of an item's text: blank, frame, blank; the same on the right.
constexpr int TextIndent = 3;
constexpr int FrameWidth = 2;
// Between the text and the key text on the right.
constexpr int ParamGap = 2;
constexpr uint8_t SubMenuMark = 0x10;  // right-pointing triangle

// One row of the frame: left corner, fill, right corner (code page 437).
struct TFrameRow {
    uint8_t Left;
    uint8_t Fill;
    uint8_t Right;
};
constexpr TFrameRow TopRow{0xDA, 0xC4, 0xBF};
constexpr TFrameRow BottomRow{0xC0, 0xC4, 0xD9};
constexpr TFrameRow ItemRow{0xB3, ' ', 0xB3};
constexpr TFrameRow LineRow{0xC3, 0xC4, 0xB4};

int ItemWidth(const TMenuItem& item) {
    int width = 2 * TextIndent + CStrLen(item.Name);
    if (item.HasSubMenu()) {
        width += ParamGap + 1;
    } else if (!item.Param.empty()) {
        width += ParamGap + static_cast<int>(item.Param.size());
    }
    return width;
}

// Writes the frame cells of a row over buf; the inside from column 2 to Size.X - 3 gets
// fill in fillAttr.
void FrameRow(TDrawBuffer& buf, int width, const TFrameRow& row, uint8_t frameAttr, uint8_t fillAttr) {
    buf.MoveChar(0, ' ', frameAttr, 1);
    buf.MoveChar(1, row.Left, frameAttr, 1);
    buf.MoveChar(FrameWidth, row.Fill, fillAttr, width - 2 * FrameWidth);
    buf.MoveChar(width - 2, row.Right, frameAttr, 1);
    buf.MoveChar(width - 1, ' ', frameAttr, 1);
}

}  // namespace

TRect TMenuBox::BoxRect(const TRect& bounds, const TMenu* menu) {
    int width = MinBoxWidth;
    int height = 2;
    if (menu != nullptr) {
        for (const auto& item : menu->Items) width = std::max(width, ItemWidth(*item));
        height += menu->Count();
    }
    TPoint corner = bounds.A;
    if (corner.X + width > bounds.B.X) corner.X = std::max(0, bounds.B.X - width);
    if (corner.Y + height > bounds.B.Y) corner.Y = std::max(0, bounds.B.Y - height);
    return TRect(corner, TPoint(corner.X + width, corner.Y + height));
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(BoxRect(bounds, menu), menu, parentMenu) {
    State |= sfShadow;
}

TMenuBox::TMenuBox(TStream& s) : TMenuView(s) {}

uint16_t TMenuBox::StreamType() const { return otMenuBox; }

std::unique_ptr<TStreamable> TMenuBox::Build(TStream& s) { return std::make_unique<TMenuBox>(s); }

TRect TMenuBox::GetItemRect(const TMenuItem* item) const {
    const int index = Menu != nullptr ? Menu->IndexOf(item) : -1;
    if (index < 0) return TRect();
    return TRect(FrameWidth, index + 1, Size.X - FrameWidth, index + 2);
}

void TMenuBox::Draw() {
    const uint8_t frameAttr = static_cast<uint8_t>(GetColor(0x0301) & 0xFF);
    TDrawBuffer buf;
    FrameRow(buf, Size.X, TopRow, frameAttr, frameAttr);
    WriteLine(0, 0, Size.X, 1, buf);
    int y = 1;
    if (Menu != nullptr) {
        for (const auto& item : Menu->Items) {
            if (y >= Size.Y - 1) break;
            if (item->IsLine()) {
                FrameRow(buf, Size.X, LineRow, frameAttr, frameAttr);
            } else {
                const uint16_t colors = ItemColor(item.get());
                const uint8_t textAttr = static_cast<uint8_t>(colors & 0xFF);
                FrameRow(buf, Size.X, ItemRow, frameAttr, textAttr);
                if (item->HasSubMenu()) {
                    buf.MoveChar(Size.X - TextIndent - 1, SubMenuMark, textAttr, 1);
                } else if (!item->Param.empty()) {
                    buf.MoveStr(Size.X - TextIndent - static_cast<int>(item->Param.size()), item->Param, textAttr);
                }
                buf.MoveCStr(TextIndent, item->Name, colors);
                // A text that grew after the box was made must not run over the frame.
                FrameRow(buf, Size.X, {ItemRow.Left, 0, ItemRow.Right}, frameAttr, 0);
                buf.MoveChar(Size.X - TextIndent, ' ', textAttr, 1);
            }
            WriteLine(0, y, Size.X, 1, buf);
            ++y;
        }
    }
    FrameRow(buf, Size.X, BottomRow, frameAttr, frameAttr);
    WriteLine(0, y, Size.X, 1, buf);
}

}  // namespace tv
