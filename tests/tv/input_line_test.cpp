/*
 * Covers the input line: drawing, editing keys, mouse, the data record and streaming. The
 * interactive tests send keys and clicks to a line in a dialog and compare its text, cursor and
 * selection, and in places the drawn cells. Most of the numbers follow from one layout: cell 0 and
 * the last cell are kept for arrows, so a character at position p is drawn in cell p - FirstPos +
 * 1. The data and stream tests work on a line without a dialog.
 */
#include "tv/input_line.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "control_fixture.h"
#include "tv/memory_stream.h"
#include "tv/stream.h"

namespace {

using tvtest::ControlTest;
using tvtest::DialogColor;

// Sets the text through the data record, as a dialog does.
void Fill(tv::TInputLine* line, std::string_view text) {
    // The record is a length byte followed by MaxLen characters, so the text must not be longer
    // than MaxLen or the copy would run past the buffer. SetData leaves the whole text selected
    // with the cursor at its end, and many tests start from that state.
    std::vector<uint8_t> rec(line->DataSize(), 0);
    rec[0] = static_cast<uint8_t>(text.size());
    std::memcpy(rec.data() + 1, text.data(), text.size());
    line->SetData(rec.data());
}

class InputLineTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // Ten cells: eight for the text between the two arrow cells.
        line_ = Add(std::make_unique<tv::TInputLine>(tv::TRect(3, 3, 13, 4), 30));
        other_ = Add(std::make_unique<tv::TInputLine>(tv::TRect(3, 5, 13, 6), 30));
        // Selected explicitly because other_ was added after it; the tests expect typed keys to
        // reach line_.
        line_->Select();
        h_.App().Present();
    }
    tv::TInputLine* line_ = nullptr;
    tv::TInputLine* other_ = nullptr;
};

TEST_F(InputLineTest, DrawsTheVisiblePartWithArrowsSelectionAndCursor) {
    Fill(line_, "abcdefghijklmnop");
    h_.App().Present();
    // All selected, the cursor at the end: the tail is shown with the left arrow.
    EXPECT_EQ(Shown(line_, 0, 0, 10), "\x11ijklmnop ");
    EXPECT_EQ(AttrOf(line_, 0), DialogColor(21));
    EXPECT_EQ(AttrOf(line_, 1), DialogColor(20));
    EXPECT_EQ(AttrOf(line_, 8), DialogColor(20));
    EXPECT_EQ(AttrOf(line_, 9), DialogColor(19));
    EXPECT_EQ(h_.Driver().CursorX(), At(line_, 9).X);

    h_.Press(tv::kbHome);
    EXPECT_EQ(Shown(line_, 0, 0, 10), " abcdefgh\x10");
    EXPECT_EQ(AttrOf(line_, 1), DialogColor(19)) << "selection gone";
    EXPECT_EQ(AttrOf(line_, 9), DialogColor(21));
    EXPECT_EQ(h_.Driver().CursorX(), At(line_, 1).X);
    EXPECT_EQ(h_.Driver().CursorY(), At(line_, 1).Y);

    // The passive line shows no selection and no left arrow, only its colour.
    Fill(other_, "0123456789ABC");
    h_.App().Present();
    // 13 characters less the eight shown leave the first five out, so the text starts at "5". Cell
    // 0 stays blank although there is text to the left.
    EXPECT_EQ(Shown(other_, 0, 0, 10), " 56789ABC ");
    EXPECT_EQ(AttrOf(other_, 1), DialogColor(19));
}

// One row of the editing table: the keys are pressed first, then Typed is entered, and the rest is
// the expected state. SelStart and SelEnd both 0 mean no selection. For "old", two Lefts take the
// cursor from 3 to 1, and typing "_" gives "o_ld" with the cursor at 2.
struct EditCase {
    const char* Name;
    const char* Start;                               // set through the data record: all selected, cursor at the end
    std::vector<std::pair<uint16_t, uint8_t>> Keys;  // key code, shift state
    const char* Typed;                               // typed after the keys
    const char* Data;
    int CurPos;
    int SelStart;
    int SelEnd;
};

TEST_F(InputLineTest, EditingKeys) {
    constexpr uint8_t shift = tv::kbLeftShift;
    // clang-format off
    const std::vector<EditCase> cases = {
        {"typing replaces the selected text", "old", {}, "new", "new", 3, 0, 0},
        {"Home then insert", "old", {{tv::kbHome, 0}}, "x", "xold", 1, 0, 0},
        {"Right at the end stays", "old", {{tv::kbRight, 0}}, "!", "old!", 4, 0, 0},
        {"Left moves back one", "old", {{tv::kbLeft, 0}, {tv::kbLeft, 0}}, "_", "o_ld", 2, 0, 0},
        {"Ins switches to overwrite", "old", {{tv::kbHome, 0}, {tv::kbIns, 0}}, "ab", "abd", 2, 0, 0},
        {"overwrite at the end appends", "ab", {{tv::kbEnd, 0}, {tv::kbIns, 0}}, "cd", "abcd", 4, 0, 0},
        {"Backspace deletes before the cursor", "old", {{tv::kbEnd, 0}, {tv::kbBack, 0}}, "", "ol", 2, 0, 0},
        {"Backspace deletes the selection", "old", {{tv::kbBack, 0}}, "", "", 0, 0, 0},
        {"Backspace at the start does nothing", "old", {{tv::kbHome, 0}, {tv::kbBack, 0}}, "", "old", 0, 0, 0},
        {"Del deletes under the cursor", "old", {{tv::kbHome, 0}, {tv::kbDel, 0}}, "", "ld", 0, 0, 0},
        {"Del at the end does nothing", "old", {{tv::kbEnd, 0}, {tv::kbDel, 0}}, "", "old", 3, 0, 0},
        {"Shift+Left selects backwards", "hello", {{tv::kbEnd, 0}, {tv::kbLeft, shift}, {tv::kbLeft, shift}}, "", "hello", 3, 3, 5},
        {"Del removes a Shift selection", "hello", {{tv::kbEnd, 0}, {tv::kbLeft, shift}, {tv::kbLeft, shift}, {tv::kbDel, 0}}, "", "hel", 3, 0, 0},
        {"Shift+Home selects to the start, typing replaces", "hello", {{tv::kbLeft, 0}, {tv::kbHome, shift}}, "J", "Jo", 1, 0, 0},
        {"Shift+End from the start", "hello", {{tv::kbHome, 0}, {tv::kbRight, 0}, {tv::kbEnd, shift}}, "", "hello", 5, 1, 5},
        {"Shift+Left after select-all shrinks it", "hello", {{tv::kbLeft, shift}}, "", "hello", 4, 0, 4},
        {"a plain arrow drops the selection", "hello", {{tv::kbHome, shift}, {tv::kbRight, 0}}, "", "hello", 1, 0, 0},
        {"Ctrl+Y clears", "hello", {{tv::kbHome, 0}, {tv::kbCtrlY, 0}}, "", "", 0, 0, 0},
        {"Ctrl+Left goes to the word start", "one two", {{tv::kbEnd, 0}, {tv::kbCtrlLeft, 0}}, "_", "one _two", 5, 0, 0},
        {"Ctrl+Right goes to the next word", "one two", {{tv::kbHome, 0}, {tv::kbCtrlRight, 0}}, "_", "one _two", 5, 0, 0},
        {"Ctrl-letter cursor keys move the cursor", "old", {{tv::kbCtrlS, 0}}, "_", "ol_d", 3, 0, 0},
    };
    // clang-format on
    for (const EditCase& c : cases) {
        // The cases share one line, so refilling it resets text, cursor and selection.
        Fill(line_, c.Start);
        for (auto [key, state] : c.Keys) h_.Press(key, state);
        if (*c.Typed) h_.Type(c.Typed);
        EXPECT_EQ(line_->Data, c.Data) << c.Name;
        EXPECT_EQ(line_->CurPos, c.CurPos) << c.Name;
        EXPECT_EQ(line_->SelStart, c.SelStart) << c.Name;
        EXPECT_EQ(line_->SelEnd, c.SelEnd) << c.Name;
        // Ins switches a state of the view that Fill is not relied on to reset. Without this line,
        // cases after an Ins case could start in overwrite mode.
        line_->SetState(tv::sfCursorIns, false);
    }
}

TEST_F(InputLineTest, KeysTheLineDoesNotUseGoOnToTheDialog) {
    h_.Type("abc");
    h_.Press(tv::kbTab);
    // Tab moves the focus on and leaves no character in the text.
    EXPECT_TRUE(other_->GetState(tv::sfFocused));
    EXPECT_EQ(line_->Data, "abc");
}

TEST_F(InputLineTest, StopsAtMaxLen) {
    auto* small = Add(std::make_unique<tv::TInputLine>(tv::TRect(3, 7, 13, 8), 5));
    small->Select();
    h_.Type("abcdefg");
    // The limit is MaxLen, not the width: eight characters would fit on screen. Further keys are
    // dropped and do not replace the last character.
    EXPECT_EQ(small->Data, "abcde");
    EXPECT_EQ(small->CurPos, 5);
}

TEST_F(InputLineTest, InsToggleShowsTheBlockCursor) {
    EXPECT_EQ(h_.Driver().Cursor(), term::CursorShape::Underline);
    h_.Press(tv::kbIns);
    EXPECT_EQ(h_.Driver().Cursor(), term::CursorShape::Block);
    h_.Press(tv::kbIns);
    EXPECT_EQ(h_.Driver().Cursor(), term::CursorShape::Underline);
}

TEST_F(InputLineTest, TypingPastTheWidthScrollsAndBackScrollsBack) {
    h_.Type("abcdefghijkl");
    // Twelve characters with room for eight give 12 - 8 = 4.
    EXPECT_EQ(line_->FirstPos, 4);
    EXPECT_EQ(Shown(line_, 0, 0, 10),
              "\x11"
              "efghijkl ");
    EXPECT_EQ(h_.Driver().CursorX(), At(line_, 9).X);
    for (int i = 0; i < 12; ++i) h_.Press(tv::kbLeft);
    EXPECT_EQ(line_->FirstPos, 0);
    EXPECT_EQ(Shown(line_, 0, 0, 10), " abcdefgh\x10");
    // Deleting from the end keeps the line filled rather than leaving blanks at the right.
    h_.Press(tv::kbEnd);
    h_.Press(tv::kbBack);
    h_.Press(tv::kbBack);
    // Two deletions leave ten characters, so FirstPos goes back from 4 to 10 - 8 = 2 and eight
    // characters are still shown.
    EXPECT_EQ(line_->FirstPos, 2);
    EXPECT_EQ(Shown(line_, 0, 0, 10),
              "\x11"
              "cdefghij ");
}

TEST_F(InputLineTest, TabSelectsAllSoTypingReplaces) {
    Fill(other_, "C:\\KELVA");
    h_.Press(tv::kbTab);
    EXPECT_EQ(other_->SelStart, 0);
    // The doubled backslash in the source is one character, so the text is 8 long.
    EXPECT_EQ(other_->SelEnd, 8);
    h_.Type("D:");
    EXPECT_EQ(other_->Data, "D:");
}

TEST_F(InputLineTest, MouseClickPlacesTheCursorDragSelectsDoubleClickSelectsAll) {
    Fill(line_, "abcdef");
    ClickOn(line_, 3);
    // Cell 3 less the arrow cell is position 2.
    EXPECT_EQ(line_->CurPos, 2);
    EXPECT_EQ(line_->SelStart, line_->SelEnd);

    tv::TPoint p = At(line_, 2);
    // The button goes down on cell 2, position 1, and is released on cell 5, position 4. That
    // selects "bcd" in cells 2 to 4, so cell 5 already has the normal colour.
    h_.Driver().PushMouseDown(p.X, p.Y);
    h_.Driver().PushMouseMove(p.X + 3, p.Y);
    h_.Driver().PushMouseUp(p.X + 3, p.Y);
    h_.Process();
    EXPECT_EQ(line_->SelStart, 1);
    EXPECT_EQ(line_->SelEnd, 4);
    EXPECT_EQ(line_->CurPos, 4);
    EXPECT_EQ(AttrOf(line_, 2), DialogColor(20));
    EXPECT_EQ(AttrOf(line_, 5), DialogColor(19));

    // A click past the text puts the cursor at its end.
    ClickOn(line_, 8);
    EXPECT_EQ(line_->CurPos, 6);

    // Moves the clock on so that the earlier click does not pair with the next ones. The two
    // clicks that follow come without a pause and count as a double click.
    h_.Driver().AdvanceClock(2000);
    h_.Driver().PushClick(p.X, p.Y);
    h_.Driver().PushClick(p.X, p.Y);
    h_.Process();
    EXPECT_EQ(line_->SelStart, 0);
    EXPECT_EQ(line_->SelEnd, 6);
}

TEST_F(InputLineTest, DraggingPastTheRightEdgeScrollsAndExtendsTheSelection) {
    Fill(line_, "abcdefghijklmnop");
    h_.Press(tv::kbHome);
    tv::TPoint start = At(line_, 3);
    tv::TPoint edge = At(line_, 9);
    bool advanced = false;
    // Called while the line waits for input with the button held. The release is pushed from here,
    // after the clock has moved, so that repeats can happen first; the flag keeps it from being
    // pushed again on a later wait.
    h_.App().WhileWaiting = [&] {
        if (advanced) return;
        advanced = true;
        // The button stays down on the arrow cell: auto-repeat scrolls on.
        h_.Driver().AdvanceClock(1000);
        h_.Driver().PushMouseUp(edge.X, edge.Y);
    };
    h_.Driver().PushMouseDown(start.X, start.Y);
    h_.Driver().PushMouseMove(edge.X, edge.Y);
    h_.Process();
    EXPECT_GT(line_->FirstPos, 0);
    // The press on cell 3 fixes one end of the selection at position 2. The other end follows the
    // cursor, which gets beyond the eight characters visible at the start.
    EXPECT_EQ(line_->SelStart, 2);
    EXPECT_EQ(line_->SelEnd, line_->CurPos);
    EXPECT_GT(line_->CurPos, 8);
}

TEST_F(InputLineTest, FirstClickOnAnotherLineFocusesItAndPlacesTheCursor) {
    Fill(other_, "xyz");
    ClickOn(other_, 2);
    EXPECT_TRUE(other_->GetState(tv::sfFocused));
    // The click that brings the focus also sets the cursor, and it leaves nothing selected, unlike
    // entering the line with Tab.
    EXPECT_EQ(other_->CurPos, 1);
    EXPECT_EQ(other_->SelStart, other_->SelEnd);
}

TEST_F(InputLineTest, ClickOnTheArrowScrolls) {
    Fill(line_, "abcdefghijklmnop");
    h_.Press(tv::kbHome);
    ClickOn(line_, 9);
    // Each click on an arrow shifts the text by one character, here to the right end and then
    // back.
    EXPECT_EQ(line_->FirstPos, 1);
    EXPECT_EQ(line_->CurPos, 0) << "scrolling does not move the cursor";
    ClickOn(line_, 0);
    EXPECT_EQ(line_->FirstPos, 0);
}

TEST(InputLineData, RecordIsALengthByteAndMaxLenCharacters) {
    tv::TInputLine line(tv::TRect(0, 0, 10, 1), 5);
    EXPECT_EQ(line.DataSize(), 6);
    std::array<uint8_t, 6> rec{};
    const std::array<uint8_t, 6> in{3, 'a', 'b', 'c', 'X', 'Y'};
    // The length byte is 3, so 'X' and 'Y' behind the text are ignored.
    line.SetData(in.data());
    EXPECT_EQ(line.Data, "abc");
    EXPECT_EQ(line.SelEnd, 3);
    // Filled with a value other than zero, so the comparison shows that GetData itself clears the
    // bytes after the text.
    rec.fill(0xEE);
    line.GetData(rec.data());
    EXPECT_EQ(rec, (std::array<uint8_t, 6>{3, 'a', 'b', 'c', 0, 0}));

    // A length byte beyond the field is cut to the field.
    const std::array<uint8_t, 6> tooLong{200, '1', '2', '3', '4', '5'};
    line.SetData(tooLong.data());
    EXPECT_EQ(line.Data, "12345");
}

TEST(InputLineData, MaxLenIsLimitedToWhatALengthByteHolds) {
    tv::TInputLine line(tv::TRect(0, 0, 10, 1), 1000);
    // A length byte holds at most 255, so the requested 1000 is cut, and the record is 1 + 255 =
    // 256 bytes.
    EXPECT_EQ(line.MaxLen, 255);
    EXPECT_EQ(line.DataSize(), 256);
}

TEST(InputLineStream, RoundTripKeepsTextAndPositionsAndRejectsBadPositions) {
    tv::TInputLine original(tv::TRect(3, 3, 26, 4), 20);
    original.SetText("Standard");
    // The positions are set directly to values that differ from those of a freshly filled line, so
    // the test shows that they come from the stream.
    original.CurPos = 3;
    original.SelStart = 1;
    original.SelEnd = 3;
    tv::TMemoryStream s;
    original.Store(s);
    s.Seek(0);
    tv::TInputLine loaded(s);
    EXPECT_TRUE(s.Ok());
    EXPECT_EQ(loaded.Data, "Standard");
    EXPECT_EQ(loaded.MaxLen, 20);
    EXPECT_EQ(loaded.CurPos, 3);
    EXPECT_EQ(loaded.SelStart, 1);
    EXPECT_EQ(loaded.SelEnd, 3);
    EXPECT_EQ(loaded.GetBounds(), original.GetBounds());

    // Positions beyond the text (a damaged file) are brought back inside it.
    original.CurPos = 900;
    original.SelStart = -4;
    original.SelEnd = 700;
    original.FirstPos = 800;
    tv::TMemoryStream bad;
    original.Store(bad);
    bad.Seek(0);
    tv::TInputLine repaired(bad);
    // "Standard" has 8 characters, so 900 and 700 become 8 and -4 becomes 0. For FirstPos the test
    // asks just that it is no greater than 8.
    EXPECT_EQ(repaired.CurPos, 8);
    EXPECT_EQ(repaired.SelStart, 0);
    EXPECT_EQ(repaired.SelEnd, 8);
    EXPECT_LE(repaired.FirstPos, 8);
}

}  // namespace
