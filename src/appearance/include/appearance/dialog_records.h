#pragma once

// The data records of the General and Directories dialogs, laid out as their controls take
// them in insertion order: check boxes and radio buttons a 16-bit word each, an input line
// of 67 characters a length byte and 67 character bytes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/setup_options.h"

namespace appearance {

// One text setting as an input line's data record.
struct TSettingField {
    uint8_t Length = 0;
    std::array<char, store::MaxSettingLength> Text{};

    std::string Get() const;
    // Cut to store::MaxSettingLength characters; unused bytes zero.
    void Set(std::string_view text);
};

// The six option words and FlushCommand.
struct TGeneralRec {
    uint16_t Video = 0;
    uint16_t Modes = 0;
    uint16_t AutoSave = 0;
    uint16_t Backup = 0;
    uint16_t EditorOpts = 0;
    uint16_t BootOpts = 0;
    TSettingField FlushCommand;
};

struct TDirectoriesRec {
    TSettingField MainDir;
    TSettingField ListDir;
    TSettingField BootDir;
};

static_assert(sizeof(TSettingField) == 1 + store::MaxSettingLength);
static_assert(sizeof(TGeneralRec) == 6 * sizeof(uint16_t) + sizeof(TSettingField));
static_assert(sizeof(TDirectoriesRec) == 3 * sizeof(TSettingField));

TGeneralRec GetGeneralRec(const store::TSetupOptions& options);
void SetGeneralRec(store::TSetupOptions& options, const TGeneralRec& rec);
TDirectoriesRec GetDirectoriesRec(const store::TSetupOptions& options);
void SetDirectoriesRec(store::TSetupOptions& options, const TDirectoriesRec& rec);

}  // namespace appearance
