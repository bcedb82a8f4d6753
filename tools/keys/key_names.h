// Names of the BIOS key codes, as a user reads them on the key caps.
#pragma once

#include <cstdint>
#include <string>

namespace keys {

// "F1", "Shift+F4", "Alt+X", "Ctrl+Left", "Enter", "Ctrl+A"; a printable character names
// itself (a CP437 byte). shift adds "Shift+" to keys whose code does not tell it (the arrows).
// Empty when the code is not one a keyboard makes.
std::string KeyName(uint16_t keyCode, uint8_t shift);

}  // namespace keys
