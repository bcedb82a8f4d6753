// The text half of TEditor: the gap buffer, positions, the editing primitive and undo.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dos/allocation.h"
#include "editor/editor.h"
#include "editor/editor_dialog.h"
#include "tv/program.h"

namespace editor {

namespace {
// CR alone ends a line in all the counting and searching below; an LF matters only directly after
// a CR, where the two act as one character.
constexpr uint8_t CR = 13;
constexpr uint8_t LF = 10;
constexpr uint8_t Tab = 9;

// A paste is one operation: its first insertion that does not fit is reported and the rest
// of the paste is dropped, so one message is all it gets.
void ReportNoRoom() {
    tv::TProgram* program = tv::Application;
    if (program != nullptr && program->EventPaste() != 0) {
        // The paste was marked as dropped at its first failure, and the message was shown then.
        if (program->IsPasteDropped()) return;
        program->DropRestOfPaste();
    }
    EditorDialog(TOutOfMemoryPrompt{});
}
}  // namespace

// --- Block policies.

void TEditor::DoneBuffer() {
    dos::SafeFree(Buffer);
    Buffer = nullptr;
}

void TEditor::InitBuffer() {
    // An empty fixed editor still gets a block, so that it counts as made.
    Buffer = static_cast<uint8_t*>(dos::SafeAlloc(std::max<std::size_t>(BufSize, 1)));
}

// A fixed block does not change its size, so the request is merely checked against it.
bool TEditor::SetBufSize(uint32_t newSize) { return newSize <= BufSize; }

// The new block is held back: BufSize stays 0 and its real size waits in UnclaimedBlockSize until
// the first ResizeBuffer asks for just that size. If the allocation fails, both are 0.
void TEditor::InitResizableBuffer(uint16_t firstSize) {
    Buffer = static_cast<uint8_t*>(dos::SafeAlloc(firstSize));
    BufSize = 0;
    UnclaimedBlockSize = Buffer != nullptr ? firstSize : 0;
}

// The block holds the text before the cursor, then the gap, then the text behind the cursor. The
// last DelCount bytes of the gap are deleted text kept for Undo, so they have to move along with
// the tail. True means that the block can hold the requested size, even if it was left larger.
bool TEditor::ResizeBuffer(uint16_t target) {
    if (target == BufSize) return true;
    if (Buffer == nullptr) return false;
    // A block smaller than the text and its undo bytes cannot take them: the larger block
    // stays, and it holds the requested size already.
    if (uint32_t{target} < uint32_t{BufLen} + DelCount) return true;
    const bool fitsUnclaimedBlock = BufSize == 0 && target == UnclaimedBlockSize;
    if (target > BufSize && !fitsUnclaimedBlock) {
        void* grown = dos::SafeRealloc(Buffer, target);
        if (grown == nullptr) return false;
        Buffer = static_cast<uint8_t*>(grown);
    }
    // The tail is the undo bytes plus the text behind the cursor. With BufLen 100, CurPtr 40 and
    // DelCount 5 it has 65 bytes, and growth from 4096 to 8192 moves it from 4031 to 8127. Growing
    // must reallocate before this move and shrinking after it, or the tail would land outside the
    // block or be cut off.
    const uint32_t n = uint32_t{BufLen} - CurPtr + DelCount;
    std::memmove(Buffer + target - n, Buffer + BufSize - n, n);
    if (target < BufSize) {
        // A refused shrink keeps the larger block, which still holds everything.
        if (void* shrunk = dos::SafeRealloc(Buffer, target)) Buffer = static_cast<uint8_t*>(shrunk);
    }
    BufSize = target;
    GapLen = static_cast<uint16_t>(BufSize - BufLen);
    UnclaimedBlockSize = 0;
    return true;
}

// --- Positions.

uint16_t TEditor::BufPtr(uint16_t p) const { return p < CurPtr ? p : static_cast<uint16_t>(p + GapLen); }

// Positions count text bytes as if there were no gap. With CurPtr 40 and GapLen 1000, position 39
// is byte 39 of the block and position 40 is byte 1040. p must be below BufLen.
uint8_t TEditor::BufChar(uint16_t p) const { return Buffer[BufPtr(p)]; }

int TEditor::CountLines(const uint8_t* block, uint32_t count) {
    return static_cast<int>(std::count(block, block + count, CR));
}

// Takes an offset into the block, not a text position, and the range must not cross the gap. A
// count of 0 leaves Buffer untouched, which matters when there is no block.
int TEditor::CountLinesAt(uint16_t physical, uint32_t count) const {
    return count == 0 ? 0 : CountLines(Buffer + physical, count);
}

uint16_t TEditor::LineStart(uint16_t p) const {
    uint16_t i = p;
    while (i > 0 && BufChar(static_cast<uint16_t>(i - 1)) != CR) --i;
    if (i == 0) return 0;
    // A CR LF pair ends the line after its LF, but never past p itself.
    if (i < p && BufChar(i) == LF) ++i;
    return i;
}

uint16_t TEditor::LineEnd(uint16_t p) const {
    while (p < BufLen && BufChar(p) != CR) ++p;
    return p;
}

// Steps over a CR LF pair as one character and stops at BufLen.
uint16_t TEditor::NextChar(uint16_t p) const {
    if (p >= BufLen) return BufLen;
    if (p + 1 < BufLen && BufChar(p) == CR && BufChar(static_cast<uint16_t>(p + 1)) == LF)
        return static_cast<uint16_t>(p + 2);
    return static_cast<uint16_t>(p + 1);
}

uint16_t TEditor::PrevChar(uint16_t p) const {
    // Handles 0 and 1 first, as p - 2 below would go under the start of the text.
    if (p <= 1) return 0;
    if (BufChar(static_cast<uint16_t>(p - 2)) == CR && BufChar(static_cast<uint16_t>(p - 1)) == LF)
        return static_cast<uint16_t>(p - 2);
    return static_cast<uint16_t>(p - 1);
}

uint16_t TEditor::NextLine(uint16_t p) const { return NextChar(LineEnd(p)); }

// From the start of a line this gives the start of the line before; from inside a line it gives
// the start of that same line. SetCurPtr relies on both.
uint16_t TEditor::PrevLine(uint16_t p) const { return LineStart(PrevChar(p)); }

// Skips the word at p, or a single character if p is not in a word, and then the blanks and tabs
// that follow.
uint16_t TEditor::NextWord(uint16_t p) const {
    if (p < BufLen && IsWordChar(BufChar(p))) {
        while (p < BufLen && IsWordChar(BufChar(p))) p = NextChar(p);
    } else {
        p = NextChar(p);
    }
    while (p < BufLen && (BufChar(p) == ' ' || BufChar(p) == Tab)) p = NextChar(p);
    return p;
}

uint16_t TEditor::PrevWord(uint16_t p) const {
    while (p > 0 && !IsWordChar(BufChar(PrevChar(p)))) p = PrevChar(p);
    while (p > 0 && IsWordChar(BufChar(PrevChar(p)))) p = PrevChar(p);
    return p;
}

// Gives the screen column of target in a line that starts at p. A tab runs to the next multiple of
// 8: at column 3, 3 | 7 is 7, and the increment makes it 8.
int TEditor::CharPos(uint16_t p, uint16_t target) const {
    int column = 0;
    for (; p < target; ++p) {
        if (BufChar(p) == Tab) column |= 7;
        ++column;
    }
    return column;
}

uint16_t TEditor::CharPtr(uint16_t p, int target) const {
    int column = 0;
    while (column < target && p < BufLen && BufChar(p) != CR) {
        if (BufChar(p) == Tab) column |= 7;
        ++column;
        ++p;
    }
    // A tab has jumped over the wanted column, so the result is the tab itself. In a line of "ab"
    // and a tab, column 5 gives offset 2.
    if (column > target) --p;
    return p;
}

// Keeps the screen column rather than the byte offset, so lines with tabs line up. When the last
// step no longer moves, as with a step up from the first line, the result is that line start and
// the column is dropped.
uint16_t TEditor::LineMove(uint16_t p, int count) const {
    const uint16_t start = LineStart(p);
    const int column = CharPos(start, p);
    uint16_t q = start;
    uint16_t last = p;
    for (int i = 0; i < std::abs(count); ++i) {
        last = q;
        q = count > 0 ? NextLine(q) : PrevLine(q);
    }
    return q != last ? CharPtr(q, column) : q;
}

// --- State changes.

void TEditor::SetBufLen(uint16_t length) {
    BufLen = length;
    // With the cursor at 0 the whole text counts as lying behind the gap, so the caller must
    // already have placed it at the end of the block.
    GapLen = static_cast<uint16_t>(BufSize - length);
    SelStart = SelEnd = CurPtr = 0;
    CurPos = tv::TPoint(0, 0);
    Delta = tv::TPoint(0, 0);
    Limit.X = MaxLineLength;
    // There is one line more than there are CRs; an empty text has one line.
    Limit.Y = CountLinesAt(GapLen, length) + 1;
    DrawLine = 0;
    DrawPtr = 0;
    DelCount = 0;
    InsCount = 0;
    Modified = false;
    Update(ufView);
}

// Carries the bytes between the old and the new cursor across the gap. Their line ends are counted
// before the copy, which may overwrite the place they came from.
void TEditor::MoveGap(uint16_t p) {
    if (p > CurPtr) {
        const uint16_t count = static_cast<uint16_t>(p - CurPtr);
        CurPos.Y += CountLinesAt(static_cast<uint16_t>(CurPtr + GapLen), count);
        std::memmove(Buffer + CurPtr, Buffer + CurPtr + GapLen, count);
    } else {
        const uint16_t count = static_cast<uint16_t>(CurPtr - p);
        CurPos.Y -= CountLinesAt(p, count);
        std::memmove(Buffer + p + GapLen, Buffer + p, count);
    }
    // CurPtr must be set before LineStart is called, because the mapping from positions to bytes
    // depends on it.
    CurPtr = p;
    DrawLine = CurPos.Y;
    DrawPtr = LineStart(p);
    CurPos.X = CharPos(DrawPtr, p);
    // The move has overwritten or displaced the undo bytes at the end of the gap, so the undo run
    // ends and the block may shrink to the bare text.
    DelCount = 0;
    InsCount = 0;
    SetBufSize(BufLen);
}

// Limits both ends to the text and puts the cursor on one of them, so the gap never lies inside
// the selection. InsertBuffer and InsertFrom depend on that.
void TEditor::SetSelect(uint16_t newStart, uint16_t newEnd, bool curStart) {
    newEnd = std::min(newEnd, BufLen);
    newStart = std::min(newStart, newEnd);
    const uint16_t p = curStart ? newStart : newEnd;
    uint8_t flags = ufUpdate;
    // A full redraw is needed only if a visible selection appears, changes or goes; a move between
    // two empty selections needs less.
    if ((newStart != SelStart || newEnd != SelEnd) && (newStart != newEnd || SelStart != SelEnd)) flags = ufView;
    if (p != CurPtr) MoveGap(p);
    SelStart = newStart;
    SelEnd = newEnd;
    Update(flags);
}

void TEditor::SetCurPtr(uint16_t p, uint8_t selectMode) {
    p = std::min(p, BufLen);
    uint16_t anchor = p;
    // The anchor is the end of the selection away from the cursor. With 10 to 20 selected and the
    // cursor at 20, extending to 5 keeps 10 and selects 5 to 10.
    if (selectMode & smExtend) anchor = CurPtr == SelStart ? SelEnd : SelStart;
    if (p < anchor) {
        if (selectMode & smDouble) {
            // Widens both ends to whole lines: p goes back to the start of its line, and the
            // anchor goes on to the next line start unless it is at one already.
            p = PrevLine(NextLine(p));
            anchor = NextLine(PrevLine(anchor));
        }
        SetSelect(p, anchor, true);
    } else {
        if (selectMode & smDouble) {
            p = NextLine(p);
            anchor = PrevLine(NextLine(anchor));
        }
        SetSelect(anchor, p, false);
    }
}

// Replaces the selection with length bytes of source; deleting, typing, pasting and undoing all
// end up here. The cursor must be at one end of the selection. InsCount counts the bytes before
// the cursor that this undo run inserted, DelCount the deleted bytes kept at the end of the gap.
// When there is no room the text stays as it was and the result is false.
bool TEditor::InsertBuffer(const uint8_t* source, uint32_t offset, uint32_t length, bool allowUndo, bool selectText) {
    Selecting = false;
    // A change that is not recorded ends the undo run: the bytes around the gap no longer
    // match what the run describes.
    if (!allowUndo) {
        DelCount = 0;
        InsCount = 0;
    }
    const uint16_t selLen = static_cast<uint16_t>(SelEnd - SelStart);
    if (selLen == 0 && length == 0) return true;

    uint16_t delLen = 0;
    if (allowUndo) {
        // Counts the selected bytes that Undo must keep. Behind the cursor that is all of them.
        // Before it, bytes inserted in this same run need no record: with InsCount 3 and 5 bytes
        // selected, 2 are kept and InsCount falls to 0.
        if (CurPtr == SelStart) {
            delLen = selLen;
        } else if (selLen > InsCount) {
            delLen = static_cast<uint16_t>(selLen - InsCount);
        }
    }

    // The size needed for text and undo bytes together. Replacing 10 of 100 bytes by 4 with undo
    // on takes 100 - 10 + 10 + 4 = 104.
    const uint32_t newSize = uint32_t{BufLen} + DelCount - selLen + delLen + length;
    // A request that fits the block as it is needs no resize first; the shrink at the end
    // sets the same size, and the source may lie in this very block (Undo).
    if (newSize > uint32_t{BufLen} + DelCount &&
        (newSize > MaxBufLength || (newSize > BufSize && !SetBufSize(newSize)))) {
        ReportNoRoom();
        SelEnd = SelStart;
        return false;
    }

    const int selLines = CountLinesAt(BufPtr(SelStart), selLen);
    if (CurPtr == SelEnd) {
        if (allowUndo) {
            // Bytes before the cursor are copied in front of those already kept, which preserves
            // their order in the text. A selection behind the cursor needs no copy, as the growing
            // gap takes it in where it lies.
            if (delLen > 0) std::memmove(Buffer + CurPtr + GapLen - DelCount - delLen, Buffer + SelStart, delLen);
            InsCount = static_cast<uint16_t>(InsCount - (selLen - delLen));
        }
        CurPtr = SelStart;
        CurPos.Y -= selLines;
    }
    // If the deletion brought the cursor above the top visible line, the view follows by at most
    // the deleted lines and not past the cursor's line.
    if (Delta.Y > CurPos.Y) Delta.Y = std::max(CurPos.Y, Delta.Y - selLines);

    if (length > 0) std::memmove(Buffer + CurPtr, source + offset, length);
    const int lines = CountLinesAt(CurPtr, length);
    CurPtr = static_cast<uint16_t>(CurPtr + length);
    CurPos.Y += lines;
    DrawLine = CurPos.Y;
    // GapLen is still the old value here, which does no harm: LineStart and CharPos read only
    // bytes before CurPtr.
    DrawPtr = LineStart(CurPtr);
    CurPos.X = CharPos(DrawPtr, CurPtr);

    if (!selectText) SelStart = CurPtr;
    SelEnd = CurPtr;
    BufLen = static_cast<uint16_t>(BufLen + length - selLen);
    // The inner difference may wrap below zero and the cast brings it back: a gap of 100 with 10
    // bytes replaced by 4 becomes 106.
    GapLen = static_cast<uint16_t>(GapLen - (length - selLen));
    if (allowUndo) {
        DelCount = static_cast<uint16_t>(DelCount + delLen);
        InsCount = static_cast<uint16_t>(InsCount + length);
    }
    Limit.Y += lines - selLines;
    Delta.Y = std::max(0, std::min(Delta.Y, Limit.Y - Size.Y));
    if (!IsClipboard()) Modified = true;
    // Comes after all counts are updated, because ResizeBuffer finds the tail through BufLen,
    // CurPtr and DelCount.
    SetBufSize(uint32_t{BufLen} + DelCount);
    Update(selLines == 0 && lines == 0 ? ufLine : ufView);
    return true;
}

bool TEditor::InsertText(const void* text, uint32_t length, bool selectText) {
    return InsertBuffer(static_cast<const uint8_t*>(text), 0, length, CanUndo, selectText);
}

// The source selection lies on one side of its gap, so it can be copied as a single run. Text put
// into the clipboard stays selected there, ready to be the source of the next paste.
bool TEditor::InsertFrom(TEditor* source) {
    if (source == nullptr || source->Buffer == nullptr) return false;
    return InsertBuffer(source->Buffer, source->BufPtr(source->SelStart),
                        static_cast<uint32_t>(source->SelEnd - source->SelStart), CanUndo, IsClipboard());
}

void TEditor::DeleteSelect() { InsertText(nullptr, 0, false); }

void TEditor::DeleteRange(uint16_t startPtr, uint16_t endPtr, bool delSelect) {
    if (delSelect && HasSelection()) {
        DeleteSelect();
        return;
    }
    // Deletes from the cursor to endPtr, then from startPtr to the cursor. With the cursor inside
    // the range it does not move in between, so MoveGap does not end the undo run and one Undo
    // restores both pieces.
    SetSelect(CurPtr, endPtr, true);
    DeleteSelect();
    SetSelect(startPtr, CurPtr, false);
    DeleteSelect();
}

void TEditor::NewLine() {
    static constexpr uint8_t crLf[] = {CR, LF};
    const uint16_t p = LineStart(CurPtr);
    // The text before the cursor lies in front of the gap, so plain positions index Buffer
    // directly. The indent stops at the cursor even if more blanks follow.
    uint16_t i = p;
    while (i < CurPtr && (Buffer[i] == ' ' || Buffer[i] == Tab)) ++i;
    // The indent is copied out first: the insertion may move the block.
    std::string indent;
    if (AutoIndent) indent.assign(reinterpret_cast<const char*>(Buffer + p), i - p);
    if (!InsertText(crLf, 2, false)) return;
    if (!indent.empty()) InsertText(indent.data(), static_cast<uint32_t>(indent.size()), false);
}

// Selects what the run inserted and replaces it with the bytes it deleted, which are read from the
// end of this block's own gap. They fit without a resize that could move the source. The change is
// not recorded, so a second Undo does not bring the undone text back.
void TEditor::Undo() {
    if (DelCount == 0 && InsCount == 0) return;
    SelStart = static_cast<uint16_t>(CurPtr - InsCount);
    SelEnd = CurPtr;
    const uint16_t length = DelCount;
    DelCount = 0;
    InsCount = 0;
    InsertBuffer(Buffer, uint32_t{CurPtr} + GapLen - length, length, false, true);
}

void TEditor::HideSelect() {
    Selecting = false;
    SetSelect(CurPtr, CurPtr, false);
}

void TEditor::StartSelect() {
    HideSelect();
    // Must follow HideSelect, which clears the flag.
    Selecting = true;
}

std::string TEditor::Text() const {
    std::string text;
    if (Buffer == nullptr) return text;
    text.reserve(BufLen);
    // The text is joined from the two pieces on either side of the gap; the undo bytes inside the
    // gap are left out.
    text.append(reinterpret_cast<const char*>(Buffer), CurPtr);
    text.append(reinterpret_cast<const char*>(Buffer) + CurPtr + GapLen, BufLen - CurPtr);
    return text;
}

}  // namespace editor
