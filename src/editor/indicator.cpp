/*
 * Shows a cursor position and a modified mark on top of a horizontal rule. SetValue stores both
 * and Draw builds a single row of cells from them. Positions are kept 0-based and shown 1-based.
 */
#include "editor/indicator.h"

#include <span>
#include <string>

#include "editor/editor.h"
#include "tv/stream.h"

namespace editor {

namespace {
constexpr uint8_t DoubleLine = 205;
constexpr uint8_t SingleLine = 196;
constexpr uint8_t ModifiedMark = 15;
// The colon of " line:column " sits on this cell.
constexpr int ColonCell = 7;
}  // namespace

TIndicator::TIndicator(const tv::TRect& bounds) : TView(bounds) { GrowMode = tv::gfGrowLoY | tv::gfGrowHiY; }

TIndicator::TIndicator(tv::TStream& s) : TView(s) {}

uint16_t TIndicator::StreamType() const { return otIndicator; }

std::unique_ptr<tv::TStreamable> TIndicator::Build(tv::TStream& s) { return std::make_unique<TIndicator>(s); }

const tv::TPalette& TIndicator::GetPalette() const {
    static const tv::TPalette palette{std::span<const uint8_t>(cpIndicator)};
    return palette;
}

void TIndicator::Draw() {
    const bool dragging = GetState(tv::sfDragging);
    const uint8_t color = MapColor(dragging ? 2 : 1);
    tv::TDrawBuffer b;
    b.MoveChar(0, dragging ? SingleLine : DoubleLine, color, Size.X);
    if (Modified) b.PutChar(0, ModifiedMark);
    const std::string line = std::to_string(Location.Y + 1);
    const std::string text = " " + line + ":" + std::to_string(Location.X + 1) + " ";
    const int start = ColonCell - 1 - static_cast<int>(line.size());
    if (start >= 0) {
        b.MoveStr(start, text, color);
    } else {
        // From seven digits on the start is negative; cutting that many characters from the left
        // keeps the colon in its cell.
        b.MoveStr(0, std::string_view(text).substr(static_cast<std::size_t>(-start)), color);
    }
    WriteLine(0, 0, Size.X, 1, b);
}

void TIndicator::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // Draw picks both the rule and the colour by this state.
    if (aState == tv::sfDragging) DrawView();
}

void TIndicator::SetValue(tv::TPoint location, bool modified) {
    if (Location == location && Modified == modified) return;
    Location = location;
    Modified = modified;
    DrawView();
}

}  // namespace editor
