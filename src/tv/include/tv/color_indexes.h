#pragma once

// The colour dialog's remembered selection: which group was focused and which item of each
// group. The program keeps it between runs of the dialog and in its options file.
//
// Byte form: the focused group, the number of groups n, then n bytes, the focused item of
// each group. In a stream it is preceded by its length (0: no selection remembered).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tv {

class TStream;

struct TColorIndexes {
    uint8_t GroupIndex = 0;
    std::vector<uint8_t> ColorIndex;  // one per group

    bool IsEmpty() const { return ColorIndex.empty(); }
    friend bool operator==(const TColorIndexes&, const TColorIndexes&) = default;
};

// The byte form; empty for an empty selection or one too large for a length byte.
std::vector<uint8_t> EncodeColorIndexes(const TColorIndexes& indexes);
// Nothing unless the bytes are exactly one well-formed selection (counts agree, the
// focused group exists).
std::optional<TColorIndexes> DecodeColorIndexes(std::span<const uint8_t> bytes);

// Writes the length byte and the byte form.
void StoreIndexes(TStream& s, const TColorIndexes& indexes);
// Reads what StoreIndexes wrote. A damaged selection is skipped as a whole (the stream
// stays in step) and gives an empty one; a stream too short for its length is in error.
TColorIndexes LoadIndexes(TStream& s);

}  // namespace tv
