/*
 * Keeps an ordered list of untyped pointers, with a size limit that grows in steps and an optional
 * deleter that makes the collection own its items. Insertions pass through AtInsert, which asks
 * Grow for room and hands a refused item to Reject. The Delete methods only unlink, while the Free
 * methods unlink and then destroy. Loading has two steps: the constructor reads the counts into
 * pendingItems and the limits, then LoadItems reads the items.
 */
#include "tv/collection.h"

#include <algorithm>

#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

ccIndex ClampLimit(ccIndex value) { return std::clamp(value, ccIndex{0}, MaxCollectionSize); }

}  // namespace

TCollection::TCollection(ccIndex aLimit, ccIndex aDelta, TItemDeleter aDeleter)
    : limit(ClampLimit(aLimit)), delta(ClampLimit(aDelta)), itemDeleter(aDeleter) {}

TCollection::TCollection(TStream& s) : TCollection(s, &DeleteItemAs<TStreamable>, deferItems) { LoadItems(s); }

// Reads the header only. Overrides of a derived class are not in effect while a base constructor
// runs, so such a class can call LoadItems from its own constructor body.
TCollection::TCollection(TStream& s, TItemDeleter aDeleter, TDeferItems) : itemDeleter(aDeleter) {
    auto count = static_cast<ccIndex>(s.ReadWord());
    limit = static_cast<ccIndex>(s.ReadWord());
    delta = ClampLimit(static_cast<ccIndex>(s.ReadWord()));
    if (!s.Ok()) {
        limit = 0;
        delta = 0;
        return;
    }
    // Must come before the clamp below, since std::clamp needs its lower bound not to exceed the
    // upper one.
    if (count > MaxCollectionSize) {
        s.Error(stReadError, 0);
        return;
    }
    pendingItems = count;
    limit = std::clamp(limit, count, MaxCollectionSize);
}

TCollection::~TCollection() {
    // Without a deleter the items belong to someone else and are left alone.
    if (itemDeleter == nullptr) return;
    for (void* item : items) {
        if (item != nullptr) itemDeleter(item);
    }
}

std::unique_ptr<TStreamable> TCollection::Build(TStream& s) { return std::make_unique<TCollection>(s); }

void TCollection::SetLimit(ccIndex aLimit) { limit = std::clamp(aLimit, Count(), MaxCollectionSize); }

void TCollection::SetDelta(ccIndex aDelta) { delta = ClampLimit(aDelta); }

void* TCollection::At(ccIndex index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items[static_cast<std::size_t>(index)];
}

// With limit 10, delta 5 and 10 items the limit becomes 15. A delta of 0, or a limit already at
// MaxCollectionSize, leaves no room and makes the insertion fail.
bool TCollection::Grow() {
    if (Count() < limit) return true;
    SetLimit(limit + delta);
    return Count() < limit;
}

// An owning collection destroys what it cannot take, so the caller must not use the item after a
// failed insertion.
void TCollection::Reject(void* item) {
    if (item != nullptr && itemDeleter != nullptr) FreeItem(item);
}

bool TCollection::AtInsert(ccIndex index, void* item) {
    // An index equal to Count() is valid and appends.
    if (index < 0 || index > Count() || !Grow()) {
        Reject(item);
        return false;
    }
    items.insert(items.begin() + index, item);
    return true;
}

// The replaced item is returned, not freed, and becomes the caller's concern. Null can mean a bad
// index or an empty old slot.
void* TCollection::AtPut(ccIndex index, void* item) {
    if (index < 0 || index >= Count()) {
        Reject(item);
        return nullptr;
    }
    void* old = items[static_cast<std::size_t>(index)];
    items[static_cast<std::size_t>(index)] = item;
    return old;
}

void TCollection::AtDelete(ccIndex index) {
    if (index < 0 || index >= Count()) return;
    items.erase(items.begin() + index);
}

void TCollection::AtFree(ccIndex index) {
    void* item = At(index);
    // Unlinked before it is freed, so the collection does not hold a dangling pointer meanwhile.
    AtDelete(index);
    if (item != nullptr) FreeItem(item);
}

bool TCollection::Insert(void* item) { return AtInsert(Count(), item); }

// An unknown item gives index -1, which AtDelete ignores.
void TCollection::Delete(void* item) { AtDelete(IndexOf(item)); }

void TCollection::Free(void* item) {
    ccIndex index = IndexOf(item);
    if (index >= 0) AtFree(index);
}

void TCollection::FreeAll() {
    // Detach first, so that FreeItem never sees a collection holding freed items.
    std::vector<void*> old;
    old.swap(items);
    for (void* item : old) {
        if (item != nullptr) FreeItem(item);
    }
}

ccIndex TCollection::IndexOf(const void* item) const {
    auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<ccIndex>(found - items.begin());
}

void TCollection::ForEach(const std::function<void(void*)>& action) const {
    // By index, so that an action that shrinks the collection ends the walk safely.
    for (ccIndex i = 0; i < Count(); ++i) action(items[static_cast<std::size_t>(i)]);
}

void* TCollection::FirstThat(const std::function<bool(void*)>& test) const {
    for (ccIndex i = 0; i < Count(); ++i) {
        void* item = items[static_cast<std::size_t>(i)];
        if (test(item)) return item;
    }
    return nullptr;
}

void TCollection::Pack() { std::erase(items, nullptr); }

void TCollection::FreeItem(void* item) {
    if (item != nullptr && itemDeleter != nullptr) itemDeleter(item);
}

// The stored pointer must have been a TStreamable pointer before it became void*, or the cast is
// invalid.
void TCollection::PutItem(TStream& s, void* item) const { s.Put(static_cast<const TStreamable*>(item)); }

void* TCollection::GetItem(TStream& s) { return s.Get().release(); }

std::uint16_t TCollection::StreamType() const { return otCollection; }

void TCollection::Store(TStream& s) const {
    s.WriteWord(static_cast<std::uint16_t>(Count()));
    s.WriteWord(static_cast<std::uint16_t>(limit));
    s.WriteWord(static_cast<std::uint16_t>(delta));
    for (void* item : items) PutItem(s, item);
}

void TCollection::LoadItems(TStream& s) {
    ccIndex count = pendingItems;
    // Cleared first, so a second call loads nothing.
    pendingItems = 0;
    for (ccIndex i = 0; i < count && s.Ok(); ++i) {
        void* item = GetItem(s);
        bool damaged = !s.Ok();
        // A null read without an error is a stored empty slot and keeps its place. An item that
        // arrives together with an error is still inserted, so that it gets an owner.
        if (item != nullptr || !damaged) Insert(item);
    }
}

}  // namespace tv
