#pragma once

#include <cstdint>

namespace dos {

// Keyboard shift flags, the byte at 0040h:0017h.
constexpr uint8_t kbRightShift = 0x01;
constexpr uint8_t kbLeftShift = 0x02;
constexpr uint8_t kbCtrlShift = 0x04;
constexpr uint8_t kbAltShift = 0x08;
constexpr uint8_t kbScrollState = 0x10;
constexpr uint8_t kbNumState = 0x20;
constexpr uint8_t kbCapsState = 0x40;
constexpr uint8_t kbInsState = 0x80;

// Reset flag word at 0040h:0072h that makes the next start a warm one.
constexpr uint16_t WarmStartFlag = 0x1234;

// The few BIOS data words the program uses.
class Bios {
public:
    // Filled by the terminal layer from each key event.
    uint8_t ShiftState() const { return Shift; }
    void SetShiftState(uint8_t state) { Shift = state; }

    uint16_t ResetFlag() const { return Reset; }
    void SetResetFlag(uint16_t flag) { Reset = flag; }

private:
    uint8_t Shift = 0;
    uint16_t Reset = 0;
};

}  // namespace dos
