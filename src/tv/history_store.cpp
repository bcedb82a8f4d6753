/*
 * Keeps texts tagged with an id, oldest first, with one space budget shared by the ids. Add drops
 * the oldest records, whatever their id, to make room, and used stays the sum of the record sizes.
 * Store writes that sum before the records, and Load replays them through Add, so the same limits
 * apply.
 */
#include "tv/history_store.h"

#include <algorithm>

#include "tv/stream.h"

namespace tv {

namespace {
// Store writes used as a 16-bit word, so a larger capacity could make the size prefix wrap.
constexpr std::size_t MaxHistoryCapacity = 0xFFFF;
}  // namespace

THistoryStore::THistoryStore(std::size_t aCapacity) : capacity(std::min(aCapacity, MaxHistoryCapacity)) {}

void THistoryStore::Add(std::uint8_t id, std::string_view text) {
    if (text.empty()) return;
    Record added{id, std::string(text.substr(0, MaxStreamStr))};
    // Refused before anything is removed; otherwise the loop below would empty the list and still
    // lack room.
    if (RecordSize(added) > capacity) return;
    auto same = std::find_if(records.begin(), records.end(),
                             [&](const Record& record) { return record.Id == id && record.Text == added.Text; });
    if (same != records.end()) {
        used -= RecordSize(*same);
        records.erase(same);
    }
    std::size_t dropped = 0;
    // With capacity 20, used 18 and a 6-byte record, dropping a 5-byte oldest one gives 13 + 6 =
    // 19, which fits.
    while (dropped < records.size() && used + RecordSize(added) > capacity) {
        used -= RecordSize(records[dropped]);
        ++dropped;
    }
    records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(dropped));
    used += RecordSize(added);
    records.push_back(std::move(added));
}

int THistoryStore::Count(std::uint8_t id) const {
    return static_cast<int>(
        std::count_if(records.begin(), records.end(), [id](const Record& record) { return record.Id == id; }));
}

std::string THistoryStore::Entry(std::uint8_t id, int index) const {
    if (index < 0) return {};
    for (const Record& record : records) {
        if (record.Id != id) continue;
        if (index == 0) return record.Text;
        --index;
    }
    return {};
}

void THistoryStore::Clear() {
    records.clear();
    used = 0;
}

void THistoryStore::Store(TStream& s) const {
    s.WriteWord(static_cast<std::uint16_t>(used));
    for (const Record& record : records) {
        s.WriteByte(record.Id);
        s.WriteStr(record.Text);
    }
}

void THistoryStore::Load(TStream& s) {
    std::size_t size = s.ReadWord();
    std::string bytes = s.ReadChars(size);
    // A failed read returns before Clear, so the present records survive it.
    if (!s.Ok()) return;
    Clear();
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t left = bytes.size() - at;
        std::size_t length = left >= 2 ? static_cast<std::uint8_t>(bytes[at + 1]) : 0;
        // With 5 bytes left, 3 remain after id and length byte, so a length of 4 is an error;
        // records already added stay.
        if (left < 2 || length > left - 2) {
            s.Error(stReadError, 0);
            return;
        }
        Add(static_cast<std::uint8_t>(bytes[at]), std::string_view(bytes).substr(at + 2, length));
        at += 2 + length;
    }
}

}  // namespace tv
