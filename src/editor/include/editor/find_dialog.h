#pragma once

// The Find, Replace and Goto Line dialogs and the data records they exchange with the
// editors through the editor dialog hook (edFind, edReplace, edGotoLine). Each dialog is
// made anew for one use; whoever runs it destroys it afterwards.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "editor/editor.h"

namespace tv {
class TDialog;
}

namespace editor {

// A text of up to N characters as a dialog record holds it: a length byte, then N bytes
// (the unused ones zero). It is what an input line of N characters reads and writes.
template <std::size_t N>
struct TShortText {
    uint8_t Length = 0;
    std::array<char, N> Chars{};

    // A length byte beyond N is read as N.
    std::string Get() const { return std::string(Chars.data(), Length < N ? Length : N); }
    // Longer texts are cut to N characters.
    void Set(std::string_view text) {
        const std::size_t length = text.size() < N ? text.size() : N;
        Chars.fill(0);
        std::memcpy(Chars.data(), text.data(), length);
        Length = static_cast<uint8_t>(length);
    }
};

// A 16-bit word inside a record, without alignment, in the byte order the dialog's
// clusters read and write.
struct TRecordWord {
    std::array<uint8_t, 2> Bytes{};

    uint16_t Get() const {
        uint16_t value = 0;
        std::memcpy(&value, Bytes.data(), sizeof value);
        return value;
    }
    void Set(uint16_t value) { std::memcpy(Bytes.data(), &value, sizeof value); }
};

// The longest line number text of the Goto Line dialog.
constexpr std::size_t MaxLineNumberLength = 5;

struct TFindDialogRec {
    TShortText<MaxFindStrLength> Find;
    TRecordWord Options;  // bit 0 case sensitive, bit 1 whole words only; others kept
    TRecordWord Origin;   // 0 cursor position, 1 beginning of the text
};

struct TReplaceDialogRec {
    TShortText<MaxFindStrLength> Find;
    TShortText<MaxFindStrLength> Replace;
    TRecordWord Options;  // bits 0-3: case, whole words, prompt, replace all; others kept
    TRecordWord Origin;
};

using TGotoLineRec = TShortText<MaxLineNumberLength>;

static_assert(sizeof(TFindDialogRec) == 85);
static_assert(sizeof(TReplaceDialogRec) == 166);
static_assert(sizeof(TGotoLineRec) == 6);

// History lists of the search dialogs, shared with every other line that uses them.
constexpr uint8_t hlFindText = 10;
constexpr uint8_t hlReplaceText = 11;
constexpr uint8_t hlLineNumber = 12;

// The dialogs, centred when inserted, the focus on their first input line. Their data
// records are TFindDialogRec, TReplaceDialogRec and TGotoLineRec.
std::unique_ptr<tv::TDialog> CreateFindDialog();
std::unique_ptr<tv::TDialog> CreateReplaceDialog();
std::unique_ptr<tv::TDialog> CreateGotoLineDialog();

}  // namespace editor
