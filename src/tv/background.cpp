/*
 * Fills its whole area with one repeated character and grows with its owner's right and bottom
 * edges. Stream loading reads the base view first and then the pattern byte, the order in which
 * Store writes them.
 */
#include "tv/background.h"

#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

TBackground::TBackground(const TRect& bounds, uint8_t pattern) : TView(bounds), Pattern(pattern) {
    GrowMode = gfGrowHiX | gfGrowHiY;
}

TBackground::TBackground(TStream& s) : TView(s), Pattern(s.ReadByte()) {}

uint16_t TBackground::StreamType() const { return otBackground; }

void TBackground::Store(TStream& s) const {
    TView::Store(s);
    s.WriteByte(Pattern);
}

void TBackground::Draw() {
    TDrawBuffer buf;
    buf.MoveChar(0, Pattern, MapColor(1), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, buf);
}

const TPalette& TBackground::GetPalette() const {
    static const TPalette palette(cpBackground);
    return palette;
}

}  // namespace tv
