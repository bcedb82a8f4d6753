#pragma once

// The "Controls" dialog: one of every control, and the data record it fills.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tv/dialog.h"
#include "tv/list_box.h"
#include "tv/string_collection.h"

namespace demo {

constexpr int NameMaxLen = 35;
constexpr uint8_t NameHistoryId = 1;

// The dialog's data record: the records of its controls in the order they were inserted.
struct TControlsRec {
    // The input line: a length byte, then the characters.
    std::array<uint8_t, NameMaxLen + 1> Name{};
    uint16_t Style = 0;   // check boxes: bit i is item i
    uint16_t Colour = 0;  // radio buttons: the pressed item
    tv::TListBoxRec Fruit;
};
// The controls write their records one after the other, with no gaps.
static_assert(offsetof(TControlsRec, Style) == NameMaxLen + 1);
static_assert(offsetof(TControlsRec, Colour) == NameMaxLen + 3);
static_assert(offsetof(TControlsRec, Fruit) == NameMaxLen + 5);
constexpr std::size_t ControlsRecSize = NameMaxLen + 5 + sizeof(tv::TListBoxRec);
static_assert(sizeof(TControlsRec) == ControlsRecSize);

std::string NameOf(const TControlsRec& rec);

// The fruits the list box offers, sorted.
std::unique_ptr<tv::TStringCollection> MakeFruitList();

std::unique_ptr<tv::TDialog> MakeControlsDialog();

// The record as the results window shows it, one line per control.
std::vector<std::string> DescribeControls(const TControlsRec& rec);

}  // namespace demo
