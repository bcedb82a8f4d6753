#include "key_names.h"

#include <array>
#include <string_view>

#include "term/input_event.h"

namespace keys {
namespace {

// Code is the whole key code, both bytes. Two codes may share a name, as 0E00h and 0800h do.
struct NamedCode {
    uint16_t Code;
    std::string_view Name;
};

// Keys whose code is not made by a rule below.
// clang-format off
constexpr auto FixedNames = std::to_array<NamedCode>({
    {0x011B, "Esc"},           {0x0100, "Alt+Esc"},        {0x0E08, "Backspace"},
    {0x0E7F, "Ctrl+Backspace"}, {0x0E00, "Alt+Backspace"}, {0x0800, "Alt+Backspace"},
    {0x0F09, "Tab"},           {0x0F00, "Shift+Tab"},      {0x9400, "Ctrl+Tab"},
    {0xA500, "Alt+Tab"},       {0x1C0D, "Enter"},          {0x1C0A, "Ctrl+Enter"},
    {0x1C00, "Alt+Enter"},     {0x3920, "Space"},          {0x0300, "Ctrl+@"},
    {0x0400, "Ctrl+Ins"},      {0x0500, "Shift+Ins"},      {0x0600, "Ctrl+Del"},
    {0x0700, "Shift+Del"},     {0x4700, "Home"},           {0x4800, "Up"},
    {0x4900, "PgUp"},          {0x4B00, "Left"},           {0x4C00, "Center"},
    {0x4D00, "Right"},         {0x4F00, "End"},            {0x5000, "Down"},
    {0x5100, "PgDn"},          {0x5200, "Ins"},            {0x5300, "Del"},
    {0x7300, "Ctrl+Left"},     {0x7400, "Ctrl+Right"},     {0x7500, "Ctrl+End"},
    {0x7600, "Ctrl+PgDn"},     {0x7700, "Ctrl+Home"},      {0x8400, "Ctrl+PgUp"},
    {0x8D00, "Ctrl+Up"},       {0x9100, "Ctrl+Down"},      {0x9200, "Ctrl+Ins"},
    {0x9300, "Ctrl+Del"},      {0x9700, "Alt+Home"},       {0x9800, "Alt+Up"},
    {0x9900, "Alt+PgUp"},      {0x9B00, "Alt+Left"},       {0x9D00, "Alt+Right"},
    {0x9F00, "Alt+End"},       {0xA000, "Alt+Down"},       {0xA100, "Alt+PgDn"},
    {0xA200, "Alt+Ins"},       {0xA300, "Alt+Del"},        {0x8200, "Alt+-"},
    {0x8300, "Alt+="},         {0x8500, "F11"},            {0x8600, "F12"},
    {0x8700, "Shift+F11"},     {0x8800, "Shift+F12"},      {0x8900, "Ctrl+F11"},
    {0x8A00, "Ctrl+F12"},      {0x8B00, "Alt+F11"},        {0x8C00, "Alt+F12"},
});
// clang-format on

// The US keyboard by scan code, from 02h (the 1 key) to 35h (the / key); blanks are keys
// that type no character.
constexpr std::string_view KeysByScanCode = "1234567890-=  QWERTYUIOP[]  ASDFGHJKL;'` \\ZXCVBNM,./";
constexpr uint8_t FirstScanCode = 0x02;
// Scan code 10h is Q, at index 14 of KeysByScanCode. Starting lower would name 0200h "Alt+1",
// though that key combination has its code at 7800h.
constexpr uint8_t FirstAltLetterScanCode = 0x10;

// F1-F10 come in four blocks of ten scan codes: plain, Shift, Ctrl, Alt.
constexpr uint8_t FunctionKeyBase = 0x3B;
// The Shift, Ctrl and Alt blocks follow each other from here without gaps: 54h, 5Eh and 68h.
constexpr uint8_t ShiftFunctionKeyBase = 0x54;
constexpr uint8_t FunctionKeyBlocks = 4;
constexpr uint8_t FunctionKeysPerBlock = 10;
// Indexed by block number. FunctionKeyName handles the plain block before it reads this table, so
// its lookups start at 1.
constexpr std::array<std::string_view, FunctionKeyBlocks> FunctionKeyPrefixes{"", "Shift+", "Ctrl+", "Alt+"};

// Alt+1 ... Alt+9, Alt+0.
constexpr uint8_t AltDigitBase = 0x78;
constexpr std::string_view AltDigits = "1234567890";

constexpr uint8_t FirstPrintable = 0x20;
// Added to a control character to get its letter: 01h becomes 'A', 1Bh becomes '['.
constexpr uint8_t ControlToLetter = 0x40;

std::string FunctionKeyName(uint8_t scanCode) {
    if (scanCode < ShiftFunctionKeyBase) {
        return "F" + std::to_string(scanCode - FunctionKeyBase + 1);
    }
    const int offset = scanCode - ShiftFunctionKeyBase;
    return std::string(FunctionKeyPrefixes[static_cast<size_t>(1 + offset / FunctionKeysPerBlock)]) + "F" +
           std::to_string(offset % FunctionKeysPerBlock + 1);
}

// Accepts 3Bh to 44h and 54h to 71h. The gap between them holds keys such as Home and the arrows,
// which the fixed table names.
bool IsFunctionKey(uint8_t scanCode) {
    return (scanCode >= FunctionKeyBase && scanCode < FunctionKeyBase + FunctionKeysPerBlock) ||
           (scanCode >= ShiftFunctionKeyBase &&
            scanCode < ShiftFunctionKeyBase + (FunctionKeyBlocks - 1) * FunctionKeysPerBlock);
}

// Alt with a letter or punctuation key; Alt with a digit has codes of its own.
char AltKeyCap(uint8_t scanCode) {
    if (scanCode < FirstAltLetterScanCode || scanCode >= FirstScanCode + KeysByScanCode.size()) {
        return ' ';
    }
    return KeysByScanCode[scanCode - FirstScanCode];
}

std::string BaseName(uint16_t keyCode) {
    for (const NamedCode& named : FixedNames) {
        if (named.Code == keyCode) {
            return std::string(named.Name);
        }
    }
    const auto scanCode = static_cast<uint8_t>(keyCode >> 8);
    const auto character = static_cast<uint8_t>(keyCode & 0xFF);
    if (character == 0) {
        if (IsFunctionKey(scanCode)) {
            return FunctionKeyName(scanCode);
        }
        if (scanCode >= AltDigitBase && scanCode < AltDigitBase + AltDigits.size()) {
            return std::string("Alt+") + AltDigits[scanCode - AltDigitBase];
        }
        if (const char cap = AltKeyCap(scanCode); cap != ' ') {
            return std::string("Alt+") + cap;
        }
        return {};
    }
    if (character < FirstPrintable) {
        return std::string("Ctrl+") + static_cast<char>(character + ControlToLetter);
    }
    // A typed character, in whatever code page byte it is.
    return std::string(1, static_cast<char>(character));
}

bool NameTellsShift(const std::string& name) { return name.find("Shift+") != std::string::npos; }

}  // namespace

std::string KeyName(uint16_t keyCode, uint8_t shift) {
    std::string name = BaseName(keyCode);
    const auto character = static_cast<uint8_t>(keyCode & 0xFF);
    const bool isShifted = (shift & (term::ShiftLeft | term::ShiftRight)) != 0;
    // Shifted characters show as themselves ('A'); only keys without a character say Shift.
    if (!name.empty() && isShifted && character == 0 && !NameTellsShift(name)) {
        // Shift goes next to the key: "Ctrl+Shift+Left".
        const size_t lastPlus = name.rfind('+');
        // "Ctrl+Left" has its last plus at 4, so the insertion at 5 gives "Ctrl+Shift+Left"; "Up"
        // has none and becomes "Shift+Up".
        name.insert(lastPlus == std::string::npos ? 0 : lastPlus + 1, "Shift+");
    }
    return name;
}

}  // namespace keys
