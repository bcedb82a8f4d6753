/*
 * Shows a caption for another view and passes the focus to that view on a click or hot key. Focus
 * broadcasts keep Light in step with the linked view, and Draw picks its colours from it. Link is
 * a plain pointer that the label does not own, and may be null.
 */
#include "tv/label.h"

#include "tv/group.h"
#include "tv/hot_key.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link) : TStaticText(bounds, text), Link(link) {
    Options |= ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
}

TLabel::TLabel(TStream& s) : TStaticText(s) { s.GetPeerViewPtr(Link); }

uint16_t TLabel::StreamType() const { return otLabel; }

void TLabel::Store(TStream& s) const {
    TStaticText::Store(s);
    s.PutPeerViewPtr(Link);
}

std::unique_ptr<TStreamable> TLabel::Build(TStream& s) { return std::make_unique<TLabel>(s); }

// Light is not stored in the stream, so it is worked out again from the link.
void TLabel::Awaken() { Light = Link != nullptr && (Link->State & sfFocused); }

const TPalette& TLabel::GetPalette() const {
    static const TPalette palette{7, 8, 9, 9};
    return palette;
}

void TLabel::Draw() {
    // A label made after its link got the focus has seen no focus broadcast yet.
    Light = Link != nullptr && (Link->State & sfFocused);
    // Each value packs two palette entries: the low byte for normal text, the high byte for the
    // part marked with tildes.
    const uint16_t colors = Light ? GetColor(0x0402) : GetColor(0x0301);
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<uint8_t>(colors & 0xFF), Size.X);
    if (!Text.empty()) b.MoveCStr(1, Text, colors);
    if (ShowMarkers) b.PutChar(0, Light ? MarkerFocusedLeft : ' ');
    WriteLine(0, 0, Size.X, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
    if (Link != nullptr && (Link->Options & ofSelectable) && !(Link->State & sfDisabled)) Link->Focus();
    // The event is used up even when the link cannot take the focus.
    ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    switch (event.What) {
    case evMouseDown: FocusLink(event); break;
    case evKeyDown: {
        const char hot = HotKey(Text);
        if (hot == 0) break;
        const bool altHot = event.KeyDown.KeyCode == GetAltCode(hot);
        // A plain letter counts only in the post-process phase, after the focused view has had its
        // chance to consume it as typed text.
        const bool plainHot =
            Owner != nullptr && Owner->Phase == TPhase::PostProcess && MatchesHotKey(hot, event.KeyDown.CharCode());
        if (altHot || plainHot) FocusLink(event);
        break;
    }
    case evBroadcast:
        if ((event.Message.Command == cmReceivedFocus || event.Message.Command == cmReleasedFocus) && Link != nullptr) {
            const bool light = (Link->State & sfFocused) != 0;
            if (light != Light) {
                Light = light;
                DrawView();
            }
        }
        break;
    default: break;
    }
}

}  // namespace tv
