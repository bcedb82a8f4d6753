#pragma once

#include <cstdint>
#include <string>

namespace term {

// Shift state bits, as the BIOS keeps them in its keyboard flags byte.
constexpr uint8_t ShiftRight = 0x01;
constexpr uint8_t ShiftLeft = 0x02;
constexpr uint8_t ShiftCtrl = 0x04;
constexpr uint8_t ShiftAlt = 0x08;
constexpr uint8_t ShiftInsert = 0x80;

// Mouse buttons, left first; the swap option exchanges the first two.
constexpr uint8_t ButtonLeft = 0x01;
constexpr uint8_t ButtonRight = 0x02;
constexpr uint8_t ButtonMiddle = 0x04;

enum class EventKind : uint8_t {
    None,
    Key,        // KeyCode and Shift are set
    MouseDown,  // Buttons holds the buttons now down, including the new one
    MouseUp,    // Buttons holds the buttons still down
    MouseMove,
    MouseAuto,  // a button is held: repeated at the repeat rate
    WheelUp,
    WheelDown,
    Resize,     // the screen size changed (X, Y: the new width and height); redraw everything
    Terminate,  // a termination signal (X: its number) while the program holds them
};

struct InputEvent {
    EventKind Kind = EventKind::None;
    // Key: the BIOS key code, scan code in the high byte, character (CP437) in the low byte.
    uint16_t KeyCode = 0;
    uint8_t Shift = 0;
    // Key: the bracketed paste it came from, numbered from 1; 0 for a key typed.
    uint32_t Paste = 0;
    // Mouse: cell position, buttons down, and whether this press completes a double click.
    int X = 0;
    int Y = 0;
    uint8_t Buttons = 0;
    bool IsDoubleClick = false;

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace term
