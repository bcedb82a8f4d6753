/*
 * Keeps items ordered by Compare on the keys that KeyOf takes from them. Insert and IndexOf both
 * start from the binary search in Search, which relies on that order.
 */
#include "tv/sorted_collection.h"

namespace tv {

TSortedCollection::TSortedCollection(ccIndex aLimit, ccIndex aDelta, TItemDeleter deleter)
    : TCollection(aLimit, aDelta, deleter) {}

TSortedCollection::TSortedCollection(TStream& s, TItemDeleter deleter, TDeferItems)
    : TCollection(s, deleter, deferItems) {}

const void* TSortedCollection::KeyOf(const void* item) const { return item; }

// Finds the first item not below the key, which is also the place to insert it. In 10, 20, 20, 30
// the key 20 gives index 1 and true, 25 gives 3 and false.
bool TSortedCollection::Search(const void* key, ccIndex& index) const {
    ccIndex low = 0;
    ccIndex high = Count();
    while (low < high) {
        ccIndex middle = low + (high - low) / 2;
        if (Compare(KeyOf(At(middle)), key) < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    index = low;
    return low < Count() && Compare(KeyOf(At(low)), key) == 0;
}

bool TSortedCollection::Insert(void* item) {
    if (item == nullptr) return false;
    const void* key = KeyOf(item);
    ccIndex index = 0;
    if (Search(key, index)) {
        if (!Duplicates) {
            // A refused duplicate is freed if the collection owns its items, so the caller must
            // not use it afterwards.
            if (OwnsItems()) FreeItem(item);
            return false;
        }
        while (index < Count() && Compare(KeyOf(At(index)), key) == 0) ++index;
    }
    return AtInsert(index, item);
}

ccIndex TSortedCollection::IndexOf(const void* item) const {
    if (item == nullptr) return -1;
    const void* key = KeyOf(item);
    ccIndex index = 0;
    if (Search(key, index)) {
        for (; index < Count() && Compare(KeyOf(At(index)), key) == 0; ++index) {
            if (At(index) == item) return index;
        }
    }
    // An item whose key changed after it was inserted is found the slow way.
    return TCollection::IndexOf(item);
}

}  // namespace tv
