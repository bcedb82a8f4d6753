/*
 * Shows the strings of a collection in a list viewer. list_ is the collection on display, while
 * owned_ is set only when the box must also delete it. ShowList is the shared path for replacing
 * the list, and the base class does the scrolling and focusing.
 */
#include "tv/list_box.h"

#include <algorithm>
#include <cstring>

#include "tv/stream.h"
#include "tv/stream_types.h"
#include "tv/string_collection.h"

namespace tv {

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListViewer(bounds, numCols, nullptr, vScrollBar) {
    SetRange(0);
}

TListBox::TListBox(TStream& s) : TListViewer(s) {
    std::unique_ptr<TStreamable> object = s.Get();
    // The default text of an item reads it as a string: nothing else may be shown.
    auto* strings = dynamic_cast<TStringCollection*>(object.get());
    if (object != nullptr && strings == nullptr) s.Error(stGetError, object->StreamType());
    if (strings != nullptr) {
        // Ownership moves from object to owned_. An object of the wrong type stays with object and
        // is destroyed when the constructor ends.
        object.release();
        owned_.reset(strings);
        list_ = strings;
    }
    // The count of the loaded list replaces the Range read by the base, and the positions are then
    // fitted to it.
    Range = list_ != nullptr ? list_->Count() : 0;
    Focused = Range > 0 ? std::clamp(Focused, 0, Range - 1) : 0;
    TopItem = std::clamp(TopItem, 0, std::max(0, Range - 1));
}

TListBox::~TListBox() = default;

uint16_t TListBox::StreamType() const { return otListBox; }

void TListBox::Store(TStream& s) const {
    TListViewer::Store(s);
    s.Put(list_);
}

std::unique_ptr<TStreamable> TListBox::Build(TStream& s) { return std::make_unique<TListBox>(s); }

std::string TListBox::GetText(int item, int maxLen) const {
    if (list_ == nullptr || maxLen <= 0) return {};
    // The cast relies on the items being std::string, so other collections need their own GetText.
    const auto* text = static_cast<const std::string*>(list_->At(item));
    if (text == nullptr) return {};
    return text->substr(0, static_cast<size_t>(maxLen));
}

void TListBox::ShowList(TCollection* aList, bool owned) {
    // Showing the same list again must not reset owned_, which would delete the list about to be
    // shown. It may gain ownership but does not lose it.
    if (aList != list_) {
        owned_.reset();
        list_ = aList;
        if (owned) owned_.reset(aList);
    } else if (owned && owned_ == nullptr) {
        owned_.reset(aList);
    }
    SetRange(list_ != nullptr ? list_->Count() : 0);
    if (Range > 0) FocusItem(0);
    DrawView();
}

void TListBox::NewList(TCollection* aList) { ShowList(aList, true); }

uint16_t TListBox::DataSize() { return sizeof(TListBoxRec); }

void TListBox::GetData(void* rec) {
    TListBoxRec data;
    // The record only borrows the list; ownership stays as it was.
    data.List = list_;
    data.Selection = static_cast<uint16_t>(Focused);
    std::memcpy(rec, &data, sizeof data);
}

void TListBox::SetData(const void* rec) {
    TListBoxRec data;
    std::memcpy(&data, rec, sizeof data);
    ShowList(data.List, false);
    // ShowList has focused item 0, so the saved selection is applied afterwards and clamped to the
    // new range.
    FocusItemNum(data.Selection);
}

void RegisterListViewers() {
    RegisterType(otListViewer, &TListViewer::Build);
    RegisterType(otListBox, &TListBox::Build);
}

}  // namespace tv
