#pragma once

// The demo's own commands and help contexts, numbered outside the framework's ranges.

#include <cstdint>

namespace demo {

constexpr uint16_t cmNewWindow = 100;
constexpr uint16_t cmControls = 101;
constexpr uint16_t cmAbout = 102;
constexpr uint16_t cmOpenFile = 103;

constexpr uint16_t hcFileMenu = 1000;
constexpr uint16_t hcNewWindow = 1001;
constexpr uint16_t hcOpenFile = 1002;
constexpr uint16_t hcWindowMenu = 1010;
constexpr uint16_t hcDialogMenu = 1020;
constexpr uint16_t hcControls = 1021;
constexpr uint16_t hcHelpMenu = 1030;
constexpr uint16_t hcAbout = 1031;
constexpr uint16_t hcTextWindow = 1100;
// The dialog and its controls; the check boxes and radio buttons add the focused item's
// index to theirs.
constexpr uint16_t hcControlsDialog = 1200;
constexpr uint16_t hcNameInput = 1201;
constexpr uint16_t hcStyleBoxes = 1210;
constexpr uint16_t hcColourButtons = 1220;
constexpr uint16_t hcFruitList = 1230;
constexpr uint16_t hcOkButton = 1240;
constexpr uint16_t hcCancelButton = 1241;

}  // namespace demo
