// The OSC 52 sequence that puts a text on the terminal's clipboard: pure.
#pragma once

#include <string>
#include <string_view>

namespace term {

// Base64 of the bytes.
std::string Base64(std::string_view bytes);

// The CP437 text as UTF-8 with LF line breaks, base64-encoded into the terminal's Ms string
// (OSC 52 on the clipboard selection when the terminal names none).
std::string ClipboardSequence(std::string_view cp437Text, const std::string& setClipboard);

}  // namespace term
