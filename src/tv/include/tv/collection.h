#pragma once

// An ordered list of items: insert, find, delete and walk by index.
//
// Items are held as void*. Ownership is fixed when the collection is made:
// with an item deleter the collection owns its items, frees them through the
// virtual FreeItem (which calls the deleter) and frees what is left when it is
// destroyed; without one it only refers to them. An owning collection takes
// every item handed to Insert, AtInsert or AtPut; an item it cannot keep (index
// out of range, collection full, a duplicate in a sorted collection) is freed
// at once. A derived class whose items are a type T passes &DeleteItemAs<T>.
// The destructor frees the remaining items with the deleter itself (a virtual
// FreeItem of a derived class cannot be reached from there): a derived class
// whose FreeItem does more than the deleter calls FreeAll in its destructor.
//
// Stream form: Count, Limit and Delta as words, then each item through the
// virtual PutItem. Reading: the stream constructor of a class reads its base's
// data first; since virtual calls do not reach a derived class from a base
// constructor, a derived collection uses the TDeferItems constructor of its
// base (header only) and calls LoadItems(s) in its own constructor body.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tv/streamable.h"

namespace tv {

using ccIndex = int;

// The most items a collection holds (the count must fit its stream header).
constexpr ccIndex MaxCollectionSize = 16380;

using TItemDeleter = void (*)(void* item);

template <class T>
void DeleteItemAs(void* item) {
    delete static_cast<T*>(item);
}

// Tag for the stream constructors that read the collection header only.
struct TDeferItems {};
constexpr TDeferItems deferItems{};

class TCollection : public TStreamable {
public:
    TCollection(ccIndex aLimit, ccIndex aDelta, TItemDeleter deleter = nullptr);
    // A collection of storable objects (items are TStreamable*), owning them.
    explicit TCollection(TStream& s);
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;
    ~TCollection() override;

    static std::unique_ptr<TStreamable> Build(TStream& s);

    ccIndex Count() const { return static_cast<ccIndex>(items.size()); }
    ccIndex Limit() const { return limit; }
    ccIndex Delta() const { return delta; }
    // The limit never drops below Count nor exceeds MaxCollectionSize.
    void SetLimit(ccIndex aLimit);
    void SetDelta(ccIndex aDelta);
    bool OwnsItems() const { return itemDeleter != nullptr; }

    // Null for an index out of range.
    void* At(ccIndex index) const;
    // Inserts before `index` (0..Count). False when the item was not kept.
    bool AtInsert(ccIndex index, void* item);
    // Replaces the item at `index` and hands the replaced one back to the
    // caller (no longer owned). Null, and the new item not kept, when out of range.
    void* AtPut(ccIndex index, void* item);
    // Removes without freeing.
    void AtDelete(ccIndex index);
    // Removes and frees.
    void AtFree(ccIndex index);
    // Appends (a sorted collection inserts in order). False when not kept.
    virtual bool Insert(void* item);
    // Removes the item without freeing it / removes and frees it.
    void Delete(void* item);
    void Free(void* item);
    void FreeAll();
    // -1 when the item is not in the collection.
    virtual ccIndex IndexOf(const void* item) const;
    void ForEach(const std::function<void(void*)>& action) const;
    void* FirstThat(const std::function<bool(void*)>& test) const;
    // Removes the null items.
    void Pack();

    // Frees one item that is no longer in the collection.
    virtual void FreeItem(void* item);
    // The base forms write and read items as stream objects (TStreamable*).
    virtual void PutItem(TStream& s, void* item) const;
    virtual void* GetItem(TStream& s);

    std::uint16_t StreamType() const override;
    void Store(TStream& s) const override;

protected:
    // Reads the collection header only; the caller then calls LoadItems.
    TCollection(TStream& s, TItemDeleter aDeleter, TDeferItems);
    // Reads the items the header announced through GetItem and Insert; stops
    // at the first stream error (an item read up to the error is kept unless
    // GetItem returned null). Does nothing the second time.
    void LoadItems(TStream& s);

private:
    bool Grow();
    void Reject(void* item);

    std::vector<void*> items;
    ccIndex limit = 0;
    ccIndex delta = 0;
    TItemDeleter itemDeleter = nullptr;
    ccIndex pendingItems = 0;
};

}  // namespace tv
