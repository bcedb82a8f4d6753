/*
 * Edits a single line of text: keys and mouse move a cursor, mark a selection and change Data,
 * which the code here keeps within MaxLen characters. CurPos, SelStart and SelEnd are offsets into
 * Data, and FirstPos is the offset shown in column 1, since the outer columns are kept for the
 * scroll arrows. HandleEvent hands input to HandleMouse or HandleKey, which move CurPos and derive
 * the selection from it and anchor_, the end that stays put, negative when there is none. Key
 * handling ends in TrackCursor, which brings the cursor back into view before the redraw.
 */
#include "tv/input_line.h"

#include <algorithm>
#include <cstring>

#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

constexpr uint8_t CharCtrlY = 25;

// The keys that Shift turns into selecting keys.
bool IsSelectingKey(uint16_t key) {
    return key == kbLeft || key == kbRight || key == kbHome || key == kbEnd || key == kbCtrlLeft || key == kbCtrlRight;
}

bool IsWordChar(char c) { return c != ' ' && c != '\t'; }

}  // namespace

TInputLine::TInputLine(const TRect& bounds, int maxLen)
    : TView(bounds), MaxLen(std::clamp(maxLen, 0, MaxInputLineLen)) {
    State |= sfCursorVis;
    Options |= ofSelectable | ofFirstClick;
}

TInputLine::TInputLine(TStream& s) : TView(s) {
    // Fields are read in the order Store writes them. MaxLen has to be known and bounded first
    // because it limits how much text ReadStr takes.
    MaxLen = std::clamp<int>(s.ReadInteger(), 0, MaxInputLineLen);
    CurPos = s.ReadInteger();
    FirstPos = s.ReadInteger();
    SelStart = s.ReadInteger();
    SelEnd = s.ReadInteger();
    Data = s.ReadStr(static_cast<size_t>(MaxLen));
    // A damaged image must not put the positions outside the text.
    const int length = Length();
    // CurPos and SelStart are clamped before FirstPos and SelEnd, which use them as bounds. With 5
    // characters of text, a stored CurPos of 9 and FirstPos of 7 both become 5.
    CurPos = std::clamp(CurPos, 0, length);
    SelStart = std::clamp(SelStart, 0, length);
    SelEnd = std::clamp(SelEnd, SelStart, length);
    FirstPos = std::clamp(FirstPos, 0, CurPos);
}

uint16_t TInputLine::StreamType() const { return otInputLine; }

void TInputLine::Store(TStream& s) const {
    TView::Store(s);
    s.WriteInteger(static_cast<int16_t>(MaxLen));
    s.WriteInteger(static_cast<int16_t>(CurPos));
    s.WriteInteger(static_cast<int16_t>(FirstPos));
    s.WriteInteger(static_cast<int16_t>(SelStart));
    s.WriteInteger(static_cast<int16_t>(SelEnd));
    s.WriteStr(Data);
}

std::unique_ptr<TStreamable> TInputLine::Build(TStream& s) { return std::make_unique<TInputLine>(s); }

const TPalette& TInputLine::GetPalette() const {
    // Draw uses entry 1 for plain text, 2 for focused text, 3 for the selection and 4 for the
    // arrows.
    static const TPalette palette{19, 19, 20, 21};
    return palette;
}

bool TInputLine::CanScroll(int delta) const {
    if (delta < 0) return FirstPos > 0;
    // The 2 accounts for the arrow columns. In a field 10 wide, 12 characters scroll right until
    // FirstPos is 4, where 12 - 4 + 2 no longer exceeds 10.
    if (delta > 0) return Length() - FirstPos + 2 > Size.X;
    return false;
}

void TInputLine::Draw() {
    const uint8_t color = static_cast<uint8_t>(GetColor((State & sfFocused) ? 2 : 1));
    const uint8_t arrows = static_cast<uint8_t>(GetColor(4));
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.X);
    if (FirstPos < Length()) {
        b.MoveStr(
            1,
            std::string_view(Data).substr(static_cast<size_t>(FirstPos), static_cast<size_t>(std::max(0, Size.X - 2))),
            color);
    }
    if (CanScroll(1)) b.MoveChar(Size.X - 1, InputRightArrow, arrows, 1);
    if (State & sfSelected) {
        if (CanScroll(-1)) b.MoveChar(0, InputLeftArrow, arrows, 1);
        // The selection is cut to the visible columns and laid over text already in the buffer.
        // With FirstPos 3, SelStart 1, SelEnd 6 and a width of 10, l is 0 and r is 3, so columns 1
        // to 3 are coloured.
        const int l = std::max(0, SelStart - FirstPos);
        const int r = std::min(Size.X - 2, SelEnd - FirstPos);
        if (l < r) b.MoveChar(l + 1, 0, static_cast<uint8_t>(GetColor(3)), r - l);
    }
    WriteLine(0, 0, Size.X, Size.Y, b);
    SetCursor(CurPos - FirstPos + 1, 0);
}

void TInputLine::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // The base call has already updated State, so a change of sfActive matters only while this
    // view is the selected one. Gaining the state selects the whole text; losing it drops the
    // selection and moves the cursor to the start.
    if (aState == sfSelected || (aState == sfActive && (State & sfSelected))) {
        SelectAll(enable);
    } else if (aState & (sfFocused | sfDisabled)) {
        DrawView();
    }
}

void TInputLine::SelectAll(bool enable) {
    SelStart = 0;
    SelEnd = enable ? Length() : 0;
    CurPos = SelEnd;
    FirstPos = std::max(0, CurPos - Size.X + 2);
    // A zero anchor, not a negative one, lets Shift with a cursor key adjust the full selection
    // from its right end.
    anchor_ = 0;
    DrawView();
}

void TInputLine::SetText(std::string_view text) {
    Data.assign(text.substr(0, static_cast<size_t>(MaxLen)));
    SelectAll(true);
}

// The record is one length byte followed by room for MaxLen characters. GetData fills all of it,
// so its buffer must be at least this large.
uint16_t TInputLine::DataSize() { return static_cast<uint16_t>(MaxLen + 1); }

void TInputLine::GetData(void* rec) {
    auto* bytes = static_cast<uint8_t*>(rec);
    std::memset(bytes, 0, static_cast<size_t>(MaxLen) + 1);
    const size_t length = std::min(Data.size(), static_cast<size_t>(MaxLen));
    bytes[0] = static_cast<uint8_t>(length);
    std::memcpy(bytes + 1, Data.data(), length);
}

void TInputLine::SetData(const void* rec) {
    const auto* bytes = static_cast<const uint8_t*>(rec);
    // A length byte larger than the field is cut to the field, never read past it.
    const size_t length = std::min<size_t>(bytes[0], static_cast<size_t>(MaxLen));
    Data.assign(reinterpret_cast<const char*>(bytes + 1), length);
    SelectAll(true);
}

// Columns 0 and Size.X - 1, and anything beyond them, count as the arrows. A result of 0 means the
// text itself, for which CanScroll is false.
int TInputLine::MouseDelta(const TEvent& event) const {
    const TPoint mouse = MakeLocal(event.Mouse.Where);
    if (mouse.X <= 0) return -1;
    if (mouse.X >= Size.X - 1) return 1;
    return 0;
}

int TInputLine::MousePos(const TEvent& event) const {
    const TPoint mouse = MakeLocal(event.Mouse.Where);
    // Column 1 shows the character at FirstPos, so with FirstPos 4 a click in column 3 gives
    // offset 6. Clicks past the text land at its end.
    const int pos = std::max(mouse.X, 1) + FirstPos - 1;
    return std::clamp(pos, 0, Length());
}

void TInputLine::AdjustSelectBlock() {
    SelStart = std::min(CurPos, anchor_);
    SelEnd = std::max(CurPos, anchor_);
}

void TInputLine::DeleteSelect() {
    if (SelStart >= SelEnd) return;
    Data.erase(static_cast<size_t>(SelStart), static_cast<size_t>(SelEnd - SelStart));
    CurPos = SelStart;
    SelEnd = SelStart;
}

void TInputLine::TrackCursor() {
    FirstPos = std::min(FirstPos, CurPos);
    // The cursor may not pass the last column: with a width of 10 and CurPos 12, FirstPos must be
    // at least 4, which puts the cursor in column 9.
    FirstPos = std::max(FirstPos, CurPos - Size.X + 2);
    // After a deletion, show as much of the text as fits rather than blanks at the right.
    FirstPos = std::min(FirstPos, std::max(0, Length() - Size.X + 2));
    FirstPos = std::max(FirstPos, 0);
}

void TInputLine::HandleMouse(TEvent& event) {
    int delta = MouseDelta(event);
    if (CanScroll(delta)) {
        // A press on an arrow scrolls while the button is held.
        do {
            if (CanScroll(delta)) {
                FirstPos += delta;
                DrawView();
            }
        } while (MouseEvent(event, evMouseAuto));
    } else if (event.Mouse.EventFlags & meDoubleClick) {
        SelectAll(true);
    } else {
        anchor_ = MousePos(event);
        do {
            // Only auto-repeats scroll, so dragging past an edge moves the text at the repeat rate
            // and not with every mouse movement.
            if (event.What == evMouseAuto) {
                delta = MouseDelta(event);
                if (CanScroll(delta)) FirstPos += delta;
            }
            CurPos = MousePos(event);
            AdjustSelectBlock();
            DrawView();
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
    }
    ClearEvent(event);
}

bool TInputLine::HandleKey(TEvent& event) {
    const uint16_t key = CtrlToArrow(event.KeyDown.KeyCode);
    // A key that CtrlToArrow translated has its character dropped, so a control code used as a
    // cursor key is not also taken as input.
    const uint8_t ch = (key == event.KeyDown.KeyCode) ? event.KeyDown.CharCode() : 0;
    const bool extend = (event.KeyDown.ShiftState & kbShift) && IsSelectingKey(key);
    const int length = Length();
    if (extend) {
        // The anchor is set before the key moves CurPos and is kept over further Shift moves. Any
        // other key clears it, but SelStart and SelEnd survive until after the switch, so deleting
        // and typing can still act on the selection.
        if (anchor_ < 0) anchor_ = CurPos;
    } else {
        anchor_ = -1;
    }
    switch (key) {
    case kbLeft:
        if (CurPos > 0) --CurPos;
        break;
    case kbRight:
        if (CurPos < length) ++CurPos;
        break;
    case kbHome: CurPos = 0; break;
    case kbEnd: CurPos = length; break;
    case kbCtrlLeft:
        while (CurPos > 0 && !IsWordChar(Data[static_cast<size_t>(CurPos - 1)])) --CurPos;
        while (CurPos > 0 && IsWordChar(Data[static_cast<size_t>(CurPos - 1)])) --CurPos;
        break;
    case kbCtrlRight:
        while (CurPos < length && IsWordChar(Data[static_cast<size_t>(CurPos)])) ++CurPos;
        while (CurPos < length && !IsWordChar(Data[static_cast<size_t>(CurPos)])) ++CurPos;
        break;
    case kbBack:
        if (SelStart < SelEnd) {
            DeleteSelect();
        } else if (CurPos > 0) {
            Data.erase(static_cast<size_t>(CurPos - 1), 1);
            --CurPos;
            // Scrolling back along with the cursor keeps it in the same screen column while text
            // remains hidden on the left.
            if (FirstPos > 0) --FirstPos;
        }
        break;
    case kbDel:
        // Without a selection, the character under the cursor is selected first, so one deletion
        // path serves both cases. At the end of the text nothing is selected and DeleteSelect
        // returns at once.
        if (SelStart == SelEnd && CurPos < length) {
            SelStart = CurPos;
            SelEnd = CurPos + 1;
        }
        DeleteSelect();
        break;
    case kbIns: SetState(sfCursorIns, !(State & sfCursorIns)); break;
    default:
        if (ch >= ' ') {
            if (SelStart < SelEnd) {
                DeleteSelect();
            } else if ((State & sfCursorIns) && CurPos < Length()) {
                Data.erase(static_cast<size_t>(CurPos), 1);
            }
            // Checked after the removals above, so a full line still accepts a character that
            // replaces a selection or overwrites another.
            if (Length() < MaxLen) {
                Data.insert(static_cast<size_t>(CurPos), 1, static_cast<char>(ch));
                ++CurPos;
            }
        } else if (ch == CharCtrlY) {
            Data.clear();
            CurPos = 0;
        } else {
            return false;
        }
        break;
    }
    if (anchor_ >= 0) {
        AdjustSelectBlock();
    } else {
        SelStart = 0;
        SelEnd = 0;
    }
    TrackCursor();
    return true;
}

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // Tested after the base call, so that a selection made while it handles a click already
    // counts.
    if (!(State & sfSelected)) return;
    switch (event.What) {
    case evMouseDown: HandleMouse(event); break;
    case evKeyDown:
        if (HandleKey(event)) {
            DrawView();
            ClearEvent(event);
        }
        break;
    default: break;
    }
}

}  // namespace tv
