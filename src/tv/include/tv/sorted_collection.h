#pragma once

// A collection kept in the order of its keys. Insert puts an item where its
// key belongs; with Duplicates off (the default) an item whose key is already
// present is not inserted (and freed when the collection owns its items).
// Items loaded from a stream go through Insert too, so a damaged stream
// cannot break the order.

#include "tv/collection.h"

namespace tv {

class TSortedCollection : public TCollection {
public:
    TSortedCollection(ccIndex aLimit, ccIndex aDelta, TItemDeleter deleter = nullptr);

    bool Duplicates = false;

    // The key of an item; the base form is the item itself.
    virtual const void* KeyOf(const void* item) const;
    // Negative, zero or positive as key1 orders before, equal to or after key2.
    virtual int Compare(const void* key1, const void* key2) const = 0;
    // Finds the first item whose key is not less than `key`: true when its key
    // equals `key`. `index` is where the key is, or where it would be inserted.
    virtual bool Search(const void* key, ccIndex& index) const;

    // Null items are never kept. With Duplicates on, an equal key goes after
    // the ones present.
    bool Insert(void* item) override;
    ccIndex IndexOf(const void* item) const override;

protected:
    TSortedCollection(TStream& s, TItemDeleter deleter, TDeferItems);
};

}  // namespace tv
