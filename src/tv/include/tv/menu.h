#pragma once

// Menu data: the items of a menu bar and of the boxes that drop from it. A menu is built
// as a table:
//
//   TMenu{
//       NewSubMenu("~F~ile", hcFileMenu, {
//           NewItem("~O~pen...", "F3", kbF3, cmOpen, hcOpen),
//           NewLine(),
//           NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, hcExit),
//       }),
//   }
//
// A menu owns its items and each item its submenu. Items live at fixed addresses for the
// menu's whole life, so views and programs may keep pointers to them; the texts may change
// at any time (the views draw whatever the item holds).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/commands.h"
#include "tv/keys.h"

namespace tv {

class TMenu;
class TStream;

struct TMenuItem {
    TMenuItem() = default;
    // A command item. Param is the key text shown on the right ("F3", "Alt+X").
    TMenuItem(std::string_view name, uint16_t command, uint16_t keyCode, uint16_t helpCtx = hcNoContext,
              std::string_view param = {});
    // An item that opens a submenu.
    TMenuItem(std::string_view name, uint16_t helpCtx, TMenu subMenu);
    TMenuItem(const TMenuItem& other);
    TMenuItem& operator=(const TMenuItem& other);
    TMenuItem(TMenuItem&&) noexcept;
    TMenuItem& operator=(TMenuItem&&) noexcept;
    ~TMenuItem();

    // The text with '~' around the hot letter; empty for a separator line.
    std::string Name;
    uint16_t Command = 0;
    // Mirrors the program's command set (the menu views bring it up to date whenever the
    // set changes); the views themselves ask the command set, so it never lags for them.
    // A disabled item is shown dimmed and cannot be chosen.
    bool Disabled = false;
    uint16_t KeyCode = kbNoKey;
    uint16_t HelpCtx = hcNoContext;
    std::string Param;
    std::unique_ptr<TMenu> SubMenu;

    bool IsLine() const { return Name.empty(); }
    bool HasSubMenu() const { return SubMenu != nullptr; }
    // The hot letter in upper case (the character after the first '~'); 0 when none.
    char HotChar() const;
};

class TMenu {
public:
    TMenu() = default;
    // The items in order; the default item (the one highlighted when the menu opens) is
    // the first that is not a line.
    TMenu(std::initializer_list<TMenuItem> items);
    explicit TMenu(std::vector<TMenuItem> items);
    TMenu(const TMenu& other);
    TMenu& operator=(const TMenu& other);
    TMenu(TMenu&& other) noexcept;
    TMenu& operator=(TMenu&& other) noexcept;
    ~TMenu() = default;

    // Appends an item and returns it.
    TMenuItem* Add(TMenuItem item);

    std::vector<std::unique_ptr<TMenuItem>> Items;
    // The item highlighted when the menu opens; the views remember the last one chosen here.
    TMenuItem* Default = nullptr;

    bool IsEmpty() const { return Items.empty(); }
    int Count() const { return static_cast<int>(Items.size()); }
    TMenuItem* At(int index) const;
    // Position of an item of this menu (0-based), -1 when it is not one of them.
    int IndexOf(const TMenuItem* item) const;
    // The first item of this menu or of its submenus, depth first in order, that carries
    // the key code, enabled or not; nullptr when none.
    TMenuItem* FindByKey(uint16_t keyCode) const;
    // The first item with the command, searched the same way.
    TMenuItem* FindByCommand(uint16_t command) const;

private:
    void SetDefaultToFirst();
};

// Stream image of a menu tree: each item as a byte 1, its name, command, disabled flag, key
// code and help context, then either a byte 0 and its key text or a byte 1 and its
// submenu; a byte 0 ends the items, and a word gives the default item (its index + 1, 0
// for none). Submenus nest at most MaxMenuDepth deep; a deeper or damaged image leaves the
// stream in error and gives the items read so far.
constexpr int MaxMenuDepth = 8;
void StoreMenu(TStream& s, const TMenu& menu);
std::unique_ptr<TMenu> LoadMenu(TStream& s);

// Table builders.
TMenuItem NewItem(std::string_view name, std::string_view param, uint16_t keyCode, uint16_t command,
                  uint16_t helpCtx = hcNoContext);
TMenuItem NewSubMenu(std::string_view name, uint16_t helpCtx, TMenu subMenu);
TMenuItem NewLine();

}  // namespace tv
