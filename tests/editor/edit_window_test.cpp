/*
 * Tests file editor windows, the clipboard window and their dealings with a configuration window,
 * from opening to saving, closing and streaming. Files come from a temporary machine folder, and
 * user input goes through a headless application whose screen rows can be read back. Prompts are
 * answered from the fixture's queue, so a test fills the queue before the key or command that
 * raises the question. With the queue empty the answer is Cancel, which makes an unexpected
 * question stop the action. Several tests change global editor defaults and flags; the fixture's
 * TearDown resets them.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/commands.h"
#include "edit_window_fixture.h"
#include "editor/config_edit_window.h"
#include "editor/editor_windows.h"
#include "editor/indicator.h"
#include "editor/machine_context.h"
#include "editor_fixture.h"
#include "tv/dialog.h"
#include "tv/memory_stream.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace {

using edtest::EditWindowTest;
using edtest::Script;
using namespace editor;
using namespace commands;

// Carries no data pointer and drops the result, so callers judge a broadcast by the state it
// leaves behind.
void Broadcast(tv::TView* receiver, uint16_t command) { tv::message(receiver, tv::evBroadcast, command, nullptr); }

// Needed before a window is put on a stream or read from it, since the window brings its scroll
// bars, indicator and editor along.
void RegisterAll() {
    tv::RegisterViews();
    tv::RegisterWindows();
    RegisterEditors();
    RegisterEditorWindows();
}

// A window's title row on the screen.
std::string TitleRow(tvtest::TestHarness<>& h, tv::TView* w) { return h.Row(w->MakeGlobal(tv::TPoint(0, 0)).Y); }

TEST_F(EditWindowTest, OpenEditorCoversTheDesktopWithTheFileAndTheDefaults) {
    Put("AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS");
    // The two defaults get different values, so the checks on the new editor would notice if one
    // were taken for the other.
    DefAutoIndent = true;
    DefCanUndo = false;
    // The name is given in lower case without a drive; the title then shows the full path in upper
    // case.
    TEditWindow* w = OpenEditor(*Machine, "autoexec.bat", true);
    ASSERT_NE(w, nullptr);
    // Draws the desktop, since the title and text checks below read the screen and not the views.
    h_.App().Present();
    EXPECT_EQ(tv::DeskTop->Current, w);
    EXPECT_EQ(w->GetBounds(), tv::DeskTop->GetExtent());
    EXPECT_TRUE(w->Options & tv::ofTileable);
    EXPECT_EQ(w->Number, 0);
    EXPECT_TRUE(w->Editor->AutoIndent);
    EXPECT_FALSE(w->Editor->CanUndo);
    EXPECT_EQ(w->GetTitle(80), "C:\\AUTOEXEC.BAT");
    EXPECT_NE(TitleRow(h_, w).find("C:\\AUTOEXEC.BAT"), std::string::npos) << TitleRow(h_, w);
    // Converts the editor's own origin to screen coordinates, so the text is looked up wherever
    // the desktop and the frame place it.
    const tv::TPoint text = w->Editor->MakeGlobal(tv::TPoint(0, 0));
    EXPECT_EQ(h_.Text(text.X, text.Y, 9), "@ECHO OFF");

    // The layout of the scroll bars, the indicator and the editor, shown while active.
    const tv::TPoint size = w->Size;
    // Expressed through the window's size, because the window fills the desktop. The editor leaves
    // a one-cell frame, and the bars and indicator lie on its right and bottom edges.
    EXPECT_EQ(w->Editor->GetBounds(), tv::TRect(1, 1, size.X - 1, size.Y - 1));
    EXPECT_EQ(w->Editor->HScrollBar->GetBounds(), tv::TRect(18, size.Y - 1, size.X - 2, size.Y));
    EXPECT_EQ(w->Editor->VScrollBar->GetBounds(), tv::TRect(size.X - 1, 1, size.X, size.Y - 1));
    EXPECT_EQ(w->Editor->Indicator->GetBounds(), tv::TRect(2, size.Y - 1, 16, size.Y));
    EXPECT_TRUE(w->Editor->Indicator->GetState(tv::sfVisible));
    tv::TPoint min, max;
    w->SizeLimits(min, max);
    EXPECT_EQ(min.X, MinEditWindowWidth);
}

TEST_F(EditWindowTest, OpenEditorRejectsAFileThatDoesNotLoad) {
    // Counted beforehand to show that a window whose file fails to load is not left on the
    // desktop.
    const size_t before = tv::DeskTop->Subviews().size();
    EXPECT_EQ(OpenEditor(*Machine, "C:\\NONE.TXT", true), nullptr);
    EXPECT_EQ(tv::DeskTop->Subviews().size(), before);
    ASSERT_EQ(Script().Calls.size(), 1u);
    EXPECT_EQ(Script().Calls[0].Code, edReadError);
    EXPECT_EQ(Script().Calls[0].Name, "C:\\NONE.TXT");

    // An empty name means an untitled window, so there is no file to fail on. The false leaves it
    // hidden, and a hidden window must not become the current one.
    TEditWindow* hidden = OpenEditor(*Machine, "", false);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->GetState(tv::sfVisible));
    EXPECT_NE(tv::DeskTop->Current, hidden);
}

TEST_F(EditWindowTest, SaveAsRetitlesAnUntitledWindowAtOnce) {
    // Switches off backup files for the save below. The fixture puts the saved flags back after
    // the test.
    EditorFlags &= ~efBackupFiles;
    TEditWindow* w = OpenEditor(*Machine, "", true);
    ASSERT_NE(w, nullptr);
    h_.Type("abc");
    EXPECT_NE(TitleRow(h_, w).find("Untitled"), std::string::npos) << TitleRow(h_, w);
    // Queued ahead of the command, because the hook is called while the command is being handled.
    // It takes the name only when the answer is not Cancel.
    Script().Answers = {tv::cmOK};
    Script().SaveAsNames = {"C:\\LETTER.TXT"};
    h_.Command(tv::cmSaveAs);
    // No explicit redraw is requested here: the new title must appear as part of handling the
    // command.
    EXPECT_NE(TitleRow(h_, w).find("C:\\LETTER.TXT"), std::string::npos) << TitleRow(h_, w);
    EXPECT_EQ(Get("LETTER.TXT"), "abc");
    EXPECT_FALSE(w->Editor->Indicator->Modified) << "the indicator loses its mark";
    EXPECT_TRUE(tv::TView::CommandEnabled(tv::cmSaveAll));
}

TEST_F(EditWindowTest, EscClosesAfterTheQuestion) {
    Put("A.TXT", "a");
    TEditWindow* w = OpenEditor(*Machine, "A.TXT", true);
    ASSERT_NE(w, nullptr);
    h_.Type("x");
    // Cancel on the save question stops the close, so the window stays with its change.
    Script().Answers = {tv::cmCancel};
    h_.Press(tv::kbEsc);
    ASSERT_TRUE(tv::DeskTop->Contains(w)) << "Cancel keeps the window";
    EXPECT_EQ(Script().Calls.back().Code, edSaveModify);

    // Assigning replaces the queue. With No the window closes and the change is dropped, so the
    // file still holds "a" and not the typed x.
    Script().Answers = {tv::cmNo};
    h_.Press(tv::kbEsc);
    EXPECT_FALSE(tv::DeskTop->Contains(w));
    EXPECT_EQ(Get("A.TXT"), "a");
}

TEST_F(EditWindowTest, ClipboardStaysHiddenUntitledAndUnmodified) {
    EditorFlags &= ~efBackupFiles;
    // Opening it also sets the global Clipboard to its editor, which is where ClipCopy puts text
    // from other editors.
    TEditWindow* clip = OpenClipboard(*Machine);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(Clipboard, clip->Editor);
    EXPECT_FALSE(clip->GetState(tv::sfVisible));
    EXPECT_FALSE(clip->Editor->CanUndo);
    EXPECT_EQ(clip->GetTitle(80), "Clipboard");

    Put("SRC.TXT", "copy me");
    TEditWindow* w = OpenEditor(*Machine, "SRC.TXT", true);
    ASSERT_NE(w, nullptr);
    // Selects positions 0 to 4 of "copy me", which is "copy".
    w->Editor->SetSelect(0, 4, false);
    ASSERT_TRUE(w->Editor->ClipCopy());
    EXPECT_EQ(clip->Editor->Text(), "copy");
    EXPECT_FALSE(clip->Editor->Modified);

    clip->Show();
    clip->Select();
    // The answer queue is empty here, so a save question would be answered with Cancel and make
    // this fail. The copied text therefore has to leave the editor unmodified.
    EXPECT_TRUE(clip->Editor->Valid(tv::cmClose));
    Script().Answers = {tv::cmOK};
    Script().SaveAsNames = {"CLIP.TXT"};
    // With no file name of its own, the clipboard asks for one on saving. The text goes to that
    // file, but the name is not kept, so the window remains "Clipboard" and the next save asks
    // again.
    EXPECT_TRUE(clip->Editor->Save());
    EXPECT_EQ(Get("CLIP.TXT"), "copy");
    EXPECT_EQ(clip->Editor->FileName, "");
    EXPECT_EQ(clip->GetTitle(80), "Clipboard");

    // Close only hides this window: the global Clipboard still points at its editor, and
    // destroying it would leave that pointer dangling.
    clip->Close();
    EXPECT_TRUE(tv::DeskTop->Contains(clip));
    EXPECT_FALSE(clip->GetState(tv::sfVisible));
}

TEST_F(EditWindowTest, OptionBroadcastsReachEveryEditor) {
    Put("ONE.TXT", "1");
    TEditWindow* clip = OpenClipboard(*Machine);
    TEditWindow* one = OpenEditor(*Machine, "ONE.TXT", true);
    TEditWindow* two = OpenEditor(*Machine, "", true);
    auto* config = tv::DeskTop->Insert(
        std::make_unique<TConfigEditWindow>(tv::TRect(0, 0, 40, 10), ConfigWindowTitle("Work", true)));
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // Covers a hidden clipboard, a named file, an untitled text and a configuration text, so
    // hidden windows and both window classes have to take the options.
    const std::vector<TEditor*> editors = {clip->Editor, one->Editor, two->Editor, config->Editor};
    // Starts all editors from the same state, since the table below lists the result of each
    // command on top of the previous ones.
    for (TEditor* e : editors) {
        e->AutoIndent = false;
        e->CanUndo = false;
    }

    // Each row is a command with both flags expected after it. Starting from off and off, the
    // pairs run true/false, true/true, false/true, false/false, so a command that also changed the
    // other flag would fail its row.
    for (const auto& [command, autoIndent, canUndo] :
         {std::tuple{cmAutoIndentOn, true, false}, std::tuple{cmUndoOn, true, true},
          std::tuple{cmAutoIndentOff, false, true}, std::tuple{cmUndoOff, false, false}}) {
        // As the application applies the options: to every view the desktop owns.
        const tv::TSubviewList views = tv::DeskTop->Subviews();
        // Walks a copy of the list, so the loop does not depend on the live list of subviews while
        // handlers run. Each view gets the broadcast directly, hidden ones included.
        for (tv::TView* view : std::vector<tv::TView*>(views.begin(), views.end())) Broadcast(view, command);
        for (TEditor* e : editors) {
            EXPECT_EQ(e->AutoIndent, autoIndent) << command;
            EXPECT_EQ(e->CanUndo, canUndo) << command;
        }
    }
}

// Counts the broadcasts that reach it.
class TBroadcastProbe : public tv::TView {
public:
    // Broadcasts are added to the event mask, because a group skips views that do not ask for an
    // event class; without this the count would be zero for the wrong reason.
    TBroadcastProbe() : tv::TView(tv::TRect(0, 0, 1, 1)) { EventMask |= tv::evBroadcast; }
    void HandleEvent(tv::TEvent& event) override {
        // Counts without clearing the event, so the probe does not keep it from other views.
        if (event.What == tv::evBroadcast) ++Seen;
    }
    int Seen = 0;
};

TEST_F(EditWindowTest, AConfigurationWindowPassesOnlyWhatItsEditorActsOn) {
    auto made = std::make_unique<TConfigEditWindow>(tv::TRect(0, 0, 40, 10), ConfigWindowTitle("Work", true));
    // Hidden before it is inserted, so the test also shows that an invisible window goes on
    // serving its editor.
    made->Hide();
    TConfigEditWindow* config = tv::DeskTop->Insert(std::move(made));
    // Sits beside the editor in the same window, so it would see whatever the window hands to all
    // its subviews.
    auto* probe = config->Insert(std::make_unique<TBroadcastProbe>());
    std::string text;
    // Twenty lines are more than the editor's eight rows, which gives the vertical scroll bar a
    // range that includes the value 4.
    for (int line = 1; line <= 20; ++line) text += std::to_string(line) + "\r\n";
    config->Editor->InsertText(text.data(), static_cast<uint32_t>(text.size()), false);
    config->Editor->AutoIndent = false;
    // The editor follows its scroll bars and takes the options.
    config->Editor->VScrollBar->SetValue(4);
    EXPECT_EQ(config->Editor->Delta.Y, 4);
    Broadcast(tv::DeskTop, cmAutoIndentOn);
    EXPECT_TRUE(config->Editor->AutoIndent);
    // Nothing else of the window hears a broadcast, those that pass the desktop included.
    for (uint16_t command : {tv::cmCommandSetChanged, tv::cmReceivedFocus, cmUpdateTitle})
        Broadcast(tv::DeskTop, command);
    // The count covers the whole test, so the scroll bar's and the option's broadcasts, which the
    // editor did act on, must have bypassed the probe too.
    EXPECT_EQ(probe->Seen, 0);
}

TEST_F(EditWindowTest, StreamRoundTripKeepsTheFileAndTheEditorLink) {
    RegisterAll();
    Put("R.TXT", "round\r\ntrip");
    TEditWindow* w = OpenEditor(*Machine, "R.TXT", true);
    ASSERT_NE(w, nullptr);
    // "round" and its line end take 7 bytes, so 7 to 11 selects "trip".
    w->Editor->SetSelect(7, 11, false);
    tv::TMemoryStream s;
    s.Put(w);
    ASSERT_TRUE(s.Ok());
    s.Seek(0);
    // The loaded editor reads its file again, and the stream's context tells it on which machine.
    // It has to be set before GetAs.
    TBareMachineContext context(*Machine);
    s.Context = &context;
    auto loaded = s.GetAs<TEditWindow>();
    ASSERT_TRUE(s.Ok());
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->Editor, nullptr);
    // Editor, scroll bars and indicator must be subviews of the loaded window itself, not pointers
    // to the views of the window that was stored.
    EXPECT_TRUE(loaded->Contains(loaded->Editor));
    EXPECT_EQ(loaded->Editor->Text(), "round\r\ntrip");
    EXPECT_EQ(loaded->Editor->SelStart, 7);
    EXPECT_EQ(loaded->Editor->SelEnd, 11);
    EXPECT_EQ(loaded->GetTitle(80), "C:\\R.TXT");
    EXPECT_TRUE(loaded->Options & tv::ofTileable);
    ASSERT_NE(loaded->Editor->HScrollBar, nullptr);
    EXPECT_TRUE(loaded->Contains(loaded->Editor->HScrollBar));
    EXPECT_TRUE(loaded->Contains(loaded->Editor->VScrollBar));
    EXPECT_TRUE(loaded->Contains(loaded->Editor->Indicator));

    // A window whose file is gone loads with an invalid editor, which the desktop refuses.
    std::filesystem::remove(HostOf("R.TXT"));
    // Reads the same image a second time, now without the file. The object is still built, so a
    // caller must ask Valid and not only test for null.
    s.Seek(0);
    auto orphan = s.GetAs<TEditWindow>();
    ASSERT_NE(orphan, nullptr);
    EXPECT_FALSE(orphan->Valid(tv::cmValid));
}

}  // namespace
