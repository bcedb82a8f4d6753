/*
 * Shows the keys that fit the current help context, followed by a hint, and turns those keys and
 * clicks on them into commands. Update fetches the help context, and FindItems picks the
 * definition in Defs that holds it. Drawing, hit testing and key handling then read that one list
 * through Items. A key press is rewritten in place into its command, while a click is tracked to
 * the release and posts its command as a new event.
 */
#include "tv/status_line.h"

#include <span>

#include "tv/draw_buffer.h"
#include "tv/program.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

// Each constant packs two palette indices: the low byte colours plain text and blanks, the high
// byte the highlighted part of a label.
constexpr uint16_t ColorNormal = 0x0301;
constexpr uint16_t ColorDisabled = 0x0202;
constexpr uint16_t ColorSelected = 0x0604;
constexpr uint16_t ColorSelectedDisabled = 0x0505;

TRect LastLine(TRect bounds) {
    // Whatever height is asked for, the bottom row is kept: a B.Y of 25 gives an A.Y of 24.
    bounds.A.Y = bounds.B.Y - 1;
    return bounds;
}

// Smallest images, to check counts against what the stream still holds.
constexpr uint32_t DefImageSize = 6;
// Two words and at least one byte for the label. A definition is at least its three words.
constexpr uint32_t KeyImageSize = 5;

// Columns a shown key takes: a blank on each side of its label.
int KeyWidth(const TStatusItem& item) { return CStrLen(item.Text) + 2; }

}  // namespace

// Items with an empty label are neither drawn nor clickable, but HandleEvent still matches their
// keys.
std::vector<TStatusItem> StdStatusKeys() {
    return {
        {"", kbAltX, cmQuit},     {"", kbF10, cmMenu}, {"", kbAltF3, cmClose},  {"", kbF5, cmZoom},
        {"", kbCtrlF5, cmResize}, {"", kbF6, cmNext},  {"", kbShiftF6, cmPrev},
    };
}

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(LastLine(bounds)), Defs(std::move(defs)) {
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
    FindItems();
}

TStatusLine::TStatusLine(TStream& s) : TView(s) {
    EventMask |= evBroadcast;
    const uint16_t defCount = s.ReadWord();
    // Checked before the loop so that a damaged count is refused at once: with 60 bytes left, more
    // than 10 definitions cannot be genuine. The key count below is held to the same rule.
    if (defCount > s.Remaining() / DefImageSize) {
        s.Error(stReadError, 0);
        return;
    }
    for (uint16_t d = 0; d < defCount && s.Ok(); ++d) {
        const uint16_t min = s.ReadWord();
        const uint16_t max = s.ReadWord();
        const uint16_t keyCount = s.ReadWord();
        if (keyCount > s.Remaining() / KeyImageSize) {
            s.Error(stReadError, 0);
            return;
        }
        TStatusDef def(min, max);
        for (uint16_t k = 0; k < keyCount && s.Ok(); ++k) {
            std::string text = s.ReadStr();
            const uint16_t keyCode = s.ReadWord();
            const uint16_t command = s.ReadWord();
            def.Items.emplace_back(text, keyCode, command);
        }
        Defs.push_back(std::move(def));
    }
    // The chosen definition is not part of the image, so it is looked up again after loading.
    FindItems();
}

uint16_t TStatusLine::StreamType() const { return otStatusLine; }

void TStatusLine::Store(TStream& s) const {
    TView::Store(s);
    s.WriteWord(static_cast<uint16_t>(Defs.size()));
    for (const TStatusDef& def : Defs) {
        s.WriteWord(def.Min);
        s.WriteWord(def.Max);
        s.WriteWord(static_cast<uint16_t>(def.Items.size()));
        for (const TStatusItem& item : def.Items) {
            s.WriteStr(item.Text);
            s.WriteWord(item.KeyCode);
            s.WriteWord(item.Command);
        }
    }
}

std::unique_ptr<TStreamable> TStatusLine::Build(TStream& s) { return std::make_unique<TStatusLine>(s); }

const TPalette& TStatusLine::GetPalette() const {
    static const TPalette palette{std::span<const uint8_t>(cpStatusLine)};
    return palette;
}

// Returns null when no definition holds the context, which callers must test. The pointer leads
// into Defs and lasts only while Defs is unchanged.
const std::vector<TStatusItem>* TStatusLine::Items() const {
    if (defIndex_ < 0 || defIndex_ >= static_cast<int>(Defs.size())) return nullptr;
    return &Defs[static_cast<size_t>(defIndex_)].Items;
}

std::string TStatusLine::Hint(uint16_t) { return {}; }

void TStatusLine::FindItems() {
    defIndex_ = -1;
    for (size_t i = 0; i < Defs.size(); ++i) {
        // The first match wins, so where ranges overlap a narrow one must stand before a wide one.
        if (Defs[i].Holds(helpCtx_)) {
            defIndex_ = static_cast<int>(i);
            return;
        }
    }
}

void TStatusLine::Update() {
    uint16_t h = hcNoContext;
    if (Application != nullptr) {
        h = Application->GetHelpCtx();
    } else if (const TView* top = TopView()) {
        h = top->GetHelpCtx();
    }
    std::string hint = Hint(h);
    // This runs on each idle pass and before input is routed, so an unchanged line is not drawn
    // again. The hint is compared too, as it may change within one context. hint_ itself is
    // renewed in DrawSelect.
    if (h == helpCtx_ && hint == hint_) return;
    helpCtx_ = h;
    FindItems();
    DrawView();
}

void TStatusLine::Draw() { DrawSelect(nullptr); }

void TStatusLine::DrawSelect(const TStatusItem* selected) {
    const uint8_t normal = static_cast<uint8_t>(GetColor(ColorNormal) & 0xFF);
    TDrawBuffer buf;
    buf.MoveChar(0, ' ', normal, Size.X);
    int x = 0;
    if (const std::vector<TStatusItem>* items = Items()) {
        for (const TStatusItem& item : *items) {
            if (item.Text.empty()) continue;
            const int width = KeyWidth(item);
            // The first label that does not fit ends the row, even if a shorter one follows.
            // ItemAt must apply the same rules, or clicks would land on the wrong key.
            if (x + width > Size.X) break;
            const bool enabled = CommandEnabled(item.Command);
            // The selected item is recognised by its address, so the pointer must come from the
            // current list.
            const uint16_t colors = &item == selected ? GetColor(enabled ? ColorSelected : ColorSelectedDisabled)
                                                      : GetColor(enabled ? ColorNormal : ColorDisabled);
            buf.MoveChar(x, ' ', static_cast<uint8_t>(colors & 0xFF), width);
            buf.MoveCStr(x + 1, item.Text, colors);
            x += width;
        }
    }
    hint_ = Hint(helpCtx_);
    // The columns left for the hint: with 80 columns, 60 taken by keys and a separator of 2, the
    // hint is cut to 18. With no room left the separator is omitted too.
    const int room = Size.X - x - static_cast<int>(HintSeparator.size());
    if (!hint_.empty() && room > 0) {
        buf.MoveStr(x, HintSeparator, normal);
        x += static_cast<int>(HintSeparator.size());
        buf.MoveStr(x, std::string_view(hint_).substr(0, static_cast<size_t>(room)), normal);
    }
    WriteLine(0, 0, Size.X, 1, buf);
}

const TStatusItem* TStatusLine::ItemAt(int x) const {
    const std::vector<TStatusItem>* items = Items();
    if (items == nullptr || x < 0) return nullptr;
    int left = 0;
    for (const TStatusItem& item : *items) {
        if (item.Text.empty()) continue;
        const int width = KeyWidth(item);
        if (left + width > Size.X) break;
        // Walks the labels as they were drawn: with widths 8 and 7, columns 0 to 7 hit the first,
        // 8 to 14 the second, and 15 hits nothing.
        if (x < left + width) return &item;
        left += width;
    }
    return nullptr;
}

void TStatusLine::TrackClick(TEvent& event) {
    auto hitOf = [this](const TEvent& e) -> const TStatusItem* {
        // ItemAt looks at the column alone, so a mouse above the line has to be ruled out here.
        if (!MouseInView(e.Mouse.Where)) return nullptr;
        return ItemAt(MakeLocal(e.Mouse.Where).X);
    };
    const TStatusItem* selected = hitOf(event);
    DrawSelect(selected);
    while (MouseEvent(event, evMouseMove)) {
        const TStatusItem* hit = hitOf(event);
        // Redraws only when the mouse crosses to another key or leaves the keys.
        if (hit != selected) {
            selected = hit;
            DrawSelect(selected);
        }
    }
    // The release decides: over a key whose command is enabled, the command goes out.
    selected = hitOf(event);
    if (selected != nullptr && CommandEnabled(selected->Command)) PutEvent(TEvent::Command(selected->Command));
    ClearEvent(event);
    DrawSelect(nullptr);
}

void TStatusLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
    case evMouseDown: TrackClick(event); return;
    case evKeyDown:
        if (const std::vector<TStatusItem>* items = Items()) {
            for (const TStatusItem& item : *items) {
                if (item.KeyCode == event.KeyDown.KeyCode && CommandEnabled(item.Command)) {
                    // The event is changed and not cleared, so the caller goes on to deliver it as
                    // a command. A key whose command is disabled stays a key for the other views.
                    event.What = evCommand;
                    event.Message = TMessageEvent();
                    event.Message.Command = item.Command;
                    return;
                }
            }
        }
        return;
    case evBroadcast:
        if (event.Message.Command == cmCommandSetChanged) {
            // Enabled and disabled keys differ in colour, so a change in the command set needs a
            // redraw even if the context is the same.
            DrawView();
        } else if (event.Message.Command == cmUpdateStatusLine) {
            Update();
        }
        return;
    default: return;
    }
}

}  // namespace tv
