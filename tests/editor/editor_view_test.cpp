/*
 * Drives an editor in a window on a simulated terminal and checks what reaches the screen, the
 * text and the commands. A test sets a text, sends keys, mouse events or direct calls, and
 * compares screen cells or the marked text, in which brackets enclose the selection and a bar
 * stands for the cursor. Direct calls such as ScrollTo are followed by Present before the screen
 * is read. One derived fixture adds a clipboard editor; another uses the largest buffer to take
 * line numbers past 32767.
 */
#include <gtest/gtest.h>

#include <variant>

#include "commands/commands.h"
#include "editor/editor_dialog.h"
#include "editor/find_dialog.h"
#include "view_fixture.h"

using namespace edtest;
using namespace editor;
using namespace commands;

namespace {

using ViewTest = EditorViewTest;

// --- Drawing.

TEST_F(ViewTest, TabsFillToTheNextMultipleOfEight) {
    // After five characters the tab fills columns 5 to 7 and X lands on 8. A tab that already
    // stands on a stop takes a full eight columns: after 12345678 it fills 8 to 15 and Y lands on
    // 16.
    SetText("abcde\tX\r\n12345678\tY");
    EXPECT_EQ(Row(0, 0, 10), "abcde   X ");
    EXPECT_EQ(Row(1, 0, 18), "12345678        Y ");
}

TEST_F(ViewTest, ScrolledSidewaysTheRowsStartAtDeltaX) {
    SetText("0123456789\tT\r\nabcdefghijklmnop");
    // Tab stops count from the start of the line, not from the edge of the view. The tab at column
    // 10 runs to 15, so T stands at 16 and shows at 16 - 3 = 13.
    ed_->ScrollTo(3, 0);
    h_.App().Present();
    EXPECT_EQ(Row(0, 0, 15), "3456789      T ");
    EXPECT_EQ(Row(1, 0, 5), "defgh");
    // Typing redraws the cursor's line with the same offset.
    ed_->SetCurPtr(17, 0);
    // Offset 17 is the d at column 3, the first visible one. The Z goes in before it and the
    // cursor moves to column 4, still in view, so the offset stays 3.
    h_.Type("Z");
    EXPECT_EQ(Row(1, 0, 5), "Zdefg");
    EXPECT_EQ(ed_->Delta.X, 3);
}

TEST_F(ViewTest, AViewWiderThanTheDrawBufferDrawsWithinIt) {
    // A damaged desktop file can give an editor any size.
    ed_->ChangeBounds(tv::TRect(1, 1, 1 + tv::MaxViewWidth + 88, 5));
    SetText("0123456789\r\nabc");
    EXPECT_EQ(Row(0, 0, 10), "0123456789");
    // The text is narrower than the view, so there is nothing to scroll to and the second row
    // still starts with its first character.
    ed_->ScrollTo(3, 0);
    h_.App().Present();
    EXPECT_EQ(Row(1, 0, 3), "abc");
}

TEST_F(ViewTest, ControlBytesAndLoneLineFeedsAreCharacters) {
    // The literal is split because a hex escape takes in every hex digit that follows it, and the
    // a would become part of the number.
    SetText(
        "\x01\x02\n\x1b\x7f"
        "a");
    EXPECT_EQ(CharAt(0, 0), 0x01);
    EXPECT_EQ(CharAt(2, 0), 0x0A);
    EXPECT_EQ(CharAt(3, 0), 0x1B);
    EXPECT_EQ(CharAt(5, 0), 'a');
    tv::TPoint p = Screen(0, 0);
    EXPECT_EQ(h_.Driver().TextUtf8(p.X, p.Y, 2, 1), "\u263a\u263b");
}

TEST_F(ViewTest, ASelectedLineBreakColoursTheRestOfItsRow) {
    SetText("one\r\ntwo\r\nthree");
    const uint8_t normal = ed_->MapColor(1);
    const uint8_t selected = ed_->MapColor(2);
    ASSERT_NE(normal, selected);
    ed_->SetSelect(1, 5, false);  // "ne" and the line break
    h_.App().Present();
    // AttrAt takes the column first, Row takes the row first. The selection covers offsets 1 to 4,
    // so the o stays normal and the blank cells after the selected break are coloured up to column
    // 39, the last of the view.
    EXPECT_EQ(AttrAt(0, 0), normal);
    EXPECT_EQ(AttrAt(1, 0), selected);
    EXPECT_EQ(AttrAt(3, 0), selected);
    EXPECT_EQ(AttrAt(39, 0), selected);
    EXPECT_EQ(AttrAt(0, 1), normal);
    EXPECT_EQ(AttrAt(10, 1), normal);
    ed_->SetSelect(5, 8, false);  // "two" without its break
    h_.App().Present();
    EXPECT_EQ(AttrAt(39, 0), normal);
    EXPECT_EQ(AttrAt(2, 1), selected);
    EXPECT_EQ(AttrAt(3, 1), normal);
    // After the end of the text the fill is normal even inside a selection to the end.
    ed_->SetSelect(10, 15, false);
    h_.App().Present();
    EXPECT_EQ(AttrAt(4, 2), selected);
    EXPECT_EQ(AttrAt(5, 2), normal);
}

TEST_F(ViewTest, ScrollingFollowsTheCursorAndTheScrollBars) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
    SetText(text);
    Press(tv::kbCtrlPgDn);
    EXPECT_EQ(ed_->CurPos.Y, 30);
    // The view centres a cursor that was out of view.
    EXPECT_EQ(ed_->Delta.Y, 31 - 10);
    EXPECT_EQ(vBar_->Value, ed_->Delta.Y);
    EXPECT_EQ(vBar_->Max, 31 - 10);
    EXPECT_EQ(Row(9, 0, 7), "       ");
    EXPECT_EQ(Row(8, 0, 7), "line 29");
    vBar_->SetValue(0);
    EXPECT_EQ(ed_->Delta.Y, 0);
    h_.App().Present();
    EXPECT_EQ(Row(0, 0, 6), "line 0");
}

TEST_F(ViewTest, WheelScrollsThreeLinesAndLeavesTheCursor) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
    SetText(text);
    const tv::TPoint over = Screen(4, 2);
    // A raw SGR mouse report: button 65 is wheel down, and its coordinates count from 1 where the
    // screen's count from 0.
    h_.Driver().PushBytes("\x1b[<65;" + std::to_string(over.X + 1) + ";" + std::to_string(over.Y + 1) + "M");
    h_.Process();
    EXPECT_EQ(ed_->Delta.Y, 3);
    EXPECT_EQ(vBar_->Value, 3);
    EXPECT_EQ(Row(0, 0, 6), "line 3");
    EXPECT_EQ(ed_->CurPos.Y, 0) << "the cursor stays on its line";
    // Ten steps of three lines from offset 3 would reach 33, but the offset stops at 21. The step
    // up afterwards gives 18.
    for (int i = 0; i < 10; ++i) h_.Driver().PushWheel(over.X, over.Y, false);
    h_.Process();
    EXPECT_EQ(ed_->Delta.Y, 31 - 10) << "not beyond the end";
    h_.Driver().PushWheel(over.X, over.Y, true);
    h_.Process();
    EXPECT_EQ(ed_->Delta.Y, 31 - 13);
    h_.Type("x");
    EXPECT_EQ(ed_->Delta.Y, 0) << "typing brings the cursor back into view";
}

}  // namespace

namespace {

using ViewTest = EditorViewTest;

// --- Keys.

TEST_F(ViewTest, ShiftArrowsSelectAndShrinkFromTheCursorEnd) {
    SetText("abcdefgh");
    ed_->SetCurPtr(2, 0);
    // The anchor stays at 2 while the cursor goes to 5, so Left with Shift pulls that end back to
    // 4. Left without Shift then drops the selection and moves on from the cursor, to 3.
    for (int i = 0; i < 3; ++i) Press(tv::kbRight, tv::kbLeftShift);
    EXPECT_EQ(Marked(*ed_), "ab[cde]fgh");
    Press(tv::kbLeft, tv::kbRightShift);
    EXPECT_EQ(Marked(*ed_), "ab[cd]efgh");
    Press(tv::kbLeft);
    EXPECT_EQ(Marked(*ed_), "abc|defgh");
}

TEST_F(ViewTest, ShiftWithAKeypadDigitMovesInsteadOfTyping) {
    SetText("abcdef");
    ed_->SetCurPtr(4, 0);
    // The key word holds scan code 47h in its high byte and the character 7 in its low byte. Both
    // presses send the same word, so the Shift state alone decides between moving and typing.
    Press(0x4737, tv::kbLeftShift);  // keypad 7 (Home) with Shift
    EXPECT_EQ(Marked(*ed_), "[abcd]ef");
    Press(0x4737);  // without Shift the digit replaces the selection
    EXPECT_EQ(Marked(*ed_), "7|ef");
}

TEST_F(ViewTest, PrefixKeysTakeLettersInEitherCaseAndAsControlKeys) {
    struct Case {
        uint16_t second;
    };
    for (uint16_t second : {uint16_t{0x3062}, uint16_t{0x3042}, tv::kbCtrlB}) {
        SetText("abc");
        Keys({tv::kbCtrlK, second});
        // Selecting makes plain cursor keys extend the selection, so Right without Shift marks the
        // a. Ctrl+K h ends the mode and drops the mark.
        EXPECT_TRUE(ed_->Selecting) << second;
        Press(tv::kbRight);
        EXPECT_EQ(Marked(*ed_), "[a]bc") << second;
        Keys({tv::kbCtrlK, 0x2368});  // Ctrl+K h
        EXPECT_FALSE(ed_->Selecting);
        EXPECT_FALSE(ed_->HasSelection());
    }
}

TEST_F(ViewTest, AnUnassignedKeyAfterAPrefixIsHandledAsAPlainKey) {
    SetText("abc");
    // The x has no meaning after this prefix, so it is typed. KeyState returns to 0, or the next
    // key would still be taken as the second of a pair.
    Keys({tv::kbCtrlQ, 0x2D78});  // Ctrl+Q x
    EXPECT_EQ(Marked(*ed_), "x|abc");
    EXPECT_EQ(ed_->KeyState, 0);
}

TEST_F(ViewTest, QuickMovesAndDeletes) {
    struct Case {
        uint16_t key;
        uint16_t cursorBefore;
        const char* result;
    };
    // The break takes offsets 5 and 6, so the second line starts at 7 and the text ends at 12.
    // Delete to line start from 10 removes offsets 7 to 9.
    const Case cases[] = {
        {0x1372, 8, "|ab cd\r\nef gh"},   // Ctrl+Q r: text start
        {0x2E63, 0, "ab cd\r\nef gh|"},   // Ctrl+Q c: text end
        {0x2064, 1, "ab cd|\r\nef gh"},   // Ctrl+Q d: line end
        {0x1F73, 10, "ab cd\r\n|ef gh"},  // Ctrl+Q s: line start
        {0x1579, 9, "ab cd\r\nef|"},      // Ctrl+Q y: delete to line end
        {0x2368, 10, "ab cd\r\n|gh"},     // Ctrl+Q h: delete to line start
    };
    for (const Case& c : cases) {
        SetText("ab cd\r\nef gh");
        ed_->SetCurPtr(c.cursorBefore, 0);
        Keys({tv::kbCtrlQ, c.key});
        EXPECT_EQ(Marked(*ed_), c.result) << std::hex << c.key;
        EXPECT_TRUE(Invariants(*ed_));
    }
}

TEST_F(ViewTest, MainTableEdits) {
    struct Case {
        uint16_t key;
        uint16_t cursor;
        const char* result;
    };
    // Deleting at a line end takes CR and LF together: Back at 7 and Del at 5 give the same text.
    // Moving between lines keeps the column: Down from offset 4 goes to 7 + 4 = 11, and Ctrl+E
    // goes from 11 back to 4.
    const Case cases[] = {
        {tv::kbBack, 7, "ab cd|ef gh"},          {tv::kbCtrlH, 7, "ab cd|ef gh"},
        {tv::kbDel, 5, "ab cd|ef gh"},           {tv::kbCtrlG, 5, "ab cd|ef gh"},
        {tv::kbCtrlT, 0, "|cd\r\nef gh"},        {tv::kbCtrlY, 8, "ab cd\r\n|"},
        {tv::kbEnter, 2, "ab\r\n| cd\r\nef gh"}, {tv::kbCtrlRight, 0, "ab |cd\r\nef gh"},
        {tv::kbCtrlA, 5, "ab |cd\r\nef gh"},     {tv::kbEnd, 0, "ab cd|\r\nef gh"},
        {tv::kbHome, 4, "|ab cd\r\nef gh"},      {tv::kbDown, 4, "ab cd\r\nef g|h"},
        {tv::kbCtrlE, 11, "ab c|d\r\nef gh"},    {tv::kbCtrlD, 0, "a|b cd\r\nef gh"},
        {tv::kbCtrlS, 2, "a|b cd\r\nef gh"},
    };
    for (const Case& c : cases) {
        SetText("ab cd\r\nef gh");
        ed_->SetCurPtr(c.cursor, 0);
        Press(c.key);
        EXPECT_EQ(Marked(*ed_), c.result) << std::hex << c.key;
        EXPECT_TRUE(Invariants(*ed_));
    }
}

TEST_F(ViewTest, TypingAndUndoThroughKeys) {
    SetText("x");
    h_.Type("ab");
    // The Back falls inside the typing, and still one undo takes back the whole run. Nothing is
    // left to undo after it, so the command is disabled.
    Press(tv::kbBack);
    h_.Type("c");
    EXPECT_EQ(ed_->Text(), "acx");
    EXPECT_TRUE(tv::TView::CommandEnabled(cmUndo));
    Press(tv::kbCtrlU);
    EXPECT_EQ(Marked(*ed_), "|x");
    EXPECT_FALSE(tv::TView::CommandEnabled(cmUndo));
}

TEST_F(ViewTest, PageDownInAViewOfOneLineStaysPut) {
    SetText("one\r\ntwo\r\nthree");
    ed_->ChangeBounds(tv::TRect(1, 1, 41, 2));
    ed_->SetCurPtr(1, 0);
    Press(tv::kbPgDn);
    EXPECT_EQ(ed_->CurPtr, 1);
}

TEST_F(ViewTest, KeysOutsideTheTablesAreLeftForOthers) {
    SetText("abc");
    tv::TEvent event = tv::TEvent::Key(tv::kbF2);
    // A handled event has its What cleared. One that keeps its kind can still be taken by another
    // view.
    ed_->HandleEvent(event);
    EXPECT_EQ(event.What, tv::evKeyDown);
    tv::TEvent command = tv::TEvent::Command(cmPrint);
    ed_->HandleEvent(command);
    EXPECT_EQ(command.What, tv::evCommand);
}

// --- Insert and overwrite.

TEST_F(ViewTest, InsertKeyTogglesOverwriteAndTheBlockCursor) {
    SetText("ab\tc\r\nxy");
    EXPECT_EQ(h_.Driver().Cursor(), term::CursorShape::Underline);
    Press(tv::kbIns);
    EXPECT_TRUE(ed_->Overwrite);
    EXPECT_EQ(h_.Driver().Cursor(), term::CursorShape::Block);
    h_.Type("Z");
    EXPECT_EQ(Marked(*ed_), "Z|b\tc\r\nxy");
    // Offset 2 is the tab, one byte however many columns it fills.
    ed_->SetCurPtr(2, 0);
    h_.Type("T");  // over the tab: the whole tab goes
    EXPECT_EQ(Marked(*ed_), "ZbT|c\r\nxy");
    // Offset 4 is now the CR. Replacing it would damage the line break, so the letter is inserted
    // in front of it.
    ed_->SetCurPtr(4, 0);
    h_.Type("E");  // at the line end: appended, the break stays
    EXPECT_EQ(Marked(*ed_), "ZbTcE|\r\nxy");
    Press(tv::kbCtrlV);
    EXPECT_FALSE(ed_->Overwrite);
    EXPECT_EQ(h_.Driver().Cursor(), term::CursorShape::Underline);
}

// --- Mouse.

TEST_F(ViewTest, ClickPlacesTheCursorAndDragSelects) {
    SetText("one two\r\nthree\tx\r\nfour");
    tv::TPoint a = Screen(4, 0);
    h_.Click(a.X, a.Y);
    EXPECT_EQ(Marked(*ed_), "one |two\r\nthree\tx\r\nfour");
    // The tab fills columns 5 to 7, and a hit on column 6 puts the cursor in front of it, at
    // offset 9 + 5 = 14.
    tv::TPoint b = Screen(6, 1);     // inside the tab
    h_.Driver().AdvanceClock(2000);  // not a double click
    h_.Driver().PushMouseDown(a.X, a.Y);
    h_.Driver().PushMouseMove(b.X, b.Y);
    h_.Driver().PushMouseUp(b.X, b.Y);
    h_.Process();
    EXPECT_EQ(Marked(*ed_), "one [two\r\nthree]\tx\r\nfour");
    // Shift+click extends from the anchor.
    tv::TPoint c = Screen(2, 2);
    h_.Driver().AdvanceClock(2000);
    h_.Driver().PushMouseDown(c.X, c.Y, term::ButtonLeft, tv::kbLeftShift);
    h_.Driver().PushMouseUp(c.X, c.Y, term::ButtonLeft, tv::kbLeftShift);
    h_.Process();
    EXPECT_EQ(Marked(*ed_), "one [two\r\nthree\tx\r\nfo]ur");
}

TEST_F(ViewTest, DoubleClickAndDragSelectsWholeLines) {
    SetText("one\r\ntwo\r\nthree\r\nfour");
    tv::TPoint a = Screen(1, 1);
    tv::TPoint b = Screen(2, 2);
    h_.Click(a.X, a.Y);
    // The clock is not advanced after the click, so this press at the same place makes a double
    // click. The drag then grows by whole lines with their breaks.
    h_.Driver().PushMouseDown(a.X, a.Y);
    h_.Driver().PushMouseMove(b.X, b.Y);
    h_.Driver().PushMouseUp(b.X, b.Y);
    h_.Process();
    EXPECT_EQ(Marked(*ed_), "one\r\n[two\r\nthree\r\n]four");
}

TEST_F(ViewTest, HoldingTheButtonBelowTheViewScrollsAndExtends) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "row " + std::to_string(i) + "\r\n";
    SetText(text);
    tv::TPoint a = Screen(0, 0);
    tv::TPoint below = Screen(0, ed_->Size.Y + 2);
    h_.Driver().AdvanceClock(2000);
    h_.Driver().PushMouseDown(a.X, a.Y);
    h_.Driver().PushMouseMove(below.X, below.Y);
    // No further mouse event comes while the button is held, so it is the clock that keeps the
    // scrolling going until the release.
    h_.Driver().AdvanceClock(3000);
    h_.Driver().PushMouseUp(below.X, below.Y);
    h_.Process();
    EXPECT_GT(ed_->Delta.Y, 0);
    EXPECT_EQ(ed_->SelStart, 0);
    EXPECT_EQ(ed_->CurPos.Y, ed_->Delta.Y + ed_->Size.Y - 1);
    EXPECT_TRUE(Invariants(*ed_));
}

TEST_F(ViewTest, ResizingKeepsTheScrollOffsetInRange) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "\r\n";
    SetText(text);
    // Thirty breaks make 31 lines, so 10 rows hold the offset at 21. When the view grows to 30
    // rows the greatest offset falls to 1, and the resize itself must pull it in. Negative offsets
    // become 0.
    ed_->ScrollTo(0, 100);
    EXPECT_EQ(ed_->Delta.Y, 31 - 10);
    ed_->ChangeBounds(tv::TRect(1, 1, 41, 31));
    EXPECT_EQ(ed_->Delta.Y, 1);
    ed_->ScrollTo(-5, -5);
    EXPECT_EQ(ed_->Delta, tv::TPoint(0, 0));
}

// --- Clipboard and commands.

class ClipboardTest : public EditorViewTest {
protected:
    // The clipboard is an ordinary editor with a buffer of its own. Clipboard is a global pointer
    // that does not own it: clip_ does, and has to live as long as something may copy or paste.
    void SetUp() override {
        EditorViewTest::SetUp();
        clip_ = std::make_unique<TEditor>(tv::TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 1024);
        clip_->CanUndo = false;
        Clipboard = clip_.get();
    }
    std::unique_ptr<TEditor> clip_;
};

TEST_F(ClipboardTest, CopyCutAndPaste) {
    SetText("hello world");
    ed_->SetSelect(0, 5, false);
    Press(tv::kbCtrlIns);
    // Copied text lies selected in the clipboard, and the next cut replaces it instead of adding
    // to it. Pasting twice below shows that the contents are not used up.
    EXPECT_EQ(Marked(*clip_), "[hello]");
    EXPECT_FALSE(clip_->Modified);
    ed_->SetSelect(5, 11, false);
    Keys({tv::kbCtrlK, 0x1579});  // Ctrl+K y: cut
    EXPECT_EQ(Marked(*ed_), "hello|");
    EXPECT_EQ(Marked(*clip_), "[ world]");
    Press(tv::kbShiftIns);
    Press(tv::kbShiftIns);
    EXPECT_EQ(Marked(*ed_), "hello world world|");
    EXPECT_TRUE(Invariants(*clip_));
}

TEST_F(ClipboardTest, CopyAndCutAlsoReachTheTerminalClipboard) {
    SetText("caf\x82\r\nbar");
    ed_->SetSelect(0, 8, false);
    Press(tv::kbCtrlIns);
    EXPECT_EQ(h_.Driver().Clipboard(), "caf\x82\r\nba");  // the driver turns it into UTF-8
    ed_->SetSelect(6, 9, false);
    Press(tv::kbShiftDel);
    EXPECT_EQ(h_.Driver().Clipboard(), "bar");
    // Nothing selected, nothing copied: the terminal keeps what it had.
    ed_->SetSelect(0, 0, false);
    ed_->ClipCopy();
    EXPECT_EQ(h_.Driver().Clipboard(), "bar");
}

TEST_F(ClipboardTest, CommandsFollowTheSelectionAndTheClipboard) {
    SetText("hello");
    ed_->SetSelect(0, 0, false);
    EXPECT_FALSE(tv::TView::CommandEnabled(cmCut));
    EXPECT_FALSE(tv::TView::CommandEnabled(cmCopy));
    EXPECT_FALSE(tv::TView::CommandEnabled(cmClear));
    EXPECT_FALSE(tv::TView::CommandEnabled(cmPaste));
    EXPECT_FALSE(tv::TView::CommandEnabled(cmUndo));
    for (uint16_t c : {cmFind, cmReplace, cmSearchAgain, cmGotoLine, cmPrint})
        EXPECT_TRUE(tv::TView::CommandEnabled(c)) << c;
    ed_->SetSelect(0, 2, false);
    EXPECT_TRUE(tv::TView::CommandEnabled(cmCut));
    EXPECT_TRUE(tv::TView::CommandEnabled(cmCopy));
    EXPECT_TRUE(tv::TView::CommandEnabled(cmClear));
    ed_->ClipCopy();
    EXPECT_TRUE(tv::TView::CommandEnabled(cmPaste));
    // Assigning the field runs no code, so UpdateCommands has to bring the command state in line
    // with it.
    ed_->CanUndo = false;
    ed_->UpdateCommands();
    EXPECT_FALSE(tv::TView::CommandEnabled(cmUndo));
    // Losing the active state disables everything the editor enabled.
    window_->SetState(tv::sfActive, false);
    EXPECT_FALSE(tv::TView::CommandEnabled(cmCopy));
    EXPECT_FALSE(tv::TView::CommandEnabled(cmFind));
}

TEST_F(ClipboardTest, TheClipboardLeavesCutCopyAndPasteAlone) {
    SetText("hello");
    ed_->SetSelect(0, 2, false);
    ed_->ClipCopy();
    // The window goes inactive first, because losing the active state disables commands and would
    // undo what the clipboard editor enables next.
    window_->SetState(tv::sfActive, false);
    clip_->SetState(tv::sfActive, true);
    clip_->UpdateCommands();
    EXPECT_FALSE(tv::TView::CommandEnabled(cmCut));
    EXPECT_FALSE(tv::TView::CommandEnabled(cmCopy));
    EXPECT_FALSE(tv::TView::CommandEnabled(cmPaste));
    EXPECT_TRUE(tv::TView::CommandEnabled(cmClear));
    EXPECT_TRUE(tv::TView::CommandEnabled(cmFind));
    EXPECT_TRUE(tv::TView::CommandEnabled(cmPrint));
    // Copying inside the clipboard does nothing.
    EXPECT_FALSE(clip_->ClipCopy());
}

TEST_F(ViewTest, CopyAndPasteWithoutAClipboardDoNothing) {
    SetText("abc");
    ed_->SetSelect(0, 2, false);
    // With no clipboard editor set, a copy reports failure, and a paste must not even delete the
    // selection it would otherwise replace.
    EXPECT_FALSE(ed_->ClipCopy());
    ed_->ClipPaste();
    EXPECT_EQ(Marked(*ed_), "[ab]c");
}

TEST_F(ViewTest, PeersAreShownOnlyWhileTheEditorIsActive) {
    EXPECT_TRUE(hBar_->GetState(tv::sfVisible));
    EXPECT_TRUE(indicator_->GetState(tv::sfVisible));
    window_->SetState(tv::sfActive, false);
    EXPECT_FALSE(hBar_->GetState(tv::sfVisible));
    EXPECT_FALSE(vBar_->GetState(tv::sfVisible));
    EXPECT_FALSE(indicator_->GetState(tv::sfVisible));
}

// --- Indicator.

TEST_F(ViewTest, IndicatorShowsLineColumnAndTheModifiedMark) {
    std::string text;
    for (int i = 0; i < 11; ++i) text += "\r\n";
    SetText(text + "123456789");
    // Eleven breaks of two bytes put the twelfth line at offset 22, and 6 more is its seventh
    // column. The typed x moves the cursor to the eighth, and the indicator counts from 1: 12:8.
    ed_->SetCurPtr(static_cast<uint16_t>(22 + 6), 0);
    h_.Type("x");
    h_.App().Present();
    tv::TPoint p = indicator_->MakeGlobal(tv::TPoint(0, 0));
    const std::string row = h_.Text(p.X, p.Y, 14);
    EXPECT_EQ(static_cast<uint8_t>(row[0]), 15);
    EXPECT_EQ(row.substr(4, 6), " 12:8 ");
    EXPECT_EQ(row[7], ':');
    // The line is drawn with character 205 at rest and 196 during a drag, the double and the
    // single line of code page 437.
    EXPECT_EQ(static_cast<uint8_t>(row[13]), 205);
    indicator_->SetState(tv::sfDragging, true);
    h_.App().Present();
    EXPECT_EQ(h_.Char(p.X + 13, p.Y), 196);
}

}  // namespace

namespace {

// 30000 empty lines, then lines of one letter each, lone CR line ends: 65520 bytes and
// 47761 lines, more than a 16-bit line number holds.
constexpr int EmptyLines = 30000;
// A letter and its CR take two bytes, so (65520 - 30000) / 2 = 17760 lines fill the buffer to the
// last byte. The final CR opens one more, empty line.
constexpr int LetterLines = (static_cast<int>(editor::MaxBufLength) - EmptyLines) / 2;

char LetterOf(int line) { return static_cast<char>('A' + (line - EmptyLines) % 26); }

std::string ManyLines() {
    std::string text(EmptyLines, '\r');
    for (int line = EmptyLines; line < EmptyLines + LetterLines; ++line) {
        text += LetterOf(line);
        text += '\r';
    }
    return text;
}

class LongTextTest : public EditorViewTest {
protected:
    std::unique_ptr<editor::TEditor> MakeView(const tv::TRect& r) override {
        return std::make_unique<editor::TEditor>(r, hBar_, vBar_, indicator_,
                                                 static_cast<uint16_t>(editor::MaxBufLength));
    }
    // The hook is global, so it goes back to the default before another test runs.
    void TearDown() override {
        editor::EditorDialog = editor::DefEditorDialog;
        EditorViewTest::TearDown();
    }
    // The row of the view that shows the cursor's line.
    std::string CursorRow() { return Row(ed_->CurPos.Y - ed_->Delta.Y); }

    // A static function has no fixture object to read from, so the answer comes from GotoLineText,
    // which a test sets before it calls GotoLine. Other prompts are cancelled.
    static uint16_t AnswerGotoLine(const editor::TEditorPrompt& prompt) {
        const auto* gotoLine = std::get_if<editor::TGotoLinePrompt>(&prompt);
        if (gotoLine == nullptr) return tv::cmCancel;
        gotoLine->Data.Set(GotoLineText);
        return tv::cmOK;
    }
    static inline std::string GotoLineText;
};

TEST_F(LongTextTest, LinesPast32767DrawTakeClicksAndGotoLine) {
    SetText(ManyLines());
    ASSERT_EQ(ed_->BufLen, editor::MaxBufLength);
    EXPECT_EQ(ed_->Limit.Y, EmptyLines + LetterLines + 1);

    // The end of the text: the rows above the cursor show their letters.
    Press(tv::kbCtrlPgDn);
    EXPECT_EQ(ed_->CurPos.Y, EmptyLines + LetterLines);
    const int above = ed_->CurPos.Y - 1;
    EXPECT_EQ(Row(above - ed_->Delta.Y).substr(0, 1), std::string(1, LetterOf(above)));
    EXPECT_EQ(h_.Text(indicator_->MakeGlobal({0, 0}).X, indicator_->MakeGlobal({0, 0}).Y, 14).find("47761:1"), 2u);

    // Goto Line takes every line of the text.
    editor::EditorDialog = AnswerGotoLine;
    GotoLineText = "40000";
    ed_->GotoLine();
    h_.App().Present();
    // Goto Line counts from 1 and CurPos from 0. The letter is (39999 - 30000) % 26 = 15 steps
    // after A, a P.
    EXPECT_EQ(ed_->CurPos.Y, 39999);
    EXPECT_EQ(CursorRow().substr(0, 1), std::string(1, LetterOf(39999)));

    // A click lands on the line it shows.
    const int row = 2;
    const tv::TPoint at = Screen(0, row);
    h_.Driver().AdvanceClock(2000);
    h_.Click(at.X, at.Y);
    EXPECT_EQ(ed_->CurPos.Y, ed_->Delta.Y + row);
    // The byte in the buffer must agree with the line number, which ties the offset of the cursor
    // to its position.
    EXPECT_EQ(ed_->BufChar(ed_->CurPtr), static_cast<uint8_t>(LetterOf(ed_->CurPos.Y)));
}

}  // namespace
