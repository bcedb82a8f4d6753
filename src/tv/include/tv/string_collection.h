#pragma once

// A sorted collection of strings: items are std::string* owned by the
// collection, ordered by byte value (case-sensitive; a prefix before the
// longer string), without duplicates. Stream items are length-prefixed
// strings of up to 255 characters.

#include <string>
#include <string_view>

#include "tv/sorted_collection.h"

namespace tv {

class TStringCollection : public TSortedCollection {
public:
    TStringCollection(ccIndex aLimit, ccIndex aDelta);
    explicit TStringCollection(TStream& s);

    static std::unique_ptr<TStreamable> Build(TStream& s);

    // Inserts a copy of the text; false when it was already there.
    bool InsertString(std::string_view text);
    // Null for an index out of range.
    const std::string* StringAt(ccIndex index) const;

    int Compare(const void* key1, const void* key2) const override;
    void PutItem(TStream& s, void* item) const override;
    void* GetItem(TStream& s) override;
    std::uint16_t StreamType() const override;

protected:
    TStringCollection(TStream& s, TDeferItems);
};

// Registers the framework's collection types (TCollection, TStringCollection)
// for streams.
void RegisterCollections();

}  // namespace tv
