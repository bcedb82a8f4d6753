#pragma once

// A one-line text field of up to MaxLen characters that scrolls sideways. Typing inserts
// (or overwrites, after Ins; the block cursor shows it), the arrows, Home and End move,
// Shift with them selects, Backspace and Del delete (the selection when there is one),
// Ctrl+Y clears. Getting the focus selects the whole text, so typing replaces it. The
// arrows at the ends show that the text runs off that side.
//
// Data record (DataSize = MaxLen + 1): a length byte, then MaxLen character bytes, the
// unused ones zero.

#include <memory>
#include <string>
#include <string_view>

#include "tv/view.h"

namespace tv {

// The longest text an input line holds: its data record counts it in one byte.
constexpr int MaxInputLineLen = 255;

// Scroll marks at the two ends.
constexpr uint8_t InputLeftArrow = 0x11;   // left-pointing triangle
constexpr uint8_t InputRightArrow = 0x10;  // right-pointing triangle

class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, int maxLen);
    // Stream constructor: the view part, then MaxLen, CurPos, FirstPos, SelStart, SelEnd
    // (16-bit integers) and Data (a length-prefixed string).
    explicit TInputLine(TStream& s);

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    void Draw() override;
    // Four entries into a dialog palette: 1 passive, 2 active, 3 selected, 4 arrows.
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

    uint16_t DataSize() override;
    void GetData(void* rec) override;
    // Takes the text (cut to MaxLen) and selects all of it.
    void SetData(const void* rec) override;

    // Selects the whole text (the cursor at its end), or nothing (the cursor at the start).
    void SelectAll(bool enable);
    // Replaces the text (cut to MaxLen), selects all of it and redraws.
    void SetText(std::string_view text);

    std::string Data;
    int MaxLen = 0;
    int CurPos = 0;
    int FirstPos = 0;
    int SelStart = 0;
    int SelEnd = 0;

private:
    bool CanScroll(int delta) const;
    int MouseDelta(const TEvent& event) const;
    int MousePos(const TEvent& event) const;
    void AdjustSelectBlock();
    void DeleteSelect();
    // Keeps the cursor inside the visible part.
    void TrackCursor();
    void HandleMouse(TEvent& event);
    // True when the key was an editing key of the line.
    bool HandleKey(TEvent& event);
    int Length() const { return static_cast<int>(Data.size()); }

    // Where a selection by Shift+keys or dragging started; -1 when none is being made.
    int anchor_ = -1;
};

}  // namespace tv
