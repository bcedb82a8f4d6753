/*
 * Tests the editor and window for configuration texts, whose text is kept in a record of its own
 * and not in the window's stream image. StoreText writes that record and LoadText reads it back,
 * so a window is restored in two steps: first the views from the stream, then the text. The window
 * tests insert into the desktop and show that Esc and Close hide the window and leave it there
 * with its contents. The fixture's scripted dialog records the prompts, which lets tests check
 * that an error was reported or that nothing was asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "dos/allocation.h"
#include "edit_window_fixture.h"
#include "editor/config_edit_window.h"
#include "editor/editor_windows.h"
#include "editor/indicator.h"
#include "editor_fixture.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/memory_stream.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace {

using edtest::EditWindowTest;
using edtest::Script;
using namespace editor;
using namespace commands;

using ConfigEditorTest = EditWindowTest;

// Built without scroll bars or indicator, so the record tests need no window around the editor.
std::unique_ptr<TConfigEditor> MakeConfigEditor() {
    return std::make_unique<TConfigEditor>(tv::TRect(0, 0, 60, 10), nullptr, nullptr, nullptr);
}

// Low byte first, as words lie in the record: 300 is 0x012C and gives the bytes 2C 01.
std::string Word(uint16_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }

// Built from the data's range and not from a C string, so zero bytes inside the record stay in the
// result.
std::string Bytes(const tv::TMemoryStream& s) { return {s.Data().begin(), s.Data().end()}; }

TEST_F(ConfigEditorTest, TextRecordRoundTripsByteForByte) {
    std::string text = "DEVICE=C:\\DOS\\HIMEM.SYS\r\nFILES=30\nBUFFERS=20";
    // Adds every byte value once, zero and lone line ends included, so a conversion of any byte
    // would show. The 44 characters above and these 256 make 300.
    for (int c = 0; c < 256; ++c) text.push_back(static_cast<char>(c));
    auto ed = MakeConfigEditor();
    ASSERT_TRUE(edtest::Load(*ed, text));
    ed->SetSelect(3, 8, false);
    // Set by hand, so the check below proves that StoreText clears it.
    ed->Modified = true;

    tv::TMemoryStream s;
    ed->StoreText(s);
    // The record is the length, the text, then selection start, selection end and cursor: 2 + 300
    // + 6 = 308 bytes here. The false passed to SetSelect puts the cursor at the end of the
    // selection, so 8 appears twice.
    EXPECT_EQ(Bytes(s), Word(static_cast<uint16_t>(text.size())) + text + Word(3) + Word(8) + Word(8));
    EXPECT_FALSE(ed->Modified);

    s.Seek(0);
    auto loaded = MakeConfigEditor();
    loaded->LoadText(s);
    ASSERT_TRUE(s.Ok());
    EXPECT_EQ(s.Remaining(), 0u);
    EXPECT_EQ(loaded->Text(), text);
    EXPECT_EQ(loaded->SelStart, 3);
    EXPECT_EQ(loaded->SelEnd, 8);
    EXPECT_EQ(loaded->CurPtr, 8);
    EXPECT_FALSE(loaded->Modified);
    // The buffer is sized by the block rule for the text just loaded, not by what the editor was
    // created with.
    EXPECT_EQ(loaded->BufSize, ConfigEditorBlockSize(static_cast<uint32_t>(text.size())));
    EXPECT_TRUE(edtest::Invariants(*loaded));
    EXPECT_TRUE(Script().Calls.empty());

    // A cursor stored at the selection's start comes back there.
    loaded->SetSelect(3, 8, true);
    tv::TMemoryStream again;
    loaded->StoreText(again);
    again.Seek(0);
    auto reloaded = MakeConfigEditor();
    reloaded->LoadText(again);
    // With true the cursor sits at the start, so this record ends in 3, 8, 3 and the cursor must
    // come from its own word.
    EXPECT_EQ(reloaded->CurPtr, 3);
    EXPECT_EQ(reloaded->SelEnd, 8);
}

TEST_F(ConfigEditorTest, LoadTextIgnoresASelectionBeyondTheText) {
    tv::TMemoryStream s;
    // A record written by hand: three characters, but a selection from 1 to 9 and the cursor at 9.
    // The text is kept, while the selection is dropped whole and not cut to 1 to 3.
    s.WriteWord(3);
    s.Write("abc", 3);
    s.WriteWord(1);
    s.WriteWord(9);
    s.WriteWord(9);
    s.Seek(0);
    auto ed = MakeConfigEditor();
    ed->LoadText(s);
    EXPECT_EQ(ed->Text(), "abc");
    EXPECT_EQ(ed->CurPtr, 0);
    EXPECT_FALSE(ed->HasSelection());
}

TEST_F(ConfigEditorTest, TextTooLargeForMemoryIsEmptyAndTheNextRecordStillLoads) {
    // Both records lie back to back in one stream, 3000 characters and then 11, so the second is
    // readable only if the first is consumed to its end.
    tv::TMemoryStream s;
    auto big = MakeConfigEditor();
    ASSERT_TRUE(edtest::Load(*big, std::string(3000, 'x')));
    big->StoreText(s);
    auto small = MakeConfigEditor();
    ASSERT_TRUE(edtest::Load(*small, "PROMPT $P$G"));
    small->StoreText(s);
    s.Seek(0);

    auto first = MakeConfigEditor();
    auto second = MakeConfigEditor();
    {
        dos::ScopedAllocationFailures failures;
        // The limit lies between the two sizes. It is set after the stores and after both editors
        // are built, so only the loads run under it.
        dos::FailAllocationsAbove(1024);
        first->LoadText(s);
        second->LoadText(s);
    }
    ASSERT_TRUE(s.Ok());
    EXPECT_EQ(first->Text(), "");
    EXPECT_EQ(second->Text(), "PROMPT $P$G");
    // One prompt for two loads: the large text reports the shortage and the small one loads
    // silently.
    ASSERT_EQ(Script().Calls.size(), 1u);
    EXPECT_EQ(Script().Calls[0].Code, edOutOfMemory);
}

TEST_F(ConfigEditorTest, SaveIsSwallowedAndBroadcastsTravelOn) {
    auto* w = tv::DeskTop->Insert(
        std::make_unique<TConfigEditWindow>(tv::TRect(0, 0, 50, 12), ConfigWindowTitle("Work", false)));
    ASSERT_TRUE(w->Editor->GetState(tv::sfActive));
    // Both commands are switched off before typing, so that an editor enabling them on its first
    // change would be noticed.
    tv::TView::DisableCommand(tv::cmSave);
    tv::TView::DisableCommand(tv::cmSaveAll);
    h_.Type("x");
    EXPECT_FALSE(tv::TView::CommandEnabled(tv::cmSave)) << "a configuration text is saved with the list";
    EXPECT_FALSE(tv::TView::CommandEnabled(tv::cmSaveAll));

    tv::TEvent save = tv::TEvent::Command(tv::cmSave);
    w->Editor->HandleEvent(save);
    // The event is used up although nothing was written: Modified stays set, because the text
    // still waits to be stored with its configuration.
    EXPECT_EQ(save.What, tv::evNothing);
    EXPECT_TRUE(w->Editor->Modified);

    w->Editor->CanUndo = false;
    tv::TEvent undoOn;
    // Built by hand and passed straight to the editor, so its What can be read afterwards. It must
    // remain a broadcast, or views later in line would miss the option.
    undoOn.What = tv::evBroadcast;
    undoOn.Message.Command = cmUndoOn;
    w->Editor->HandleEvent(undoOn);
    EXPECT_TRUE(w->Editor->CanUndo);
    EXPECT_EQ(undoOn.What, tv::evBroadcast);
}

TEST_F(ConfigEditorTest, WindowTitleLayoutAndEsc) {
    auto made = std::make_unique<TConfigEditWindow>(tv::TRect(0, 0, 50, 12), ConfigWindowTitle("Work", true));
    // Keeps a plain pointer, since the desktop takes ownership when the window is moved into it
    // further down.
    TConfigEditWindow* w = made.get();
    EXPECT_EQ(w->Title, "\"Work\"(Autoexec)");
    EXPECT_EQ(ConfigWindowTitle("Work", false), "\"Work\"(Config)");
    EXPECT_EQ(w->Number, tv::wnNoNumber);
    EXPECT_TRUE(w->Options & tv::ofTileable);
    // The 50 by 12 window keeps a one-cell frame around the editor. The indicator and the
    // horizontal scroll bar share the bottom row, in columns 2 to 15 and 18 to 47; right and
    // bottom edges are exclusive.
    EXPECT_EQ(w->Editor->GetBounds(), tv::TRect(1, 1, 49, 11));
    EXPECT_EQ(w->Editor->HScrollBar->GetBounds(), tv::TRect(18, 11, 48, 12));
    EXPECT_EQ(w->Editor->VScrollBar->GetBounds(), tv::TRect(49, 1, 50, 11));
    EXPECT_EQ(w->Editor->Indicator->GetBounds(), tv::TRect(2, 11, 16, 12));
    tv::TPoint min, max;
    w->SizeLimits(min, max);
    EXPECT_EQ(min.X, MinEditWindowWidth);

    tv::DeskTop->Insert(std::move(made));
    w->Editor->CanUndo = true;
    h_.Type("text");
    h_.Press(tv::kbEsc);
    EXPECT_TRUE(tv::DeskTop->Contains(w));
    EXPECT_FALSE(w->GetState(tv::sfVisible));
    EXPECT_EQ(w->Editor->Text(), "text") << "the text stays with its configuration";
    w->Show();
    w->Select();
    EXPECT_EQ(w->Editor->CurPtr, 4);
    // The undo run survives hiding and showing.
    h_.Command(tv::cmUndo);
    // One undo removes all four letters, so the typed word still counts as a single run.
    EXPECT_EQ(w->Editor->Text(), "");
}

TEST_F(ConfigEditorTest, CloseHidesOnlyAWindowThatCanBeSeen) {
    auto* config = tv::DeskTop->Insert(
        std::make_unique<TConfigEditWindow>(tv::TRect(5, 2, 40, 10), ConfigWindowTitle("Work", true)));
    // The cover spans columns 0 to 59 and rows 0 to 14, which hides the whole window at columns 5
    // to 39 and rows 2 to 9.
    auto* cover = tv::DeskTop->Insert(std::make_unique<tv::TWindow>(tv::TRect(0, 0, 60, 15), "Cover", tv::wnNoNumber));
    h_.App().Present();

    config->Close();
    EXPECT_TRUE(config->GetState(tv::sfVisible)) << "a covered window stays";
    // From column 20 on the cover still overlaps, but columns 5 to 19 of the window come into
    // view. A partly visible window is enough for Close to hide it.
    cover->MoveTo(20, 0);
    h_.App().Present();
    config->Close();
    EXPECT_FALSE(config->GetState(tv::sfVisible));
    EXPECT_TRUE(tv::DeskTop->Contains(config));
}

TEST_F(ConfigEditorTest, StreamRoundTripsWithoutTheText) {
    // Objects are rebuilt from the type numbers in the stream, so the view, window and editor
    // types must be registered before Put and GetAs.
    tv::RegisterViews();
    tv::RegisterWindows();
    RegisterEditors();
    RegisterEditorWindows();
    auto w = std::make_unique<TConfigEditWindow>(tv::TRect(0, 0, 50, 12), ConfigWindowTitle("Work", false));
    ASSERT_TRUE(edtest::Load(*w->Editor, "FILES=30"));
    w->Editor->CanUndo = false;

    // The editor's own image is the plain editor image.
    tv::TMemoryStream editorImage;
    tv::TMemoryStream plainImage;
    w->Editor->Store(editorImage);
    // The qualified call bypasses any override, so equal images show that the configuration editor
    // adds nothing of its own, its text included.
    w->Editor->TEditor::Store(plainImage);
    EXPECT_EQ(editorImage.Data(), plainImage.Data());
    EXPECT_EQ(w->Editor->StreamType(), 1000);
    EXPECT_EQ(w->StreamType(), 1001);

    tv::TMemoryStream s;
    s.Put(w.get());
    ASSERT_TRUE(s.Ok());
    EXPECT_EQ(Bytes(s).find("FILES=30"), std::string::npos);
    s.Seek(0);
    auto loaded = s.GetAs<TConfigEditWindow>();
    ASSERT_TRUE(s.Ok());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Title, "\"Work\"(Config)");
    ASSERT_NE(loaded->Editor, nullptr);
    EXPECT_TRUE(loaded->Contains(loaded->Editor));
    // The loaded editor is empty but usable: it passes the validity check before any text record
    // is read.
    EXPECT_TRUE(loaded->Editor->Valid(tv::cmValid));
    EXPECT_EQ(loaded->Editor->Text(), "");
    EXPECT_FALSE(loaded->Editor->CanUndo);
    EXPECT_TRUE(loaded->Contains(loaded->Editor->HScrollBar));
    EXPECT_TRUE(loaded->Contains(loaded->Editor->Indicator));

    // The text record then fills the loaded editor.
    tv::TMemoryStream record;
    w->Editor->StoreText(record);
    record.Seek(0);
    loaded->Editor->LoadText(record);
    EXPECT_EQ(loaded->Editor->Text(), "FILES=30");
}

}  // namespace
