#pragma once

// Events as the views receive them: mouse, keyboard, commands and broadcasts.

#include <cstdint>

#include "tv/geometry.h"

namespace tv {

// Event kinds (TEvent::What).
constexpr uint16_t evNothing = 0x0000;
constexpr uint16_t evMouseDown = 0x0001;
constexpr uint16_t evMouseUp = 0x0002;
constexpr uint16_t evMouseMove = 0x0004;
constexpr uint16_t evMouseAuto = 0x0008;
constexpr uint16_t evKeyDown = 0x0010;
// The mouse wheel turned over a view (Mouse.Wheel says which way). It goes to the view under
// the mouse that takes mouse presses; a view that scrolls moves its view by WheelLines.
constexpr uint16_t evMouseWheel = 0x0020;
constexpr uint16_t evCommand = 0x0100;
constexpr uint16_t evBroadcast = 0x0200;

// Event masks.
constexpr uint16_t evMouse = 0x000F;
constexpr uint16_t evKeyboard = 0x0010;
constexpr uint16_t evMessage = 0xFF00;

// Mouse buttons (TEvent::Mouse.Buttons).
constexpr uint8_t mbLeftButton = 0x01;
constexpr uint8_t mbRightButton = 0x02;
constexpr uint8_t mbMiddleButton = 0x04;

// Mouse event flags (TEvent::Mouse.EventFlags).
constexpr uint8_t meMouseMoved = 0x01;
constexpr uint8_t meDoubleClick = 0x02;

// Wheel directions (TEvent::Mouse.Wheel).
constexpr uint8_t mwUp = 0x01;
constexpr uint8_t mwDown = 0x02;
// Lines a view scrolls for one step of the wheel.
constexpr int WheelLines = 3;

struct TMouseEvent {
    uint8_t Buttons = 0;          // buttons held (for a release: the buttons still held)
    uint8_t EventFlags = 0;       // meMouseMoved, meDoubleClick
    uint8_t ControlKeyState = 0;  // shift state (kbLeftShift ...) at the event
    TPoint Where;                 // screen position of the mouse; MakeLocal turns it into view coordinates
    uint8_t Wheel = 0;            // evMouseWheel: mwUp or mwDown

    // WheelLines up (negative) or down for a wheel event, else 0.
    constexpr int WheelStep() const { return Wheel == mwUp ? -WheelLines : Wheel == mwDown ? WheelLines : 0; }
};

// A key press: the BIOS key code (scan code high byte, character low byte) and the shift
// state at that moment.
struct TKeyDownEvent {
    uint16_t KeyCode = 0;
    uint8_t ShiftState = 0;

    constexpr uint8_t CharCode() const { return static_cast<uint8_t>(KeyCode & 0xFF); }
    constexpr uint8_t ScanCode() const { return static_cast<uint8_t>(KeyCode >> 8); }
    constexpr void SetCharCode(uint8_t c) { KeyCode = static_cast<uint16_t>((KeyCode & 0xFF00) | c); }
};

// A command or broadcast with its information: a pointer, or a number. The two are separate
// fields (no overlay); a sender sets the one its receivers read.
struct TMessageEvent {
    uint16_t Command = 0;
    void* InfoPtr = nullptr;
    int32_t InfoLong = 0;

    constexpr int16_t InfoInt() const { return static_cast<int16_t>(InfoLong); }
};

struct TEvent {
    uint16_t What = evNothing;
    TMouseEvent Mouse;      // evMouse, evMouseWheel
    TKeyDownEvent KeyDown;  // evKeyDown
    TMessageEvent Message;  // evCommand, evBroadcast

    static TEvent Command(uint16_t command, void* infoPtr = nullptr) {
        TEvent e;
        e.What = evCommand;
        e.Message.Command = command;
        e.Message.InfoPtr = infoPtr;
        return e;
    }
    static TEvent Broadcast(uint16_t command, void* infoPtr = nullptr) {
        TEvent e = Command(command, infoPtr);
        e.What = evBroadcast;
        return e;
    }
    static TEvent Key(uint16_t keyCode, uint8_t shiftState = 0) {
        TEvent e;
        e.What = evKeyDown;
        e.KeyDown.KeyCode = keyCode;
        e.KeyDown.ShiftState = shiftState;
        return e;
    }
};

// Mouse timing and button swap, kept as the framework's global settings (the program's
// options file stores them); the program hands them to the terminal driver whenever they change.
// DoubleDelay and RepeatDelay count ticks of 1/18.2 s.
inline uint16_t DoubleDelay = 8;
inline uint16_t RepeatDelay = 8;
inline bool MouseReverse = false;

}  // namespace tv
