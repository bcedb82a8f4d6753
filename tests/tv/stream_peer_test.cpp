/*
 * Checks that pointers between items of one group survive storing and loading as index numbers.
 * TItem writes its peer through the stream, while TItemGroup supplies the two translations:
 * pointer to index when storing, index to pointer when loading. Each group opens its own peer
 * scope around its items and closes it afterwards, so scopes nest as the groups do.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "tv/memory_stream.h"
#include "tv/stream.h"

namespace tv {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t otPeerView = 60101;
constexpr std::uint16_t otPeerGroup = 60102;

// A miniature of a group and its subviews: each item may name a peer in the
// same group, and a group may itself be an item of another group.
class TItem : public TStreamable {
public:
    TItem() = default;
    // The owner is the group whose peer load is open at this moment. Peer may name an item that
    // has not been read yet, so it is settled only when that group calls EndPeerLoad.
    explicit TItem(TStream& s) : Owner(s.PeerLoadOwner()) { s.GetPeerViewPtr(Peer); }
    std::uint16_t StreamType() const override { return otPeerView; }
    void Store(TStream& s) const override { s.PutPeerViewPtr(Peer); }

    TItem* Peer = nullptr;
    TStreamable* Owner = nullptr;
};

class TItemGroup : public TItem {
public:
    TItemGroup() = default;
    // The base part is read before BeginPeerLoad because a group's own peer belongs to the group
    // around it. Store keeps the same order.
    explicit TItemGroup(TStream& s) : TItem(s) {
        s.BeginPeerLoad(this);
        std::uint16_t count = s.ReadWord();
        // Checking Ok() ends the loop at the first error, so a count larger than the data does not
        // fill Items with null entries.
        for (std::uint16_t i = 0; i < count && s.Ok(); ++i) Items.push_back(s.GetAs<TItem>());
        s.EndPeerLoad([this](std::uint16_t index) -> TStreamable* {
            // Indexes start at 1, and 0 means no peer.
            return index >= 1 && index <= Items.size() ? Items[index - 1].get() : nullptr;
        });
    }
    std::uint16_t StreamType() const override { return otPeerGroup; }
    void Store(TStream& s) const override {
        TItem::Store(s);
        s.BeginPeerStore([this](const TStreamable* peer) -> std::uint16_t {
            for (std::size_t i = 0; i < Items.size(); ++i) {
                if (Items[i].get() == peer) return static_cast<std::uint16_t>(i + 1);
            }
            // A peer that is not a direct item of this group is stored as 0.
            return 0;
        });
        s.WriteWord(static_cast<std::uint16_t>(Items.size()));
        for (const auto& item : Items) s.Put(item.get());
        s.EndPeerStore();
    }

    // The group owns the item; the returned pointer is valid as long as the group keeps it.
    TItem* Add(std::unique_ptr<TItem> item) {
        Items.push_back(std::move(item));
        return Items.back().get();
    }

    std::vector<std::unique_ptr<TItem>> Items;
};

class StreamPeerTest : public ::testing::Test {
protected:
    // Runs once before the suite's tests; both storing and loading need the builders.
    static void SetUpTestSuite() {
        RegisterType(otPeerView, &BuildStreamable<TItem>);
        RegisterType(otPeerGroup, &BuildStreamable<TItemGroup>);
    }
};

TEST_F(StreamPeerTest, ReferencesBetweenSubviewsSurviveARoundTrip) {
    TItemGroup outer;
    TItem* first = outer.Add(std::make_unique<TItem>());
    auto* inner = static_cast<TItemGroup*>(outer.Add(std::make_unique<TItemGroup>()));
    TItem* last = outer.Add(std::make_unique<TItem>());
    TItem* innerA = inner->Add(std::make_unique<TItem>());
    TItem* innerB = inner->Add(std::make_unique<TItem>());
    first->Peer = last;  // forward reference, resolved after the group is read
    last->Peer = first;
    inner->Peer = inner;    // itself
    innerA->Peer = innerB;  // inside the nested group
    innerB->Peer = first;   // not a member of its own group: stored as none

    TMemoryStream s;
    // In the outer group first stores index 3, inner 2 and last 1; inside the nested one innerA
    // stores 2 and innerB 0.
    s.Put(&outer);
    ASSERT_EQ(s.Status, stOk);
    s.Seek(0);
    auto back = s.GetAs<TItemGroup>();
    ASSERT_EQ(s.Status, stOk);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Items.size(), 3u);
    auto* backInner = dynamic_cast<TItemGroup*>(back->Items[1].get());
    ASSERT_NE(backInner, nullptr);
    ASSERT_EQ(backInner->Items.size(), 2u);
    EXPECT_EQ(back->Items[0]->Peer, back->Items[2].get());
    // This item follows the nested group in the stream, so the outer scope must be back in force
    // after the inner one closes.
    EXPECT_EQ(back->Items[2]->Peer, back->Items[0].get());
    EXPECT_EQ(backInner->Peer, backInner);
    EXPECT_EQ(backInner->Items[0]->Peer, backInner->Items[1].get());
    EXPECT_EQ(backInner->Items[1]->Peer, nullptr);
    EXPECT_EQ(back->Peer, nullptr);
    EXPECT_EQ(back->Items[0]->Owner, back.get());
    EXPECT_EQ(backInner->Items[0]->Owner, backInner);
}

TEST_F(StreamPeerTest, IndexOutsideTheGroupGivesNoPeer) {
    // A group (no peer) of one item whose peer index is 9.
    TMemoryStream s(Bytes{0xC6, 0xEA, 0, 0, 1, 0, 0xC5, 0xEA, 9, 0});
    // The words are the group's type, its peer 0, the count 1, the item's type and its peer 9. An
    // index out of range gives null without an error.
    auto back = s.GetAs<TItemGroup>();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Items.size(), 1u);
    EXPECT_EQ(back->Items[0]->Peer, nullptr);
    EXPECT_EQ(s.Status, stOk);
}

TEST_F(StreamPeerTest, PeerOutsideAnyGroupIsStoredAsNone) {
    TItem a;
    TItem b;
    a.Peer = &b;
    TMemoryStream s;
    s.Put(&a);
    // Just the type number, low byte first, and a zero peer index: with no scope open there is
    // nothing to number the peer by.
    EXPECT_EQ(s.Data(), (Bytes{0xC5, 0xEA, 0, 0}));
    s.Seek(0);
    auto back = s.GetAs<TItem>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Peer, nullptr);
}

}  // namespace
}  // namespace tv
