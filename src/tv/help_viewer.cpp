/*
 * Displays a help topic in a scrolling view and lets the user move between its cross-references,
 * follow them and go back. LoadTopic is the common path for a change of topic: it fetches and lays
 * out the text, then resets the selection and the scroll limits. SwitchToTopic saves the current
 * place before loading, and GoBack restores it. Selected counts references from 1, with 0 for
 * none, while the topic numbers them from 0.
 */
#include "tv/help_viewer.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "tv/stream_types.h"

namespace tv {

namespace {

// Palette colour indices.
constexpr uint8_t TextColor = 1;
constexpr uint8_t CrossRefColor = 2;
constexpr uint8_t SelectedColor = 3;

}  // namespace

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         std::unique_ptr<THelpFile> helpFile, uint16_t context)
    : TScroller(bounds, hScrollBar, vScrollBar), HFile(std::move(helpFile)) {
    Options |= ofFirstClick;
    GrowMode = gfGrowHiX | gfGrowHiY;
    // The other methods use Topic without a null test, so one has to be loaded during
    // construction.
    LoadTopic(context);
}

THelpViewer::~THelpViewer() = default;

uint16_t THelpViewer::StreamType() const { return otHelpViewer; }

const TPalette& THelpViewer::GetPalette() const {
    static const TPalette palette{std::span<const uint8_t>(cpHelpViewer)};
    return palette;
}

// Leaves the history, the scroll position and the redraw to its callers. The width must be set
// before the limits are taken, because both limits come from the layout.
void THelpViewer::LoadTopic(uint16_t context) {
    Context = context;
    Topic = HFile != nullptr ? HFile->GetTopic(context) : THelpFile::InvalidTopic();
    Topic->SetWidth(Size.X);
    Selected = Topic->NumCrossRefs() > 0 ? 1 : 0;
    SetLimit(Topic->LongestLine(), Topic->NumLines());
}

void THelpViewer::SwitchToTopic(uint16_t context) {
    // A full history drops its oldest entry to make room.
    if (history_.size() >= MaxHelpHistory) history_.erase(history_.begin());
    // Has to be saved before LoadTopic, which overwrites Context and Selected.
    history_.push_back(THistoryEntry{Context, Selected, Delta});
    LoadTopic(context);
    ScrollTo(0, 0);
    DrawView();
}

bool THelpViewer::GoBack() {
    if (history_.empty()) return false;
    const THistoryEntry entry = history_.back();
    history_.pop_back();
    LoadTopic(entry.Context);
    // LoadTopic has already chosen a valid selection, which stays if the saved one no longer fits
    // the topic.
    if (entry.Selected <= Topic->NumCrossRefs()) Selected = entry.Selected;
    ScrollTo(entry.Delta.X, entry.Delta.Y);
    DrawView();
    return true;
}

void THelpViewer::FollowSelected() {
    if (Selected < 1 || Selected > Topic->NumCrossRefs()) return;
    // The target is passed by value, so it outlives the topic that LoadTopic replaces.
    SwitchToTopic(Topic->CrossRefs()[static_cast<std::size_t>(Selected - 1)].Ref);
}

// Wraps round at both ends: with three references, forwards from 3 gives 1 and backwards from 1
// gives 3.
void THelpViewer::SelectNext(bool forwards) {
    const int count = Topic->NumCrossRefs();
    if (count == 0) return;
    if (forwards)
        Selected = Selected >= count ? 1 : Selected + 1;
    else
        Selected = Selected <= 1 ? count : Selected - 1;
    MakeSelectVisible();
    DrawView();
}

void THelpViewer::MakeSelectVisible() {
    if (Selected < 1 || Selected > Topic->NumCrossRefs()) return;
    const TPoint pos = Topic->CrossRefPos(Selected - 1);
    const int width = Topic->CrossRefWidth(Selected - 1);
    TPoint d = Delta;
    if (pos.Y < d.Y) d.Y = pos.Y;
    if (pos.Y >= d.Y + Size.Y) d.Y = pos.Y - Size.Y + 1;
    if (pos.X + width > d.X + Size.X) d.X = pos.X + width - Size.X;
    // Tested after the right edge, so a reference wider than the view shows its beginning.
    if (pos.X < d.X) d.X = pos.X;
    ScrollTo(d.X, d.Y);
}

void THelpViewer::ChangeBounds(const TRect& bounds) {
    // The text is laid out for the new width first, so Limit already matches it when the base
    // class takes over the bounds.
    Topic->SetWidth(bounds.Width());
    Limit = TPoint(Topic->LongestLine(), Topic->NumLines());
    TScroller::ChangeBounds(bounds);
}

void THelpViewer::Draw() {
    const uint8_t normal = MapColor(TextColor);
    const uint8_t crossRef = MapColor(CrossRefColor);
    const uint8_t selected = MapColor(SelectedColor);
    for (int y = 0; y < Size.Y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', normal, Size.X);
        const int line = Delta.Y + y;
        const std::string text = Topic->GetLine(line);
        // A line that ends left of the visible part stays blank. The test also keeps substr from
        // getting a start past the end, for which it throws.
        if (Delta.X < static_cast<int>(text.size()))
            b.MoveStr(
                0, std::string_view(text).substr(static_cast<std::size_t>(Delta.X), static_cast<std::size_t>(Size.X)),
                normal);
        for (const THelpSpan& span : Topic->SpansOnLine(line)) {
            const uint8_t attr = span.CrossRef + 1 == Selected ? selected : crossRef;
            // Moves the span by the scroll position and clips it to the view. Column 5 with length
            // 10 and a scroll of 8 colours cells 0 to 6.
            const int from = std::max(0, span.Column - Delta.X);
            const int to = std::min(Size.X, span.Column + span.Length - Delta.X);
            for (int x = from; x < to; ++x) b.PutAttribute(x, attr);
        }
        WriteLine(0, y, Size.X, 1, b);
    }
}

void THelpViewer::HandleEvent(TEvent& event) {
    TScroller::HandleEvent(event);
    if (event.What == evKeyDown) {
        switch (event.KeyDown.KeyCode) {
        case kbTab: SelectNext(true); break;
        case kbShiftTab: SelectNext(false); break;
        case kbEnter: FollowSelected(); break;
        case kbAltF1:
        case kbBack: GoBack(); break;
        // Other keys return before ClearEvent, so they stay available to other views.
        default: return;
        }
        ClearEvent(event);
    } else if (event.What == evMouseDown) {
        // Adding the scroll position turns a place in the view into a column and line of the
        // topic.
        const TPoint where = MakeLocal(event.Mouse.Where) + Delta;
        const int hit = Topic->CrossRefAt(where);
        ClearEvent(event);
        // The first click of a double click has already followed its reference; the second
        // must not follow whatever the new topic has under the mouse.
        if (hit < 0 || (event.Mouse.EventFlags & meDoubleClick) != 0) return;
        Selected = hit + 1;
        DrawView();
        FollowSelected();
    }
}

}  // namespace tv
