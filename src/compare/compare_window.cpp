// The compare window: its layout, palettes and size limits.

#include "compare/compare_window.h"

#include <span>

#include "compare/compare_editor.h"
#include "compare/compare_header.h"
#include "editor/indicator.h"
#include "tv/app_palettes.h"
#include "tv/scroll_bar.h"

namespace compare {

// The child views are placed in the window's own coordinates, with right and bottom edges
// exclusive. At a width of 80 the header covers columns 5 to 74 of the top row, and the horizontal
// scroll bar columns 18 to 77 of the bottom row.
TCompareWindow::TCompareWindow(const tv::TRect& bounds, std::string_view title, std::string_view name1,
                               std::string_view name2, int16_t number, uint16_t runBufSize)
    : TWindow(bounds, title, number) {
    Options |= tv::ofTileable;
    HelpCtx = tv::hcNoContext;
    const int sx = Size.X;
    const int sy = Size.Y;
    auto* hScrollBar = Insert(std::make_unique<tv::TScrollBar>(tv::TRect(18, sy - 1, sx - 2, sy)));
    auto* vScrollBar = Insert(std::make_unique<tv::TScrollBar>(tv::TRect(sx - 1, 1, sx, sy - 1)));
    auto* indicator = Insert(std::make_unique<editor::TIndicator>(tv::TRect(2, sy - 1, 16, sy)));
    Header = Insert(std::make_unique<TCompareHeader>(tv::TRect(5, 0, sx - 5, 1), name1, name2));
    tv::TRect interior = GetExtent();
    interior.Grow(-1, -1);
    // The editor is made last because it takes the pointers to the scroll bars and the indicator.
    Editor = Insert(std::make_unique<TCompareEditor>(interior, hScrollBar, vScrollBar, indicator, runBufSize));
}

uint16_t TCompareWindow::StreamType() const { return otCompareWindow; }

const tv::TPalette& TCompareWindow::GetPalette() const {
    static const tv::TPalette blue{std::span<const uint8_t>(cpBlueCompareWindow)};
    static const tv::TPalette cyan{std::span<const uint8_t>(cpCyanCompareWindow)};
    static const tv::TPalette gray{std::span<const uint8_t>(cpGrayCompareWindow)};
    // Any value other than cyan or gray gives the blue palette.
    switch (Palette) {
    case tv::wpCyanWindow: return cyan;
    case tv::wpGrayWindow: return gray;
    default: return blue;
    }
}

void TCompareWindow::SizeLimits(tv::TPoint& min, tv::TPoint& max) {
    TWindow::SizeLimits(min, max);
    // Only the minimum width is replaced. The fixed columns of the layout need it: at width 20 the
    // horizontal scroll bar would be empty.
    min.X = MinCompareWindowWidth;
}

}  // namespace compare
