#pragma once

// The Add Configuration and Rename Configuration dialogs and their data records. A record
// lays out its fields as the dialog's controls take them, in insertion order: the name
// line as a length byte and 20 characters, the check boxes as a word, the comment memo as
// a 16-bit length and 148 bytes (CR LF line breaks, zeros behind the text).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "store/configuration.h"

namespace tv {
class TDialog;
}

namespace listui {

// Value of the Add dialog's check-box word when "use current files" is checked.
constexpr uint16_t UseCurrentFilesFlag = 0x0001;

// Packed as the controls lay the bytes out: read and write the words by value, never
// through a reference or pointer (they may be misaligned).
#pragma pack(push, 1)
struct TNameField {
    uint8_t Length = 0;
    std::array<char, store::MaxConfigName> Text{};

    std::string Get() const;
    // Cut to 20 characters; the unused bytes zero.
    void Set(std::string_view text);
};

struct TCommentField {
    uint16_t Length = 0;
    std::array<char, store::MaxConfigComment> Text{};

    std::string Get() const;
    // Cut to 148 characters; the unused bytes zero.
    void Set(std::string_view text);
};

struct TAddConfigRec {
    TNameField Name;
    uint16_t Flags = 0;
    TCommentField Comment;
};

struct TRenameConfigRec {
    TNameField Name;
    TCommentField Comment;
};
#pragma pack(pop)

static_assert(sizeof(TNameField) == 1 + store::MaxConfigName);
static_assert(sizeof(TCommentField) == 2 + store::MaxConfigComment);
static_assert(sizeof(TAddConfigRec) == sizeof(TNameField) + 2 + sizeof(TCommentField));
static_assert(sizeof(TRenameConfigRec) == sizeof(TNameField) + sizeof(TCommentField));

// "Add Configuration": (0,0)-(43,17), centred, help context 263; the name line has the
// focus. Data record: TAddConfigRec.
std::unique_ptr<tv::TDialog> MakeAddConfigDialog();
// "Rename Configuration": (0,0)-(43,14), centred, help context 267; the name line has the
// focus. Data record: TRenameConfigRec.
std::unique_ptr<tv::TDialog> MakeRenameConfigDialog();

}  // namespace listui
