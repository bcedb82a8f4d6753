#pragma once

// The colour dialog's choosers. A colour selector shows the 16 foreground or 8 background
// colours as blocks, four to a row, the current one marked; the arrows or the mouse choose,
// and each choice goes to the owner as cmColorForegroundChanged or cmColorBackgroundChanged.
// On a monochrome screen the monochrome selector offers the four attributes such a screen
// has, as radio buttons, and sends both broadcasts. Both follow cmColorSet.

#include <array>
#include <cstdint>
#include <memory>

#include "tv/cluster.h"
#include "tv/view.h"

namespace tv {

class TColorSelector : public TView {
public:
    enum TColorSel : uint8_t { csBackground, csForeground };

    // Four columns of three cells: 12 x 4 for the foreground, 12 x 2 for the background.
    TColorSelector(const TRect& bounds, TColorSel selType);
    // Stream constructor: the view part, then Color and SelType (bytes).
    explicit TColorSelector(TStream& s);

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);
    void Draw() override;
    void HandleEvent(TEvent& event) override;

    int ColorCount() const { return SelType == csForeground ? 16 : 8; }

    uint8_t Color = 0;
    TColorSel SelType;

private:
    void ChooseColor(int color);
    void HandleMouse(TEvent& event);
    // The colour an arrow key leads to, or -1 for another key.
    int Step(uint16_t key) const;
};

// The attributes of a monochrome screen, in item order.
inline constexpr std::array<uint8_t, 4> MonoColors = {0x07, 0x0F, 0x01, 0x70};

class TMonoSelector : public TRadioButtons {
public:
    // "Normal", "Highlight", "Underline", "Inverse".
    explicit TMonoSelector(const TRect& bounds);
    // Stream constructor: the radio buttons' part.
    explicit TMonoSelector(TStream& s) : TRadioButtons(s) {}

    uint16_t StreamType() const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);
    void HandleEvent(TEvent& event) override;
    void Press(int item) override;
    void MovedTo(int item) override;

private:
    void NewColor();
};

}  // namespace tv
