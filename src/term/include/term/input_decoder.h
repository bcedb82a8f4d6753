#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "term/input_event.h"
#include "term/mouse_tracker.h"

namespace term {

// A decoded piece of input: a key, or a mouse report for the MouseTracker.
struct DecodedInput {
    bool IsMouse = false;
    InputEvent Key;     // when !IsMouse: Kind Key, KeyCode and Shift
    MouseReport Mouse;  // when IsMouse

    friend bool operator==(const DecodedInput&, const DecodedInput&) = default;
};

// Turns the bytes a terminal sends into BIOS key codes and mouse reports: a pure function of
// the bytes, kept as a state machine so that sequences may arrive split over several reads.
// Keys: xterm-style CSI and SS3 sequences with modifiers, ESC + key as Alt+key, UTF-8 mapped
// to code page 437, bracketed paste as typed characters. Unknown or malformed sequences are
// dropped without taking the bytes after them.
class InputDecoder {
public:
    // Decodes bytes and appends what they complete.
    void Feed(std::string_view bytes, std::vector<DecodedInput>& out);

    // No more bytes came within the escape delay: a pending ESC is the Esc key (ESC O and
    // ESC [ are Alt+O and Alt+[), an unfinished sequence is dropped.
    void Flush(std::vector<DecodedInput>& out);

    // True while bytes wait for more (the caller should call Flush after the escape delay).
    bool IsPending() const;

    bool IsInPaste() const { return inPaste_; }

private:
    enum class State : uint8_t { Ground, Escape, EscapeEscape, Csi, Ss3, LinuxFunction, LegacyMouse, Utf8 };

    // Collects the bytes of one UTF-8 character.
    struct Utf8Accumulator {
        enum class Step : uint8_t { More, Done, Invalid };
        Step Start(uint8_t lead);
        Step Add(uint8_t byte);
        char32_t CodePoint = 0;
        int Need = 0;
        int Length = 0;
    };

    void FeedByte(uint8_t byte, std::vector<DecodedInput>& out);
    void FeedPaste(uint8_t byte, std::vector<DecodedInput>& out);
    void Ground(uint8_t byte, std::vector<DecodedInput>& out);
    void AltByte(uint8_t byte, std::vector<DecodedInput>& out);
    void FinishCsi(uint8_t final, std::vector<DecodedInput>& out);
    void FinishSs3(uint8_t final, std::vector<DecodedInput>& out);
    void EmitUtf8(char32_t codePoint, uint8_t shift, std::vector<DecodedInput>& out);
    void PasteContent(uint8_t byte, std::vector<DecodedInput>& out);
    void EmitKey(const InputEvent& key, std::vector<DecodedInput>& out);
    void Reset();

    State state_ = State::Ground;
    bool alt_ = false;    // the sequence came after an extra ESC
    std::string params_;  // parameter and intermediate bytes of a CSI/SS3 sequence
    bool paramsOverflow_ = false;
    std::string legacyMouse_;  // the three bytes after CSI M
    Utf8Accumulator utf8_;
    bool utf8Alt_ = false;  // the character came after ESC
    Utf8Accumulator pasteUtf8_;
    bool inPaste_ = false;
    uint32_t pastes_ = 0;   // bracketed pastes begun so far
    std::string pasteEnd_;  // bytes that may be the start of the paste end sequence
    bool pasteAfterCr_ = false;
};

// The key that a CP437 byte typed alone is (e.g. 'a' 1E61h, Ctrl+A 1E01h, Enter 1C0Dh), with
// its shift bits. Byte 0 is Ctrl+Space.
InputEvent KeyForByte(uint8_t byte);

}  // namespace term
