#pragma once

// The window that shows a comparison: the merged text in a TCompareEditor, the two names
// in a TCompareHeader on the top frame line, scroll bars and an indicator. Compare windows
// live only while the program runs; they are never written to a stream.

#include <array>
#include <cstdint>
#include <string_view>

#include "tv/window.h"

namespace editor {
class TIndicator;
}

namespace compare {

class TCompareEditor;
class TCompareHeader;

// Stream type of TCompareWindow; registered without builder, never stored.
constexpr uint16_t otCompareWindow = 1003;

// The narrowest compare window.
constexpr int MinCompareWindowWidth = 23;

// Window palettes: the eight entries of the framework's window palette of that kind, then
// the first-file and second-file entries of the application palette.
inline constexpr std::array<uint8_t, 10> cpBlueCompareWindow = {8, 9, 10, 11, 12, 13, 14, 15, 136, 139};
inline constexpr std::array<uint8_t, 10> cpCyanCompareWindow = {16, 17, 18, 19, 20, 21, 22, 23, 137, 140};
inline constexpr std::array<uint8_t, 10> cpGrayCompareWindow = {24, 25, 26, 27, 28, 29, 30, 31, 138, 141};

// The application palette's entries 136 to 141 (first file blue, cyan, gray; second file
// blue, cyan, gray) for a colour display.
inline constexpr std::array<uint8_t, 6> CompareColorAttrs = {0x1C, 0x74, 0x34, 0x1A, 0x7A, 0x3A};

class TCompareWindow : public tv::TWindow {
public:
    // A tileable window with its scroll bars, indicator, header and editor; the editor owns
    // a run buffer of runBufSize bytes.
    TCompareWindow(const tv::TRect& bounds, std::string_view title, std::string_view name1, std::string_view name2,
                   int16_t number, uint16_t runBufSize);

    uint16_t StreamType() const override;

    const tv::TPalette& GetPalette() const override;
    // At least MinCompareWindowWidth wide.
    void SizeLimits(tv::TPoint& min, tv::TPoint& max) override;

    TCompareEditor* Editor = nullptr;
    TCompareHeader* Header = nullptr;
};

// Registers the three compare types, which are known but never stored.
void RegisterCompareWindows();

}  // namespace compare
