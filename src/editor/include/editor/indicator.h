#pragma once

// The line:column indicator on the bottom edge of an editor window.

#include <cstdint>
#include <memory>

#include "tv/view.h"

namespace editor {

// Palette: normal and dragging, entries 2 and 3 of the window (its frame colours).
inline constexpr uint8_t cpIndicator[] = {2, 3};

class TIndicator : public tv::TView {
public:
    // Moves with the bottom edge of its owner.
    explicit TIndicator(const tv::TRect& bounds);
    // The plain view image.
    explicit TIndicator(tv::TStream& s);

    uint16_t StreamType() const override;
    static std::unique_ptr<tv::TStreamable> Build(tv::TStream& s);

    void Draw() override;
    const tv::TPalette& GetPalette() const override;
    void SetState(uint16_t aState, bool enable) override;
    // Stores the cursor's column and line (0-based) and the modified mark; redraws when
    // they changed.
    void SetValue(tv::TPoint location, bool modified);

    tv::TPoint Location;
    bool Modified = false;
};

}  // namespace editor
