#pragma once

// Collections whose items are all of one type T and owned by the collection: the same
// collections underneath (the same growth, ownership and stream form), seen through T.
// Items come out as T*, go in and come back as std::unique_ptr<T>, and a derived class
// writes and reads one item through StoreItem and LoadItem instead of void* overrides.
//
// A derived collection with data of its own after the items uses the TDeferItems stream
// constructor and calls LoadItems in its own constructor body, as with TCollection.

#include <functional>
#include <memory>
#include <type_traits>

#include "tv/collection.h"
#include "tv/sorted_collection.h"
#include "tv/stream.h"

namespace tv {

template <class T, class Base = TCollection>
class TTypedCollection : public Base {
    static_assert(std::is_base_of_v<TCollection, Base>);

public:
    TTypedCollection(ccIndex aLimit, ccIndex aDelta) : Base(aLimit, aDelta, &DeleteItemAs<T>) {}

    // Null for an index out of range.
    T* At(ccIndex index) const { return static_cast<T*>(Base::At(index)); }

    using Base::Insert;
    // The collection takes the item: it keeps it, or frees it when it cannot (full, or a
    // duplicate in a sorted collection). False when it was not kept.
    bool Insert(std::unique_ptr<T> item) { return this->Insert(static_cast<void*>(item.release())); }

    // Takes the item out of the collection and hands it back; null when it was not there.
    std::unique_ptr<T> Detach(T* item) {
        const ccIndex index = this->IndexOf(item);
        if (index < 0) return nullptr;
        this->AtDelete(index);
        return std::unique_ptr<T>(item);
    }

    void ForEach(const std::function<void(T*)>& action) const {
        Base::ForEach([&action](void* item) { action(static_cast<T*>(item)); });
    }
    T* FirstThat(const std::function<bool(T*)>& test) const {
        return static_cast<T*>(Base::FirstThat([&test](void* item) { return test(static_cast<T*>(item)); }));
    }

    void PutItem(TStream& s, void* item) const final { StoreItem(s, static_cast<const T*>(item)); }
    void* GetItem(TStream& s) final { return LoadItem(s).release(); }

protected:
    TTypedCollection(TStream& s, TDeferItems) : Base(s, &DeleteItemAs<T>, deferItems) {}

    // One item in the stream. Items that are stream objects are written and read as such
    // (an object of another type is dropped with stGetError); any other type of item must
    // be given its own form before its collection is stored.
    virtual void StoreItem(TStream& s, const T* item) const {
        if constexpr (std::is_base_of_v<TStreamable, T>) {
            s.Put(item);
        } else {
            s.Error(stPutError, 0);
        }
    }
    virtual std::unique_ptr<T> LoadItem(TStream& s) {
        if constexpr (std::is_base_of_v<TStreamable, T>) {
            return s.GetAs<T>();
        } else {
            s.Error(stGetError, 0);
            return nullptr;
        }
    }
};

// A sorted collection of T whose items are their own keys.
template <class T>
class TTypedSortedCollection : public TTypedCollection<T, TSortedCollection> {
public:
    using TTypedCollection<T, TSortedCollection>::TTypedCollection;

    // Negative, zero or positive as a orders before, equal to or after b. A null item (only
    // AtInsert or AtPut can place one) arrives as null.
    virtual int CompareItems(const T* a, const T* b) const = 0;

    const void* KeyOf(const void* item) const final { return item; }
    int Compare(const void* key1, const void* key2) const final {
        return CompareItems(static_cast<const T*>(key1), static_cast<const T*>(key2));
    }
};

}  // namespace tv
