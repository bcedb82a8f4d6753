#pragma once

// The colour dialog's two lists. The group list shows the groups (and owns them); focusing
// a group broadcasts cmNewColorItem with it. The item list shows the items of the group
// last announced; focusing an item broadcasts cmSaveColorIndex (the group remembers it)
// and cmNewColorIndex with the item's palette entry.

#include <memory>
#include <string>

#include "tv/color_items.h"
#include "tv/list_viewer.h"

namespace tv {

class TColorGroupList : public TListViewer {
public:
    TColorGroupList(const TRect& bounds, TScrollBar* vScrollBar, std::unique_ptr<TColorGroup> groups);
    // Stream constructor: the list viewer part, then the number of groups (word) and each
    // group: name (string), remembered item (byte), number of items (word) and each item:
    // name (string), palette entry (byte).
    explicit TColorGroupList(TStream& s);

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);
    std::string GetText(int item, int maxLen) const override;
    void FocusItem(int item) override;
    void HandleEvent(TEvent& event) override;

    int GroupCount() const { return Range; }
    // The group at a position, nullptr past the end.
    TColorGroup* Group(int item) const;
    const TColorGroup* Groups() const { return groups_.get(); }

private:
    std::unique_ptr<TColorGroup> groups_;
};

class TColorItemList : public TListViewer {
public:
    // items belong to a group of the dialog's group list.
    TColorItemList(const TRect& bounds, TScrollBar* vScrollBar, const TColorItem* items);
    // Stream constructor: the list viewer part; the items come with the next cmNewColorItem.
    explicit TColorItemList(TStream& s);

    uint16_t StreamType() const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);
    std::string GetText(int item, int maxLen) const override;
    void FocusItem(int item) override;
    void HandleEvent(TEvent& event) override;

    // Shows the items of another group from its remembered item.
    void ShowGroup(const TColorGroup* group);

private:
    const TColorItem* items_;
};

}  // namespace tv
