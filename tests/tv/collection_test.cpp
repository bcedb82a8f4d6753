/*
 * Exercises plain, sorted, string and typed collections for order, ownership and stream form. Many
 * tests use TTracked items, whose constructors and destructor keep the global liveTracked; SetUp
 * sets it to 0 and TearDown expects 0 again, so a leaked item shows up as a wrong count. In the
 * stream tests Put writes a type number ahead of what Store writes, and GetAs builds the object
 * from that number, which is why types are registered before they are read. Damaged input is
 * reported in the stream's Status, while the items read so far are kept.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tv/collection.h"
#include "tv/memory_stream.h"
#include "tv/sorted_collection.h"
#include "tv/stream.h"
#include "tv/stream_types.h"
#include "tv/string_collection.h"
#include "tv/typed_collection.h"

namespace tv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Stored low byte first: 60201 is 0xEB29 and appears in the expected streams as 0x29, 0xEB; 60202
// and 60203 begin with 0x2A and 0x2B.
constexpr std::uint16_t otTracked = 60201;
constexpr std::uint16_t otNumberList = 60202;

int liveTracked = 0;

// A storable item that counts its live instances, to check who frees what.
class TTracked : public TStreamable {
public:
    explicit TTracked(std::int16_t aValue = 0) : Value(aValue) { ++liveTracked; }
    explicit TTracked(TStream& s) : Value(s.ReadInteger()) { ++liveTracked; }
    // A compiler-made copy would not raise liveTracked, but its destructor would lower it.
    TTracked(const TTracked&) = delete;
    TTracked& operator=(const TTracked&) = delete;
    ~TTracked() override { --liveTracked; }
    std::uint16_t StreamType() const override { return otTracked; }
    void Store(TStream& s) const override { s.WriteInteger(Value); }
    std::int16_t Value;
};

// A void* must be cast back to the type it was made from. These items went in as TTracked*; where
// a test stores a TStreamable*, it casts through that type first.
std::int16_t ValueAt(const TCollection& c, ccIndex i) { return static_cast<TTracked*>(c.At(i))->Value; }

class CollectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterType(otTracked, &BuildStreamable<TTracked>);
        RegisterCollections();
    }
    void SetUp() override { liveTracked = 0; }
    // Runs after the test body has returned, so its local collections and items are gone by now.
    void TearDown() override { EXPECT_EQ(liveTracked, 0); }
};

TEST_F(CollectionTest, OwningCollectionFreesWhatItRemovesAndWhatIsLeft) {
    {
        // Limit 4, growth step 4, and a function that deletes an item as a TTracked; without such
        // a function the collection frees nothing.
        TCollection c(4, 4, &DeleteItemAs<TTracked>);
        for (std::int16_t v : {10, 20, 30}) EXPECT_TRUE(c.Insert(new TTracked(v)));
        EXPECT_TRUE(c.AtInsert(0, new TTracked(5)));
        EXPECT_EQ(c.Count(), 4);
        EXPECT_EQ(ValueAt(c, 0), 5);
        EXPECT_EQ(ValueAt(c, 3), 30);
        EXPECT_EQ(c.At(4), nullptr);
        EXPECT_EQ(c.At(-1), nullptr);

        c.AtFree(0);
        EXPECT_EQ(liveTracked, 3);
        // AtFree took 5, so this is the item 10. AtDelete unlinks it without freeing it, which
        // leaves the delete to the caller.
        auto* kept = static_cast<TTracked*>(c.At(0));
        c.AtDelete(0);  // handed back to us
        EXPECT_EQ(liveTracked, 3);
        EXPECT_EQ(c.IndexOf(kept), -1);
        delete kept;

        // Index 1 holds 30 after the two removals. AtPut swaps in 31 and hands the old item to the
        // caller.
        auto* old = static_cast<TTracked*>(c.AtPut(1, new TTracked(31)));
        EXPECT_EQ(old->Value, 30);
        delete old;
        EXPECT_EQ(ValueAt(c, 1), 31);

        // Items it cannot keep are freed at once.
        EXPECT_FALSE(c.AtInsert(9, new TTracked(1)));
        EXPECT_EQ(c.AtPut(9, new TTracked(1)), nullptr);
        EXPECT_EQ(liveTracked, 2);
    }
    EXPECT_EQ(liveTracked, 0);
}

TEST_F(CollectionTest, SearchAndIterationHelpers) {
    TCollection c(8, 8, &DeleteItemAs<TTracked>);
    for (std::int16_t v : {1, 2, 3, 4}) c.Insert(new TTracked(v));
    c.Insert(nullptr);
    auto odd = [](void* item) { return item != nullptr && static_cast<TTracked*>(item)->Value % 2 != 0; };
    EXPECT_EQ(static_cast<TTracked*>(c.FirstThat(odd))->Value, 1);
    EXPECT_EQ(c.FirstThat([](void*) { return false; }), nullptr);
    int sum = 0;
    c.ForEach([&](void* item) { sum += item ? static_cast<TTracked*>(item)->Value : 100; });
    // 1 + 2 + 3 + 4, and 100 for the null item, which Pack then removes.
    EXPECT_EQ(sum, 110);
    c.Pack();
    EXPECT_EQ(c.Count(), 4);
    void* third = c.At(2);
    EXPECT_EQ(c.IndexOf(third), 2);
    c.Free(third);
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(ValueAt(c, 2), 4);
    c.FreeAll();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(liveTracked, 0);
}

TEST_F(CollectionTest, LimitGrowsByDeltaAndFullCollectionRefuses) {
    TCollection c(2, 0, &DeleteItemAs<TTracked>);
    EXPECT_TRUE(c.Insert(new TTracked(1)));
    EXPECT_TRUE(c.Insert(new TTracked(2)));
    EXPECT_FALSE(c.Insert(new TTracked(3)));  // no growth step: refused and freed
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(liveTracked, 2);
    c.SetDelta(3);
    EXPECT_TRUE(c.Insert(new TTracked(3)));
    EXPECT_EQ(c.Limit(), 5);
    c.SetLimit(1);
    EXPECT_EQ(c.Limit(), 3);  // never below Count
}

TEST_F(CollectionTest, NonOwningCollectionLeavesItemsAlone) {
    TTracked a(1);
    TTracked b(2);
    {
        TCollection c(2, 2);
        c.Insert(&a);
        c.Insert(&b);
        c.AtFree(0);
        c.FreeAll();
        // Leaves an item inside when c is destroyed, so the destructor is tried as well as AtFree
        // and FreeAll. Deleting a or b here would be deleting a local variable.
        c.Insert(&a);
    }
    EXPECT_EQ(liveTracked, 2);
}

TEST_F(CollectionTest, StreamFormStartsWithTheHeader) {
    TCollection c(5, 3, &DeleteItemAs<TStreamable>);
    // Cast to TStreamable* before it turns into void*, because the deleter given above takes it
    // back as that type.
    c.Insert(static_cast<TStreamable*>(new TTracked(-1)));
    c.Insert(nullptr);
    TMemoryStream s;
    s.Put(&c);
    // Type number, count 2, limit 5 and step 3, then the items, the first with its type number and
    // data: -1 is 0xFF, 0xFF. A null item is the type number 0 with nothing after it.
    EXPECT_EQ(s.Data(), (Bytes{otCollection, 0, 2, 0, 5, 0, 3, 0, 0x29, 0xEB, 0xFF, 0xFF, 0, 0}));
    s.Seek(0);
    auto back = s.GetAs<TCollection>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(back->Count(), 2);
    EXPECT_EQ(back->Limit(), 5);
    EXPECT_EQ(back->Delta(), 3);
    EXPECT_EQ(dynamic_cast<TTracked*>(static_cast<TStreamable*>(back->At(0)))->Value, -1);
    EXPECT_EQ(back->At(1), nullptr);
}

TEST_F(CollectionTest, DamagedStreamKeepsTheItemsRead) {
    struct Case {
        const char* Name;
        Bytes Data;
        int Status;
        ccIndex Count;
    };
    // Each stream is type number, count, limit and step as two-byte words, then items of the form
    // 0x29, 0xEB, 7, 0. In the first case the second item's type number is already missing, so one
    // item of three is kept.
    const Case cases[] = {
        // count 3, but only one item follows
        {"short", {60, 0, 3, 0, 3, 0, 1, 0, 0x29, 0xEB, 7, 0}, stReadError, 1},
        // a count beyond any collection
        {"huge count", {60, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0}, stReadError, 0},
        // the second item has an unknown type
        {"unknown item", {60, 0, 2, 0, 2, 0, 1, 0, 0x29, 0xEB, 7, 0, 0x99, 0x99}, stGetError, 1},
        // a limit below the count is raised to the count
        {"low limit", {60, 0, 1, 0, 0, 0, 0, 0, 0x29, 0xEB, 7, 0}, stOk, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoryStream s(c.Data);
        auto back = s.GetAs<TCollection>();
        // An object comes back even from a damaged stream, so a caller has to look at Status, not
        // at the pointer, to learn of the damage.
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(s.Status, c.Status);
        EXPECT_EQ(back->Count(), c.Count);
        EXPECT_GE(back->Limit(), back->Count());
        if (c.Count > 0) {
            EXPECT_EQ(dynamic_cast<TTracked*>(static_cast<TStreamable*>(back->At(0)))->Value, 7);
        }
    }
}

// A list with data of its own after the items, the way a program's list keeps
// its current position: the deferred base constructor, then LoadItems.
class TNumberList : public TCollection {
public:
    TNumberList() : TCollection(4, 4, &DeleteItemAs<TTracked>) {}
    // During the base constructor virtual calls do not reach this class, so loading there would
    // miss the GetItem below. deferItems leaves the items in the stream until the body calls
    // LoadItems. Current is read last, as Store writes it last.
    explicit TNumberList(TStream& s) : TCollection(s, &DeleteItemAs<TTracked>, deferItems) {
        LoadItems(s);
        Current = s.ReadInteger();
    }
    std::uint16_t StreamType() const override { return otNumberList; }
    void Store(TStream& s) const override {
        TCollection::Store(s);
        s.WriteInteger(Current);
    }
    void PutItem(TStream& s, void* item) const override { s.WriteInteger(static_cast<TTracked*>(item)->Value); }
    // Reads the bare value PutItem wrote, with no type number before it, so the two must change
    // together. A failed read gives null and not an item with a meaningless value.
    void* GetItem(TStream& s) override {
        std::int16_t value = s.ReadInteger();
        return s.Ok() ? new TTracked(value) : nullptr;
    }
    // Freed counts removals such as AtFree. Items left at the end are freed from the base
    // destructor, where this override is no longer in effect.
    void FreeItem(void* item) override {
        ++Freed;
        TCollection::FreeItem(item);
    }
    std::int16_t Current = -1;
    int Freed = 0;
};

TEST_F(CollectionTest, DerivedCollectionOverridesItemsAndAddsItsOwnData) {
    RegisterType(otNumberList, &BuildStreamable<TNumberList>);
    TNumberList list;
    list.Insert(new TTracked(300));
    list.Insert(new TTracked(-2));
    list.Current = 1;
    TMemoryStream s;
    s.Put(&list);
    // 300 is 0x012C and stored as 0x2C, 0x01; -2 is 0xFE, 0xFF. The last two bytes are Current.
    EXPECT_EQ(s.Data(), (Bytes{0x2A, 0xEB, 2, 0, 4, 0, 4, 0, 0x2C, 0x01, 0xFE, 0xFF, 1, 0}));
    s.Seek(0);
    auto back = s.GetAs<TNumberList>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(back->Count(), 2);
    EXPECT_EQ(ValueAt(*back, 0), 300);
    EXPECT_EQ(back->Current, 1);
    back->AtFree(0);
    EXPECT_EQ(back->Freed, 1);
}

// Sorted collection of numbers, items int*.
class TNumbers : public TSortedCollection {
public:
    TNumbers() : TSortedCollection(4, 4, &DeleteItemAs<int>) {}
    int Compare(const void* key1, const void* key2) const override {
        int a = *static_cast<const int*>(key1);
        int b = *static_cast<const int*>(key2);
        // Compared and not subtracted, since a - b could overflow for values far apart.
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    std::vector<int> Values() const {
        std::vector<int> values;
        ForEach([&](void* item) { values.push_back(*static_cast<int*>(item)); });
        return values;
    }
};

TEST_F(CollectionTest, SortedInsertKeepsOrderAndSearchFindsThePlace) {
    TNumbers n;
    for (int v : {30, 10, 20, 40}) EXPECT_TRUE(n.Insert(new int(v)));
    EXPECT_EQ(n.Values(), (std::vector<int>{10, 20, 30, 40}));
    struct Case {
        int Key;
        bool Found;
        ccIndex Index;
    };
    // On a miss, index is where the key would go: 25 belongs at 2, between 20 and 30, and 99 at 4,
    // which is Count.
    for (const Case& c :
         {Case{5, false, 0}, Case{10, true, 0}, Case{25, false, 2}, Case{40, true, 3}, Case{99, false, 4}}) {
        ccIndex index = -1;
        EXPECT_EQ(n.Search(&c.Key, index), c.Found) << c.Key;
        EXPECT_EQ(index, c.Index) << c.Key;
    }
    EXPECT_FALSE(n.Insert(nullptr));
}

TEST_F(CollectionTest, DuplicatesAreDroppedUnlessAllowed) {
    TNumbers n;
    n.Insert(new int(1));
    EXPECT_FALSE(n.Insert(new int(1)));  // freed: the sanitizer build would report a leak
    EXPECT_EQ(n.Count(), 1);

    n.Duplicates = true;
    int* second = new int(1);
    int* third = new int(1);
    EXPECT_TRUE(n.Insert(second));
    EXPECT_TRUE(n.Insert(new int(0)));
    EXPECT_TRUE(n.Insert(third));
    EXPECT_EQ(n.Values(), (std::vector<int>{0, 1, 1, 1}));
    EXPECT_EQ(n.At(2), second);  // equal keys keep their insertion order
    // Three items have the key 1, at 1 to 3; IndexOf has to return the place of this very pointer
    // and not of the first match.
    EXPECT_EQ(n.IndexOf(third), 3);
}

TEST_F(CollectionTest, StringCollectionOrdersByByteValue) {
    TStringCollection names(1, 1);
    // Eight names with a twice leave seven. Bytes compare as unsigned, so 0x82 comes after the
    // letters; as a signed char it would come before them.
    for (const char* name : {"b", "B", "a", "ab", "A", "\x82t", "a", ""}) names.InsertString(name);
    std::vector<std::string> order;
    for (ccIndex i = 0; i < names.Count(); ++i) order.push_back(*names.At(i));
    EXPECT_EQ(order, (std::vector<std::string>{"", "A", "B", "a", "ab", "b", "\x82t"}));
    EXPECT_EQ(names.At(7), nullptr);
}

TEST_F(CollectionTest, StringCollectionStreamRoundTripAndRepair) {
    TStringCollection names(1, 1);
    names.InsertString("Zeta");
    names.InsertString("Alpha");
    TMemoryStream s;
    s.Put(&names);
    EXPECT_EQ(s.Data(), (Bytes{61, 0, 2, 0, 2, 0, 1, 0, 5, 'A', 'l', 'p', 'h', 'a', 4, 'Z', 'e', 't', 'a'}));
    s.Seek(0);
    auto back = s.GetAs<TStringCollection>();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Count(), 2);
    EXPECT_EQ(*back->At(0), "Alpha");
    EXPECT_EQ(*back->At(1), "Zeta");

    // Stored out of order and twice: loaded sorted, once.
    TMemoryStream damaged(Bytes{61, 0, 3, 0, 3, 0, 1, 0, 1, 'b', 1, 'a', 1, 'b'});
    auto repaired = damaged.GetAs<TStringCollection>();
    ASSERT_NE(repaired, nullptr);
    EXPECT_EQ(damaged.Status, stOk);
    ASSERT_EQ(repaired->Count(), 2);
    EXPECT_EQ(*repaired->At(0), "a");
    EXPECT_EQ(*repaired->At(1), "b");

    // A string cut short is not kept.
    TMemoryStream truncated(Bytes{61, 0, 2, 0, 2, 0, 1, 0, 1, 'a', 5, 'b'});
    auto partial = truncated.GetAs<TStringCollection>();
    ASSERT_NE(partial, nullptr);
    // The last length byte promises five characters and one follows.
    EXPECT_EQ(truncated.Status, stReadError);
    ASSERT_EQ(partial->Count(), 1);
    EXPECT_EQ(*partial->At(0), "a");
}

// --- Typed collections.

constexpr std::uint16_t otTrackedList = 60203;

class TTrackedList : public TTypedCollection<TTracked> {
public:
    TTrackedList(ccIndex aLimit, ccIndex aDelta) : TTypedCollection(aLimit, aDelta) {}
    explicit TTrackedList(TStream& s) : TTypedCollection(s, deferItems) { LoadItems(s); }
    std::uint16_t StreamType() const override { return otTrackedList; }
};

TEST_F(CollectionTest, TypedCollectionTakesItsItemsAndHandsThemBack) {
    std::unique_ptr<TTracked> detached;
    {
        TTrackedList list(2, 0);
        EXPECT_TRUE(list.Insert(std::make_unique<TTracked>(1)));
        EXPECT_TRUE(list.Insert(std::make_unique<TTracked>(2)));
        EXPECT_FALSE(list.Insert(std::make_unique<TTracked>(3)));  // full: freed, not leaked
        EXPECT_EQ(liveTracked, 2);
        EXPECT_EQ(list.At(1)->Value, 2);
        EXPECT_EQ(list.At(2), nullptr);
        EXPECT_EQ(list.FirstThat([](TTracked* t) { return t->Value == 2; }), list.At(1));
        const auto outsider = std::make_unique<TTracked>(9);
        // An item the list does not hold gives null; a second owner for outsider would delete it
        // twice.
        EXPECT_EQ(list.Detach(outsider.get()), nullptr);
        detached = list.Detach(list.At(0));
        ASSERT_NE(detached, nullptr);
        std::vector<int> values;
        list.ForEach([&](TTracked* t) { values.push_back(t->Value); });
        EXPECT_EQ(values, std::vector<int>{2});
    }
    // The list freed what it held, and only that.
    EXPECT_EQ(liveTracked, 1);
    EXPECT_EQ(detached->Value, 1);
    detached.reset();
}

TEST_F(CollectionTest, TypedCollectionKeepsTheStreamFormOfItsBase) {
    RegisterType(otTrackedList, &BuildStreamable<TTrackedList>);
    TTrackedList list(5, 3);
    list.Insert(std::make_unique<TTracked>(-1));
    TCollection untyped(5, 3, &DeleteItemAs<TStreamable>);
    untyped.Insert(static_cast<TStreamable*>(new TTracked(-1)));
    TMemoryStream typedStream;
    TMemoryStream untypedStream;
    list.Store(typedStream);
    untyped.Store(untypedStream);
    EXPECT_EQ(typedStream.Data(), untypedStream.Data());
    // Store writes no type number for the list itself, so this begins with the count.
    EXPECT_EQ(typedStream.Data(), (Bytes{1, 0, 5, 0, 3, 0, 0x29, 0xEB, 0xFF, 0xFF}));

    TMemoryStream s;
    s.Put(&list);
    s.Seek(0);
    auto back = s.GetAs<TTrackedList>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(s.Status, stOk);
    ASSERT_EQ(back->Count(), 1);
    EXPECT_EQ(back->At(0)->Value, -1);

    // An object of another type in its place is not taken for an item.
    TMemoryStream wrong(Bytes{0x2B, 0xEB, 1, 0, 1, 0, 1, 0, otStringCollection, 0, 0, 0, 0, 0, 0, 0});
    auto refused = wrong.GetAs<TTrackedList>();
    ASSERT_NE(refused, nullptr);
    // The item was a well-formed but empty string collection: its type number, then three zero
    // words. Its type alone is what rules it out.
    EXPECT_EQ(wrong.Status, stGetError);
    EXPECT_EQ(refused->Count(), 0);
}

TEST_F(CollectionTest, TypedCollectionOfPlainItemsRefusesToBeStored) {
    struct TPlain {
        int Value = 0;
    };
    TTypedCollection<TPlain> plain(1, 1);
    plain.Insert(std::make_unique<TPlain>());
    TMemoryStream s;
    plain.Store(s);
    // TPlain is no TStreamable, so there is no Store to call for it; the failure goes to Status.
    EXPECT_EQ(s.Status, stPutError);
}

TEST_F(CollectionTest, TypedSortedCollectionOrdersByItsItems) {
    class TSortedNumbers : public TTypedSortedCollection<TTracked> {
    public:
        TSortedNumbers() : TTypedSortedCollection(4, 4) {}
        // The values are 16-bit and are widened to int, so the difference cannot overflow.
        int CompareItems(const TTracked* a, const TTracked* b) const override { return a->Value - b->Value; }
    };
    TSortedNumbers numbers;
    for (std::int16_t v : {30, 10, 20}) EXPECT_TRUE(numbers.Insert(std::make_unique<TTracked>(v)));
    EXPECT_FALSE(numbers.Insert(std::make_unique<TTracked>(20)));  // a duplicate is freed
    EXPECT_EQ(liveTracked, 3);
    std::vector<int> values;
    numbers.ForEach([&](TTracked* t) { values.push_back(t->Value); });
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));
    const TTracked key(25);
    ccIndex index = -1;
    EXPECT_FALSE(numbers.Search(&key, index));
    EXPECT_EQ(index, 2);
}

}  // namespace
}  // namespace tv
