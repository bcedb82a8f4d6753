#pragma once

// A menu box: the framed list of items that drops from the menu bar (or from another box),
// each item with its key text on the right, separator lines across the box, and a shadow.

#include "tv/menu_view.h"

namespace tv {

class TMenuBox : public TMenuView {
public:
    // bounds is the area the box may use; the box takes the size its items need, placed at
    // bounds' top-left corner and moved left or up as far as it must to stay inside.
    TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu = nullptr);
    explicit TMenuBox(TStream& s);

    uint16_t StreamType() const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    void Draw() override;
    TRect GetItemRect(const TMenuItem* item) const override;

    // The rectangle the box takes within bounds.
    static TRect BoxRect(const TRect& bounds, const TMenu* menu);
};

}  // namespace tv
