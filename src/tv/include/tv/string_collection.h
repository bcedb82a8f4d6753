#pragma once

// A sorted collection of strings, owned by the collection, ordered by byte value
// (case-sensitive; a prefix before the longer string), without duplicates. Stream items
// are length-prefixed strings of up to 255 characters.

#include <string>
#include <string_view>

#include "tv/typed_collection.h"

namespace tv {

class TStringCollection : public TTypedSortedCollection<std::string> {
public:
    TStringCollection(ccIndex aLimit, ccIndex aDelta);
    explicit TStringCollection(TStream& s);

    static std::unique_ptr<TStreamable> Build(TStream& s);

    // Inserts a copy of the text; false when it was already there.
    bool InsertString(std::string_view text);

    int CompareItems(const std::string* a, const std::string* b) const override;
    std::uint16_t StreamType() const override;

protected:
    TStringCollection(TStream& s, TDeferItems);

    void StoreItem(TStream& s, const std::string* item) const override;
    std::unique_ptr<std::string> LoadItem(TStream& s) override;
};

// Registers the framework's collection types (TCollection, TStringCollection)
// for streams.
void RegisterCollections();

}  // namespace tv
