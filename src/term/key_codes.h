// BIOS key codes of the keys a terminal can deliver: tables only.
#pragma once

#include <cstdint>
#include <optional>

#include "term/input_event.h"

namespace term::keys {

// Keys that arrive as escape sequences.
// clang-format off
enum class Named : uint8_t {
    Up, Down, Right, Left, Home, End, Insert, Delete, PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    BackTab,
};
// clang-format on

// Modifier bits as xterm counts them in its sequences (parameter minus one).
constexpr int ModShift = 1;
constexpr int ModAlt = 2;
constexpr int ModCtrl = 4;
constexpr int ModMeta = 8;

// The key code of a named key with the xterm modifier bits, and its shift bits.
InputEvent NamedKey(Named key, int modifiers);

// The scan code of the key that types an ASCII byte on a US keyboard (0 for none).
uint8_t ScanCodeOf(uint8_t ascii);

// Alt held with the key of this byte (ESC + byte); none when the byte has no Alt key.
std::optional<InputEvent> AltKeyForByte(uint8_t byte);

}  // namespace term::keys
