#pragma once

// Message boxes: a small modal dialog with a text and up to four buttons, run on the
// desktop; the answer is the command of the button pressed (cmCancel for Esc). The first
// button is the default one (Enter); each answers to its hot letter and the mouse.
//
// Text: lines break at CR, LF or CR LF and wrap at word boundaries. Every line is centred
// unless mfLeftAlign is given; with mfLeftAlign a line is centred only when it starts with
// Ctrl+C (StaticTextCentre), so a caller can mix both.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "tv/geometry.h"

namespace tv {

// Kinds of box (the low bits of the options) and their titles.
constexpr uint16_t mfWarning = 0x0000;       // "Warning"
constexpr uint16_t mfError = 0x0001;         // "Error"
constexpr uint16_t mfInformation = 0x0002;   // "Information"
constexpr uint16_t mfConfirmation = 0x0003;  // "Confirm"

// Buttons, shown in this order.
constexpr uint16_t mfYesButton = 0x0100;     // "~Y~es", cmYes
constexpr uint16_t mfNoButton = 0x0200;      // "~N~o", cmNo
constexpr uint16_t mfOKButton = 0x0400;      // "O~K~", cmOK
constexpr uint16_t mfCancelButton = 0x0800;  // "Cancel", cmCancel
constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// The text as it stands: lines are not centred (except those starting with Ctrl+C).
constexpr uint16_t mfLeftAlign = 0x1000;

// Size of a message box; a text that needs more lines makes it taller (and, when the
// desktop is too short for that, wider).
constexpr int MessageBoxWidth = 40;
constexpr int MessageBoxHeight = 9;

// Replaces each %s or %d of format by the next of args (nothing when they have run out)
// and %% by %; every other character stays.
std::string FormatStr(std::string_view format, std::initializer_list<std::string_view> args);

// A box of the default size, centred on the desktop.
uint16_t MessageBox(std::string_view msg, uint16_t options);
// The same with the text FormatStr(format, args).
uint16_t MessageBox(std::string_view format, std::initializer_list<std::string_view> args, uint16_t options);
// A box with the given bounds on the desktop.
uint16_t MessageBoxRect(const TRect& r, std::string_view msg, uint16_t options);

// The bounds MessageBox uses for a text: the default size, grown for long texts, centred
// on the desktop.
TRect MessageBoxBounds(std::string_view msg, uint16_t options);

// The critical-error box: a device error (for example "Printer not ready") and the choice
// between "~R~etry" (the default) and "Cancel". True when the user chose to retry.
bool CriticalErrorBox(std::string_view msg);
// The text of the critical-error box for a DOS error code of the printer.
std::string PrinterErrorText(uint16_t dosError);

}  // namespace tv
