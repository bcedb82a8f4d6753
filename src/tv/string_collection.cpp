/*
 * Keeps a sorted collection of owned strings, ordered by unsigned bytes, and stores each one as a
 * length-prefixed string. The sorting and the item loop belong to the base class; this class
 * supplies the comparison and the storing and loading of a single item.
 */
#include "tv/string_collection.h"

#include <algorithm>
#include <cstring>

#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

TStringCollection::TStringCollection(ccIndex aLimit, ccIndex aDelta) : TTypedSortedCollection(aLimit, aDelta) {}

// The items are loaded in this body, not by the base constructor: only now do virtual calls reach
// this class's LoadItem and CompareItems.
TStringCollection::TStringCollection(TStream& s) : TStringCollection(s, deferItems) { LoadItems(s); }

TStringCollection::TStringCollection(TStream& s, TDeferItems) : TTypedSortedCollection(s, deferItems) {}

std::unique_ptr<TStreamable> TStringCollection::Build(TStream& s) { return std::make_unique<TStringCollection>(s); }

bool TStringCollection::InsertString(std::string_view text) { return Insert(std::make_unique<std::string>(text)); }

int TStringCollection::CompareItems(const std::string* a, const std::string* b) const {
    // A null item orders as the empty string.
    static const std::string none;
    const std::string& first = a != nullptr ? *a : none;
    const std::string& second = b != nullptr ? *b : none;
    // memcmp orders by unsigned byte value, as the names are compared.
    std::size_t common = std::min(first.size(), second.size());
    int order = common == 0 ? 0 : std::memcmp(first.data(), second.data(), common);
    if (order != 0) return order;
    if (first.size() == second.size()) return 0;
    // With equal common parts the shorter string comes first: "ab" and "abc" agree in 2 bytes,
    // giving -1.
    return first.size() < second.size() ? -1 : 1;
}

void TStringCollection::StoreItem(TStream& s, const std::string* item) const {
    // A null item comes back as an empty string; the two compare equal, so the order holds.
    s.WriteStr(item == nullptr ? std::string_view{} : *item);
}

std::unique_ptr<std::string> TStringCollection::LoadItem(TStream& s) {
    std::string text = s.ReadStr();
    if (!s.Ok()) return nullptr;
    return std::make_unique<std::string>(std::move(text));
}

std::uint16_t TStringCollection::StreamType() const { return otStringCollection; }

void RegisterCollections() {
    // Must run before a stream puts or gets these types. Running it again is harmless, since
    // RegisterType accepts the same builder twice.
    RegisterType(otCollection, &TCollection::Build);
    RegisterType(otStringCollection, &TStringCollection::Build);
}

}  // namespace tv
