/*
 * Holds menus as a tree of items, searches them by key or command, and stores and loads them
 * through a stream. A TMenu owns its items, an item owns its sub-menu, and copying either copies
 * everything below it. Default points into the menu's own Items, so operations that copy or
 * replace items must set it again. StoreMenu and LoadItems recurse in the same order and must
 * change together.
 */
#include "tv/menu.h"

#include <cctype>
#include <utility>

#include "tv/stream.h"

namespace tv {

TMenuItem::TMenuItem(std::string_view name, uint16_t command, uint16_t keyCode, uint16_t helpCtx,
                     std::string_view param)
    : Name(name), Command(command), KeyCode(keyCode), HelpCtx(helpCtx), Param(param) {}

TMenuItem::TMenuItem(std::string_view name, uint16_t helpCtx, TMenu subMenu)
    : Name(name), HelpCtx(helpCtx), SubMenu(std::make_unique<TMenu>(std::move(subMenu))) {}

TMenuItem::TMenuItem(const TMenuItem& other)
    : Name(other.Name),
      Command(other.Command),
      Disabled(other.Disabled),
      KeyCode(other.KeyCode),
      HelpCtx(other.HelpCtx),
      Param(other.Param),
      SubMenu(other.SubMenu ? std::make_unique<TMenu>(*other.SubMenu) : nullptr) {}

TMenuItem& TMenuItem::operator=(const TMenuItem& other) {
    if (this != &other) {
        // Copying first keeps the source intact even when it lies inside this item's own sub-menu,
        // which the move then destroys.
        TMenuItem copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TMenuItem::TMenuItem(TMenuItem&&) noexcept = default;
TMenuItem& TMenuItem::operator=(TMenuItem&&) noexcept = default;
TMenuItem::~TMenuItem() = default;

char TMenuItem::HotChar() const {
    const size_t tilde = Name.find('~');
    // The hot key is the character after the first tilde: "E~x~it" gives 'X'. A missing tilde, one
    // at the end or two in a row gives 0.
    if (tilde == std::string::npos || tilde + 1 >= Name.size() || Name[tilde + 1] == '~') return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(Name[tilde + 1])));
}

TMenu::TMenu(std::initializer_list<TMenuItem> items) {
    Items.reserve(items.size());
    // Elements of an initializer list are const, so they are copied here; the vector constructor
    // can move its items instead.
    for (const TMenuItem& item : items) Items.push_back(std::make_unique<TMenuItem>(item));
    SetDefaultToFirst();
}

TMenu::TMenu(std::vector<TMenuItem> items) {
    Items.reserve(items.size());
    for (TMenuItem& item : items) Items.push_back(std::make_unique<TMenuItem>(std::move(item)));
    SetDefaultToFirst();
}

TMenu::TMenu(const TMenu& other) {
    Items.reserve(other.Items.size());
    for (const auto& item : other.Items) Items.push_back(std::make_unique<TMenuItem>(*item));
    // The other menu's pointer would refer to its items, so the position is carried over instead.
    // A null Default gives index -1, which At turns back into null.
    Default = At(other.IndexOf(other.Default));
}

TMenu& TMenu::operator=(const TMenu& other) {
    if (this != &other) {
        TMenu copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// The items keep their addresses when the vector moves, so Default stays valid in the new owner
// and is cleared in the old one.
TMenu::TMenu(TMenu&& other) noexcept : Items(std::move(other.Items)), Default(std::exchange(other.Default, nullptr)) {
    other.Items.clear();
}

TMenu& TMenu::operator=(TMenu&& other) noexcept {
    if (this != &other) {
        Items = std::move(other.Items);
        other.Items.clear();
        Default = std::exchange(other.Default, nullptr);
    }
    return *this;
}

TMenuItem* TMenu::Add(TMenuItem item) {
    Items.push_back(std::make_unique<TMenuItem>(std::move(item)));
    if (Default == nullptr) SetDefaultToFirst();
    // Each item has its own allocation, so this pointer survives later additions that make the
    // vector grow.
    return Items.back().get();
}

TMenuItem* TMenu::At(int index) const {
    return index >= 0 && index < Count() ? Items[static_cast<size_t>(index)].get() : nullptr;
}

int TMenu::IndexOf(const TMenuItem* item) const {
    if (item == nullptr) return -1;
    for (int i = 0; i < Count(); ++i)
        if (Items[static_cast<size_t>(i)].get() == item) return i;
    return -1;
}

TMenuItem* TMenu::FindByKey(uint16_t keyCode) const {
    // Items without a shortcut may hold kbNoKey, so searching for it would return an arbitrary
    // one.
    if (keyCode == kbNoKey) return nullptr;
    for (const auto& item : Items) {
        if (item->IsLine()) continue;
        // The search goes depth first in menu order. An item with a sub-menu is not itself a
        // match, and disabled items are still returned.
        if (item->HasSubMenu()) {
            if (TMenuItem* found = item->SubMenu->FindByKey(keyCode)) return found;
        } else if (item->KeyCode == keyCode) {
            return item.get();
        }
    }
    return nullptr;
}

TMenuItem* TMenu::FindByCommand(uint16_t command) const {
    for (const auto& item : Items) {
        if (item->IsLine()) continue;
        if (item->HasSubMenu()) {
            if (TMenuItem* found = item->SubMenu->FindByCommand(command)) return found;
        } else if (item->Command == command) {
            return item.get();
        }
    }
    return nullptr;
}

void TMenu::SetDefaultToFirst() {
    Default = nullptr;
    for (const auto& item : Items)
        if (!item->IsLine()) {
            Default = item.get();
            return;
        }
}

namespace {

constexpr uint8_t ImageItem = 1;
constexpr uint8_t ImageEnd = 0;
constexpr uint8_t ImageCommand = 0;
constexpr uint8_t ImageSubMenu = 1;

// Each item is preceded by an ImageItem byte; another value ends the list, and the default's
// position follows. A failed stream leaves the menu with the items completed so far.
void LoadItems(TStream& s, TMenu& menu, int depth) {
    while (s.Ok() && s.ReadByte() == ImageItem) {
        TMenuItem item;
        item.Name = s.ReadStr();
        item.Command = s.ReadWord();
        item.Disabled = s.ReadByte() != 0;
        item.KeyCode = s.ReadWord();
        item.HelpCtx = s.ReadWord();
        if (s.ReadByte() == ImageSubMenu) {
            // The top menu has depth 1. The limit keeps a damaged or deeply nested image from
            // recursing without end.
            if (depth >= MaxMenuDepth) {
                s.Error(stGetError, 0);
                return;
            }
            item.SubMenu = std::make_unique<TMenu>();
            LoadItems(s, *item.SubMenu, depth + 1);
        } else {
            item.Param = s.ReadStr();
        }
        if (!s.Ok()) return;
        menu.Add(std::move(item));
    }
    if (!s.Ok()) return;
    const uint16_t defaultIndex = s.ReadWord();
    // Positions are stored one higher so that 0 can mean no default: a stored 3 selects index 2.
    // This also replaces the default that Add chose while loading.
    menu.Default = defaultIndex == 0 ? nullptr : menu.At(defaultIndex - 1);
}

}  // namespace

void StoreMenu(TStream& s, const TMenu& menu) {
    for (const auto& item : menu.Items) {
        s.WriteByte(ImageItem);
        s.WriteStr(item->Name);
        s.WriteWord(item->Command);
        s.WriteByte(item->Disabled ? 1 : 0);
        s.WriteWord(item->KeyCode);
        s.WriteWord(item->HelpCtx);
        if (item->HasSubMenu()) {
            s.WriteByte(ImageSubMenu);
            StoreMenu(s, *item->SubMenu);
        } else {
            s.WriteByte(ImageCommand);
            s.WriteStr(item->Param);
        }
    }
    s.WriteByte(ImageEnd);
    s.WriteWord(static_cast<uint16_t>(menu.IndexOf(menu.Default) + 1));
}

std::unique_ptr<TMenu> LoadMenu(TStream& s) {
    auto menu = std::make_unique<TMenu>();
    // The menu is returned even after a read error, so callers need to check the stream's state.
    LoadItems(s, *menu, 1);
    return menu;
}

// The order of keyCode and command is the reverse of the constructor's. Both are uint16_t, so
// swapping them would still compile.
TMenuItem NewItem(std::string_view name, std::string_view param, uint16_t keyCode, uint16_t command, uint16_t helpCtx) {
    return TMenuItem(name, command, keyCode, helpCtx, param);
}

TMenuItem NewSubMenu(std::string_view name, uint16_t helpCtx, TMenu subMenu) {
    return TMenuItem(name, helpCtx, std::move(subMenu));
}

TMenuItem NewLine() { return TMenuItem(); }

}  // namespace tv
