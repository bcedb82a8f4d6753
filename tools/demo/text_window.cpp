/*
 * Shows lines of text in a window and scrolls them with two scroll bars. The bars hold the
 * position: the pane stores no offset, and Draw reads their values each time. A moved bar reaches
 * the pane as a broadcast, which makes it redraw, while a new size first sets the bars' ranges
 * again. The window creates the bars before the pane, which keeps plain pointers to them.
 */
#include "text_window.h"

#include <algorithm>
#include <array>

#include "demo_commands.h"

namespace demo {

TTextPane::TTextPane(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar,
                     std::vector<std::string> lines)
    : tv::TView(bounds), hScrollBar_(hScrollBar), vScrollBar_(vScrollBar), lines_(std::move(lines)) {
    GrowMode = tv::gfGrowHiX | tv::gfGrowHiY;
    Options |= tv::ofSelectable;
    // Without this bit the bars' cmScrollBarChanged broadcasts would not reach HandleEvent.
    EventMask |= tv::evBroadcast;
    UpdateScrollRanges();
}

// The entries are indexes into the owner's palette. The object is static because a reference to it
// is returned.
const tv::TPalette& TTextPane::GetPalette() const {
    static const tv::TPalette palette{6, 7};
    return palette;
}

// Counts bytes, each taken as one column; with no lines the result is 0.
int TTextPane::LongestLine() const {
    size_t longest = 0;
    for (const std::string& line : lines_) longest = std::max(longest, line.size());
    return static_cast<int>(longest);
}

// The highest value is the one that puts the last line at the bottom: 29 lines in 11 rows give 29
// - 11 = 18. Text that fits gives 0, so the bar has nowhere to go. A page is one row less than the
// pane, here 10, which keeps one line in view; sideways it is half the width. Both page steps stay
// at least 1 in a tiny pane.
void TTextPane::UpdateScrollRanges() {
    if (vScrollBar_ != nullptr) {
        vScrollBar_->SetParams(vScrollBar_->Value, 0, std::max(0, static_cast<int>(lines_.size()) - Size.Y),
                               std::max(1, Size.Y - 1), 1);
    }
    if (hScrollBar_ != nullptr) {
        hScrollBar_->SetParams(hScrollBar_->Value, 0, std::max(0, LongestLine() - Size.X), std::max(1, Size.X / 2), 1);
    }
}

void TTextPane::ChangeBounds(const tv::TRect& bounds) {
    // Must come first, since the ranges are worked out from the new Size.
    SetBounds(bounds);
    UpdateScrollRanges();
    DrawView();
}

void TTextPane::ShowScrollBar(tv::TScrollBar* bar) {
    // While the window empties itself the bar may already be gone.
    if (bar == nullptr || Owner == nullptr || !Owner->Contains(bar)) return;
    if (GetState(tv::sfActive))
        bar->Show();
    else
        bar->Hide();
}

void TTextPane::SetState(uint16_t aState, bool enable) {
    // The base class records the new state first, because ShowScrollBar reads sfActive back
    // through GetState.
    tv::TView::SetState(aState, enable);
    if ((aState & tv::sfActive) != 0) {
        ShowScrollBar(hScrollBar_);
        ShowScrollBar(vScrollBar_);
    }
}

void TTextPane::Draw() {
    const int top = vScrollBar_ != nullptr ? vScrollBar_->Value : 0;
    const int left = hScrollBar_ != nullptr ? hScrollBar_->Value : 0;
    const uint8_t color = static_cast<uint8_t>(GetColor(1));
    for (int y = 0; y < Size.Y; ++y) {
        tv::TDrawBuffer buffer;
        // Blanks the whole row first, so that short lines and rows past the end of the text leave
        // nothing old on the screen.
        buffer.MoveChar(0, ' ', color, Size.X);
        const size_t index = static_cast<size_t>(top + y);
        // substr throws when it starts past the end, so a line shorter than the left offset is
        // skipped: with left at 10, a line of 4 characters shows as a blank row.
        if (index < lines_.size() && static_cast<size_t>(left) < lines_[index].size()) {
            buffer.MoveStr(0, std::string_view(lines_[index]).substr(static_cast<size_t>(left)), color);
        }
        WriteLine(0, y, Size.X, 1, buffer);
    }
}

void TTextPane::HandleEvent(tv::TEvent& event) {
    tv::TView::HandleEvent(event);
    // Other windows' bars send the same broadcast, so the sender is compared with this pane's two.
    // The null test keeps a message without a sender from matching a missing bar.
    if (event.What == tv::evBroadcast && event.Message.Command == tv::cmScrollBarChanged &&
        event.Message.InfoPtr != nullptr &&
        (event.Message.InfoPtr == hScrollBar_ || event.Message.InfoPtr == vScrollBar_)) {
        DrawView();
    }
}

TTextWindow::TTextWindow(const tv::TRect& bounds, std::string_view title, int16_t number,
                         std::vector<std::string> lines)
    : tv::TWindow(bounds, title, number) {
    Options |= tv::ofTileable;
    // On the window rather than the pane, so that the dragging hint shows while it moves.
    HelpCtx = hcTextWindow;
    tv::TScrollBar* vertical = StandardScrollBar(tv::sbVertical | tv::sbHandleKeyboard);
    tv::TScrollBar* horizontal = StandardScrollBar(tv::sbHorizontal | tv::sbHandleKeyboard);
    tv::TRect inside = GetExtent();
    // Leaves one cell on each side for the frame and the bars: a window of 44 by 13 has a pane of
    // 42 by 11.
    inside.Grow(-1, -1);
    // The window owns the pane from here on; Pane is only a way to reach it.
    Pane = Insert(std::make_unique<TTextPane>(inside, horizontal, vertical, std::move(lines)));
}

std::vector<std::string> SampleText(int number) {
    // The count is written out: one line too many does not compile, and one too few adds a blank
    // line.
    constexpr std::array<std::string_view, 14> Body{
        "The menu bar opens with F10, with Alt and a title's",
        "hot letter, or with a click on a title.",
        "",
        "Ctrl+F5 moves this window with the arrows and sizes it",
        "with Shift+arrows; Enter ends, Esc puts it back.",
        "The mouse does the same on the frame: drag the top line",
        "to move it, the bottom-right corner to size it.",
        "",
        "F5 zooms, F6 goes to the next window, Alt+F3 closes.",
        "Tile and Cascade on the Window menu arrange them all.",
        "",
        "The scroll bars on the right and at the bottom move this",
        "text; this line is long enough to need the horizontal one to be seen to its end.",
        "",
    };
    std::vector<std::string> lines;
    lines.push_back("Window " + std::to_string(number));
    lines.emplace_back();
    for (std::string_view line : Body) lines.emplace_back(line);
    for (int row = 1; row <= 12; ++row) {
        lines.push_back("Line " + std::to_string(row) + " of window " + std::to_string(number));
    }
    lines.emplace_back("End of the text.");
    return lines;
}

}  // namespace demo
