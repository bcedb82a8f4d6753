#pragma once

// A scroll bar: vertical when one column wide, horizontal otherwise. It shows Value between
// Min and Max as a thumb on a track between two arrows, and tells its owner when the value
// changes (cmScrollBarChanged) and when it is clicked (cmScrollBarClicked), both broadcasts
// with the scroll bar as InfoPtr.

#include <array>
#include <cstdint>
#include <memory>

#include "tv/view.h"

namespace tv {

// Parts of a scroll bar (ScrollStep, the mouse).
constexpr int sbLeftArrow = 0;
constexpr int sbRightArrow = 1;
constexpr int sbPageLeft = 2;
constexpr int sbPageRight = 3;
constexpr int sbUpArrow = 4;
constexpr int sbDownArrow = 5;
constexpr int sbPageUp = 6;
constexpr int sbPageDown = 7;
constexpr int sbIndicator = 8;

// Palette of a scroll bar: page (track), arrows, thumb, as entries 4, 5, 5 of the owner.
inline constexpr std::array<uint8_t, 3> cpScrollBar = {0x04, 0x05, 0x05};

// The characters of a scroll bar: start arrow, end arrow, track, thumb, track of a bar
// without a range.
using TScrollChars = std::array<uint8_t, 5>;
inline constexpr TScrollChars VScrollChars = {0x1E, 0x1F, 0xB1, 0xFE, 0xB2};
inline constexpr TScrollChars HScrollChars = {0x11, 0x10, 0xB1, 0xFE, 0xB2};

class TScrollBar : public TView {
public:
    // Value, Min and Max 0, both steps 1. A vertical bar follows its owner's right edge, a
    // horizontal one its bottom edge.
    explicit TScrollBar(const TRect& bounds);
    // The view part, then Value, Min, Max, PgStep, ArStep (32-bit integers) and the five
    // characters.
    explicit TScrollBar(TStream& s);

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    void Draw() override;
    const TPalette& GetPalette() const override;
    // Mouse: arrows step (repeating while held), the track pages, the thumb follows the
    // mouse. Keys: arrows, Ctrl+Left/Right or PgUp/PgDn page, Home/End or Ctrl+PgUp/PgDn
    // go to the ends.
    void HandleEvent(TEvent& event) override;

    // Broadcasts cmScrollBarChanged to the owner; called whenever Value changes.
    virtual void ScrollDraw();
    // How far a part moves the value: ArStep for the arrows, PgStep for the track, negative
    // towards the start.
    virtual int ScrollStep(int part);

    // Max below Min becomes Min; Value is kept inside [Min, Max]. Redraws on a change.
    void SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void SetRange(int aMin, int aMax);
    void SetStep(int aPgStep, int aArStep);
    void SetValue(int aValue);

    int Value = 0;
    int Min = 0;
    int Max = 0;
    int PgStep = 1;
    int ArStep = 1;
    TScrollChars Chars;

    bool IsVertical() const { return Size.X == 1; }
    // Cell of the thumb along the bar (1 .. length - 2).
    int GetPos() const;
    // Length of the bar along its direction, at least 3.
    int GetSize() const;

private:
    void DrawPos(int pos);
    int PartAt(TPoint mouse, int pos) const;
    void Clicked();
    void TrackThumb(TEvent& event);
    bool HandleKey(TEvent& event);
};

}  // namespace tv
