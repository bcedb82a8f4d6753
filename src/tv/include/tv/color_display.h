#pragma once

// The colour dialog's sample: a text repeated over the view in the attribute being edited,
// one entry of the dialog's palette. It applies cmColorForegroundChanged and
// cmColorBackgroundChanged to that entry at once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tv/palette.h"
#include "tv/view.h"

namespace tv {

class TColorDisplay : public TView {
public:
    TColorDisplay(const TRect& bounds, std::string_view text);
    // Stream constructor: the view part, then Text. The palette link is its dialog's to make.
    explicit TColorDisplay(TStream& s);

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);
    void Draw() override;
    void HandleEvent(TEvent& event) override;

    // Edits entry of palette (not owned; entry 0 edits nothing) and tells the owner its
    // attribute with cmColorSet.
    virtual void SetColor(TPalette* palette, int entry);
    // The attribute shown (0 while nothing is edited).
    uint8_t Attribute() const { return Palette != nullptr ? (*Palette)[Entry] : 0; }

    TPalette* Palette = nullptr;
    int Entry = 0;
    std::string Text;

private:
    void SetAttribute(uint8_t attr);
};

}  // namespace tv
