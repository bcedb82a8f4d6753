/*
 * Turns the focused group and the item position of each group into a short byte record and back,
 * and writes that record to a stream after a length byte. Group 1 with positions 4, 0 and 2
 * becomes 1, 3, 4, 0, 2, with a 5 before it in the stream. Data that cannot be encoded or decoded
 * ends up as empty indexes.
 */
#include "tv/color_indexes.h"

#include <string>

#include "tv/stream.h"

namespace tv {

namespace {
// The focused group and the count come before the items.
constexpr std::size_t HeaderSize = 2;
// The length must fit in one byte, which leaves room for 253 groups.
constexpr std::size_t MaxEncodedSize = 255;
}  // namespace

std::vector<uint8_t> EncodeColorIndexes(const TColorIndexes& indexes) {
    // Gives no bytes at all, not a shortened record; StoreIndexes then writes just a zero length.
    if (indexes.IsEmpty() || HeaderSize + indexes.ColorIndex.size() > MaxEncodedSize) return {};
    std::vector<uint8_t> bytes;
    bytes.reserve(HeaderSize + indexes.ColorIndex.size());
    bytes.push_back(indexes.GroupIndex);
    bytes.push_back(static_cast<uint8_t>(indexes.ColorIndex.size()));
    bytes.insert(bytes.end(), indexes.ColorIndex.begin(), indexes.ColorIndex.end());
    return bytes;
}

std::optional<TColorIndexes> DecodeColorIndexes(std::span<const uint8_t> bytes) {
    if (bytes.size() < HeaderSize) return std::nullopt;
    const std::size_t count = bytes[1];
    // The count must match the bytes exactly, and the focused group must be one of those counted.
    if (count == 0 || bytes.size() != HeaderSize + count || bytes[0] >= count) return std::nullopt;
    TColorIndexes indexes;
    indexes.GroupIndex = bytes[0];
    indexes.ColorIndex.assign(bytes.begin() + HeaderSize, bytes.end());
    return indexes;
}

void StoreIndexes(TStream& s, const TColorIndexes& indexes) {
    const std::vector<uint8_t> bytes = EncodeColorIndexes(indexes);
    s.WriteByte(static_cast<uint8_t>(bytes.size()));
    if (!bytes.empty()) s.Write(bytes.data(), bytes.size());
}

TColorIndexes LoadIndexes(TStream& s) {
    const std::size_t length = s.ReadByte();
    if (length == 0) return {};
    const std::string raw = s.ReadChars(length);
    // A record cut short is dropped whole.
    if (!s.Ok() || raw.size() != length) return {};
    const auto* data = reinterpret_cast<const uint8_t*>(raw.data());
    // By now the full record has been read, so even a bad one leaves the stream at the data after
    // it.
    return DecodeColorIndexes(std::span<const uint8_t>(data, raw.size())).value_or(TColorIndexes{});
}

}  // namespace tv
