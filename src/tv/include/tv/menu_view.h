#pragma once

// The common part of the menu bar and the menu boxes: which item is highlighted, the modal
// loop that runs while the menus are open, and the search for hot letters and shortcut keys.
//
// While the menus are open the bar and each open box run modally (ExecView in the bar's
// owner), one box per level. A box hands an event it cannot use (an arrow to the next
// menu, a mouse action over another menu, a command) back to the level below it by putting
// it back in the queue and ending its loop.

#include <array>
#include <memory>

#include "tv/menu.h"
#include "tv/view.h"

namespace tv {

// Palette of the menu views: application entries 2 to 7, that is normal, disabled,
// shortcut, selected, selected disabled, selected shortcut.
inline constexpr std::array<uint8_t, 6> cpMenuView = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07};

class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu = nullptr);
    // Stream constructor: the view part, then a byte 1 and the menu tree (StoreMenu), or
    // a byte 0 for no menu. The view owns a menu it read.
    explicit TMenuView(TStream& s);

    void Store(TStream& s) const override;

    // The modal loop: returns the command of the item chosen (0 when none was).
    uint16_t Execute() override;
    void EndModal(uint16_t command) override;
    // The highlighted item's help context, else the nearest parent menu's.
    uint16_t GetHelpCtx() const override;
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    // The item of this menu whose hot letter is ch (any case); nullptr when none.
    TMenuItem* FindItem(char ch) const;
    // The first item of the whole menu tree with the key code whose command is enabled;
    // nullptr when none.
    TMenuItem* HotKey(uint16_t keyCode) const;
    // The cells of an item, in view coordinates.
    virtual TRect GetItemRect(const TMenuItem* item) const = 0;
    // The box that shows a submenu: bounds is the area it may use, its top-left corner the
    // place wanted.
    virtual std::unique_ptr<TMenuView> NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);
    // The bar at the bottom of the chain of parent menus.
    TMenuView* TopMenu();
    // Takes the disabled flags of every item from the command set; true when one changed.
    bool UpdateMenu();
    // Redraws this view and the boxes open above it (after a change of item texts).
    void RedrawMenus();

    TMenuView* ParentMenu = nullptr;
    TMenu* Menu = nullptr;
    // The highlighted item (nullptr while the menu is closed or the mouse points at none).
    TMenuItem* Current = nullptr;

protected:
    // The bar lies on one line, the boxes drop from it; they differ in how the keys move.
    bool IsBar() const { return Size.Y == 1; }
    // The colours of an item: low byte normal, high byte the hot letter.
    uint16_t ItemColor(const TMenuItem* item) const;
    // An event the loop starts with before reading any (the key or click that opened it).
    TEvent FirstEvent;
    // The menu when this view owns it (the bar, or a view read from a stream).
    std::unique_ptr<TMenu> OwnedMenu;

private:
    enum class TExit : uint8_t { None, Chosen, Escaped, Forwarded, Closed };
    struct TLoop;

    void HandleMouse(TLoop& loop, TEvent& event);
    void HandleKey(TLoop& loop, TEvent& event);
    void HandleCommand(TLoop& loop, TEvent& event);
    void Choose(TLoop& loop);
    void OpenSubMenu(TLoop& loop);
    void Forward(TLoop& loop, const TEvent& event);
    void TrackMouse(TPoint where);
    TMenuItem* ItemAt(TPoint local) const;
    void MoveBy(int step);
    void MoveToEdge(bool first);
    bool MouseInParentItem(TPoint where) const;
    bool MouseInParentMenus(TPoint where) const;
    bool ItemEnabled(const TMenuItem* item) const;

    TMenuView* child_ = nullptr;  // the box open above this view during Execute
    TExit exit_ = TExit::None;
    bool endRequested_ = false;
};

}  // namespace tv
