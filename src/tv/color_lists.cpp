/*
 * Provides the two linked lists of the colour dialog: groups, and the items of the focused group.
 * The group list owns all nodes, while the item list borrows a pointer into them. Focusing a group
 * broadcasts cmNewColorItem, and the item list answers with ShowGroup; focusing an item broadcasts
 * cmSaveColorIndex, which the group list stores in its focused group, and then cmNewColorIndex
 * with the palette entry. Both lists must have the same owner for these messages to meet.
 */
#include "tv/color_lists.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

int GroupCountOf(const TColorGroup* groups) {
    int count = 0;
    for (; groups != nullptr; groups = groups->Next.get()) ++count;
    return count;
}

// The least a stored group (empty name, index, item count) and item (empty name, entry)
// take, so that a damaged count cannot make the loader spin.
constexpr std::uint32_t MinGroupBytes = 4;
// One length byte for the name and one byte for the entry.
constexpr std::uint32_t MinItemBytes = 2;

// A negative width counts as 0 and gives an empty string.
std::string Shortened(const std::string& text, int maxLen) {
    return text.substr(0, static_cast<std::size_t>(std::max(0, maxLen)));
}

}  // namespace

TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* vScrollBar, std::unique_ptr<TColorGroup> groups)
    : TListViewer(bounds, 1, nullptr, vScrollBar), groups_(std::move(groups)) {
    SetRange(GroupCountOf(groups_.get()));
}

TColorGroupList::TColorGroupList(TStream& s) : TListViewer(s) {
    // Points at the link to fill next, so the first node and later ones are appended alike and the
    // stored order is kept.
    std::unique_ptr<TColorGroup>* groupSlot = &groups_;
    const int groupCount = s.ReadWord();
    // Name and index are read in separate statements because C++ does not fix the order in which
    // function arguments are evaluated.
    for (int g = 0; g < groupCount && s.Ok() && s.Remaining() >= MinGroupBytes; ++g) {
        *groupSlot = ColorGroup(s.ReadStr(), nullptr);
        (*groupSlot)->Index = s.ReadByte();
        std::unique_ptr<TColorItem>* itemSlot = &(*groupSlot)->Items;
        const int itemCount = s.ReadWord();
        for (int i = 0; i < itemCount && s.Ok() && s.Remaining() >= MinItemBytes; ++i) {
            *itemSlot = ColorItem(s.ReadStr(), 0);
            (*itemSlot)->Index = s.ReadByte();
            itemSlot = &(*itemSlot)->Next;
        }
        groupSlot = &(*groupSlot)->Next;
    }
    // Counted from what was really built, as the loops may stop before the stored counts are
    // reached.
    Range = GroupCountOf(groups_.get());
    Focused = Range > 0 ? std::min(Focused, Range - 1) : 0;
    TopItem = std::min(TopItem, Focused);
}

uint16_t TColorGroupList::StreamType() const { return otColorGroupList; }

// The layout must match the loading constructor: group count, then per group its name, index, item
// count and items.
void TColorGroupList::Store(TStream& s) const {
    TListViewer::Store(s);
    s.WriteWord(static_cast<uint16_t>(GroupCountOf(groups_.get())));
    for (const TColorGroup* g = groups_.get(); g != nullptr; g = g->Next.get()) {
        s.WriteStr(g->Name);
        s.WriteByte(g->Index);
        s.WriteWord(static_cast<uint16_t>(ColorItemCount(g->Items.get())));
        for (const TColorItem* item = g->Items.get(); item != nullptr; item = item->Next.get()) {
            s.WriteStr(item->Name);
            s.WriteByte(item->Index);
        }
    }
}

std::unique_ptr<TStreamable> TColorGroupList::Build(TStream& s) { return std::make_unique<TColorGroupList>(s); }

TColorGroup* TColorGroupList::Group(int item) const {
    if (item < 0) return nullptr;
    TColorGroup* group = groups_.get();
    for (; group != nullptr && item > 0; --item) group = group->Next.get();
    return group;
}

std::string TColorGroupList::GetText(int item, int maxLen) const {
    const TColorGroup* group = Group(item);
    return group != nullptr ? Shortened(group->Name, maxLen) : std::string();
}

void TColorGroupList::FocusItem(int item) {
    // The base runs first so that Focused already names the new group when the item list's reply,
    // cmSaveColorIndex, comes back.
    TListViewer::FocusItem(item);
    message(Owner, evBroadcast, cmNewColorItem, Group(item));
}

void TColorGroupList::HandleEvent(TEvent& event) {
    TListViewer::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmSaveColorIndex) {
        // Remembers the item's position in the list, not its palette entry, so returning to the
        // group restores the same item.
        if (TColorGroup* group = Group(Focused)) group->Index = static_cast<uint8_t>(event.Message.InfoLong);
    }
}

// The items are not owned and must stay alive as long as this list shows them.
TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* vScrollBar, const TColorItem* items)
    : TListViewer(bounds, 1, nullptr, vScrollBar), items_(items) {
    SetRange(ColorItemCount(items_));
}

TColorItemList::TColorItemList(TStream& s) : TListViewer(s), items_(nullptr) {
    // Items are not stored with this view, so the loaded range and positions would refer to
    // nothing; a later cmNewColorItem fills the list.
    Range = 0;
    Focused = 0;
    TopItem = 0;
}

uint16_t TColorItemList::StreamType() const { return otColorItemList; }

std::unique_ptr<TStreamable> TColorItemList::Build(TStream& s) { return std::make_unique<TColorItemList>(s); }

std::string TColorItemList::GetText(int item, int maxLen) const {
    const TColorItem* entry = ColorItemAt(items_, item);
    return entry != nullptr ? Shortened(entry->Name, maxLen) : std::string();
}

void TColorItemList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    // Position first, then the palette entry that the position stands for. With no item at that
    // position, entry 0 is sent.
    message(Owner, evBroadcast, cmSaveColorIndex, static_cast<int32_t>(item));
    const TColorItem* entry = ColorItemAt(items_, item);
    message(Owner, evBroadcast, cmNewColorIndex, static_cast<int32_t>(entry != nullptr ? entry->Index : 0));
}

void TColorItemList::ShowGroup(const TColorGroup* group) {
    items_ = group != nullptr ? group->Items.get() : nullptr;
    const int count = ColorItemCount(items_);
    SetRange(count);
    // A remembered position past the end falls back to the last item: Index 9 with 6 items gives
    // 5.
    const int item = group != nullptr ? std::min<int>(group->Index, std::max(0, count - 1)) : 0;
    TopItem = 0;
    // Announces the item even if its position equals the old one, because the palette entry behind
    // it may differ.
    FocusItem(item);
}

void TColorItemList::HandleEvent(TEvent& event) {
    TListViewer::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmNewColorItem) ShowGroup(NewColorGroupOf(event));
}

}  // namespace tv
