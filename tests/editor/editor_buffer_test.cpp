/*
 * Runs scripted edits against the editor's gap buffer and compares text, positions and sizes with
 * worked results. Text enters through MakeEditor or Load, is changed by calls such as InsertText,
 * DeleteRange and SetCurPtr, and is then rendered by Marked and cross-checked by Invariants.
 * Capacity, undo and cursor are linked: the unused part of the block lies at the cursor and also
 * holds the bytes deleted for undo, so these take room until the cursor moves. Several
 * expectations therefore depend on the exact order of edits and cursor moves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"

using editor::TEditor;
using namespace edtest;

namespace {

// Tests that start editors or expect dialogs use this fixture; the two block size tests call plain
// functions and need no editor state.
class BufferTest : public ::testing::Test {
protected:
    // Clears the dialog log before the test body, so a comparison with a one-element vector also
    // proves that exactly one dialog was asked for.
    ScopedEditorGlobals globals_;
    dos::ScopedAllocationFailures failures_;
};

// --- Capacity.

TEST_F(BufferTest, FixedBlockTakesTextUpToItsSizeAndRefusesMore) {
    auto e = MakeEditor("", 148);
    // With undo on, the ten bytes replaced by the last insertion would stay in the block and leave
    // no room for the new ten.
    e->CanUndo = false;
    ASSERT_TRUE(Type(*e, std::string(148, 'x')));
    EXPECT_EQ(e->BufSize, 148);
    // Replacing these 10 bytes with 11 would need 148 - 10 + 11 = 149 bytes, one more than the
    // block has.
    e->SetSelect(10, 20, false);
    EXPECT_FALSE(Type(*e, std::string(11, 'y')));
    EXPECT_EQ(DialogLog(), std::vector<int>{editor::edOutOfMemory});
    // Nothing changed but the selection, which is gone; the cursor stays.
    EXPECT_EQ(e->Text(), std::string(148, 'x'));
    // The empty selection rests at 10 while the cursor is at 20. Invariants accepts this, because
    // it compares the cursor with the selection ends only when something is selected.
    EXPECT_EQ(e->SelStart, 10);
    EXPECT_EQ(e->SelEnd, 10);
    EXPECT_EQ(e->CurPtr, 20);
    EXPECT_TRUE(Invariants(*e));
    // Typing then goes in at the cursor, replacing nothing.
    e->SetSelect(20, 30, false);
    // 148 - 10 + 10 = 148 fills the block to the last byte, so this is the largest insertion that
    // can succeed here.
    EXPECT_TRUE(Type(*e, std::string(10, 'y')));
    EXPECT_TRUE(Invariants(*e));
}

TEST(BlockSizeTest, FileEditorGrowsInSteps) {
    struct Case {
        uint32_t request;
        uint16_t block;
    };
    // Requests round up to a multiple of 4096, with one step as the minimum: 4097 gives 8192.
    // Above 61440 the next multiple would be 65536, which a uint16_t cannot hold, so the size is
    // capped at 65520.
    for (const Case& c : {Case{0, 4096}, Case{1, 4096}, Case{4096, 4096}, Case{4097, 8192}, Case{5000, 8192},
                          Case{61440, 61440}, Case{61441, 65520}, Case{65520, 65520}}) {
        EXPECT_EQ(editor::FileEditorBlockSize(c.request), c.block) << c.request;
    }
}

TEST(BlockSizeTest, ConfigEditorGrowsInStepsAboveTheRequest) {
    struct Case {
        uint32_t request;
        uint16_t block;
    };
    // A whole step is added even when the request is already a multiple of 512: 511 gives 512, but
    // 512 gives 1024. Past 61440 the size goes straight to 65520, so 61441 does not get the 61952
    // that the step alone would yield.
    for (const Case& c : {Case{0, 512}, Case{1, 512}, Case{511, 512}, Case{512, 1024}, Case{1000, 1024},
                          Case{61439, 61440}, Case{61440, 61952}, Case{61441, 65520}}) {
        EXPECT_EQ(editor::ConfigEditorBlockSize(c.request), c.block) << c.request;
    }
}

TEST_F(BufferTest, ResizableBlockStartsEmptyAndFollowsTheText) {
    ResizableEditor e(4096);
    ASSERT_TRUE(e.IsValid);
    // A resizable editor is valid with no capacity at all. BufSize 0 alone thus does not mean
    // failure; IsValid tells the two apart.
    EXPECT_EQ(e.BufSize, 0);
    ASSERT_TRUE(Load(e, std::string(5000, 'a')));
    EXPECT_EQ(e.BufSize, 8192);
    e.SetCurPtr(2500, 0);
    // The cursor sits at the start of the selection, so deleting 1000 bytes leaves it at 2500 and
    // the later move to 0 is a real move.
    e.SetSelect(2500, 3500, true);
    e.DeleteSelect();
    EXPECT_EQ(e.BufLen, 4000);
    // The deleted bytes are kept for undo until the cursor moves.
    EXPECT_EQ(e.BufSize, 8192);
    // Before the move, 4000 text bytes plus 1000 undo bytes need 8192. Once the undo bytes are
    // dropped, 4000 fits one step. The text after the cursor lies at the end of the block, so
    // shrinking has to carry it along.
    e.SetCurPtr(0, 0);
    EXPECT_EQ(e.BufSize, 4096);
    EXPECT_EQ(e.Text(), std::string(4000, 'a'));
    EXPECT_TRUE(Invariants(e));
}

TEST_F(BufferTest, ResizableBlockKeepsTextAndUndoBytesWhileGrowing) {
    ResizableEditor e(512);
    ASSERT_TRUE(Load(e, "head|tail"));
    e.SetCurPtr(4, 0);
    e.SetSelect(4, 5, true);
    e.DeleteSelect();  // "|" is now an undo byte below the text after the gap
    // 8 bytes of text, 1 undo byte and 600 new ones make 609, which takes the 512 block to 1024.
    // Growth must move the undo byte together with "tail", or the Undo below would bring back a
    // wrong character.
    ASSERT_TRUE(Type(e, std::string(600, 'n')));
    EXPECT_EQ(e.BufSize, 1024);
    EXPECT_EQ(e.Text(), "head" + std::string(600, 'n') + "tail");
    EXPECT_TRUE(Invariants(e));
    e.Undo();
    EXPECT_EQ(e.Text(), "head|tail");
    EXPECT_TRUE(Invariants(e));
}

TEST_F(BufferTest, AskingForLessThanTheTextKeepsTheBlock) {
    ResizableEditor e(512);
    ASSERT_TRUE(Load(e, std::string(5000, 'a')));
    EXPECT_EQ(e.BufSize, 5120);
    // A loader replacing the text asks for the new size first.
    EXPECT_TRUE(e.SetBufSize(100));
    EXPECT_EQ(e.BufSize, 5120);
    EXPECT_EQ(e.Text(), std::string(5000, 'a'));
    // Load asks for its size while the old 5000 bytes still count, so that request cannot shrink
    // the block. The smaller size is checked after the next cursor move.
    ASSERT_TRUE(Load(e, "short"));
    EXPECT_EQ(e.Text(), "short");
    e.SetCurPtr(5, 0);
    EXPECT_EQ(e.BufSize, 512);
    EXPECT_TRUE(Invariants(e));
}

TEST_F(BufferTest, RefusedGrowthChangesNothing) {
    ResizableEditor e(4096);
    // The text fills the 4096 block exactly, so a single typed byte forces an allocation.
    ASSERT_TRUE(Load(e, std::string(4096, 'a')));
    e.SetCurPtr(100, 0);
    dos::FailNextAllocations(1);
    EXPECT_FALSE(Type(e, "b"));
    EXPECT_EQ(DialogLog(), std::vector<int>{editor::edOutOfMemory});
    EXPECT_EQ(e.BufSize, 4096);
    EXPECT_EQ(e.Text(), std::string(4096, 'a'));
    EXPECT_FALSE(e.Modified);
    EXPECT_TRUE(Invariants(e));
    // The forced failure covered one allocation, so the same insertion now goes through, which
    // shows that the refusal left the editor usable.
    EXPECT_TRUE(Type(e, "b"));
    EXPECT_EQ(e.BufSize, 8192);
}

TEST_F(BufferTest, NoBlockAtConstructionMakesAnInvalidEditor) {
    // Has to come before the constructor, which is where the block is allocated.
    dos::FailNextAllocations(1);
    TEditor e(tv::TRect(0, 0, 10, 5), nullptr, nullptr, nullptr, 100);
    EXPECT_FALSE(e.IsValid);
    EXPECT_FALSE(e.Valid(tv::cmValid));
    EXPECT_EQ(e.BufSize, 0);
    EXPECT_EQ(DialogLog(), std::vector<int>{editor::edOutOfMemory});
}

TEST_F(BufferTest, FullTextTakesAByteAfterADeleteOnlyWhenTheUndoBytesAreGone) {
    struct Case {
        const char* name;
        bool canUndo;
        bool moveBetween;
        bool accepted;
    };
    for (const Case& c : {Case{"undo on", true, false, false}, Case{"undo off", false, false, true},
                          Case{"cursor moved", true, true, true}}) {
        ResizableEditor e(4096);
        // 65520 is the largest text the editor accepts, so growing the block cannot make room and
        // only the undo bytes decide the outcome.
        ASSERT_TRUE(Load(e, std::string(65520, 'a')));
        EXPECT_EQ(e.BufSize, 65520);
        e.CanUndo = c.canUndo;
        e.SetCurPtr(65520, 0);
        EXPECT_FALSE(Type(e, "x")) << c.name;
        // Backspaces one byte. With undo on, 65519 bytes of text plus the saved byte still fill
        // the block, so the next insertion is refused.
        e.DeleteRange(e.PrevChar(e.CurPtr), e.CurPtr, true);
        EXPECT_EQ(e.BufLen, 65519) << c.name;
        if (c.moveBetween) {
            // The cursor goes away and comes back: the first move gives up the saved byte, the
            // second restores the typing position, so the insertion differs from the "undo on"
            // case in nothing else.
            e.SetCurPtr(0, 0);
            e.SetCurPtr(65519, 0);
        }
        EXPECT_EQ(Type(e, "x"), c.accepted) << c.name;
        EXPECT_TRUE(Invariants(e)) << c.name;
    }
}

// --- The primitive and its invariants.

TEST_F(BufferTest, EditsKeepEveryInvariant) {
    auto e = MakeEditor("line one\r\nline two\r\n\tthree", 256);
    struct Step {
        const char* name;
        std::function<void(TEditor&)> apply;
    };
    // The steps share one editor and each starts from the state the previous one left, so
    // inserting or reordering a step changes what the later ones test.
    const std::vector<Step> steps = {
        {"type at start", [](TEditor& x) { Type(x, "ab\r\ncd"); }},
        {"move right", [](TEditor& x) { x.SetCurPtr(x.NextChar(x.CurPtr), 0); }},
        {"select to line 3", [](TEditor& x) { x.SetCurPtr(20, editor::smExtend); }},
        {"replace selection", [](TEditor& x) { Type(x, "XY\r\n"); }},
        {"select backwards", [](TEditor& x) { x.SetCurPtr(2, editor::smExtend); }},
        {"delete selection", [](TEditor& x) { x.DeleteSelect(); }},
        {"undo", [](TEditor& x) { x.Undo(); }},
        {"delete range around cursor", [](TEditor& x) { x.DeleteRange(0, x.NextLine(x.CurPtr), false); }},
        {"to end", [](TEditor& x) { x.SetCurPtr(x.BufLen, 0); }},
        {"backspace", [](TEditor& x) { x.DeleteRange(x.PrevChar(x.CurPtr), x.CurPtr, true); }},
        {"new line", [](TEditor& x) { x.NewLine(); }},
        {"select lines", [](TEditor& x) { x.SetCurPtr(0, editor::smExtend | editor::smDouble); }},
        {"select text", [](TEditor& x) { x.InsertText("sel", 3, true); }},
        {"undo again", [](TEditor& x) { x.Undo(); }},
    };
    for (const Step& step : steps) {
        step.apply(*e);
        // Stops at the first broken step, since later steps would run on a damaged buffer. The
        // marked text shows the state at that point.
        ASSERT_TRUE(Invariants(*e)) << "after " << step.name << ": " << Marked(*e);
    }
}

TEST_F(BufferTest, InsertAndDeleteResults) {
    struct Case {
        const char* text;
        uint16_t start, end;
        bool cursorAtStart;
        const char* insert;
        bool select;
        const char* result;
    };
    // Inserted text replaces the selection, whichever end the cursor was on. An empty insertion
    // just deletes it, and the select flag leaves the new text selected, as in "[Z]bc".
    const Case cases[] = {
        {"abc", 1, 1, false, "X", false, "aX|bc"}, {"abc", 1, 2, false, "XY", false, "aXY|c"},
        {"abc", 1, 2, true, "XY", false, "aXY|c"}, {"abc", 0, 3, false, "", false, "|"},
        {"abc", 0, 1, false, "Z", true, "[Z]bc"},  {"a\r\nb", 1, 3, false, "", false, "a|b"},
    };
    for (const Case& c : cases) {
        auto e = MakeEditor(c.text);
        e->SetSelect(c.start, c.end, c.cursorAtStart);
        EXPECT_TRUE(e->InsertText(c.insert, static_cast<uint32_t>(std::strlen(c.insert)), c.select));
        EXPECT_EQ(Marked(*e), c.result) << c.text;
        EXPECT_TRUE(e->Modified);
        EXPECT_TRUE(Invariants(*e));
    }
}

TEST_F(BufferTest, BackspaceAndDelTreatCrLfAsOneCharacter) {
    struct Case {
        const char* text;
        uint16_t cursor;
        bool backspace;
        const char* result;
    };
    // For "ab\r\ncd", PrevChar(4) is 2 and NextChar(2) is 4, so both bytes go at once; a lone CR
    // or LF counts as one character. At either end of the text the range is empty and nothing is
    // deleted.
    const Case cases[] = {
        {"ab\r\ncd", 4, true, "ab|cd"}, {"ab\r\ncd", 2, false, "ab|cd"}, {"ab\ncd", 3, true, "ab|cd"},
        {"ab\ncd", 2, false, "ab|cd"},  {"ab\rcd", 2, false, "ab|cd"},   {"ab", 0, true, "|ab"},
        {"ab", 2, false, "ab|"},
    };
    for (const Case& c : cases) {
        auto e = MakeEditor(c.text);
        e->SetCurPtr(c.cursor, 0);
        if (c.backspace) {
            e->DeleteRange(e->PrevChar(e->CurPtr), e->CurPtr, true);
        } else {
            e->DeleteRange(e->CurPtr, e->NextChar(e->CurPtr), true);
        }
        EXPECT_EQ(Marked(*e), c.result) << c.text << " at " << c.cursor;
        EXPECT_TRUE(Invariants(*e));
    }
}

TEST_F(BufferTest, ClipboardNeverBecomesModified) {
    auto clip = MakeEditor("");
    // Being the program-wide clipboard is what exempts this editor; the same insertion marks an
    // ordinary one as modified. The fixture resets the pointer after the test.
    editor::Clipboard = clip.get();
    Type(*clip, "x");
    EXPECT_FALSE(clip->Modified);
}

TEST_F(BufferTest, SetBufLenResetsTheEditingState) {
    auto e = MakeEditor("one\rtwo\rthree");
    EXPECT_EQ(e->Limit.Y, 3);
    EXPECT_EQ(e->CurPtr, 0);
    // All of the block that is not text is gap. With the cursor at 0, the 13 bytes lie behind it
    // at the end of the block.
    EXPECT_EQ(e->GapLen, 1024 - 13);
    EXPECT_FALSE(e->Modified);
    EXPECT_EQ(e->Text(), "one\rtwo\rthree");
}

// --- Positions.

TEST_F(BufferTest, LineBoundaries) {
    // 0 a, 1 CR, 2 LF, 3 b, 4 LF, 5 c, 6 CR, 7 d
    auto e = MakeEditor("a\r\nb\nc\rd");
    // Splits the storage at 5, so the checks below read across the gap in both directions.
    e->SetCurPtr(5, 0);  // the gap in the middle changes nothing
    struct Case {
        uint16_t p, start, end, next, prev;
    };
    // Only CR ends a line: the lone LF at 4 does not, so position 5 belongs to the line from 3 to
    // 6. CR LF is stepped over as a pair, as NextChar(1) = 3 and PrevChar(3) = 1 show. Position 2
    // lies inside the pair and moves by single bytes.
    for (const Case& c : {Case{0, 0, 1, 1, 0}, Case{1, 0, 1, 3, 0}, Case{3, 3, 6, 4, 1}, Case{5, 3, 6, 6, 4},
                          Case{7, 7, 8, 8, 6}, Case{8, 7, 8, 8, 7}, Case{2, 2, 6, 3, 1}}) {
        EXPECT_EQ(e->LineStart(c.p), c.start) << c.p;
        EXPECT_EQ(e->LineEnd(c.p), c.end) << c.p;
        EXPECT_EQ(e->NextChar(c.p), c.next) << c.p;
        EXPECT_EQ(e->PrevChar(c.p), c.prev) << c.p;
    }
    EXPECT_EQ(e->NextLine(0), 3);
    EXPECT_EQ(e->PrevLine(3), 0);
    EXPECT_EQ(e->PrevLine(7), 3);
}

TEST_F(BufferTest, ColumnsWithTabs) {
    auto e = MakeEditor("ab\tc\t\tx\ty");
    struct Case {
        uint16_t p;
        int column;
    };
    // Tab stops are 8 columns apart. The tab at 2 starts in column 2 and puts "c" in column 8; the
    // tab at 4 starts in column 9 and ends at 16. CharPtr must invert CharPos at each of these
    // positions.
    for (const Case& c : {Case{2, 2}, Case{3, 8}, Case{4, 9}, Case{5, 16}, Case{6, 24}, Case{7, 25}, Case{8, 32}}) {
        EXPECT_EQ(e->CharPos(0, c.p), c.column) << c.p;
        EXPECT_EQ(e->CharPtr(0, c.column), c.p) << c.column;
    }
    // A column inside a tab's span gives the tab itself.
    EXPECT_EQ(e->CharPtr(0, 5), 2);
    EXPECT_EQ(e->CharPtr(0, 15), 4);
    // A column beyond the end stops at the end of the text.
    EXPECT_EQ(e->CharPtr(0, 200), e->BufLen);
}

TEST_F(BufferTest, LineMoveKeepsTheColumnWhereTheLineIsLongEnough) {
    auto e = MakeEditor("0123456789abc\r\nshort\r\n0123456789abcdef\r\nlast");
    e->SetCurPtr(10, 0);
    // Column 10 does not exist in "short", which starts at 15, so the move stops at the end of
    // that line: 15 + 5 = 20.
    e->SetCurPtr(e->LineMove(e->CurPtr, 1), 0);
    EXPECT_EQ(e->CurPtr, 20);  // the CR of "short"
    e->SetCurPtr(e->LineMove(e->CurPtr, 1), 0);
    EXPECT_EQ(e->CurPos.X, 5);  // no earlier column is remembered
    EXPECT_EQ(e->CurPos.Y, 2);
    // Moves past the last line end at the end of the text, and a move above the first line goes to
    // 0 rather than keeping column 3.
    EXPECT_EQ(e->LineMove(e->CurPtr, 5), e->BufLen);
    EXPECT_EQ(e->LineMove(3, -1), 0);
    EXPECT_EQ(e->LineMove(e->CurPtr, -2), 5);
}

// --- Selection and cursor.

TEST_F(BufferTest, SetCurPtrSelectionModes) {
    const std::string text = "one\r\ntwo\r\nthree\r\nfour";
    struct Case {
        const char* name;
        uint16_t from;
        uint16_t to;
        uint8_t mode;
        const char* marked;
    };
    // Extending keeps the starting position as the fixed end. smDouble widens both ends to whole
    // lines including the line end: 6 and 11 lie in "two" and "three", so the selection runs from
    // 5 to 17. Without smExtend it takes the one line under the target.
    const Case cases[] = {
        {"plain move", 2, 7, 0, "one\r\ntw|o\r\nthree\r\nfour"},
        {"extend right", 2, 7, editor::smExtend, "on[e\r\ntw]o\r\nthree\r\nfour"},
        {"extend left", 7, 2, editor::smExtend, "on[e\r\ntw]o\r\nthree\r\nfour"},
        {"lines down", 6, 11, editor::smExtend | editor::smDouble, "one\r\n[two\r\nthree\r\n]four"},
        {"lines up", 11, 6, editor::smExtend | editor::smDouble, "one\r\n[two\r\nthree\r\n]four"},
        {"one line", 6, 6, editor::smDouble, "one\r\n[two\r\n]three\r\nfour"},
    };
    for (const Case& c : cases) {
        auto e = MakeEditor(text);
        e->SetCurPtr(c.from, 0);
        e->SetCurPtr(c.to, c.mode);
        EXPECT_EQ(Marked(*e), c.marked) << c.name;
        EXPECT_TRUE(Invariants(*e)) << c.name;
    }
}

TEST_F(BufferTest, ExtendingShrinksFromTheCursorEnd) {
    auto e = MakeEditor("abcdef");
    e->SetCurPtr(1, 0);
    for (int i = 0; i < 3; ++i) e->SetCurPtr(e->NextChar(e->CurPtr), editor::smExtend);
    EXPECT_EQ(Marked(*e), "a[bcd]ef");
    // The fixed end is the one opposite the cursor, here 1, so a step back pulls the right end
    // from 4 to 3.
    e->SetCurPtr(e->PrevChar(e->CurPtr), editor::smExtend);
    EXPECT_EQ(Marked(*e), "a[bc]def");
    EXPECT_EQ(e->CurPtr, 3);
}

TEST_F(BufferTest, SelectAndHide) {
    auto e = MakeEditor("abcdef");
    e->SetSelect(1, 4, true);
    EXPECT_EQ(e->CurPtr, 1);
    // Entering selecting mode drops the existing selection, so the next extension starts from the
    // cursor.
    e->StartSelect();
    EXPECT_TRUE(e->Selecting);
    EXPECT_FALSE(e->HasSelection());
    e->SetSelect(1, 4, false);
    e->HideSelect();
    EXPECT_FALSE(e->Selecting);
    EXPECT_EQ(Marked(*e), "abcd|ef");
}

// --- New line.

TEST_F(BufferTest, NewLineCopiesTheLeadingBlanksBeforeTheCursor) {
    struct Case {
        bool autoIndent;
        uint16_t cursor;
        const char* result;
    };
    // Blanks are copied only up to the cursor. At 2, two of the four are copied and the other two
    // move down with the text, so "x" keeps its column.
    for (const Case& c :
         {Case{true, 5, "    x\r\n    | = 1"}, Case{true, 2, "  \r\n  |  x = 1"}, Case{false, 5, "    x\r\n| = 1"}}) {
        auto e = MakeEditor("    x = 1");
        e->AutoIndent = c.autoIndent;
        e->SetCurPtr(c.cursor, 0);
        e->NewLine();
        EXPECT_EQ(Marked(*e), c.result);
        EXPECT_TRUE(Invariants(*e));
    }
}

// --- Undo.

TEST_F(BufferTest, UndoOfOneTypedRunWithBackspace) {
    auto e = MakeEditor("xy");
    e->SetCurPtr(1, 0);
    Type(*e, "a");
    Type(*e, "b");
    // Takes "b" back out of the typed run instead of saving it for undo. The run is then "ac", and
    // Undo removes two bytes without bringing "b" back.
    e->DeleteRange(e->PrevChar(e->CurPtr), e->CurPtr, true);
    Type(*e, "c");
    EXPECT_EQ(e->Text(), "xacy");
    e->Undo();
    EXPECT_EQ(Marked(*e), "x|y");
    EXPECT_TRUE(Invariants(*e));
}

TEST_F(BufferTest, MovingTheCursorEndsTheRun) {
    auto e = MakeEditor("xy");
    Type(*e, "a");
    // Starts a new run, so Undo removes "b" and leaves the earlier "a" in place.
    e->SetCurPtr(3, 0);
    Type(*e, "b");
    e->Undo();
    EXPECT_EQ(Marked(*e), "axy|");
}

TEST_F(BufferTest, UndoRestoresDeletedTextSelectedAndOnlyOnce) {
    struct Case {
        const char* name;
        std::function<void(TEditor&)> edit;
        const char* afterEdit;
    };
    // Forward deletes add the newer byte after the saved ones, backspaces add it in front; both
    // must give "bc" in text order. The replacing cases also remove the typed "Z".
    const Case cases[] = {
        {"delete forward",
         [](TEditor& x) {
             x.SetCurPtr(1, 0);
             x.DeleteRange(1, 2, true);
             x.DeleteRange(1, 2, true);
         },
         "a|def"},
        {"backspaces",
         [](TEditor& x) {
             x.SetCurPtr(3, 0);
             x.DeleteRange(2, 3, true);
             x.DeleteRange(1, 2, true);
         },
         "a|def"},
        {"replace right to left",
         [](TEditor& x) {
             x.SetSelect(1, 3, true);
             Type(x, "Z");
         },
         "aZ|def"},
        {"replace left to right",
         [](TEditor& x) {
             x.SetSelect(1, 3, false);
             Type(x, "Z");
         },
         "aZ|def"},
        {"delete word",
         [](TEditor& x) {
             x.SetCurPtr(1, 0);
             x.DeleteRange(1, 3, false);
         },
         "a|def"},
    };
    for (const Case& c : cases) {
        auto e = MakeEditor("abcdef");
        c.edit(*e);
        EXPECT_EQ(Marked(*e), c.afterEdit) << c.name;
        e->Undo();
        EXPECT_EQ(Marked(*e), "a[bc]def") << c.name;
        EXPECT_TRUE(Invariants(*e)) << c.name;
        // A second Undo finds nothing saved and must not act as a redo.
        e->Undo();
        EXPECT_EQ(Marked(*e), "a[bc]def") << c.name;
    }
}

TEST_F(BufferTest, UndoOfTypedTextOverASelectionRestoresTheSelection) {
    auto e = MakeEditor("abcdef");
    e->SetSelect(1, 3, false);
    Type(*e, "X");
    Type(*e, "Y");
    e->DeleteRange(e->PrevChar(e->CurPtr), e->CurPtr, true);
    e->DeleteRange(e->PrevChar(e->CurPtr), e->CurPtr, true);
    // The first two backspaces use up "Y" and "X"; this one reaches the original "a", which joins
    // the saved "bc" in front, so Undo restores all of "abc".
    e->DeleteRange(e->PrevChar(e->CurPtr), e->CurPtr, true);
    EXPECT_EQ(e->Text(), "def");
    e->Undo();
    EXPECT_EQ(Marked(*e), "[abc]def");
}

TEST_F(BufferTest, NothingIsKeptWithUndoOff) {
    auto e = MakeEditor("abc");
    e->CanUndo = false;
    Type(*e, "x");
    e->DeleteRange(0, 1, true);
    EXPECT_EQ(e->DelCount, 0);
    EXPECT_EQ(e->InsCount, 0);
    // With both counts at zero there is nothing to remove or restore, so the call leaves the text
    // as it is.
    e->Undo();
    EXPECT_EQ(e->Text(), "abc");
}

// --- Words.

TEST_F(BufferTest, WordSteps) {
    struct Case {
        const char* text;
        uint16_t from;
        uint16_t next;
        uint16_t prev;
    };
    // NextWord passes a word and the blanks after it but stops at punctuation: "foo.bar" goes from
    // 1 to 3, "foo  bar" from 0 to 5. PrevWord passes blanks or punctuation and then the whole
    // word before it. Digits and underscore belong to words; byte 0xE9 does not, so the step from
    // 4 ends at 5 and not at 7.
    const Case cases[] = {
        {"foo.bar", 1, 3, 0},  {"foo.bar", 3, 4, 0}, {"foo.bar", 4, 7, 0},       {"foo  bar", 0, 5, 0},
        {"foo  bar", 8, 8, 5}, {"a\r\nb", 1, 3, 0},  {"x_1 \xe9t\xe9", 0, 4, 0}, {"x_1 \xe9t\xe9", 4, 5, 0},
        {"ab  cd", 4, 6, 0},   {"ab, cd", 6, 6, 4},
    };
    for (const Case& c : cases) {
        auto e = MakeEditor(c.text);
        EXPECT_EQ(e->NextWord(c.from), c.next) << c.text << " from " << c.from;
        EXPECT_EQ(e->PrevWord(c.from), c.prev) << c.text << " from " << c.from;
    }
}

}  // namespace
