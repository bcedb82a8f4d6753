/*
 * Turns input events into numbered lines of text. DescribeEvent chooses the form by the event's
 * kind, and the key and mouse forms share ShiftFlagNames for the modifier keys. The formatted
 * pieces go through Printed, which limits the length of each. Nothing is kept between calls; the
 * caller supplies the number and the screen size.
 */
#include "event_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include "key_names.h"

namespace keys {
namespace {

// Includes the closing null, so one call of Printed gives at most 159 characters.
constexpr size_t LineCapacity = 160;
constexpr uint8_t NoCharacter = 0;

// The values go straight to snprintf, so text must be passed as a C string and each type must
// match its format.
template <typename... Values>
std::string Printed(const char* format, Values... values) {
    std::array<char, LineCapacity> line{};
    const int length = std::snprintf(line.data(), line.size(), format, values...);
    if (length < 0) {
        return {};
    }
    // snprintf returns the length the full text would have had. For 200 the result is cut to the
    // 159 characters that are really in the buffer.
    return std::string(line.data(), std::min(static_cast<size_t>(length), line.size() - 1));
}

std::string_view MouseKindName(term::EventKind kind) {
    switch (kind) {
    case term::EventKind::MouseDown: return "down";
    case term::EventKind::MouseUp: return "up";
    case term::EventKind::MouseMove: return "move";
    case term::EventKind::MouseAuto: return "auto";
    case term::EventKind::WheelUp: return "wheel up";
    case term::EventKind::WheelDown: return "wheel down";
    default: return "";
    }
}

// Joins the names of the set bits in the table's order: left and middle together give
// "left+middle", and no known bit gives "none".
std::string ButtonNames(uint8_t buttons) {
    constexpr std::array<std::pair<uint8_t, std::string_view>, 3> Names{
        {{term::ButtonLeft, "left"}, {term::ButtonRight, "right"}, {term::ButtonMiddle, "middle"}}};
    std::string text;
    for (const auto& [bit, name] : Names) {
        if ((buttons & bit) != 0) {
            text += (text.empty() ? "" : "+") + std::string(name);
        }
    }
    return text.empty() ? "none" : text;
}

std::string KeyLine(int number, const term::InputEvent& event) {
    // The low byte of the key code is the character: 1C0Dh gives 0Dh. Zero means the key has none,
    // and a space then keeps the column filled.
    const auto character = static_cast<uint8_t>(event.KeyCode & 0xFF);
    std::string name = KeyName(event.KeyCode, event.Shift);
    if (name.empty()) {
        name = "?";
    }
    std::string line =
        Printed("%5d  Key %04Xh  %-18s  Char ", number, static_cast<unsigned>(event.KeyCode), name.c_str());
    // The character byte itself, so that its glyph shows: Enter shows as a note.
    line += character == NoCharacter ? ' ' : static_cast<char>(character);
    line += Printed("  Shift %02Xh %s", static_cast<unsigned>(event.Shift), ShiftFlagNames(event.Shift).c_str());
    return line;
}

std::string MouseLine(int number, const term::InputEvent& event) {
    // A string_view need not end in a null, so the kind's name is copied into a string for %s. The
    // temporaries live until Printed has returned.
    std::string line =
        Printed("%5d  Mouse %-10s at %d,%d  buttons %s  Shift %02Xh %s", number,
                std::string(MouseKindName(event.Kind)).c_str(), event.X, event.Y, ButtonNames(event.Buttons).c_str(),
                static_cast<unsigned>(event.Shift), ShiftFlagNames(event.Shift).c_str());
    if (event.IsDoubleClick) {
        line += "  double click";
    }
    return line;
}

}  // namespace

// Either Shift key, or both, gives a single "Shift". Left Shift with Ctrl gives "Shift Ctrl", and
// "-" stands for none of the four names. Other bits are not named and show only in the callers'
// hexadecimal value.
std::string ShiftFlagNames(uint8_t shift) {
    std::string names;
    const auto add = [&names](std::string_view name) { names += (names.empty() ? "" : " ") + std::string(name); };
    if ((shift & (term::ShiftLeft | term::ShiftRight)) != 0) {
        add("Shift");
    }
    if ((shift & term::ShiftCtrl) != 0) {
        add("Ctrl");
    }
    if ((shift & term::ShiftAlt) != 0) {
        add("Alt");
    }
    if ((shift & term::ShiftInsert) != 0) {
        add("Ins");
    }
    return names.empty() ? "-" : names;
}

std::string DescribeEvent(int number, const term::InputEvent& event, ScreenSize size) {
    switch (event.Kind) {
    case term::EventKind::Key: return KeyLine(number, event);
    case term::EventKind::Resize: return Printed("%5d  Resize to %d x %d", number, size.Width, size.Height);
    case term::EventKind::None: return {};
    // Every kind not listed above is written as a mouse event, so a new kind that is not one needs
    // its own case.
    default: return MouseLine(number, event);
    }
}

}  // namespace keys
