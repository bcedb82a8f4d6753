#include "key_codes.h"

#include <array>
#include <string_view>

#include "term/input_decoder.h"

namespace term::keys {

namespace {

struct NamedCodes {
    uint16_t Plain;
    uint16_t Shift;
    uint16_t Ctrl;
    uint16_t Alt;
};

// By Named. Shift on the cursor block keeps the plain code (the Shift bit tells), except Ins
// and Del, which have their own codes.
constexpr NamedCodes NamedTable[] = {
    {0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
    {0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0x5200, 0x0500, 0x0400, 0xA200},  // Insert
    {0x5300, 0x0700, 0x0600, 0xA300},  // Delete
    {0x4900, 0x4900, 0x8400, 0x9900},  // PageUp
    {0x5100, 0x5100, 0x7600, 0xA100},  // PageDown
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},  // F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},  // F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},  // F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},  // F5
    {0x4000, 0x5900, 0x6300, 0x6D00},  // F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},  // F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},  // F8
    {0x4300, 0x5C00, 0x6600, 0x7000},  // F9
    {0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
    {0x0F00, 0x0F00, 0x9400, 0xA500},  // BackTab: Shift+Tab
};

// Scan codes of the US keyboard by ASCII byte (printable range and the control bytes that
// are keys of their own; Ctrl+letter takes the letter's scan code).
constexpr std::array<uint8_t, 128> ScanTable = [] {
    std::array<uint8_t, 128> t{};
    auto set = [&t](const char* chars, uint8_t scan) {
        for (; *chars; ++chars) t[static_cast<unsigned char>(*chars)] = scan;
    };
    // clang-format off
    set("1!", 0x02); set("2@", 0x03); set("3#", 0x04); set("4$", 0x05); set("5%", 0x06);
    set("6^", 0x07); set("7&", 0x08); set("8*", 0x09); set("9(", 0x0A); set("0)", 0x0B);
    set("-_", 0x0C); set("=+", 0x0D);
    set("qQ", 0x10); set("wW", 0x11); set("eE", 0x12); set("rR", 0x13); set("tT", 0x14);
    set("yY", 0x15); set("uU", 0x16); set("iI", 0x17); set("oO", 0x18); set("pP", 0x19);
    set("[{", 0x1A); set("]}", 0x1B);
    set("aA", 0x1E); set("sS", 0x1F); set("dD", 0x20); set("fF", 0x21); set("gG", 0x22);
    set("hH", 0x23); set("jJ", 0x24); set("kK", 0x25); set("lL", 0x26); set(";:", 0x27);
    set("'\"", 0x28); set("`~", 0x29); set("\\|", 0x2B);
    set("zZ", 0x2C); set("xX", 0x2D); set("cC", 0x2E); set("vV", 0x2F); set("bB", 0x30);
    set("nN", 0x31); set("mM", 0x32); set(",<", 0x33); set(".>", 0x34); set("/?", 0x35);
    set(" ", 0x39);
    // clang-format on
    for (int letter = 0; letter < 26; ++letter) t[1 + letter] = t['a' + letter];
    t[0x1C] = 0x2B;  // Ctrl+backslash
    t[0x1D] = 0x1B;  // Ctrl+]
    t[0x1E] = 0x07;  // Ctrl+^ (Ctrl+6)
    t[0x1F] = 0x0C;  // Ctrl+_ (Ctrl+minus)
    return t;
}();

struct ByteKey {
    uint8_t Byte;
    uint16_t Code;
    uint8_t Shift;
};

// Bytes that are keys of their own rather than Ctrl+letter: a terminal sends Ctrl+H, Ctrl+I,
// Ctrl+M and Ctrl+[ as Backspace, Tab, Enter and Esc, and Ctrl+Space as NUL.
constexpr ByteKey OwnKeys[] = {
    {0x08, 0x0E08, 0}, {0x7F, 0x0E08, 0}, {0x09, 0x0F09, 0},
    {0x0D, 0x1C0D, 0}, {0x1B, 0x011B, 0}, {0x00, 0x3920, ShiftCtrl},
};

// The same keys with Alt (ESC first).
constexpr ByteKey AltOwnKeys[] = {
    {0x08, 0x0800, ShiftAlt}, {0x7F, 0x0800, ShiftAlt}, {0x09, 0xA500, ShiftAlt},
    {0x0D, 0x1C00, ShiftAlt}, {0x1B, 0x0100, ShiftAlt}, {0x00, 0x3920, ShiftAlt | ShiftCtrl},
    {' ', 0x3920, ShiftAlt},
};

template <size_t N>
const ByteKey* FindByte(const ByteKey (&table)[N], uint8_t byte) {
    for (const ByteKey& entry : table) {
        if (entry.Byte == byte) return &entry;
    }
    return nullptr;
}

// Characters typed with Shift on a US keyboard.
bool IsShiftedChar(uint8_t byte) {
    constexpr std::string_view Shifted = "!@#$%^&*()_+{}:\"~|<>?";
    return (byte >= 'A' && byte <= 'Z') || Shifted.find(static_cast<char>(byte)) != std::string_view::npos;
}

InputEvent MakeKey(uint16_t code, uint8_t shift) {
    InputEvent event;
    event.Kind = EventKind::Key;
    event.KeyCode = code;
    event.Shift = shift;
    return event;
}

uint8_t ShiftBits(int modifiers) {
    uint8_t shift = 0;
    if (modifiers & ModShift) shift |= ShiftLeft;
    if (modifiers & ModCtrl) shift |= ShiftCtrl;
    if (modifiers & (ModAlt | ModMeta)) shift |= ShiftAlt;
    return shift;
}

}  // namespace

InputEvent NamedKey(Named key, int modifiers) {
    const NamedCodes& codes = NamedTable[static_cast<int>(key)];
    uint16_t code = codes.Plain;
    if (modifiers & (ModAlt | ModMeta)) {
        code = codes.Alt;
    } else if (modifiers & ModCtrl) {
        code = codes.Ctrl;
    } else if (modifiers & ModShift) {
        code = codes.Shift;
    }
    uint8_t shift = ShiftBits(modifiers);
    if (key == Named::BackTab) shift |= ShiftLeft;
    return MakeKey(code, shift);
}

uint8_t ScanCodeOf(uint8_t ascii) { return ascii < 128 ? ScanTable[ascii] : 0; }

std::optional<InputEvent> AltKeyForByte(uint8_t byte) {
    if (const ByteKey* own = FindByte(AltOwnKeys, byte)) return MakeKey(own->Code, own->Shift);
    const uint8_t scan = ScanCodeOf(byte);
    if (scan == 0) return std::nullopt;
    uint8_t shift = ShiftAlt;
    if (byte < 0x20) shift |= ShiftCtrl;
    if (IsShiftedChar(byte)) shift |= ShiftLeft;
    // The digit row and its neighbours have Alt codes of their own (Alt+1 7800h ... Alt+= 8300h).
    const uint16_t code =
        (scan >= 0x02 && scan <= 0x0D) ? static_cast<uint16_t>((scan + 0x76) << 8) : static_cast<uint16_t>(scan << 8);
    return MakeKey(code, shift);
}

}  // namespace term::keys

namespace term {

InputEvent KeyForByte(uint8_t byte) {
    using namespace keys;
    if (const ByteKey* own = FindByte(OwnKeys, byte)) return MakeKey(own->Code, own->Shift);
    const uint8_t scan = ScanCodeOf(byte);
    const uint8_t shift = byte < 0x20 ? ShiftCtrl : 0;
    return MakeKey(static_cast<uint16_t>((scan << 8) | byte), shift);
}

}  // namespace term
