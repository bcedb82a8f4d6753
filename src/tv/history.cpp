/*
 * Gives an input line a drop-down list of earlier entries, opened with the mouse or the Down key.
 * The entries live in one store shared by the whole program and are kept apart by HistoryId.
 * Opening the list records the line's current text, runs the list as a modal window and copies an
 * accepted choice back into the line.
 */
#include "tv/history.h"

#include <string>

#include "tv/group.h"
#include "tv/history_window.h"
#include "tv/input_line.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

// Palette colour indices.
constexpr uint8_t ArrowColor = 1;
constexpr uint8_t SidesColor = 2;

// Rows of the history window below the input line (the frame's bottom line included).
constexpr int HistoryWindowRows = 7;

}  // namespace

THistoryStore& HistoryStore() {
    static THistoryStore store;
    return store;
}

THistory::THistory(const TRect& bounds, TInputLine* link, uint8_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
    // Post-processing lets this view see the Down key after the focused input line has passed it
    // by; the broadcast mask lets cmRecordHistory through.
    Options |= ofPostProcess;
    EventMask |= evBroadcast;
}

// Reads the fields in the order Store writes them; the id takes a word in the stream and is
// narrowed again here.
THistory::THistory(TStream& s) : TView(s) {
    s.GetPeerViewPtr(Link);
    HistoryId = static_cast<uint8_t>(s.ReadWord());
}

uint16_t THistory::StreamType() const { return otHistory; }

void THistory::Store(TStream& s) const {
    TView::Store(s);
    s.PutPeerViewPtr(Link);
    s.WriteWord(HistoryId);
}

std::unique_ptr<TStreamable> THistory::Build(TStream& s) { return std::make_unique<THistory>(s); }

const TPalette& THistory::GetPalette() const {
    static const TPalette palette{std::span<const uint8_t>(cpHistory)};
    return palette;
}

void THistory::Draw() {
    TDrawBuffer b;
    // Packs two palette entries into one value, the arrow in the high byte and the sides in the
    // low one: 0x0102.
    b.MoveCStr(0, HistoryIcon, GetColor(static_cast<uint16_t>(ArrowColor << 8 | SidesColor)));
    WriteLine(0, 0, Size.X, Size.Y, b);
}

std::unique_ptr<THistoryWindow> THistory::InitHistoryWindow(const TRect& bounds) {
    auto window = std::make_unique<THistoryWindow>(bounds, HistoryId);
    window->HelpCtx = Link != nullptr ? Link->HelpCtx : hcNoContext;
    return window;
}

void THistory::RecordHistory(std::string_view text) { HistoryStore().Add(HistoryId, text); }

void THistory::OpenHistory() {
    if (Link == nullptr || Owner == nullptr) return;
    // If the line cannot get the focus, nothing is recorded or opened.
    if (!Link->Focus()) return;
    RecordHistory(Link->Data);
    // The list drops down over the line, one cell wider on each side, inside the owner.
    TRect r = Link->GetBounds();
    // A line at (10,5)-(30,6) gives (9,4)-(31,13) before clipping and, when the owner is large
    // enough, (9,4)-(31,12) in the end. The last row comes off after the clipping, so the window
    // stays clear of the owner's bottom row.
    --r.A.X;
    ++r.B.X;
    --r.A.Y;
    r.B.Y += HistoryWindowRows;
    r.Intersect(Owner->GetExtent());
    --r.B.Y;
    if (r.IsEmpty()) return;
    std::unique_ptr<THistoryWindow> window = InitHistoryWindow(r);
    if (window == nullptr) return;
    // An empty list has nothing to choose: the line keeps its text.
    if (Owner->ExecView(window.get()) == cmOK && window->Viewer != nullptr && window->Viewer->Range > 0) {
        Link->SetText(window->GetSelection());
        Link->DrawView();
    }
}

void THistory::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    const bool downKey = event.What == evKeyDown && CtrlToArrow(event.KeyDown.KeyCode) == kbDown && Link != nullptr &&
                         Link->GetState(sfFocused);
    if (event.What == evMouseDown || downKey) {
        // The event is used up even if OpenHistory then finds no reason to open the list.
        ClearEvent(event);
        OpenHistory();
    } else if (event.What == evBroadcast && event.Message.Command == cmRecordHistory && Link != nullptr) {
        // The broadcast is not cleared, so other history views can record their own lines too.
        RecordHistory(Link->Data);
    }
}

void RegisterHistory() { RegisterType(otHistory, &THistory::Build); }

}  // namespace tv
