#pragma once

// An editor's text where it lies: the bytes before the gap, then the bytes after it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace editor {
class TEditor;
}

namespace boot {

struct TGapText {
    std::span<const uint8_t> BeforeGap;
    std::span<const uint8_t> AfterGap;

    std::size_t Length() const { return BeforeGap.size() + AfterGap.size(); }
};

// The text of the editor; empty for none or for an editor without a block.
TGapText GapText(const editor::TEditor* editor);

// The same text as one string of bytes.
std::string TextBytes(const editor::TEditor* editor);

}  // namespace boot
