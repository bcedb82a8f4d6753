#pragma once

// The information pane of a file dialog: the directory and wildcard being listed, then the
// name, size (or "Directory"), date and time of the focused entry of the file list.

#include <array>
#include <cstdint>
#include <string>

#include "tv/file_list.h"
#include "tv/view.h"

namespace tv {

// Palette of the pane: entry 30 of a dialog palette.
inline constexpr std::array<uint8_t, 1> cpInfoPane = {30};

class TFileInfoPane : public TView {
public:
    explicit TFileInfoPane(const TRect& bounds);

    void Draw() override;
    const TPalette& GetPalette() const override;
    // Follows cmFileFocused from the file list.
    void HandleEvent(TEvent& event) override;

    // The entry shown; HasEntry is false while the list is empty.
    TSearchRec FileRec;
    bool HasEntry = false;
};

// The second line of the pane for an entry, e.g. " NOTES.TXT    1234      Feb 29, 2024  1:45pm".
std::string FileInfoLine(const TSearchRec& rec);

}  // namespace tv
