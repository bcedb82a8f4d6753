/*
 * Holds owned std::string items sorted by byte value, and supplies the comparison and the item
 * format that the sorted base class and the stream code need.
 */
#include "tv/string_collection.h"

#include <algorithm>
#include <cstring>

#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

TStringCollection::TStringCollection(ccIndex aLimit, ccIndex aDelta)
    : TSortedCollection(aLimit, aDelta, &DeleteItemAs<std::string>) {}

// Loading waits for the constructor body because virtual calls made from a base constructor would
// not reach this class's GetItem.
TStringCollection::TStringCollection(TStream& s) : TStringCollection(s, deferItems) {
    LoadItems(s);
}

// Leaves the items unread, so a derived class can load them once its own part is in place.
TStringCollection::TStringCollection(TStream& s, TDeferItems)
    : TSortedCollection(s, &DeleteItemAs<std::string>, deferItems) {}

std::unique_ptr<TStreamable> TStringCollection::Build(TStream& s) {
    return std::make_unique<TStringCollection>(s);
}

bool TStringCollection::InsertString(std::string_view text) {
    return Insert(new std::string(text));
}

const std::string* TStringCollection::StringAt(ccIndex index) const {
    return static_cast<const std::string*>(At(index));
}

int TStringCollection::Compare(const void* key1, const void* key2) const {
    // A null item (only AtInsert or AtPut can place one) orders as the empty string.
    static const std::string none;
    const auto& a = key1 ? *static_cast<const std::string*>(key1) : none;
    const auto& b = key2 ? *static_cast<const std::string*>(key2) : none;
    // memcmp orders by unsigned byte value, as the names are compared.
    std::size_t common = std::min(a.size(), b.size());
    // For "ab" and "abc" the two common bytes are equal, so the length decides and "ab" comes
    // first. Upper case sorts before lower case in ASCII.
    int order = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
    if (order != 0) return order;
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// A null item is written as an empty string, so it loads again as an empty string and not as null.
void TStringCollection::PutItem(TStream& s, void* item) const {
    s.WriteStr(item == nullptr ? std::string_view{} : *static_cast<const std::string*>(item));
}

void* TStringCollection::GetItem(TStream& s) {
    std::string text = s.ReadStr();
    if (!s.Ok()) return nullptr;
    return new std::string(std::move(text));
}

std::uint16_t TStringCollection::StreamType() const {
    return otStringCollection;
}

// Has to run before Put or Get meets these types, since both look up the builder.
void RegisterCollections() {
    RegisterType(otCollection, &TCollection::Build);
    RegisterType(otStringCollection, &TStringCollection::Build);
}

}  // namespace tv
