#include "term/input_decoder.h"

#include <array>
#include <charconv>
#include <optional>

#include "key_codes.h"
#include "term/cp437.h"

namespace term {

namespace {

constexpr uint8_t Esc = 0x1B;
constexpr size_t MaxParams = 32;  // longer parameter strings are garbage; keep reading to the end
constexpr std::string_view PasteEnd = "\x1b[201~";
constexpr int PasteStartCode = 200;

using keys::Named;

struct FinalKey {
    char Final;
    Named Key;
};

// Final bytes of CSI and SS3 sequences that name a key.
constexpr FinalKey FinalKeys[] = {
    {'A', Named::Up},   {'B', Named::Down}, {'C', Named::Right},   {'D', Named::Left},
    {'H', Named::Home}, {'F', Named::End},  {'P', Named::F1},      {'Q', Named::F2},
    {'R', Named::F3},   {'S', Named::F4},   {'Z', Named::BackTab},
};

struct TildeKey {
    int Number;
    Named Key;
    int Modifiers = 0;  // held keys the number itself stands for
};

// CSI n ~ keys (7 and 8, 11 to 14 are the older forms of Home, End and F1 to F4). The Linux
// console and rxvt send Shift+F3 to Shift+F10 as keys of their own, 25 to 34 (their F13 to
// F20); Shift+F1 and Shift+F2 come as F11 and F12 there, which cannot be told apart.
// clang-format off
constexpr TildeKey TildeKeys[] = {
    {1, Named::Home},   {2, Named::Insert}, {3, Named::Delete}, {4, Named::End},
    {5, Named::PageUp}, {6, Named::PageDown}, {7, Named::Home}, {8, Named::End},
    {11, Named::F1},    {12, Named::F2},    {13, Named::F3},    {14, Named::F4},
    {15, Named::F5},    {17, Named::F6},    {18, Named::F7},    {19, Named::F8},
    {20, Named::F9},    {21, Named::F10},   {23, Named::F11},   {24, Named::F12},
    {25, Named::F3, keys::ModShift}, {26, Named::F4, keys::ModShift},
    {28, Named::F5, keys::ModShift}, {29, Named::F6, keys::ModShift},
    {31, Named::F7, keys::ModShift}, {32, Named::F8, keys::ModShift},
    {33, Named::F9, keys::ModShift}, {34, Named::F10, keys::ModShift},
};
// clang-format on

// rxvt ends the same numbers with $ for Shift, ^ for Ctrl and @ for both, instead of ~.
struct TildeFinal {
    char Final;
    int Modifiers;
};
constexpr TildeFinal TildeFinals[] = {
    {'~', 0},
    {'$', keys::ModShift},
    {'^', keys::ModCtrl},
    {'@', keys::ModShift | keys::ModCtrl},
};

// rxvt's Shift+arrows (CSI a to d) and Ctrl+arrows (SS3 a to d).
constexpr FinalKey LowerArrowKeys[] = {
    {'a', Named::Up},
    {'b', Named::Down},
    {'c', Named::Right},
    {'d', Named::Left},
};

// SS3 final bytes of the application keypad: the byte the key types.
struct KeypadKey {
    char Final;
    uint8_t Byte;
};
constexpr KeypadKey KeypadKeys[] = {
    {'M', '\r'}, {'X', '='}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'}, {'o', '/'}, {'p', '0'},
    {'q', '1'},  {'r', '2'}, {'s', '3'}, {'t', '4'}, {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
};

std::optional<Named> KeyOfFinal(char final) {
    for (const auto& entry : FinalKeys) {
        if (entry.Final == final) return entry.Key;
    }
    return std::nullopt;
}

const TildeKey* KeyOfTilde(int number) {
    for (const auto& entry : TildeKeys) {
        if (entry.Number == number) return &entry;
    }
    return nullptr;
}

std::optional<int> ModifiersOfTildeFinal(char final) {
    for (const auto& entry : TildeFinals) {
        if (entry.Final == final) return entry.Modifiers;
    }
    return std::nullopt;
}

std::optional<Named> KeyOfLowerArrow(char final) {
    for (const auto& entry : LowerArrowKeys) {
        if (entry.Final == final) return entry.Key;
    }
    return std::nullopt;
}

// rxvt's CSI n $ has no final byte after the $: it ends a sequence of digits only.
bool EndsRxvtShiftSequence(uint8_t byte, std::string_view params) {
    return byte == '$' && !params.empty() && params.find_first_not_of("0123456789") == std::string_view::npos;
}

// Numeric parameters separated by ';' (empty ones are 0); none when the text has other bytes.
struct Params {
    std::array<int, 8> Values{};
    size_t Count = 0;
    int At(size_t index, int fallback) const { return index < Count && Values[index] != 0 ? Values[index] : fallback; }
};

// Splits at each ';', so "1;5" gives 1 and 5, and "1;" gives 1 and 0. Empty text is valid and has
// Count 0. A ninth field, a number too large for int, or any non-digit rejects the whole text, not
// just that field.
std::optional<Params> ParseParams(std::string_view text) {
    Params params;
    if (text.empty()) return params;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find(';', start), text.size());
        if (params.Count == params.Values.size()) return std::nullopt;
        int value = 0;
        const std::string_view field = text.substr(start, end - start);
        if (!field.empty()) {
            const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
            // from_chars stops at the first byte it can't use, so the pointer check catches
            // trailing bytes as in "5$". It also accepts a minus sign, hence the test for negative
            // values.
            if (ec != std::errc() || ptr != field.data() + field.size() || value < 0) return std::nullopt;
        }
        params.Values[params.Count++] = value;
        if (end == text.size()) return params;
        start = end + 1;
    }
}

// xterm's modifier parameter is 1 + bits.
int ModifiersOf(const Params& params, size_t index) {
    const int value = params.At(index, 1);
    // In CSI 1;5A the value 5 becomes 4, xterm's Ctrl bit. A missing parameter falls back to 1,
    // which means no modifiers.
    return value >= 1 ? (value - 1) & 0x0F : 0;
}

// A mouse report from the button code of xterm's reports: low bits the button (3: none),
// 4/8/16 Shift/Alt/Ctrl, 32 motion, 64 wheel. x and y are 0-based.
std::optional<DecodedInput> MouseItem(int code, int x, int y, bool isRelease) {
    // Callers subtract the 1-based origin first, so a reported position of 0 arrives here as -1
    // and is refused.
    if (x < 0 || y < 0 || code < 0 || code >= 128) return std::nullopt;
    // The terminal numbers the buttons left, middle, right, whereas the Button constants put right
    // before middle, so the code needs this table and not a shift.
    constexpr uint8_t Buttons[] = {ButtonLeft, ButtonMiddle, ButtonRight, 0};
    DecodedInput item;
    item.IsMouse = true;
    MouseReport& report = item.Mouse;
    report.X = x;
    report.Y = y;
    report.Shift = static_cast<uint8_t>(((code & 4) ? ShiftLeft : 0) | ((code & 8) ? ShiftAlt : 0) |
                                        ((code & 16) ? ShiftCtrl : 0));
    const int button = code & 3;
    report.Button = Buttons[button];
    // The wheel comes first because its codes reuse the button bits: 64 is up, 65 is down, and 80
    // is up with Ctrl. Button goes back to 0, or a wheel step up would carry ButtonLeft.
    if (code & 64) {
        if (button > 1 || isRelease) return std::nullopt;  // sideways wheels are not used
        report.Kind = button == 0 ? MouseReport::Action::WheelUp : MouseReport::Action::WheelDown;
        report.Button = 0;
    } else if (isRelease) {
        report.Kind = MouseReport::Action::Release;
    } else if (code & 32) {
        report.Kind = MouseReport::Action::Motion;
    } else if (button == 3) {
        // Button 3 means no button, which makes sense for a release or a motion but not for a
        // press.
        return std::nullopt;
    } else {
        report.Kind = MouseReport::Action::Press;
    }
    return item;
}

DecodedInput KeyItem(const InputEvent& key) {
    DecodedInput item;
    item.Key = key;
    return item;
}

}  // namespace

InputDecoder::Utf8Accumulator::Step InputDecoder::Utf8Accumulator::Start(uint8_t lead) {
    // C0 and C1 could only begin overlong forms, and leads above F4 only code points past 10FFFF,
    // so both are refused here along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        Length = 2;
        CodePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        Length = 3;
        CodePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        Length = 4;
        CodePoint = lead & 0x07;
    } else {
        return Step::Invalid;
    }
    Need = Length - 1;
    return Step::More;
}

InputDecoder::Utf8Accumulator::Step InputDecoder::Utf8Accumulator::Add(uint8_t byte) {
    if ((byte & 0xC0) != 0x80) return Step::Invalid;
    CodePoint = (CodePoint << 6) | (byte & 0x3F);
    if (--Need > 0) return Step::More;
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (CodePoint < Smallest[Length] || CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)) {
        return Step::Invalid;
    }
    return Step::Done;
}

void InputDecoder::Feed(std::string_view bytes, std::vector<DecodedInput>& out) {
    for (char c : bytes) FeedByte(static_cast<uint8_t>(c), out);
}

bool InputDecoder::IsPending() const { return state_ != State::Ground; }

void InputDecoder::Reset() {
    // Leaves utf8_ and the paste fields alone on purpose: FeedByte reads utf8_.CodePoint after a
    // Reset, and FinishCsi sets inPaste_ just before FeedByte resets.
    state_ = State::Ground;
    alt_ = false;
    params_.clear();
    paramsOverflow_ = false;
    legacyMouse_.clear();
    utf8Alt_ = false;
}

void InputDecoder::EmitKey(const InputEvent& key, std::vector<DecodedInput>& out) {
    out.push_back(KeyItem(key));
    if (inPaste_) out.back().Key.Paste = pastes_;
}

// An unfinished UTF-8 character, mouse report or sequence with parameters yields nothing. A paste
// in progress survives the call, since neither this switch nor Reset touches it.
void InputDecoder::Flush(std::vector<DecodedInput>& out) {
    switch (state_) {
    case State::Escape: EmitKey(KeyForByte(Esc), out); break;
    // The result can be dereferenced unchecked because ESC has an entry in the table of Alt keys.
    case State::EscapeEscape: EmitKey(*keys::AltKeyForByte(Esc), out); break;
    // ESC [ and ESC O alone are Alt+[ and Alt+O typed by the user.
    case State::Csi:
        if (params_.empty() && !paramsOverflow_) EmitKey(*keys::AltKeyForByte('['), out);
        break;
    case State::Ss3:
        if (params_.empty() && !paramsOverflow_) EmitKey(*keys::AltKeyForByte('o'), out);
        break;
    default: break;
    }
    Reset();
}

void InputDecoder::FeedByte(uint8_t byte, std::vector<DecodedInput>& out) {
    if (inPaste_) {
        FeedPaste(byte, out);
        return;
    }
    switch (state_) {
    case State::Ground: Ground(byte, out); return;
    case State::Escape:
        if (byte == '[') {
            state_ = State::Csi;
        } else if (byte == 'O') {
            state_ = State::Ss3;
        } else if (byte == Esc) {
            state_ = State::EscapeEscape;
        } else {
            state_ = State::Ground;
            AltByte(byte, out);
        }
        return;
    case State::EscapeEscape:
        // ESC ESC [ ... is a key with Alt, as some terminals send it.
        if (byte == '[' || byte == 'O') {
            alt_ = true;
            state_ = byte == '[' ? State::Csi : State::Ss3;
            return;
        }
        EmitKey(*keys::AltKeyForByte(Esc), out);
        Reset();
        FeedByte(byte, out);
        return;
    case State::Csi:
    case State::Ss3:
        if (state_ == State::Csi && byte == 'M' && params_.empty() && !paramsOverflow_) {
            state_ = State::LegacyMouse;
            return;
        }
        // The Linux console sends F1 to F5 as ESC [ [ A to ESC [ [ E.
        if (state_ == State::Csi && byte == '[' && params_.empty() && !paramsOverflow_) {
            state_ = State::LinuxFunction;
            return;
        }
        if (state_ == State::Csi && EndsRxvtShiftSequence(byte, params_) && !paramsOverflow_) {
            FinishCsi(byte, out);
            Reset();
            return;
        }
        if (byte >= 0x20 && byte <= 0x3F && (state_ == State::Csi || byte >= 0x30)) {
            if (params_.size() < MaxParams) {
                params_ += static_cast<char>(byte);
            } else {
                paramsOverflow_ = true;
            }
            return;
        }
        if (byte >= 0x40 && byte <= 0x7E) {
            if (!paramsOverflow_) {
                if (state_ == State::Csi) {
                    FinishCsi(byte, out);
                } else {
                    FinishSs3(byte, out);
                }
            }
            Reset();
            return;
        }
        // A byte that cannot be in a sequence: drop the sequence, keep the byte.
        Reset();
        FeedByte(byte, out);
        return;
    case State::LinuxFunction: {
        const bool isFunctionKey = byte >= 'A' && byte <= 'E';
        const int modifiers = alt_ ? keys::ModAlt : 0;
        Reset();
        if (isFunctionKey) {
            EmitKey(keys::NamedKey(static_cast<Named>(static_cast<int>(Named::F1) + (byte - 'A')), modifiers), out);
        } else {
            FeedByte(byte, out);
        }
        return;
    }
    case State::LegacyMouse: {
        legacyMouse_ += static_cast<char>(byte);
        if (legacyMouse_.size() < 3) return;
        const int code = static_cast<uint8_t>(legacyMouse_[0]) - 32;
        const int x = static_cast<uint8_t>(legacyMouse_[1]) - 33;
        const int y = static_cast<uint8_t>(legacyMouse_[2]) - 33;
        Reset();
        // The old format has no release per button: button 3 is "all released".
        const bool isRelease = (code & (3 | 32 | 64)) == 3;
        if (auto item = MouseItem(code, x, y, isRelease)) out.push_back(*item);
        return;
    }
    case State::Utf8:
        switch (utf8_.Add(byte)) {
        case Utf8Accumulator::Step::More: return;
        case Utf8Accumulator::Step::Done: {
            const uint8_t shift = utf8Alt_ ? ShiftAlt : 0;
            Reset();
            EmitUtf8(utf8_.CodePoint, shift, out);
            return;
        }
        case Utf8Accumulator::Step::Invalid:
            Reset();
            if ((byte & 0xC0) != 0x80) FeedByte(byte, out);  // a new start: keep it
            return;
        }
        return;
    }
}

void InputDecoder::Ground(uint8_t byte, std::vector<DecodedInput>& out) {
    if (byte == Esc) {
        state_ = State::Escape;
    } else if (byte < 0x80) {
        // Covers the control bytes and 7Fh too, which KeyForByte turns into Ctrl keys, Enter, Tab
        // or Backspace.
        EmitKey(KeyForByte(byte), out);
    } else if (utf8_.Start(byte) == Utf8Accumulator::Step::More) {
        state_ = State::Utf8;
        utf8Alt_ = false;
    }
}

void InputDecoder::AltByte(uint8_t byte, std::vector<DecodedInput>& out) {
    if (byte >= 0x80) {
        if (utf8_.Start(byte) == Utf8Accumulator::Step::More) {
            state_ = State::Utf8;
            utf8Alt_ = true;
        }
        return;
    }
    if (auto key = keys::AltKeyForByte(byte)) EmitKey(*key, out);
}

void InputDecoder::EmitUtf8(char32_t codePoint, uint8_t shift, std::vector<DecodedInput>& out) {
    // The glyphs of control bytes (a typed heart is byte 3) would arrive as Ctrl keys: drop them.
    const auto byte = UnicodeToCp437(codePoint);
    if (!byte || *byte < 0x80) return;
    // These bytes have no scan code, so the key code is the character alone: é is byte 82h and
    // gives 0082h. Alt shows only in Shift.
    InputEvent key = KeyForByte(*byte);
    key.Shift = shift;
    EmitKey(key, out);
}

void InputDecoder::FinishCsi(uint8_t final, std::vector<DecodedInput>& out) {
    if (!params_.empty() && params_[0] == '<') {
        if (final != 'M' && final != 'm') return;
        const auto params = ParseParams(std::string_view(params_).substr(1));
        if (!params || params->Count != 3) return;
        if (auto item = MouseItem(params->Values[0], params->Values[1] - 1, params->Values[2] - 1, final == 'm')) {
            out.push_back(*item);
        }
        return;
    }
    // Other private markers and intermediates are answers to queries we never make.
    const auto params = ParseParams(params_);
    if (!params) return;
    const int extraAlt = alt_ ? keys::ModAlt : 0;
    if (const auto finalModifiers = ModifiersOfTildeFinal(static_cast<char>(final))) {
        const int number = params->At(0, 0);
        if (final == '~' && number == PasteStartCode) {
            inPaste_ = true;
            ++pastes_;
            pasteAfterCr_ = false;
            pasteEnd_.clear();
            return;
        }
        if (const TildeKey* key = KeyOfTilde(number)) {
            const int modifiers = ModifiersOf(*params, 1) | key->Modifiers | *finalModifiers | extraAlt;
            EmitKey(keys::NamedKey(key->Key, modifiers), out);
        }
        return;
    }
    if (params->Count == 0) {
        if (auto key = KeyOfLowerArrow(static_cast<char>(final))) {
            EmitKey(keys::NamedKey(*key, keys::ModShift | extraAlt), out);
            return;
        }
    }
    if (auto key = KeyOfFinal(static_cast<char>(final))) {
        EmitKey(keys::NamedKey(*key, ModifiersOf(*params, 1) | extraAlt), out);
    }
}

void InputDecoder::FinishSs3(uint8_t final, std::vector<DecodedInput>& out) {
    const auto params = ParseParams(params_);
    if (!params) return;
    // Old terminals put the modifier right after SS3: ESC O 2 P.
    const int modifiers = (params->Count > 0 ? ModifiersOf(*params, params->Count - 1) : 0) | (alt_ ? keys::ModAlt : 0);
    if (auto key = KeyOfFinal(static_cast<char>(final)); key && *key != Named::BackTab) {
        EmitKey(keys::NamedKey(*key, modifiers), out);
        return;
    }
    if (auto key = KeyOfLowerArrow(static_cast<char>(final)); key && params->Count == 0) {
        EmitKey(keys::NamedKey(*key, keys::ModCtrl | (alt_ ? keys::ModAlt : 0)), out);
        return;
    }
    for (const auto& entry : KeypadKeys) {
        if (entry.Final == static_cast<char>(final)) {
            EmitKey(KeyForByte(entry.Byte), out);
            return;
        }
    }
}

void InputDecoder::FeedPaste(uint8_t byte, std::vector<DecodedInput>& out) {
    // Ordinary bytes go straight through; an ESC, or any byte after a held one, has to be compared
    // with the end marker first.
    if (pasteEnd_.empty() && byte != Esc) {
        PasteContent(byte, out);
        return;
    }
    pasteEnd_ += static_cast<char>(byte);
    if (PasteEnd.starts_with(pasteEnd_)) {
        if (pasteEnd_.size() == PasteEnd.size()) {
            inPaste_ = false;
            pasteEnd_.clear();
            pasteAfterCr_ = false;
            // Drops a character cut off by the end marker, so that its remaining count can't
            // swallow the start of the next paste.
            pasteUtf8_ = {};
        }
        return;
    }
    // Not the end after all: what was held back is pasted text; the last byte starts afresh.
    const std::string held = pasteEnd_.substr(0, pasteEnd_.size() - 1);
    pasteEnd_.clear();
    for (char c : held) PasteContent(static_cast<uint8_t>(c), out);
    FeedPaste(byte, out);
}

void InputDecoder::PasteContent(uint8_t byte, std::vector<DecodedInput>& out) {
    if (pasteUtf8_.Need > 0) {
        switch (pasteUtf8_.Add(byte)) {
        case Utf8Accumulator::Step::More: return;
        case Utf8Accumulator::Step::Done: {
            pasteUtf8_.Need = 0;
            // A character the code page lacks (or one that only a control byte shows) keeps
            // its place in the pasted text as "?", so that columns and words stay where they were.
            const auto pasted = UnicodeToCp437(pasteUtf8_.CodePoint);
            EmitKey(KeyForByte(pasted && *pasted >= 0x80 ? *pasted : static_cast<uint8_t>('?')), out);
            return;
        }
        case Utf8Accumulator::Step::Invalid:
            pasteUtf8_.Need = 0;
            if ((byte & 0xC0) == 0x80) return;
            break;  // a new start: take it below
        }
    }
    const bool afterCr = pasteAfterCr_;
    pasteAfterCr_ = false;
    if (byte == '\r') {
        pasteAfterCr_ = true;
        EmitKey(KeyForByte('\r'), out);
    } else if (byte == '\n') {
        if (!afterCr) EmitKey(KeyForByte('\r'), out);  // CR LF is one line break
    } else if (byte == '\t' || (byte >= 0x20 && byte < 0x7F)) {
        EmitKey(KeyForByte(byte), out);
    } else if (byte >= 0x80) {
        if (pasteUtf8_.Start(byte) != Utf8Accumulator::Step::More) pasteUtf8_.Need = 0;
    }
    // Other control bytes in pasted text would act as editing keys: they are dropped.
}

}  // namespace term
