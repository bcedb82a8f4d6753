#pragma once

// A fixed text in a dialog. The text wraps at word boundaries to the view's width; a CR
// (or CR LF, or LF) starts a new line, and a line that starts with Ctrl+C (char 3) is
// centred, as are the lines it wraps into, up to the next line break.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/view.h"

namespace tv {

// The character that centres the line it starts.
constexpr char StaticTextCentre = 3;

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, std::string_view text);
    // Stream constructor: the view part, then the text (a length-prefixed string).
    explicit TStaticText(TStream& s);

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    void Draw() override;
    // One entry: static text (entry 6 of a dialog palette).
    const TPalette& GetPalette() const override;
    // The text to show; derived views may compute it.
    virtual std::string GetText() const;

    std::string Text;
};

// The lines a text of the given width shows, as (start, length, centred) runs of the text;
// a pure function, shared by Draw and the tests.
struct TTextLine {
    size_t Start = 0;
    size_t Length = 0;
    bool Centred = false;
};
std::vector<TTextLine> WrapStaticText(std::string_view text, int width, int maxLines);

}  // namespace tv
