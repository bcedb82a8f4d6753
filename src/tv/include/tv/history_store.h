#pragma once

// The store behind the history lists of input lines: for each history id an
// ordered list of strings, oldest first, newest last. A string is kept once
// per list (adding it again moves it to the end) and an empty string is never
// kept. All lists share one capacity in bytes; when a new string does not
// fit, the oldest strings of any list are dropped first.
//
// Byte form (what a desktop file keeps): a word h, then h bytes of records,
// oldest first, each an id byte, a length byte and the characters. Loading
// checks every record length against what remains.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class TStream;

// Bytes of records a store keeps by default.
constexpr std::size_t HistorySize = 1024;

class THistoryStore {
public:
    // The capacity is at most 65535 bytes (the size word of the byte form).
    explicit THistoryStore(std::size_t capacity = HistorySize);

    // Strings longer than 255 characters are cut to 255.
    void Add(std::uint8_t id, std::string_view text);
    int Count(std::uint8_t id) const;
    // The index-th string of the list, 0 being the oldest; "" out of range.
    std::string Entry(std::uint8_t id, int index) const;
    void Clear();

    std::size_t Capacity() const { return capacity; }
    // Bytes of records in use.
    std::size_t Used() const { return used; }

    void Store(TStream& s) const;
    // Replaces the contents by the stream's. Damaged records set stReadError;
    // the records before them are kept.
    void Load(TStream& s);

private:
    struct Record {
        std::uint8_t Id;
        std::string Text;
    };
    static std::size_t RecordSize(const Record& record) { return 2 + record.Text.size(); }

    std::size_t capacity;
    std::size_t used = 0;
    std::vector<Record> records;
};

}  // namespace tv
