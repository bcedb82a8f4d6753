#pragma once

// A list viewer: a view that shows Range items in one or more columns, one of them focused,
// and scrolls them with an optional vertical and horizontal scroll bar. What the items are
// is left to derived views (GetText); the viewer moves the focus with the keys and the
// mouse, keeps the scroll bars in step, and tells its owner when an item is selected.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "tv/view.h"

namespace tv {

class TScrollBar;

// Palette of a list viewer: active, inactive, focused, selected, divider (entries 26 to 29
// of a dialog palette).
inline constexpr std::array<uint8_t, 5> cpListViewer = {26, 26, 27, 28, 29};

// The line between two columns.
constexpr uint8_t ListDivider = 0xB3;
// Shown in the first cell of a viewer without items.
constexpr const char* ListEmptyText = "<empty>";
// While the mouse is held outside the viewer, every this many auto-repeat events move the
// focus one step further.
constexpr int ListMouseAutosToSkip = 4;

class TListViewer : public TView {
public:
    // Either scroll bar may be null; they belong to the same group as the viewer. The
    // vertical one pages by a screenful.
    TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);
    // Stream constructor: the view part, the horizontal and the vertical scroll bar as peer
    // references, then NumCols, TopItem, Focused and Range (16-bit integers).
    explicit TListViewer(TStream& s);

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    const TPalette& GetPalette() const override;
    // Keys: Up/Down, Left/Right between columns, PgUp/PgDn, Ctrl+PgUp/Ctrl+PgDn (first,
    // last), Home/End (first and last shown); Space selects the focused item. Mouse: a
    // click focuses, dragging moves the focus (scrolling at the edges), a double click
    // selects; the wheel moves the view, not the focus. Broadcasts from the scroll bars
    // move the list.
    void HandleEvent(TEvent& event) override;
    // The scroll bars are shown only while the viewer is active and visible.
    void SetState(uint16_t aState, bool enable) override;

    // The text of an item, at most maxLen characters; the base viewer has none.
    virtual std::string GetText(int item, int maxLen) const;
    // Whether an item is drawn in the selected colour; the base answers for the focused one.
    virtual bool IsSelected(int item) const;
    // Makes item the focused one and scrolls it into view.
    virtual void FocusItem(int item);
    // Broadcasts cmListItemSelected (InfoPtr: this viewer) to the owner.
    virtual void SelectItem(int item);
    // Sets the number of items; the focus stays inside the new range.
    virtual void SetRange(int aRange);

    // FocusItem for an item clamped into the range, and a redraw.
    void FocusItemNum(int item);
    // Moves the view by lines items (up when negative; a whole column when the list has
    // several), within the range; the focus stays where it is. The wheel does this.
    void ScrollBy(int lines);

    TScrollBar* HScrollBar = nullptr;
    TScrollBar* VScrollBar = nullptr;
    int NumCols = 1;
    int TopItem = 0;
    int Focused = 0;
    int Range = 0;

private:
    // Width of a column including its divider.
    int ColumnWidth() const { return Size.X / NumCols + 1; }
    int ItemsShown() const { return Size.Y * NumCols; }
    // The item under a point of the view.
    int ItemAt(TPoint local) const;
    void SetScrollSteps();
    void ShowScrollBar(TScrollBar* bar);
    // Keeps TopItem where it shows Focused.
    void ScrollToFocused();
    void HandleMouse(TEvent& event);
    bool HandleKey(TEvent& event);
};

}  // namespace tv
