/*
 * Opens comparison windows through the fixture and checks what the editor view draws and how it
 * answers keys and commands. Most tests give Compare two texts, drive the view with Keys, and read
 * the screen back with Row for characters and AttrRow or AttrAt for colours. One test gives Show a
 * merged text and a run table of its own, so that the two can disagree. Clipboard, FindStr,
 * ReplaceStr and EditorFlags belong to the editor namespace rather than to one view, so tests set
 * them up before the keys that use them.
 */
#include "compare/compare_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "compare/run_table.h"
#include "compare_window_fixture.h"
#include "tv/keys.h"

namespace comparetest {
namespace {

using compare::rkCommon;
using compare::rkFirstOnly;
using compare::rkSecondOnly;

using Attrs = std::vector<uint8_t>;

// Run tables as the merge writes them: runs of a line, its 0, and the twelve end bytes.
std::vector<uint8_t> Table(std::initializer_list<std::vector<uint8_t>> lines) {
    std::vector<uint8_t> table;
    for (const auto& line : lines) {
        table.insert(table.end(), line.begin(), line.end());
        table.push_back(0);
    }
    // The loop has already pushed the 0 of the last line, so one zero less is added here. With at
    // least one line in the list, the table then ends in RunTableEndBytes zeros.
    table.insert(table.end(), compare::RunTableEndBytes - 1, 0);
    return table;
}

class CompareEditorTest : public CompareWindowTest {};

TEST_F(CompareEditorTest, ChangedLetterShowsBothSidesInTheirColours) {
    ASSERT_NE(Compare("abc", "axc"), nullptr);
    // The differing letters stand side by side, the first text's "b" before the second's "x".
    // Reading five cells takes in one past the four letters, which must be blank and plain.
    EXPECT_EQ(Row(0, 0, 5), "abxc ");
    EXPECT_EQ(AttrRow(0, 0, 5), (Attrs{Normal, First, Second, Normal, Normal}));
}

TEST_F(CompareEditorTest, EachLineTakesItsOwnRuns) {
    ASSERT_NE(Compare("one\r\nab\r\nlast", "one\r\naxb\r\nlast"), nullptr);
    EXPECT_EQ(Row(1, 0, 4), "axb ");
    EXPECT_EQ(AttrRow(0, 0, 4), (Attrs{Normal, Normal, Normal, Normal}));
    EXPECT_EQ(AttrRow(1, 0, 4), (Attrs{Normal, Second, Normal, Normal}));
    EXPECT_EQ(AttrRow(2, 0, 4), (Attrs{Normal, Normal, Normal, Normal}));
}

TEST_F(CompareEditorTest, LineBreakOfOneTextColoursTheCellAfterTheLine) {
    ASSERT_NE(Compare("ab\r\ncd", "abcd"), nullptr);
    EXPECT_EQ(Row(0, 0, 3), "ab ");
    // The break is in the first text only and has no letter to colour, so the cell after "ab"
    // carries First. Although the break is two bytes, it colours one cell: cell 3 is plain again.
    EXPECT_EQ(AttrRow(0, 0, 4), (Attrs{Normal, Normal, First, Normal}));
    EXPECT_EQ(Row(1, 0, 2), "cd");
    EXPECT_EQ(AttrRow(1, 0, 3), (Attrs{Normal, Normal, Normal}));
}

TEST_F(CompareEditorTest, RunsSplitPastTheirCountLimitGoOnColouring) {
    // 300 first-only characters are two runs, (3,255) and (3,45).
    ASSERT_NE(Compare(std::string(300, 'a') + "\r\n", "\r\n"), nullptr);
    EXPECT_EQ(AttrRow(0, 0, 3), (Attrs{First, First, First}));
    Keys({tv::kbEnd});
    ASSERT_GT(Editor->Delta.X, 0);
    // The first run covers columns 0 to 254 and the second starts at column 255. The last two
    // cells of the view are therefore columns 254 and 255, one on each side of the split, and the
    // assertion on Delta.X makes sure of that before any colour is read.
    const int last = Editor->Size.X - 1;  // column 255 of the line
    ASSERT_EQ(Editor->Delta.X + last, 255);
    EXPECT_EQ(AttrAt(last, 0), First);
    EXPECT_EQ(AttrAt(last - 1, 0), First);
}

TEST_F(CompareEditorTest, ColoursFollowTheViewWhenItScrollsDown) {
    std::string common;
    for (int i = 0; i < 40; ++i) common += "line\r\n";
    ASSERT_NE(Compare(common + "end", common + "bend"), nullptr);
    Keys({tv::kbCtrlPgDn});
    ASSERT_GT(Editor->Delta.Y, 0);
    // The changed line is number 40 counted from 0, after forty common ones. Subtracting Delta.Y
    // turns the line number into a row of the scrolled view, so a view that took runs from the top
    // of the table would fail here.
    const int row = 40 - Editor->Delta.Y;
    EXPECT_EQ(Row(row, 0, 4), "bend");
    EXPECT_EQ(AttrRow(row, 0, 4), (Attrs{Second, Normal, Normal, Normal}));
    EXPECT_EQ(AttrRow(row - 1, 0, 4), (Attrs{Normal, Normal, Normal, Normal}));
}

// Each case states the colours of the first three cells in rows 0 and 1. The rule is that cells
// without a valid run are drawn plain, while the runs before the mismatch still count.
TEST_F(CompareEditorTest, RunTablesOutOfStepWithTheTextColourNoMore) {
    struct Case {
        const char* Name;
        std::string Merged;
        std::vector<uint8_t> Runs;
        std::size_t RunBufSize;
        Attrs Row0;
        Attrs Row1;
    };
    const Case cases[] = {
        // Runs for a line the text does not have: the row below the text stays plain.
        {"beyond the text",
         "ab",
         Table({{rkFirstOnly, 2}, {rkSecondOnly, 3}}),
         0,
         {First, First, Normal},
         {Normal, Normal, Normal}},
        // A table that the merge gave up on: no line end, the rest never written.
        {"cut short", "ab\r\ncd", {rkCommon, 1, rkFirstOnly, 1}, 0, {Normal, First, Normal}, {Normal, Normal, Normal}},
        // The last run has its kind in the buffer's last byte and no count.
        {"kind without count",
         "abcd",
         {rkCommon, 1, rkFirstOnly, 1, rkSecondOnly},
         5,
         {Normal, First, Normal},
         {Normal, Normal, Normal}},
        // A tab is wider on screen than in the runs, which count it for nothing.
        {"tab",
         "ax\tb",
         Table({{rkFirstOnly, 1, rkSecondOnly, 1, rkCommon, 1}}),
         0,
         {First, Second, Normal},
         {Normal, Normal, Normal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The table goes in unchanged. In the case with size 5 the buffer is exactly as long as
        // the table, so a reader looking for the count after the last kind would leave the buffer.
        ASSERT_NE(Show(c.Merged, c.Runs, c.RunBufSize), nullptr);
        EXPECT_EQ(AttrRow(0, 0, 3), c.Row0);
        EXPECT_EQ(AttrRow(1, 0, 3), c.Row1);
        Window->Close();
    }
}

TEST_F(CompareEditorTest, EmptyTextsShowAnEmptyPlainView) {
    // A window is expected even though there is nothing to merge; an empty comparison is not a
    // failure.
    ASSERT_NE(Compare("", ""), nullptr);
    EXPECT_EQ(Editor->BufLen, 0);
    EXPECT_EQ(Row(0, 0, 3), "   ");
    EXPECT_EQ(AttrRow(0, 0, 3), (Attrs{Normal, Normal, Normal}));
}

TEST_F(CompareEditorTest, SelectionKeepsItsColourOverDifferences) {
    ASSERT_NE(Compare("abc", "axc"), nullptr);
    Keys({tv::kbRight, tv::kbRight}, tv::kbLeftShift);
    // The merged text is "abxc". Two steps select "ab", so the first-only "b" shows Selected
    // instead of First, while "x" beyond the selection keeps Second. The third step takes in "x"
    // and its colour gives way too.
    EXPECT_EQ(AttrRow(0, 0, 4), (Attrs{Selected, Selected, Second, Normal}));
    Keys({tv::kbRight}, tv::kbLeftShift);
    EXPECT_EQ(AttrRow(0, 0, 4), (Attrs{Selected, Selected, Selected, Normal}));
}

// Keys and key sequences that would change an ordinary editor's text.
TEST_F(CompareEditorTest, TypingAndEditingKeysChangeNothing) {
    const std::string merged = "abc\r\ndef\r\nghi";
    editor::TEditor clip(tv::TRect(0, 0, 10, 1), nullptr, nullptr, nullptr, 64);
    // With "ZZ" in the clipboard a paste would show up in the merged text, and a cut or copy would
    // replace "ZZ" in the clipboard.
    clip.InsertText("ZZ", 2, true);
    editor::Clipboard = &clip;
    const std::vector<std::vector<uint16_t>> sequences = {
        {0x2D78},  // x
        {0x3920},  // space
        {0x0082},  // a character above 127
        {tv::kbTab},
        {tv::kbEnter},
        {tv::kbBack},
        {tv::kbDel},
        {tv::kbIns, 0x2D78},
        {tv::kbCtrlY},
        {tv::kbCtrlT},
        {tv::kbCtrlG},
        {tv::kbCtrlH},
        {tv::kbCtrlM},
        {tv::kbCtrlI},
        {tv::kbCtrlU},
        {tv::kbCtrlV, 0x2D78},
        {tv::kbShiftIns},
        {tv::kbShiftDel},
        {tv::kbCtrlDel},
        {tv::kbCtrlQ, 0x1579},  // Ctrl+Q y: delete to the line end
        {tv::kbCtrlQ, 0x2368},  // Ctrl+Q h: delete to the line start
        {tv::kbCtrlQ, tv::kbCtrlY},
        {tv::kbCtrlQ, 0x2D78},  // Ctrl+Q x: an unassigned letter
        {tv::kbCtrlK, 0x1579},  // Ctrl+K y: cut
        {tv::kbCtrlK, 0x2E63},  // Ctrl+K c: paste
    };
    for (const auto& keys : sequences) {
        SCOPED_TRACE(::testing::Message() << "first key " << std::hex << keys.front());
        // Equal texts merge into themselves, so the expected text is simply the input. A new
        // window for each sequence keeps a half-finished prefix such as Ctrl+Q from reaching into
        // the next one.
        ASSERT_NE(Compare(merged, merged), nullptr);
        Keys({tv::kbDown, tv::kbRight});
        Keys({tv::kbRight}, tv::kbLeftShift);  // "e" selected, so deleting keys have a target
        for (uint16_t k : keys) h.Driver().PushKey(k);
        h.Process();
        EXPECT_EQ(Editor->Text(), merged);
        EXPECT_FALSE(Editor->Modified);
        // Ins changes no text, so the insert mode has to be checked on its own.
        EXPECT_FALSE(Editor->Overwrite);
        EXPECT_EQ(clip.Text(), "ZZ");
        Window->Close();
    }
}

TEST_F(CompareEditorTest, MovementSelectionCopyAndSearchKeysWork) {
    editor::TEditor clip(tv::TRect(0, 0, 10, 1), nullptr, nullptr, nullptr, 64);
    editor::Clipboard = &clip;
    ASSERT_NE(Compare("abc\r\ndef", "abc\r\ndxf"), nullptr);
    // The second line merges to "dexf", so End lands in column 4. Two steps left with Shift then
    // select "xf", letters that come from both a changed and a common run.
    Keys({tv::kbDown, tv::kbEnd});
    EXPECT_EQ(Editor->CurPos, tv::TPoint(4, 1));
    Keys({tv::kbLeft, tv::kbLeft}, tv::kbLeftShift);
    Keys({tv::kbCtrlIns});
    EXPECT_EQ(clip.Text(), "xf");

    // The block starts at the line start and ends one character further on. Closing it is enough
    // to bring "d" into the clipboard; no separate copy key follows.
    Keys({tv::kbHome, tv::kbCtrlK, 0x3062, tv::kbRight, tv::kbCtrlK, 0x254B});  // Ctrl+K b, Ctrl+K k
    EXPECT_EQ(clip.Text(), "d");

    Keys({tv::kbCtrlQ, 0x2166});  // Ctrl+Q f
    EXPECT_EQ(ScopedEditorState::Log(), std::vector<int>{editor::edFind});
    editor::FindStr = "c";
    // The search starts from the top, so the "c" of the first line, at offsets 2 to 3, is the one
    // found.
    Keys({tv::kbCtrlPgUp, tv::kbCtrlL});
    EXPECT_EQ(Editor->SelStart, 2);
    EXPECT_EQ(Editor->SelEnd, 3);
}

TEST_F(CompareEditorTest, SearchAgainAfterAReplaceOnlySearches) {
    editor::FindStr = "b";
    editor::ReplaceStr = "Q";
    // This is the state a replace leaves for all editors. In this view the repeated search must
    // find the "b" at 1 and then the one at 3 without putting "Q" in either place.
    editor::EditorFlags = editor::efDoReplace;
    ASSERT_NE(Compare("abcb", "abcb"), nullptr);
    Keys({tv::kbCtrlL});
    EXPECT_EQ(Editor->Text(), "abcb");
    EXPECT_EQ(Editor->SelStart, 1);
    h.Command(commands::cmSearchAgain);
    EXPECT_EQ(Editor->Text(), "abcb");
    EXPECT_EQ(Editor->SelStart, 3);
    // The other editors still repeat the replace.
    EXPECT_EQ(editor::EditorFlags, editor::efDoReplace);
}

TEST_F(CompareEditorTest, CommandsAreThoseOfAReadOnlyView) {
    editor::TEditor clip(tv::TRect(0, 0, 10, 1), nullptr, nullptr, nullptr, 64);
    clip.InsertText("ZZ", 2, true);
    editor::Clipboard = &clip;
    ASSERT_NE(Compare("abc", "abd"), nullptr);
    // Copy is in this list because nothing is selected yet. Paste is off although the clipboard
    // holds text, so it is the read-only view that disables it and not an empty clipboard.
    for (uint16_t command : {commands::cmUndo, commands::cmCut, commands::cmPaste, commands::cmClear,
                             commands::cmReplace, commands::cmCopy})
        EXPECT_FALSE(tv::TView::CommandEnabled(command)) << command;
    for (uint16_t command : {commands::cmFind, commands::cmSearchAgain, commands::cmGotoLine, commands::cmPrint})
        EXPECT_TRUE(tv::TView::CommandEnabled(command)) << command;

    Keys({tv::kbRight}, tv::kbLeftShift);
    EXPECT_TRUE(tv::TView::CommandEnabled(commands::cmCopy));
    for (uint16_t command : {commands::cmCut, commands::cmClear, commands::cmPaste})
        EXPECT_FALSE(tv::TView::CommandEnabled(command)) << command;
    // Moving without Shift drops the selection, and Copy must go off with it.
    Keys({tv::kbLeft});
    EXPECT_FALSE(tv::TView::CommandEnabled(commands::cmCopy));
}

TEST_F(CompareEditorTest, TextBlockGrowsInStepsAndHoldsTheLargestMerge) {
    ASSERT_NE(Compare("short", "short"), nullptr);
    // Five bytes of text already take a block of 512.
    EXPECT_EQ(Editor->BufSize, 512);
    Window->Close();
    // Two texts of the largest size with nothing in common merge into 65500 bytes.
    const std::string a(compare::MaxCompareSize, 'a');
    // Each text is 32750 bytes. As they share no letter, the merge keeps both whole, 2 * 32750 =
    // 65500, and the block has to grow to its upper limit to hold them.
    const std::string b(compare::MaxCompareSize, 'b');
    ASSERT_NE(Compare(a, b), nullptr);
    EXPECT_EQ(Editor->BufLen, 2 * compare::MaxCompareSize);
    EXPECT_EQ(Editor->BufSize, editor::MaxBufLength);
    EXPECT_EQ(AttrRow(0, 0, 2), (Attrs{First, First}));
}

}  // namespace
}  // namespace comparetest
