#pragma once

// The desktop's background: the whole area filled with one pattern character.

#include <array>

#include "tv/view.h"

namespace tv {

// Palette of the background: application entry 1.
inline constexpr std::array<uint8_t, 1> cpBackground = {0x01};

class TBackground : public TView {
public:
    // The light shade, the classic desktop pattern.
    static constexpr uint8_t DefaultPattern = 0xB0;

    TBackground(const TRect& bounds, uint8_t pattern = DefaultPattern);
    explicit TBackground(TStream& s);  // the view part, then the pattern byte

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;

    void Draw() override;
    const TPalette& GetPalette() const override;

    uint8_t Pattern;
};

}  // namespace tv
