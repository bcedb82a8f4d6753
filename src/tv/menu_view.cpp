/*
 * Runs menus as nested modal loops, one per open view. Execute reads an event, lets the mouse, key
 * or command handler change Current and the TLoop flags, then redraws and either chooses the
 * highlighted item or opens its submenu. OpenSubMenu runs a child box through the owner and reads
 * the child's exit_ to decide whether to stay open, close or pass a command upward. An event meant
 * for an outer menu is put back by Forward and read again by the parent's loop. ParentMenu links
 * each box to its opener, and child_ points the other way while a box is running.
 */
#include "tv/menu_view.h"

#include <cctype>

#include "tv/group.h"
#include "tv/menu_box.h"
#include "tv/stream.h"

namespace tv {

namespace {

// Colour pairs of the menu palette (low byte text, high byte hot letter).
constexpr uint16_t ColorNormal = 0x0301;
constexpr uint16_t ColorDisabled = 0x0202;
constexpr uint16_t ColorSelected = 0x0604;
constexpr uint16_t ColorSelectedDisabled = 0x0505;

// Searches depth first in menu order and passes over disabled items, so when two items share a key
// and the first is disabled, the second one gets it.
TMenuItem* FirstEnabledWithKey(const TMenu& menu, uint16_t keyCode) {
    for (const auto& item : menu.Items) {
        if (item->IsLine()) continue;
        if (item->HasSubMenu()) {
            if (TMenuItem* found = FirstEnabledWithKey(*item->SubMenu, keyCode)) return found;
        } else if (item->KeyCode == keyCode && TView::CommandEnabled(item->Command)) {
            return item.get();
        }
    }
    return nullptr;
}

bool SyncDisabled(TMenu& menu) {
    bool changed = false;
    for (const auto& item : menu.Items) {
        if (item->IsLine()) continue;
        if (item->HasSubMenu()) {
            // The recursive call stands before the || on purpose: the other way round, an earlier
            // change would short-circuit it and leave this submenu's flags stale.
            changed = SyncDisabled(*item->SubMenu) || changed;
            continue;
        }
        const bool disabled = !TView::CommandEnabled(item->Command);
        if (item->Disabled != disabled) {
            item->Disabled = disabled;
            changed = true;
        }
    }
    return changed;
}

}  // namespace

// What one round of the loop decided.
struct TMenuView::TLoop {
    bool Dropped = false;  // the bar shows the box of its highlighted menu
    bool Choose = false;   // the highlighted item was picked in this round
    bool Done = false;
    // Stays 0 unless a command is chosen; TMenuBar::Open posts nothing for 0.
    uint16_t Result = 0;
};

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), ParentMenu(parentMenu), Menu(menu) {
    // Needed to receive cmCommandSetChanged, on which HandleEvent refreshes the disabled flags.
    EventMask |= evBroadcast;
}

TMenuView::TMenuView(TStream& s) : TView(s) {
    // Must mirror Store: the base view's data, one byte telling whether a menu follows, then the
    // menu. A loaded view owns its menu.
    if (s.ReadByte() != 0) {
        OwnedMenu = LoadMenu(s);
        Menu = OwnedMenu.get();
    }
}

void TMenuView::Store(TStream& s) const {
    TView::Store(s);
    s.WriteByte(Menu != nullptr ? 1 : 0);
    if (Menu != nullptr) StoreMenu(s, *Menu);
}

const TPalette& TMenuView::GetPalette() const {
    static const TPalette palette{std::span<const uint8_t>(cpMenuView)};
    return palette;
}

// Starts at this view and goes outward, so the innermost highlighted item with a help context
// wins; the view's own context is the last resort.
uint16_t TMenuView::GetHelpCtx() const {
    for (const TMenuView* v = this; v != nullptr; v = v->ParentMenu) {
        if (v->Current != nullptr && v->Current->HelpCtx != hcNoContext) return v->Current->HelpCtx;
    }
    return TView::GetHelpCtx();
}

void TMenuView::HandleEvent(TEvent& event) {
    if (event.What == evBroadcast && event.Message.Command == cmCommandSetChanged) {
        if (UpdateMenu()) DrawView();
    }
}

TMenuItem* TMenuView::FindItem(char ch) const {
    if (Menu == nullptr || ch == 0) return nullptr;
    // The cast to unsigned char matters because toupper is undefined for negative values other
    // than EOF, which characters above 127 can be where char is signed.
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const auto& item : Menu->Items) {
        if (!item->IsLine() && item->HotChar() == wanted) return item.get();
    }
    return nullptr;
}

TMenuItem* TMenuView::HotKey(uint16_t keyCode) const {
    if (Menu == nullptr || keyCode == kbNoKey) return nullptr;
    return FirstEnabledWithKey(*Menu, keyCode);
}

std::unique_ptr<TMenuView> TMenuView::NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu) {
    return std::make_unique<TMenuBox>(bounds, menu, parentMenu);
}

TMenuView* TMenuView::TopMenu() {
    TMenuView* top = this;
    while (top->ParentMenu != nullptr) top = top->ParentMenu;
    return top;
}

bool TMenuView::UpdateMenu() { return Menu != nullptr && SyncDisabled(*Menu); }

// Follows child_ down the chain, so open boxes are redrawn after the menu they were opened from.
void TMenuView::RedrawMenus() {
    DrawView();
    if (child_ != nullptr) child_->RedrawMenus();
}

bool TMenuView::ItemEnabled(const TMenuItem* item) const {
    if (item == nullptr || item->IsLine()) return false;
    // A submenu can be opened even when all the items in it are disabled.
    if (item->HasSubMenu()) return true;
    // The command set decides; Disabled follows it only at the next idle round.
    return CommandEnabled(item->Command);
}

uint16_t TMenuView::ItemColor(const TMenuItem* item) const {
    const bool enabled = ItemEnabled(item);
    if (item == Current) return GetColor(enabled ? ColorSelected : ColorSelectedDisabled);
    return GetColor(enabled ? ColorNormal : ColorDisabled);
}

// A running menu only notes the request; Execute sees it after its next GetEvent and leaves with
// TExit::Closed, which makes the parent menus close as well.
void TMenuView::EndModal(uint16_t command) {
    if (State & sfModal) {
        endRequested_ = true;
    } else {
        TView::EndModal(command);
    }
}

// --- The modal loop.

uint16_t TMenuView::Execute() {
    TLoop loop;
    exit_ = TExit::None;
    endRequested_ = false;
    // The highlight starts on the item remembered from the last run, unless that is a separator
    // line.
    Current = Menu != nullptr ? Menu->Default : nullptr;
    if (Current != nullptr && Current->IsLine()) Current = nullptr;
    const TMenuItem* shown = Current;
    DrawView();

    // The opening event is used once and cleared, so a later run does not replay it.
    TEvent event = FirstEvent;
    FirstEvent = TEvent();
    bool pending = event.What != evNothing;
    while (!loop.Done) {
        if (!pending) GetEvent(event);
        pending = false;
        // Tested after GetEvent because the request may arrive while waiting. The event just read
        // is dropped.
        if (endRequested_) {
            exit_ = TExit::Closed;
            break;
        }
        loop.Choose = false;
        if (event.What & evMouse) {
            HandleMouse(loop, event);
        } else if (event.What == evKeyDown) {
            HandleKey(loop, event);
        } else if (event.What == evCommand) {
            HandleCommand(loop, event);
        }
        if (loop.Done) break;
        // Redrawing comes before a submenu opens, so the new highlight is already visible beside
        // the box.
        if (Current != shown) {
            shown = Current;
            DrawView();
        }
        if (Current == nullptr || Current->IsLine()) continue;
        if (Current->HasSubMenu()) {
            // Dropped outlives the round. Enter on a title sets it and opens the box; when that
            // box forwards Right, the bar moves to the next title and, with Dropped still true,
            // opens its box without another Enter.
            if (loop.Choose && IsBar()) loop.Dropped = true;
            if (loop.Choose || (IsBar() && loop.Dropped)) OpenSubMenu(loop);
        } else if (loop.Choose) {
            Choose(loop);
        }
    }

    // Remembered even when the menu was left without a choice; with no highlight the earlier
    // default stays.
    if (Menu != nullptr && Current != nullptr) Menu->Default = Current;
    Current = nullptr;
    DrawView();
    return loop.Result;
}

void TMenuView::Choose(TLoop& loop) {
    // A disabled item can be highlighted but not chosen.
    if (!ItemEnabled(Current)) return;
    loop.Result = Current->Command;
    loop.Done = true;
    exit_ = TExit::Chosen;
}

void TMenuView::OpenSubMenu(TLoop& loop) {
    if (Owner == nullptr) return;
    const TRect item = GetItemRect(Current);
    // The corner is in the owner's coordinates, just below the item. For the third item of a box,
    // B.Y is 4, so the new box starts four rows below the top of this one.
    TPoint corner(Origin.X + item.A.X, Origin.Y + item.B.Y);
    // The bar's box stands one cell left of the title so that its frame lines up with the
    // highlighted title.
    if (IsBar()) corner.X -= 1;
    // The top menu creates the boxes for all levels. The box only borrows the submenu, which stays
    // owned by its item.
    std::unique_ptr<TMenuView> box = TopMenu()->NewSubView(TRect(corner, Owner->Size), Current->SubMenu.get(), this);
    child_ = box.get();
    const uint16_t command = Owner->ExecView(box.get());
    // Read before the box is destroyed. child_ is cleared first too, so RedrawMenus cannot reach a
    // deleted box.
    const TExit how = box->exit_;
    child_ = nullptr;
    box.reset();
    switch (how) {
    case TExit::Chosen:
        // Each level hands the command on to its own caller until it reaches the code that started
        // the top menu.
        loop.Result = command;
        loop.Done = true;
        exit_ = TExit::Chosen;
        break;
    case TExit::Escaped:
        // Esc closes one level: the bar stays highlighted without its box.
        if (IsBar()) loop.Dropped = false;
        break;
    case TExit::Forwarded:
        // The box put its event back; the next round handles it here.
        break;
    case TExit::None:
    // Closed travels up the same way and shuts the whole chain, unlike Escaped and Forwarded,
    // which end only the child.
    case TExit::Closed:
        loop.Done = true;
        exit_ = TExit::Closed;
        break;
    }
}

// The event must be queued before this loop ends, so that the parent's next GetEvent finds it.
void TMenuView::Forward(TLoop& loop, const TEvent& event) {
    PutEvent(event);
    loop.Done = true;
    exit_ = TExit::Forwarded;
}

void TMenuView::HandleCommand(TLoop& loop, TEvent& event) {
    if (event.Message.Command == cmMenu) {
        // F10 inside the menus goes back to the bar without a box.
        if (IsBar()) {
            loop.Dropped = false;
        } else {
            // Each box hands the command up one level, so from two boxes deep it takes two
            // forwards to reach the bar.
            Forward(loop, event);
        }
        return;
    }
    // Any other command closes the menus and is carried out after them.
    Forward(loop, event);
}

// Tries movement keys first, then Alt keys, then the hot letters of this view's own menu, and last
// the shortcuts of the whole menu tree. The order decides which meaning wins when a key has
// several.
void TMenuView::HandleKey(TLoop& loop, TEvent& event) {
    const uint16_t code = event.KeyDown.KeyCode;
    switch (CtrlToArrow(code)) {
    case kbUp:
        if (!IsBar()) MoveBy(-1);
        return;
    case kbDown:
        if (IsBar()) {
            loop.Choose = true;
        } else {
            MoveBy(1);
        }
        return;
    case kbLeft:
    case kbRight: {
        const bool right = CtrlToArrow(code) == kbRight;
        if (IsBar()) {
            MoveBy(right ? 1 : -1);
        } else if (ParentMenu != nullptr && !ParentMenu->IsBar() && !right) {
            // Left in a box opened from another box closes just that box.
            loop.Done = true;
            exit_ = TExit::Escaped;
        } else if (ParentMenu != nullptr) {
            // Otherwise the key climbs towards the bar, which moves to the neighbouring title.
            // Right in a second-level box is forwarded twice.
            Forward(loop, event);
        }
        return;
    }
    case kbHome:
    case kbEnd: MoveToEdge(CtrlToArrow(code) == kbHome); return;
    case kbEnter: loop.Choose = true; return;
    case kbEsc:
        loop.Done = true;
        exit_ = TExit::Escaped;
        return;
    default: break;
    }

    TMenuView* top = TopMenu();
    if (const char alt = GetAltChar(code); alt != 0) {
        // An item's own Alt key comes before the hot letter of a top-level menu.
        if (const TMenuItem* shortcut = top->HotKey(code)) {
            loop.Result = shortcut->Command;
            loop.Done = true;
            exit_ = TExit::Chosen;
            return;
        }
        // The key belongs to a shortcut that is disabled, so it must not fall through and open a
        // menu with the same letter.
        if (top->Menu != nullptr && top->Menu->FindByKey(code) != nullptr) return;
        TMenuItem* title = top->FindItem(alt);
        if (title == nullptr) return;
        if (IsBar()) {
            Current = title;
            loop.Choose = true;
        } else if (!(ParentMenu == top && top->Current == title)) {
            // Ignored only in the box directly under that title. A deeper box forwards it even for
            // its own title; it closes, and the first box then ignores the key.
            Forward(loop, event);
        }
        return;
    }
    // A disabled item found this way is highlighted, but Choose refuses it and the menu stays
    // open.
    if (TMenuItem* item = FindItem(static_cast<char>(event.KeyDown.CharCode()))) {
        Current = item;
        loop.Choose = true;
        return;
    }
    if (const TMenuItem* shortcut = top->HotKey(code)) {
        loop.Result = shortcut->Command;
        loop.Done = true;
        exit_ = TExit::Chosen;
    }
}

void TMenuView::HandleMouse(TLoop& loop, TEvent& event) {
    const TPoint where = event.Mouse.Where;
    const bool inView = MouseInView(where);
    switch (event.What) {
    case evMouseDown:
        if (inView) {
            TrackMouse(where);
            // A press on a title drops its box; a press on an empty part of the bar leaves no
            // highlight and no box.
            if (IsBar()) loop.Dropped = Current != nullptr;
        } else if (MouseInParentItem(where)) {
            // A press on the title this box drops from leaves it open.
        } else if (MouseInParentMenus(where)) {
            Forward(loop, event);
        } else {
            loop.Done = true;
            exit_ = TExit::Closed;
        }
        return;
    case evMouseMove:
    case evMouseAuto:
        // Moving without a button held changes nothing; only dragging tracks the items.
        if (event.Mouse.Buttons == 0) return;
        if (inView) {
            TrackMouse(where);
            if (IsBar() && Current != nullptr) loop.Dropped = true;
        } else if (MouseInParentItem(where)) {
        } else if (MouseInParentMenus(where)) {
            Forward(loop, event);
        } else if (!IsBar()) {
            // Dragging off a box removes its highlight, while the bar keeps its own.
            Current = nullptr;
        }
        return;
    case evMouseUp:
        if (inView) {
            TrackMouse(where);
            if (Current != nullptr) {
                // Releasing over an item picks it. Over a separator or the frame of a box there is
                // no Current, so the box stays open; on an empty part of the bar the menu closes.
                loop.Choose = true;
            } else if (IsBar()) {
                loop.Done = true;
                exit_ = TExit::Closed;
            }
        } else if (MouseInParentItem(where)) {
            // The release of the click that opened the box: keep it open for the keys.
            if (Current == nullptr && Menu != nullptr) Current = Menu->Default;
        } else if (MouseInParentMenus(where)) {
            Forward(loop, event);
        } else {
            loop.Done = true;
            exit_ = TExit::Closed;
        }
        return;
    default: return;
    }
}

bool TMenuView::MouseInParentItem(TPoint where) const {
    if (ParentMenu == nullptr || ParentMenu->Current == nullptr) return false;
    // The mouse position is global and item rectangles are local to their view, so it is converted
    // with the parent's MakeLocal.
    return ParentMenu->GetItemRect(ParentMenu->Current).Contains(ParentMenu->MakeLocal(where));
}

bool TMenuView::MouseInParentMenus(TPoint where) const {
    for (const TMenuView* p = ParentMenu; p != nullptr; p = p->ParentMenu) {
        if (p->MouseInView(where)) return true;
    }
    return false;
}

// Sets Current to null when the position is on no item, which callers use as the sign of a miss.
void TMenuView::TrackMouse(TPoint where) { Current = ItemAt(MakeLocal(where)); }

TMenuItem* TMenuView::ItemAt(TPoint local) const {
    if (Menu == nullptr) return nullptr;
    for (const auto& item : Menu->Items) {
        if (!item->IsLine() && GetItemRect(item.get()).Contains(local)) return item.get();
    }
    return nullptr;
}

void TMenuView::MoveBy(int step) {
    if (Menu == nullptr || Menu->IsEmpty()) return;
    const int count = Menu->Count();
    int index = Menu->IndexOf(Current);
    // Without a highlight the walk starts just outside the list: in a menu of 4, stepping down
    // begins at -1 and lands on 0, stepping up begins at 4 and lands on 3.
    if (index < 0) index = step > 0 ? -1 : count;
    for (int tries = 0; tries < count; ++tries) {
        // Adding count keeps the remainder from going negative: from index 0 of 4, a step of -1
        // gives -1, then 3. The tries are limited to count, so a menu of nothing but lines leaves
        // Current alone.
        index = ((index + step) % count + count) % count;
        TMenuItem* item = Menu->At(index);
        if (!item->IsLine()) {
            Current = item;
            return;
        }
    }
}

void TMenuView::MoveToEdge(bool first) {
    if (Menu == nullptr || Menu->IsEmpty()) return;
    // Dropping the highlight makes MoveBy start from outside the list, so it finds the first or
    // last item that is not a line.
    Current = nullptr;
    MoveBy(first ? 1 : -1);
}

}  // namespace tv
