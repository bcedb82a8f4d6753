#pragma once

// Help contexts of the configuration list window and of the Add and Rename dialogs. The
// status line shows the list window's keys (Ins, Del) for the whole range 262 to 269.

#include <cstdint>

namespace listui {

constexpr uint16_t hcListFirst = 262;
constexpr uint16_t hcListAdd = 263;      // Add button; the Add Configuration dialog
constexpr uint16_t hcListBoot = 264;
constexpr uint16_t hcListEdit = 265;
constexpr uint16_t hcListRemove = 266;
constexpr uint16_t hcListRename = 267;   // Rename button; the Rename Configuration dialog
constexpr uint16_t hcListBox = 268;
constexpr uint16_t hcListClose = 269;
constexpr uint16_t hcListLast = 269;

// The name line and the comment memo of the Add and Rename dialogs.
constexpr uint16_t hcConfigName = 367;
constexpr uint16_t hcConfigComment = 368;

}  // namespace listui
