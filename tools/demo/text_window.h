#pragma once

// A window that shows lines of text with a scroll bar on its right and bottom edges; the
// demo opens as many of them as the user likes, and shows the dialog's data in one.

#include <string>
#include <vector>

#include "tv/scroll_bar.h"
#include "tv/window.h"

namespace demo {

// The text inside the frame, scrolled by the window's two scroll bars.
class TTextPane : public tv::TView {
public:
    TTextPane(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar,
              std::vector<std::string> lines);

    void Draw() override;
    // Window entries: normal text, selected text.
    const tv::TPalette& GetPalette() const override;
    // Redraws when one of its scroll bars moved.
    void HandleEvent(tv::TEvent& event) override;
    // The scroll ranges follow the pane's size.
    void ChangeBounds(const tv::TRect& bounds) override;
    // The scroll bars show only while the window is the active one.
    void SetState(uint16_t aState, bool enable) override;

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    void UpdateScrollRanges();
    void ShowScrollBar(tv::TScrollBar* bar);
    int LongestLine() const;

    tv::TScrollBar* hScrollBar_;
    tv::TScrollBar* vScrollBar_;
    std::vector<std::string> lines_;
};

class TTextWindow : public tv::TWindow {
public:
    TTextWindow(const tv::TRect& bounds, std::string_view title, int16_t number, std::vector<std::string> lines);

    TTextPane* Pane = nullptr;
};

// The text of the demo's numbered windows.
std::vector<std::string> SampleText(int number);

}  // namespace demo
