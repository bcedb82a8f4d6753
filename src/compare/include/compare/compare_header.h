#pragma once

// The names of the two compared texts on the top line of a compare window, in the colours
// of their characters, so the header is also the legend of the colours.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tv/view.h"

namespace compare {

// Stream type of TCompareHeader; registered without builder, never stored.
constexpr uint16_t otCompareHeader = 1010;

// Frame passive, frame active, frame icons, normal text, first-file text, second-file text:
// entries 1, 2, 3, 6, 9, 10 of the compare window.
inline constexpr uint8_t cpCompareHeader[] = {1, 2, 3, 6, 9, 10};

// The header shows at most this much of each name.
constexpr std::size_t MaxHeaderName = 79;

// The names as the header shows them in width cells: when both do not fit, leading
// directories are dropped from each, one per pass, and a shortened name starts with ".\".
struct THeaderNames {
    std::string Name1;
    std::string Name2;
};
THeaderNames ShortenHeaderNames(std::string_view name1, std::string_view name2, int width);

class TCompareHeader : public tv::TView {
public:
    // Keeps its right margin when the window is resized; the names are cut to
    // MaxHeaderName characters.
    TCompareHeader(const tv::TRect& bounds, std::string_view name1, std::string_view name2);

    uint16_t StreamType() const override;

    void Draw() override;
    const tv::TPalette& GetPalette() const override;
    // Passed on to the window's frame, so the header drags and zooms like the frame line.
    void HandleEvent(tv::TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

    std::string Name1;
    std::string Name2;
};

}  // namespace compare
