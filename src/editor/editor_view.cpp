// The view half of TEditor: construction, streams, the update protocol, scrolling,
// drawing, the clipboard link and command enabling.

#include <algorithm>
#include <span>
#include <string>

#include "commands/commands.h"
#include "editor/editor.h"
#include "editor/editor_dialog.h"
#include "editor/indicator.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/stream.h"

namespace editor {

using namespace commands;

namespace {
// Keeps what the screen shows in step with the text buffer, and passes text between editors and
// the clipboard. Changes call Update with flags. With LockCount at zero DoUpdate runs at once;
// otherwise the flags gather until the Unlock that brings the count back to zero. DoUpdate then
// places the cursor, redraws, and passes the position to the scroll bars and the indicator. Draw
// and DoUpdate share DrawLines, which formats each row from column 0 and writes only the part from
// Delta.X on.
constexpr uint8_t CR = 13;
constexpr uint8_t Tab = 9;
constexpr int TabWidth = 8;
// Normal and selected text: entries 6 and 7 of a window.
constexpr uint8_t cpEditor[] = {6, 7};
}  // namespace

// Cancel is the answer that changes nothing: SaveAs gives up, and Valid of a modified file editor
// refuses.
uint16_t DefEditorDialog(const TEditorPrompt&) { return tv::cmCancel; }

// --- Construction.

TEditor::TEditor(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar, TIndicator* indicator,
                 uint16_t bufSize)
    : TEditor(bounds, hScrollBar, vScrollBar, indicator, bufSize, DeferInit{}) {
    FinishInit();
}

TEditor::TEditor(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar, TIndicator* indicator,
                 uint16_t bufSize, DeferInit)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), Indicator(indicator), BufSize(bufSize) {
    InitView();
}

TEditor::TEditor(tv::TStream& s) : TEditor(s, DeferInit{}) { FinishLoad(); }

// The reads must keep the order of the writes in Store, or each later field is misread.
TEditor::TEditor(tv::TStream& s, DeferInit) : TView(s) {
    s.GetPeerViewPtr(HScrollBar);
    s.GetPeerViewPtr(VScrollBar);
    s.GetPeerViewPtr(Indicator);
    BufSize = s.ReadWord();
    CanUndo = s.ReadByte() != 0;
}

// Only the bounds constructor calls this; the stream constructor relies on the view image that
// TView reads.
void TEditor::InitView() {
    GrowMode = tv::gfGrowHiX | tv::gfGrowHiY;
    Options |= tv::ofSelectable;
    EventMask = tv::evMouseDown | tv::evKeyDown | tv::evCommand | tv::evBroadcast;
    ShowCursor();
    CanUndo = true;
}

void TEditor::SetUpBuffer() {
    InitBuffer();
    if (Buffer != nullptr) {
        // IsValid starts false and turns true only here, so an editor without a block answers
        // false to Valid.
        IsValid = true;
    } else {
        EditorDialog(TOutOfMemoryPrompt{});
        BufSize = 0;
    }
}

void TEditor::FinishInit() {
    SetUpBuffer();
    SetBufLen(0);
}

void TEditor::FinishLoad() {
    SetUpBuffer();
    // Locked before SetBufLen, so that updates asked for from here on only collect flags. SetState
    // releases this lock at the first exposure.
    Lock();
    SetBufLen(0);
}

// A virtual call from a destructor reaches this class's own DoneBuffer, not a descendant's
// override.
TEditor::~TEditor() { DoneBuffer(); }

uint16_t TEditor::StreamType() const { return otEditor; }

void TEditor::Store(tv::TStream& s) const {
    TView::Store(s);
    s.PutPeerViewPtr(HScrollBar);
    s.PutPeerViewPtr(VScrollBar);
    s.PutPeerViewPtr(Indicator);
    s.WriteWord(BufSize);
    s.WriteByte(CanUndo ? 1 : 0);
}

std::unique_ptr<tv::TStreamable> TEditor::Build(tv::TStream& s) { return std::make_unique<TEditor>(s); }

bool TEditor::Valid(uint16_t) { return IsValid; }

const tv::TPalette& TEditor::GetPalette() const {
    static const tv::TPalette palette{std::span<const uint8_t>(cpEditor)};
    return palette;
}

// --- Update protocol.

void TEditor::Lock() { ++LockCount; }

void TEditor::Unlock() {
    // SetState calls Unlock at every exposure, also for editors that hold no lock. Without this
    // test the 8-bit count would wrap from 0 to 255 and hold back all updates.
    if (LockCount == 0) return;
    if (--LockCount == 0) DoUpdate();
}

void TEditor::Update(uint8_t flags) {
    UpdateFlags |= flags;
    if (LockCount == 0) DoUpdate();
}

void TEditor::DoUpdate() {
    if (UpdateFlags == 0) return;
    const uint8_t flags = UpdateFlags;
    // Cleared before the work starts, so that flags set by an Update made during the redraw are
    // not wiped out.
    UpdateFlags = 0;
    SetCursor(CurPos.X - Delta.X, CurPos.Y - Delta.Y);
    // A full redraw includes the cursor's line, so ufLine matters only without ufView.
    if (flags & ufView) {
        DrawView();
    } else if ((flags & ufLine) && Buffer != nullptr) {
        DrawLines(CurPos.Y - Delta.Y, 1, LineStart(CurPtr));
    }
    if (HScrollBar != nullptr) HScrollBar->SetParams(Delta.X, 0, Limit.X - Size.X, std::max(1, Size.X / 2), 1);
    if (VScrollBar != nullptr) VScrollBar->SetParams(Delta.Y, 0, Limit.Y - Size.Y, std::max(1, Size.Y - 1), 1);
    if (Indicator != nullptr) Indicator->SetValue(CurPos, Modified);
    // An inactive editor must not run this: SetCmdState would disable the commands the active
    // editor has enabled.
    if (GetState(tv::sfActive)) UpdateCommands();
}

// --- Scrolling.

void TEditor::ScrollTo(int x, int y) {
    // The outer max has to win. With Limit.Y 10 and Size.Y 25 the upper bound is -15, and the
    // result must still be 0.
    x = std::max(0, std::min(x, Limit.X - Size.X));
    y = std::max(0, std::min(y, Limit.Y - Size.Y));
    if (x != Delta.X || y != Delta.Y) {
        Delta = tv::TPoint(x, y);
        Update(ufView);
    }
}

void TEditor::ChangeBounds(const tv::TRect& bounds) {
    SetBounds(bounds);
    // A larger view lowers the greatest scroll offset: with Limit.Y 100 and Delta.Y 80, growing
    // from 20 to 40 rows brings Delta.Y to 60. ScrollTo would not do here, since it skips the
    // redraw when Delta stays the same.
    Delta.X = std::max(0, std::min(Delta.X, Limit.X - Size.X));
    Delta.Y = std::max(0, std::min(Delta.Y, Limit.Y - Size.Y));
    Update(ufView);
}

void TEditor::TrackCursor(bool center) {
    if (center) {
        ScrollTo(CurPos.X - Size.X + 1, CurPos.Y - Size.Y / 2);
    } else {
        // Scrolls just far enough to show the cursor. With Size.X 80 and Delta.X 0, a cursor at
        // column 85 gives max(6, 0) = 6, the last visible column; with Delta.X 10, a cursor at
        // column 3 gives 3.
        ScrollTo(std::max(CurPos.X - Size.X + 1, std::min(Delta.X, CurPos.X)),
                 std::max(CurPos.Y - Size.Y + 1, std::min(Delta.Y, CurPos.Y)));
    }
}

// Tests rows only; the cursor may still be outside the view horizontally.
bool TEditor::CursorVisible() const { return CurPos.Y >= Delta.Y && CurPos.Y < Delta.Y + Size.Y; }

// --- Drawing.

void TEditor::Draw() {
    if (Buffer == nullptr) {
        TView::Draw();
        return;
    }
    // DrawPtr is the start of line DrawLine, kept from the last draw, so LineMove covers only the
    // distance scrolled. The two must change together.
    if (DrawLine != Delta.Y) {
        DrawPtr = LineMove(DrawPtr, Delta.Y - DrawLine);
        DrawLine = Delta.Y;
    }
    DrawLines(0, Size.Y, DrawPtr);
}

void TEditor::DrawLines(int y, int count, uint16_t linePtr) {
    // DoUpdate may pass a cursor row that is scrolled out of view; nothing is drawn then.
    if (y < 0 || y >= Size.Y) return;
    const uint8_t normal = MapColor(1);
    const uint8_t selected = MapColor(2);
    // Delta.X never exceeds Limit.X - width, so the cells fit the draw buffer.
    const int width = std::min(Delta.X + Size.X, tv::MaxViewWidth);
    tv::TDrawBuffer cells;
    for (int row = y; row < y + count && row < Size.Y; ++row) {
        FormatLine(cells, linePtr, width, normal, selected);
        WriteFormattedRow(row, cells);
        linePtr = NextLine(linePtr);
    }
}

void TEditor::WriteFormattedRow(int row, const tv::TDrawBuffer& cells) {
    const int first = std::clamp(Delta.X, 0, std::max(0, tv::MaxViewWidth - Size.X));
    WriteBuf(0, row, std::min(Size.X, tv::MaxViewWidth - first), 1, cells.Data() + first);
}

void TEditor::FormatLine(tv::TDrawBuffer& cells, uint16_t linePtr, int width, uint16_t normal,
                         uint16_t selected) const {
    auto colorAt = [&](uint16_t p) { return static_cast<uint8_t>(p >= SelStart && p < SelEnd ? selected : normal); };
    int column = 0;
    uint16_t p = linePtr;
    uint8_t fill = static_cast<uint8_t>(normal);
    while (column < width) {
        // At the end of the text fill stays normal, even if the last character is selected.
        if (p >= BufLen) break;
        const uint8_t c = BufChar(p);
        const uint8_t color = colorAt(p);
        if (c == CR) {
            // A selected line break colours the rest of its row, which shows that the selection
            // runs on to the next line.
            fill = color;
            break;
        }
        if (c == Tab) {
            // From column 10 the next stop is (10 / 8 + 1) * 8 = 16, so six blanks are written;
            // the row's width cuts a tab short.
            const int next = std::min(width, (column / TabWidth + 1) * TabWidth);
            cells.MoveChar(column, ' ', color, next - column);
            column = next;
        } else {
            cells.MoveChar(column, c, color, 1);
            ++column;
        }
        ++p;
    }
    if (column < width) cells.MoveChar(column, ' ', fill, width - column);
}

// --- Clipboard.

bool TEditor::ClipCopy() {
    if (Clipboard == nullptr || Clipboard == this) return false;
    const bool result = Clipboard->InsertFrom(this);
    // The terminal gets the text only after the internal clipboard has taken it, and an empty
    // selection leaves the terminal's clipboard as it was.
    if (result && HasSelection() && tv::Application != nullptr) {
        std::string text;
        text.reserve(SelEnd - SelStart);
        for (uint16_t p = SelStart; p < SelEnd; ++p) text += static_cast<char>(BufChar(p));
        tv::Application->SetTerminalClipboard(text);
    }
    Selecting = false;
    Update(ufUpdate);
    return result;
}

void TEditor::ClipCut() {
    // The selection is deleted only once the copy succeeded, so a full clipboard loses no text.
    if (ClipCopy()) DeleteSelect();
}

void TEditor::ClipPaste() {
    if (Clipboard != nullptr && Clipboard != this) InsertFrom(Clipboard);
}

// --- Commands and state.

void TEditor::SetCmdState(uint16_t command, bool enable) {
    // A request to enable from an inactive editor disables instead. That is how UpdateCommands
    // turns everything off when the editor loses sfActive.
    if (enable && GetState(tv::sfActive)) {
        EnableCommand(command);
    } else {
        DisableCommand(command);
    }
}

void TEditor::UpdateCommands() {
    SetCmdState(cmUndo, CanUndo && (DelCount != 0 || InsCount != 0));
    // The clipboard's own editor leaves these three commands as they are, since ClipCopy and
    // ClipPaste do nothing in it.
    if (!IsClipboard()) {
        SetCmdState(cmCut, HasSelection());
        SetCmdState(cmCopy, HasSelection());
        // Pasting inserts the clipboard's selected bytes, so text there without a selection is not
        // enough.
        SetCmdState(cmPaste, Clipboard != nullptr && Clipboard->HasSelection());
    }
    SetCmdState(cmClear, HasSelection());
    SetCmdState(cmFind, true);
    SetCmdState(cmReplace, true);
    SetCmdState(cmSearchAgain, true);
    SetCmdState(cmGotoLine, true);
    SetCmdState(cmPrint, true);
}

void TEditor::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState == tv::sfActive) {
        for (tv::TView* peer : {static_cast<tv::TView*>(HScrollBar), static_cast<tv::TView*>(VScrollBar),
                                static_cast<tv::TView*>(Indicator)}) {
            if (peer == nullptr) continue;
            if (enable) {
                peer->Show();
            } else {
                peer->Hide();
            }
        }
        // Must follow TView::SetState, because SetCmdState reads the new sfActive.
        UpdateCommands();
    } else if (aState == tv::sfExposed && enable) {
        Unlock();
    }
}

void TEditor::ToggleInsMode() {
    Overwrite = !Overwrite;
    // Both are flipped, not set, so they stay in step only while they change together.
    SetState(tv::sfCursorIns, !GetState(tv::sfCursorIns));
}

}  // namespace editor
