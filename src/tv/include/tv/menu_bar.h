#pragma once

// The menu bar on the top line: the titles of the top-level menus. While the menus are
// closed it turns the shortcut keys of all items into their commands and opens the menus
// on F10 (cmMenu), on the Alt key of a title's hot letter, and on a click.

#include <memory>
#include <string_view>

#include "tv/menu_view.h"

namespace tv {

class TMenuBar : public TMenuView {
public:
    // The bar takes the first line of bounds and owns the menu.
    TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);
    TMenuBar(const TRect& bounds, TMenu menu);
    explicit TMenuBar(TStream& s);

    uint16_t StreamType() const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    void Draw() override;
    TRect GetItemRect(const TMenuItem* item) const override;
    void HandleEvent(TEvent& event) override;

    // Gives the first item carrying the key code a new text and redraws the bar and any
    // open box; false when no item has the key.
    bool SetItemName(uint16_t keyCode, std::string_view name);

    // Where the first title starts (the line begins with one blank).
    static constexpr int TitleIndent = 1;

private:
    // Runs the menus, starting with the event that opened them.
    void Open(const TEvent& first);
};

}  // namespace tv
