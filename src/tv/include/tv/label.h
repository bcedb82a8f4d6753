#pragma once

// A label: the caption of another control (its Link). It is highlighted while the link has
// the focus; a click on it, or its hot letter, focuses the link.

#include <memory>
#include <string_view>

#include "tv/static_text.h"

namespace tv {

class TLabel : public TStaticText {
public:
    TLabel(const TRect& bounds, std::string_view text, TView* link);
    // Stream constructor: the static text part, then the link as a peer reference.
    explicit TLabel(TStream& s);

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    void Draw() override;
    // Four entries into a dialog palette: 1 normal text, 2 selected text, 3 normal
    // shortcut, 4 selected shortcut.
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void Awaken() override;

    TView* Link = nullptr;
    // Whether the link has the focus (the label is drawn highlighted).
    bool Light = false;

private:
    void FocusLink(TEvent& event);
};

}  // namespace tv
