// The input half of TEditor: the key tables, key translation, commands and the mouse.

#include <algorithm>
#include <array>
#include <span>

#include "commands/commands.h"
#include "editor/editor.h"
#include "tv/scroll_bar.h"

namespace editor {

using namespace commands;

namespace {

// Turns key presses, mouse actions and scroll bar broadcasts into cursor moves, edits and
// scrolling. HandleEvent lets ConvertEvent rewrite a key press into a command, using the table
// that KeyState selects; a two-key sequence spans two events, and KeyState carries the prefix from
// one to the next. A command then goes to a dialog, a cursor move or HandleKeyCommand, while a
// character left unconverted is inserted as text. Typing and the commands that open no dialog run
// between Lock and Unlock, with TrackCursor called before the unlock.
struct TKeyEntry {
    uint16_t Key;
    uint16_t Result;
};

// Results that set KeyState instead of giving a command.
constexpr uint16_t PrefixQ = 0xFF01;
// A high byte of 0xFF marks a prefix, and the low byte is the KeyState it sets: 0xFF02 gives 2,
// which KeyTable maps to BlockKeys. No command in these tables may have 0xFF as its high byte.
constexpr uint16_t PrefixK = 0xFF02;

// clang-format off
constexpr std::array<TKeyEntry, 37> MainKeys = {{
    {0x0001, cmWordLeft},  {0x0003, cmPageDown},   {0x0004, cmCharRight}, {0x0005, cmLineUp},
    {0x0006, cmWordRight}, {0x0007, cmDelChar},    {0x0008, cmBackSpace}, {0x000B, PrefixK},
    {0x000C, cmSearchAgain}, {0x000D, cmNewLine},  {0x000F, cmIndentMode}, {0x0011, PrefixQ},
    {0x0012, cmPageUp},    {0x0013, cmCharLeft},   {0x0014, cmDelWord},   {0x0015, cmUndo},
    {0x0016, cmInsMode},   {0x0018, cmLineDown},   {0x0019, cmDelLine},   {tv::kbLeft, cmCharLeft},
    {tv::kbRight, cmCharRight}, {tv::kbCtrlLeft, cmWordLeft}, {tv::kbCtrlRight, cmWordRight},
    {tv::kbHome, cmLineStart}, {tv::kbEnd, cmLineEnd}, {tv::kbUp, cmLineUp}, {tv::kbDown, cmLineDown},
    {tv::kbPgUp, cmPageUp}, {tv::kbPgDn, cmPageDown}, {tv::kbCtrlPgUp, cmTextStart},
    {tv::kbCtrlPgDn, cmTextEnd}, {tv::kbIns, cmInsMode}, {tv::kbDel, cmDelChar},
    {tv::kbShiftIns, cmPaste}, {tv::kbShiftDel, cmCut}, {tv::kbCtrlIns, cmCopy}, {tv::kbCtrlDel, cmClear},
}};

// Second keys are listed as capitals only, because ConvertEvent folds control codes and small
// letters to capitals before the lookup.
constexpr std::array<TKeyEntry, 8> QuickKeys = {{
    {'A', cmReplace}, {'C', cmTextEnd}, {'D', cmLineEnd}, {'F', cmFind},
    {'H', cmDelStart}, {'R', cmTextStart}, {'S', cmLineStart}, {'Y', cmDelEnd},
}};

constexpr std::array<TKeyEntry, 5> BlockKeys = {{
    {'B', cmStartSelect}, {'C', cmPaste}, {'H', cmHideSelect}, {'K', cmCopy}, {'Y', cmCut},
}};
// clang-format on

// An entry without a scan code matches every key of its character.
uint16_t ScanKeyMap(std::span<const TKeyEntry> table, uint16_t keyCode) {
    for (const TKeyEntry& entry : table) {
        // Entry 0x0004 has no scan code, so key 0x2004 matches on its low byte alone. An entry
        // with a scan code needs all 16 bits equal.
        const bool matches = (entry.Key & 0xFF00) != 0 ? entry.Key == keyCode : (entry.Key & 0xFF) == (keyCode & 0xFF);
        if (matches) return entry.Result;
    }
    // Zero means no entry, so no table can map a key to command 0.
    return 0;
}

std::span<const TKeyEntry> KeyTable(int16_t keyState) {
    switch (keyState) {
    case 1: return QuickKeys;
    case 2: return BlockKeys;
    default: return MainKeys;
    }
}

constexpr uint8_t FirstKeypadScan = 0x47;
constexpr uint8_t LastKeypadScan = 0x51;

}  // namespace

void TEditor::ConvertEvent(tv::TEvent& event) {
    if (event.What != tv::evKeyDown) return;
    const uint8_t scan = event.KeyDown.ScanCode();
    // This must happen before KeyCode is read below: without its character, a shifted keypad key
    // is looked up by scan code alone and cannot be typed as a digit.
    if ((event.KeyDown.ShiftState & tv::kbShift) && scan >= FirstKeypadScan && scan <= LastKeypadScan)
        event.KeyDown.SetCharCode(0);
    uint16_t key = event.KeyDown.KeyCode;
    if (KeyState != 0) {
        const uint8_t c = static_cast<uint8_t>(key & 0xFF);
        // After a prefix, Ctrl+F (0x06) and f (0x66) both become F (0x46). Both tests use the c
        // read above, so at most one of them applies, and the event itself keeps its original
        // character.
        if (c >= 0x01 && c <= 0x1A) key = static_cast<uint16_t>(key + 0x40);
        if (c >= 0x61 && c <= 0x7A) key = static_cast<uint16_t>(key - 0x20);
    }
    const uint16_t result = ScanKeyMap(KeyTable(KeyState), key);
    // The prefix lasts for one key press, whether or not that key is in the table. Ctrl+K followed
    // by x finds no entry, so the x stays a key press and HandleEvent inserts it.
    KeyState = 0;
    if (result == 0) return;
    if ((result & 0xFF00) == 0xFF00) {
        KeyState = static_cast<int16_t>(result & 0xFF);
        ClearEvent(event);
        return;
    }
    // The caller's event is rewritten in place, so a command that HandleEvent does not take
    // remains in it as a command.
    event.What = tv::evCommand;
    event.Message.Command = result;
    event.Message.InfoPtr = nullptr;
}

// Returns false for an unknown command so that HandleEvent leaves the event uncleared; true means
// only that the command was recognized. The caller holds the lock and calls TrackCursor
// afterwards.
bool TEditor::HandleKeyCommand(uint16_t command) {
    switch (command) {
    case cmCut: ClipCut(); break;
    case cmCopy: ClipCopy(); break;
    case cmPaste: ClipPaste(); break;
    case cmUndo: Undo(); break;
    case cmClear: DeleteSelect(); break;
    case cmNewLine: NewLine(); break;
    case cmBackSpace: DeleteRange(PrevChar(CurPtr), CurPtr, true); break;
    case cmDelChar: DeleteRange(CurPtr, NextChar(CurPtr), true); break;
    case cmDelWord: DeleteRange(CurPtr, NextWord(CurPtr), false); break;
    case cmDelStart: DeleteRange(LineStart(CurPtr), CurPtr, false); break;
    case cmDelEnd: DeleteRange(CurPtr, LineEnd(CurPtr), false); break;
    // The range runs to the start of the next line, so the line break goes too, unlike cmDelEnd,
    // which stops at LineEnd.
    case cmDelLine: DeleteRange(LineStart(CurPtr), NextLine(CurPtr), false); break;
    case cmInsMode: ToggleInsMode(); break;
    case cmStartSelect: StartSelect(); break;
    case cmHideSelect: HideSelect(); break;
    case cmIndentMode: AutoIndent = !AutoIndent; break;
    default: return false;
    }
    return true;
}

uint16_t TEditor::GetMousePtr(tv::TPoint mouse) {
    tv::TPoint local = MakeLocal(mouse);
    // In a view 80 columns wide, X = 95 becomes 79 and X = -3 becomes 0. Taking the maximum last
    // keeps the result at 0 even when the size is 0.
    local.X = std::max(0, std::min(local.X, Size.X - 1));
    local.Y = std::max(0, std::min(local.Y, Size.Y - 1));
    // DrawPtr is the start of line DrawLine, so the walk begins there instead of at the top of the
    // text. With Delta.Y 100, row 5 and DrawLine 98 it moves 7 lines forward; a negative
    // difference moves back.
    return CharPtr(LineMove(DrawPtr, local.Y + Delta.Y - DrawLine), local.X + Delta.X);
}

void TEditor::HandleMouse(tv::TEvent& event, uint8_t selectMode) {
    if (event.Mouse.EventFlags & tv::meDoubleClick) selectMode |= smDouble;
    do {
        Lock();
        // Only auto events scroll, by at most one row and one column each; a plain move outside
        // the view is just clamped by GetMousePtr.
        if (event.What == tv::evMouseAuto) {
            const tv::TPoint mouse = MakeLocal(event.Mouse.Where);
            tv::TPoint d = Delta;
            if (mouse.X < 0) --d.X;
            if (mouse.X >= Size.X) ++d.X;
            if (mouse.Y < 0) --d.Y;
            if (mouse.Y >= Size.Y) ++d.Y;
            // Scrolling comes before the cursor is set because GetMousePtr computes its position
            // from Delta.
            ScrollTo(d.X, d.Y);
        }
        SetCurPtr(GetMousePtr(event.Mouse.Where), selectMode);
        // The first pass places the cursor with the caller's mode; later passes extend the
        // selection from there.
        selectMode |= smExtend;
        Unlock();
    } while (MouseEvent(event, tv::evMouseMove | tv::evMouseAuto));
}

void TEditor::HandleEvent(tv::TEvent& event) {
    TView::HandleEvent(event);
    ConvertEvent(event);
    if (Buffer == nullptr) return;
    // Sampled before anything moves the cursor, since TrackCursor needs to know whether it was in
    // view beforehand.
    const bool centerCursor = !CursorVisible();
    uint8_t shift = 0;
    if (event.What == tv::evKeyDown)
        shift = event.KeyDown.ShiftState;
    else if (event.What & tv::evMouse)
        shift = event.Mouse.ControlKeyState;
    else
        shift = tv::GetShiftState();
    // Shift with an arrow key is already a command by now, so its shift state comes from
    // GetShiftState, not from the event.
    const uint8_t selectMode = (Selecting || (shift & tv::kbShift)) ? smExtend : 0;

    switch (event.What) {
    case tv::evMouseDown: HandleMouse(event, selectMode); break;
    case tv::evMouseWheel:
        // The view moves; the cursor stays on its character, as with the scroll bar.
        ScrollTo(Delta.X, Delta.Y + event.Mouse.WheelStep());
        break;
    case tv::evKeyDown: {
        const uint8_t c = event.KeyDown.CharCode();
        // Tab is the one control character that is typed. Other keys without a printable character
        // return with the event uncleared.
        if (c != 9 && c < 32) return;
        Lock();
        // The replaced character must start at the cursor: after a refused insertion the
        // empty selection may lie elsewhere, and a selection across the gap would corrupt it.
        if (Overwrite && !HasSelection() && LineEnd(CurPtr) != CurPtr) {
            // Selecting the next character makes the insertion replace it. At a line's end nothing
            // is selected, so overwriting does not swallow the line break.
            SelStart = CurPtr;
            SelEnd = NextChar(CurPtr);
        }
        InsertText(&c, 1, false);
        TrackCursor(centerCursor);
        Unlock();
        break;
    }
    case tv::evCommand: {
        const uint16_t command = event.Message.Command;
        // These run dialogs of their own and place the cursor themselves. A memo disables
        // them, and its Ctrl+L or Ctrl+Q F must not search behind that.
        if (CommandEnabled(command)) {
            switch (command) {
            case cmFind:
                Find();
                ClearEvent(event);
                return;
            case cmReplace:
                Replace();
                ClearEvent(event);
                return;
            case cmSearchAgain:
                DoSearchReplace(CurPtr);
                ClearEvent(event);
                return;
            case cmGotoLine:
                GotoLine();
                ClearEvent(event);
                return;
            default: break;
            }
        }
        // The dialog commands have returned by now, so none of them runs under this lock. A
        // disabled cmFind does get here, matches no case in either switch, and stays uncleared.
        Lock();
        bool handled = true;
        switch (command) {
        case cmCharLeft: SetCurPtr(PrevChar(CurPtr), selectMode); break;
        case cmCharRight: SetCurPtr(NextChar(CurPtr), selectMode); break;
        case cmWordLeft: SetCurPtr(PrevWord(CurPtr), selectMode); break;
        case cmWordRight: SetCurPtr(NextWord(CurPtr), selectMode); break;
        case cmLineStart: SetCurPtr(LineStart(CurPtr), selectMode); break;
        case cmLineEnd: SetCurPtr(LineEnd(CurPtr), selectMode); break;
        case cmLineUp: SetCurPtr(LineMove(CurPtr, -1), selectMode); break;
        case cmLineDown: SetCurPtr(LineMove(CurPtr, 1), selectMode); break;
        // Moving one line less than the height keeps a line of context: 19 lines in a view of 20
        // rows.
        case cmPageUp: SetCurPtr(LineMove(CurPtr, -(Size.Y - 1)), selectMode); break;
        case cmPageDown: SetCurPtr(LineMove(CurPtr, Size.Y - 1), selectMode); break;
        case cmTextStart: SetCurPtr(0, selectMode); break;
        case cmTextEnd: SetCurPtr(BufLen, selectMode); break;
        default: handled = HandleKeyCommand(command); break;
        }
        if (!handled) {
            Unlock();
            return;
        }
        TrackCursor(centerCursor);
        Unlock();
        break;
    }
    case tv::evBroadcast: {
        if (event.Message.Command != tv::cmScrollBarChanged) return;
        // A null sender would equal a scroll bar pointer that is null, and the code below would
        // then dereference it.
        if (event.Message.InfoPtr == nullptr) return;
        if (event.Message.InfoPtr == HScrollBar) {
            if (Delta.X != HScrollBar->Value) {
                Delta.X = HScrollBar->Value;
                Update(ufView);
            }
        } else if (event.Message.InfoPtr == VScrollBar) {
            if (Delta.Y != VScrollBar->Value) {
                Delta.Y = VScrollBar->Value;
                Update(ufView);
            }
        } else {
            return;
        }
        break;
    }
    default: return;
    }
    ClearEvent(event);
}

}  // namespace editor
