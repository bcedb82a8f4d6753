/*
 * Draws a one-row bar of menu titles and decides which key, command or mouse press starts the
 * modal menu loop. HandleEvent filters events while the bar is idle, and Open saves the triggering
 * event in FirstEvent and runs the bar through its owner. The chosen command comes back from that
 * call and is queued as an ordinary event, so it is carried out after the menus have closed.
 * GetItemRect fixes where each title stands, both for Draw and for the mouse tests in TMenuView.
 */
#include "tv/menu_bar.h"

#include <utility>

#include "tv/draw_buffer.h"
#include "tv/group.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

TRect FirstLine(TRect bounds) {
    bounds.B.Y = bounds.A.Y + 1;
    return bounds;
}

}  // namespace

// The base class takes the raw pointer first, then the body moves ownership into OwnedMenu. The
// menu object itself stays where it is, so the pointer remains valid.
TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu) : TMenuView(FirstLine(bounds), menu.get()) {
    OwnedMenu = std::move(menu);
    GrowMode = gfGrowHiX;
    Options |= ofPreProcess;
    UpdateMenu();
}

TMenuBar::TMenuBar(const TRect& bounds, TMenu menu) : TMenuBar(bounds, std::make_unique<TMenu>(std::move(menu))) {}

TMenuBar::TMenuBar(TStream& s) : TMenuView(s) {}

uint16_t TMenuBar::StreamType() const { return otMenuBar; }

std::unique_ptr<TStreamable> TMenuBar::Build(TStream& s) { return std::make_unique<TMenuBar>(s); }

// Adds up title widths from the left, so a name of length 4 takes 6 columns. The first title that
// does not fit ends the walk: it and the titles after it get an empty rectangle, which Draw skips
// and the mouse cannot hit.
TRect TMenuBar::GetItemRect(const TMenuItem* item) const {
    if (Menu == nullptr) return TRect();
    int x = TitleIndent;
    for (const auto& p : Menu->Items) {
        const int width = CStrLen(p->Name) + 2;
        if (x + width > Size.X) break;
        if (p.get() == item) return TRect(x, 0, x + width, 1);
        x += width;
    }
    return TRect();
}

void TMenuBar::Draw() {
    TDrawBuffer buf;
    buf.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(0x0301) & 0xFF), Size.X);
    if (Menu != nullptr) {
        for (const auto& item : Menu->Items) {
            const TRect r = GetItemRect(item.get());
            if (r.IsEmpty()) continue;
            const uint16_t colors = ItemColor(item.get());
            buf.MoveChar(r.A.X, ' ', static_cast<uint8_t>(colors & 0xFF), r.Width());
            buf.MoveCStr(r.A.X + 1, item->Name, colors);
        }
    }
    WriteLine(0, 0, Size.X, 1, buf);
}

void TMenuBar::HandleEvent(TEvent& event) {
    TMenuView::HandleEvent(event);
    // While the bar is modal, Execute reads the events itself, so nothing here may open it a
    // second time.
    if (Menu == nullptr || (State & sfModal)) return;
    switch (event.What) {
    case evKeyDown: {
        const uint16_t key = event.KeyDown.KeyCode;
        if (Menu->FindByKey(key) != nullptr) {
            // A shortcut key: the first enabled item with it gets it; when all of them
            // are disabled the key does nothing here, not even open a menu.
            if (const TMenuItem* item = HotKey(key)) {
                PutEvent(TEvent::Command(item->Command));
                ClearEvent(event);
            }
            return;
        }
        // Open copies the key event before it is cleared here; the loop then handles the same key
        // again and opens the matching title.
        if (const char alt = GetAltChar(key); alt != 0 && FindItem(alt) != nullptr) {
            Open(event);
            ClearEvent(event);
        }
        return;
    }
    case evCommand:
        if (event.Message.Command == cmMenu) {
            // An empty event makes the loop start by waiting for input, with no box dropped.
            Open(TEvent());
            ClearEvent(event);
        }
        return;
    case evMouseDown:
        if (MouseInView(event.Mouse.Where)) {
            Open(event);
            ClearEvent(event);
        }
        return;
    default: return;
    }
}

void TMenuBar::Open(const TEvent& first) {
    if (Owner == nullptr) return;
    FirstEvent = first;
    const uint16_t command = Owner->ExecView(this);
    // Zero means that the menus closed without a choice.
    if (command != 0 && CommandEnabled(command)) PutEvent(TEvent::Command(command));
}

// The result tells whether an item has this key, not whether its name changed. An equal name
// causes no redraw.
bool TMenuBar::SetItemName(uint16_t keyCode, std::string_view name) {
    TMenuItem* item = Menu != nullptr ? Menu->FindByKey(keyCode) : nullptr;
    if (item == nullptr) return false;
    if (item->Name != name) {
        item->Name = std::string(name);
        RedrawMenus();
    }
    return true;
}

}  // namespace tv
