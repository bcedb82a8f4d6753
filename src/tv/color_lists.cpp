#include "tv/color_lists.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

int GroupCountOf(const TColorGroup* groups) {
    int count = 0;
    for (; groups != nullptr; groups = groups->Next.get()) ++count;
    return count;
}

std::string Shortened(const std::string& text, int maxLen) {
    return text.substr(0, static_cast<std::size_t>(std::max(0, maxLen)));
}

}  // namespace

TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* vScrollBar, std::unique_ptr<TColorGroup> groups)
    : TListViewer(bounds, 1, nullptr, vScrollBar), groups_(std::move(groups)) {
    SetRange(GroupCountOf(groups_.get()));
}

uint16_t TColorGroupList::StreamType() const { return otColorGroupList; }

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
    TListViewer::FocusItem(item);
    message(Owner, evBroadcast, cmNewColorItem, Group(item));
}

void TColorGroupList::HandleEvent(TEvent& event) {
    TListViewer::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmSaveColorIndex) {
        if (TColorGroup* group = Group(Focused)) group->Index = static_cast<uint8_t>(event.Message.InfoLong);
    }
}

TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* vScrollBar, const TColorItem* items)
    : TListViewer(bounds, 1, nullptr, vScrollBar), items_(items) {
    SetRange(ColorItemCount(items_));
}

uint16_t TColorItemList::StreamType() const { return otColorItemList; }

std::string TColorItemList::GetText(int item, int maxLen) const {
    const TColorItem* entry = ColorItemAt(items_, item);
    return entry != nullptr ? Shortened(entry->Name, maxLen) : std::string();
}

void TColorItemList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    message(Owner, evBroadcast, cmSaveColorIndex, static_cast<int32_t>(item));
    const TColorItem* entry = ColorItemAt(items_, item);
    message(Owner, evBroadcast, cmNewColorIndex, static_cast<int32_t>(entry != nullptr ? entry->Index : 0));
}

void TColorItemList::ShowGroup(const TColorGroup* group) {
    items_ = group != nullptr ? group->Items.get() : nullptr;
    const int count = ColorItemCount(items_);
    SetRange(count);
    const int item = group != nullptr ? std::min<int>(group->Index, std::max(0, count - 1)) : 0;
    TopItem = 0;
    FocusItem(item);
}

void TColorItemList::HandleEvent(TEvent& event) {
    TListViewer::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmNewColorItem)
        ShowGroup(static_cast<const TColorGroup*>(event.Message.InfoPtr));
}

}  // namespace tv
