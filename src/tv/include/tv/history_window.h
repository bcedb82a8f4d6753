#pragma once

// The drop-down of a history list: a small framed window with a list of the strings the
// history store keeps for one id, newest first. Enter or a double click chooses the
// focused string (the window's loop ends with cmOK), Esc or the close icon cancels.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "tv/list_viewer.h"
#include "tv/window.h"

namespace tv {

// Palette of a history viewer: active, inactive, focused, selected, divider as entries of
// the history window's palette.
inline constexpr std::array<uint8_t, 5> cpHistoryViewer = {6, 6, 7, 6, 6};
// Palette of a history window in a dialog: frame passive, frame active, frame icons,
// scroll bar page, scroll bar icons, list normal, list focused (dialog entries: input
// normal, input arrow, history bar page, history bar icons, input selected).
inline constexpr std::array<uint8_t, 7> cpHistoryWindow = {19, 19, 21, 24, 25, 19, 20};

class THistoryViewer : public TListViewer {
public:
    // Shows the list of historyId and focuses the second entry when there are several
    // (the first is usually the text just recorded from the input line).
    THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, uint8_t historyId);

    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    std::string GetText(int item, int maxLen) const override;
    // Length of the longest entry.
    int HistoryWidth() const;

    uint8_t HistoryId = 0;
};

class THistoryWindow : public TWindow {
public:
    // A closable window (not movable or resizable) holding a history viewer with both
    // scroll bars.
    THistoryWindow(const TRect& bounds, uint8_t historyId);

    const TPalette& GetPalette() const override;
    // The focused entry ("" when the list is empty).
    virtual std::string GetSelection();

    THistoryViewer* Viewer = nullptr;
};

}  // namespace tv
