/*
 * Checks the store that keeps the strings entered under each id: what it drops when full, how it
 * cuts long strings, and how it is written to and read from a byte stream. The size limit counts
 * each entry's characters plus two bytes, over all ids together. The tests add strings, then read
 * a list back through Entries, which goes from index 0, the oldest, to the newest.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tv/history_store.h"
#include "tv/memory_stream.h"
#include "tv/stream.h"

namespace tv {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<std::string> Entries(const THistoryStore& store, std::uint8_t id) {
    std::vector<std::string> entries;
    for (int i = 0; i < store.Count(id); ++i) entries.push_back(store.Entry(id, i));
    return entries;
}

TEST(HistoryStore, ListsAreKeptPerIdNewestLastWithoutDuplicates) {
    THistoryStore store;
    store.Add(1, "A.CNF");
    store.Add(2, "C:\\DOS");
    store.Add(1, "B.CNF");
    store.Add(1, "");       // never kept
    store.Add(1, "A.CNF");  // moves to the end
    store.Add(1, "a.cnf");  // another string: case counts
    EXPECT_EQ(Entries(store, 1), (std::vector<std::string>{"B.CNF", "A.CNF", "a.cnf"}));
    EXPECT_EQ(Entries(store, 2), (std::vector<std::string>{"C:\\DOS"}));
    EXPECT_EQ(store.Count(3), 0);
    EXPECT_EQ(store.Entry(1, 3), "");
    EXPECT_EQ(store.Entry(1, -1), "");
    EXPECT_EQ(store.Used(), 3u * 7u + 8u);  // id, length and characters of each
}

TEST(HistoryStore, OldestEntriesGoFirstWhenFull) {
    THistoryStore store(20);
    store.Add(1, "old1");  // 6 bytes each
    store.Add(2, "old2");
    store.Add(1, "new1");
    store.Add(2, "new2");  // 24 > 20: old1 goes
    // Age counts across ids, so list 1 loses its entry for an addition to list 2; 18 of the 20
    // bytes stay in use.
    EXPECT_EQ(Entries(store, 1), (std::vector<std::string>{"new1"}));
    EXPECT_EQ(Entries(store, 2), (std::vector<std::string>{"old2", "new2"}));
    EXPECT_LE(store.Used(), store.Capacity());
    store.Add(3, std::string(18, 'x'));  // 20 bytes: fits alone, everything else goes
    EXPECT_EQ(store.Count(1) + store.Count(2), 0);
    EXPECT_EQ(store.Count(3), 1);
    store.Add(3, std::string(19, 'y'));  // 21 bytes never fit: refused, nothing dropped
    EXPECT_EQ(Entries(store, 3), (std::vector<std::string>{std::string(18, 'x')}));
}

TEST(HistoryStore, LongStringsAreCutToWhatALengthByteHolds) {
    THistoryStore store;
    store.Add(1, std::string(300, 'z'));
    EXPECT_EQ(store.Entry(1, 0), std::string(255, 'z'));
}

TEST(HistoryStore, ByteFormRoundTrip) {
    THistoryStore store;
    store.Add(10, "ab");
    store.Add(120, "X");
    TMemoryStream s;
    store.Store(s);
    // The first two bytes give the length of all records, low byte first: 4 for id 10 with two
    // characters and 3 for id 120 with one.
    EXPECT_EQ(s.Data(), (Bytes{7, 0, 10, 2, 'a', 'b', 120, 1, 'X'}));
    s.Seek(0);
    THistoryStore back;
    // Load replaces what was there rather than adding to it, so id 5 must be empty afterwards.
    back.Add(5, "replaced");
    back.Load(s);
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(back.Count(5), 0);
    EXPECT_EQ(Entries(back, 10), (std::vector<std::string>{"ab"}));
    EXPECT_EQ(Entries(back, 120), (std::vector<std::string>{"X"}));
}

TEST(HistoryStore, DamagedByteFormIsCaught) {
    struct Case {
        const char* Name;
        Bytes Data;
        int Status;
        int Kept;  // entries of id 1 afterwards
    };
    // In the second row the record after 'a' claims 9 characters with none left; in the third an
    // id has no length byte. The last row is a valid empty store, so it removes "before" without
    // an error.
    const Case cases[] = {
        {"size beyond the stream", {9, 0, 1, 1, 'a'}, stReadError, 1},  // store left as it was
        {"record longer than the rest", {5, 0, 1, 1, 'a', 1, 9}, stReadError, 1},
        {"half a record", {4, 0, 1, 1, 'b', 1}, stReadError, 1},
        {"empty records skipped", {5, 0, 1, 0, 1, 1, 'c'}, stOk, 1},
        {"no records", {0, 0}, stOk, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        THistoryStore store;
        store.Add(1, "before");
        TMemoryStream s(c.Data);
        store.Load(s);
        EXPECT_EQ(s.Status, c.Status);
        EXPECT_EQ(store.Count(1), c.Kept);
    }
}

TEST(HistoryStore, LoadingMoreThanTheCapacityKeepsTheNewest) {
    THistoryStore big;
    for (int i = 0; i < 10; ++i) big.Add(1, "entry" + std::to_string(i));  // 8 bytes each
    TMemoryStream s;
    big.Store(s);
    s.Seek(0);
    // Ten entries need 80 bytes and 24 hold three; dropping the rest is no stream error.
    THistoryStore small(24);
    small.Load(s);
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(Entries(small, 1), (std::vector<std::string>{"entry7", "entry8", "entry9"}));
}

}  // namespace
}  // namespace tv
