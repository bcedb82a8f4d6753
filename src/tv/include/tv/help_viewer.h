#pragma once

// The help viewer: shows one topic of a help file, wrapped to its width, and lets the user
// move between its cross-references and follow them.
//
// Keys: Tab and Shift+Tab select the next and the previous cross-reference (scrolling it
// into view), Enter follows the selected one, Alt+F1 or Backspace goes back to the topic
// shown before. The arrows and page keys reach the window's scroll bars. A mouse click on a
// cross-reference selects and follows it (the second press of a double click does nothing).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "tv/help_file.h"
#include "tv/scroller.h"

namespace tv {

// Palette of the help viewer: text, cross-reference, selected cross-reference, as entries
// 6, 7, 8 of the help window's palette.
inline constexpr std::array<uint8_t, 3> cpHelpViewer = {6, 7, 8};

// Topics remembered for going back.
constexpr std::size_t MaxHelpHistory = 64;

class THelpViewer : public TScroller {
public:
    // Takes the help file and shows the topic of context.
    THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                std::unique_ptr<THelpFile> helpFile, uint16_t context);
    ~THelpViewer() override;

    // Known to streams but never stored: its help file cannot be.
    uint16_t StreamType() const override;

    // Lays the topic out again for the new width.
    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    // Shows the topic of context from the top, remembering the present one for GoBack.
    void SwitchToTopic(uint16_t context);
    // Shows the topic shown before, as it was left; false when there is none.
    bool GoBack();
    // Selects the next (forwards) or previous cross-reference, wrapping around.
    void SelectNext(bool forwards);
    // Scrolls until the selected cross-reference can be seen.
    void MakeSelectVisible();

    std::unique_ptr<THelpFile> HFile;
    std::unique_ptr<THelpTopic> Topic;
    uint16_t Context = 0;  // of the topic shown
    int Selected = 0;      // the selected cross-reference, counting from 1; 0 for none

private:
    struct THistoryEntry {
        uint16_t Context;
        int Selected;
        TPoint Delta;
    };
    void LoadTopic(uint16_t context);
    void FollowSelected();

    std::vector<THistoryEntry> history_;
};

}  // namespace tv
