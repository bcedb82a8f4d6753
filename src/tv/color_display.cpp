/*
 * Shows a sample text in the colours of one palette entry and writes colour changes back to that
 * entry. SetColor chooses the entry and broadcasts its attribute as cmColorSet; later foreground
 * and background broadcasts reach HandleEvent, which merges them into the attribute through
 * SetAttribute.
 */
#include "tv/color_display.h"

#include "tv/color_items.h"
#include "tv/group.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

TColorDisplay::TColorDisplay(const TRect& bounds, std::string_view text) : TView(bounds), Text(text) {
    EventMask |= evBroadcast;
}

// Palette and entry are not in the stream, so SetColor has to be called after loading.
TColorDisplay::TColorDisplay(TStream& s) : TView(s), Text(s.ReadStr()) {}

uint16_t TColorDisplay::StreamType() const { return otColorDisplay; }

void TColorDisplay::Store(TStream& s) const {
    TView::Store(s);
    s.WriteStr(Text);
}

std::unique_ptr<TStreamable> TColorDisplay::Build(TStream& s) { return std::make_unique<TColorDisplay>(s); }

void TColorDisplay::Draw() {
    TDrawBuffer b;
    const uint8_t attr = Attribute();
    // Cell by cell: black on black is attribute 0, which MoveChar and MoveStr read as "keep".
    for (int x = 0; x < Size.X; ++x) {
        // The text repeats across the view: with "Text " and x = 7, 7 % 5 = 2 picks the "x".
        const uint8_t c = Text.empty() ? ' ' : static_cast<uint8_t>(Text[static_cast<std::size_t>(x) % Text.size()]);
        b[x] = term::Cell{c, attr};
    }
    WriteLine(0, 0, Size.X, Size.Y, b);
}

void TColorDisplay::SetColor(TPalette* palette, int entry) {
    // Keeps the pointer, so the palette must outlive its use here.
    Palette = palette;
    Entry = entry;
    message(Owner, evBroadcast, cmColorSet, static_cast<int32_t>(Attribute()));
    DrawView();
}

void TColorDisplay::SetAttribute(uint8_t attr) {
    if (Palette == nullptr) return;
    Palette->Set(Entry, attr);
    DrawView();
}

void TColorDisplay::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What != evBroadcast) return;
    const auto color = static_cast<uint8_t>(event.Message.InfoLong & 0x0F);
    const uint8_t attr = Attribute();
    switch (event.Message.Command) {
    // Foreground is the low four bits and background the high four. From 0x1E, foreground 7 gives
    // 0x17 and background 4 gives 0x4E.
    case cmColorForegroundChanged: SetAttribute(static_cast<uint8_t>((attr & 0xF0) | color)); break;
    case cmColorBackgroundChanged: SetAttribute(static_cast<uint8_t>((attr & 0x0F) | (color << 4))); break;
    default: break;
    }
}

}  // namespace tv
