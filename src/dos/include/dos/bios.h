#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The few BIOS data words the program uses, and the end of a run after a restart.
class Bios {
public:
    virtual ~Bios() = default;

    // Filled by the terminal layer from each key event.
    uint8_t ShiftState() const { return Shift; }
    void SetShiftState(uint8_t state) { Shift = state; }

    uint16_t ResetFlag() const { return Reset; }
    void SetResetFlag(uint16_t flag) { Reset = flag; }

    // Ends the program after a restart. The host is never rebooted. report is "" or one
    // line, without a line end, that says why the restart failed; it belongs on standard
    // error once the terminal is given back.
    virtual void EndProcess(int exitCode, std::string_view report) = 0;

private:
    uint8_t Shift = 0;
    uint16_t Reset = 0;
};

// Ends the process for real.
class SystemBios final : public Bios {
public:
    void EndProcess(int exitCode, std::string_view report) override;
};

// Remembers each end of the run instead of ending the process.
class RecordingBios final : public Bios {
public:
    struct Ending {
        int ExitCode;
        uint16_t ResetFlag;   // the flag word at that moment
        std::string Report;
    };

    void EndProcess(int exitCode, std::string_view report) override {
        Endings.push_back({exitCode, ResetFlag(), std::string(report)});
    }

    std::vector<Ending> Endings;
};

}  // namespace dos
