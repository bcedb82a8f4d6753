/*
 * Drives the add, rename and remove commands of the configuration list through key presses and
 * checks both the dialogs and the stored result. A test passes RunCommand or Run a vector of
 * steps; each step acts while a dialog or message box waits for input, and it must queue the keys
 * that let the box go on or close. Screens collects the screen per step, so message texts can be
 * checked after the command has ended. State is shared through store::ConfigList,
 * store::CurrentConfig and the enabled commands, so tests set these up first and often reset
 * Modified or move the clock just before the command.
 */
#include "listui/config_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "editor/config_editor.h"
#include "editor/memo.h"
#include "list_fixture.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/controls.h"
#include "tv/frame.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/memory_stream.h"
#include "tv/string_collection.h"

namespace {

using listtest::Contains;
using listtest::ListTest;

using tvtest::Controls;

// One row of an expected dialog layout. Text is compared for labels, buttons and check boxes; rows
// for an input line or a memo leave it empty, because nothing compares it there.
struct ExpectedControl {
    tv::TRect Bounds;
    std::string Text;
    uint16_t HelpCtx;
};

// Compares a dialog with a table whose rows follow the order that Controls returns. A wrong count
// ends this helper through ASSERT_EQ, which leaves this function but not its caller, and keeps the
// loop from indexing past the shorter list.
void ExpectControls(const tv::TDialog& dialog, const std::vector<ExpectedControl>& expected) {
    const std::vector<tv::TView*> controls = Controls(dialog);
    ASSERT_EQ(controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Numbers the rows from one in a failure message, so "1" means controls[0].
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(controls[i]->GetBounds(), expected[i].Bounds);
        EXPECT_EQ(controls[i]->HelpCtx, expected[i].HelpCtx);
        if (auto* label = dynamic_cast<tv::TLabel*>(controls[i])) {
            EXPECT_EQ(label->Text, expected[i].Text);
            // A label must come directly after the control it links to, so the table may not begin
            // with a label: i - 1 would wrap round at row zero.
            EXPECT_EQ(label->Link, controls[i - 1]);
        } else if (auto* button = dynamic_cast<tv::TButton*>(controls[i])) {
            EXPECT_EQ(button->Title, expected[i].Text);
        } else if (auto* boxes = dynamic_cast<tv::TCheckBoxes*>(controls[i])) {
            // The comparison is with a vector of one string, so a cluster with a second box fails
            // even when its first text is right.
            EXPECT_EQ(boxes->Strings, std::vector<std::string>{expected[i].Text});
        }
    }
    // Both dialogs start with the name line, which has the focus when the dialog opens. That is
    // why the steps can type a name at once without moving there first.
    EXPECT_EQ(dialog.Current, controls[0]);
    EXPECT_EQ(dynamic_cast<tv::TInputLine*>(controls[0])->MaxLen, 20);
}

class ConfigCommandsTest : public ListTest {
protected:
    // Finds the first memo among the subviews of the open dialog and gives nullptr if it has none.
    // It dereferences OpenDialog(), so call it from a step, while the dialog is on the screen.
    editor::TMemo* DialogMemo() const {
        for (tv::TView* view : OpenDialog()->Subviews())
            if (auto* memo = dynamic_cast<editor::TMemo*>(view)) return memo;
        return nullptr;
    }
    // Searches like DialogMemo. The Rename dialog has no check boxes, so there this gives nullptr.
    tv::TCheckBoxes* DialogBoxes() const {
        for (tv::TView* view : OpenDialog()->Subviews())
            if (auto* boxes = dynamic_cast<tv::TCheckBoxes*>(view)) return boxes;
        return nullptr;
    }
    // Relies on the name line being the first control, which ExpectControls checks for both
    // dialogs. The cast result is used directly, so another view in that place would not do.
    std::string DialogName() const { return dynamic_cast<tv::TInputLine*>(Controls(*OpenDialog())[0])->Data; }

    // The Add dialog: a name, Tab, Space to check the box when asked, Tab, the comment,
    // then Alt+O (the memo takes Enter).
    std::function<void()> FillAdd(const std::string& name, const std::string& comment, bool useFiles = false) {
        // The step runs after FillAdd has returned, so the name, the comment and the flag are
        // captured by copy. Capturing the parameters by reference would leave them dangling.
        return [=, this] {
            h->Driver().PushText(name);
            h->Driver().PushKey(tv::kbTab);
            if (useFiles) h->Driver().PushKey(tv::kbSpace);
            h->Driver().PushKey(tv::kbTab);
            h->Driver().PushText(comment);
            h->Driver().PushKey(tv::kbAltO);
        };
    }
    // Supplies a single step, so the name must be one that the command accepts. A refused name
    // opens a message box that needs a second step; tests of refusals call RunCommand themselves.
    void Add(const std::string& name, const std::string& comment = "") {
        RunCommand(commands::cmAddConfig, {FillAdd(name, comment)});
    }

    // Alt+N is the hot key of the Re~n~ame button in the list window, so that window must be open
    // and focused, with the wanted name highlighted.
    void RenameHighlighted(const std::vector<std::function<void()>>& steps) { Run(tv::kbAltN, steps); }
    // Empties the name line, types the new name and presses Enter.
    std::function<void()> NewName(const std::string& name) {
        return [=, this] {
            // End followed by Shift+Home selects the whole line whatever its length. Del is needed
            // for an empty new name: with nothing typed over the selection, the old text would
            // remain.
            h->Driver().PushKey(tv::kbEnd);
            h->Driver().PushKey(tv::kbHome, tv::kbLeftShift);
            h->Driver().PushKey(tv::kbDel);
            h->Driver().PushText(name);
            h->Driver().PushKey(tv::kbEnter);
        };
    }
    // Looks through the names as the window shows them, which are sorted, and not through
    // store::ConfigList. A name that is not shown leaves the highlight where it was. Process then
    // lets the window react before the test goes on.
    void FocusName(const std::string& name) {
        listui::TConfigListDialog* window = ListWindow();
        for (int i = 0; i < window->List->Range; ++i)
            if (window->List->GetText(i, 20) == name) window->List->FocusItemNum(i);
        h->Process();
    }
    std::string Highlighted() {
        listui::TConfigListDialog* window = ListWindow();
        return window->List->GetText(window->List->Focused, 20);
    }
};

// --- Add.

TEST_F(ConfigCommandsTest, AddDialogLayout) {
    // The checks run inside the step because the dialog exists just while the command is running.
    // The step ends with Esc; without it the dialog would go on waiting for input.
    RunCommand(commands::cmAddConfig, {[this] {
                   tv::TDialog* dialog = OpenDialog();
                   ASSERT_NE(dialog, nullptr);
                   EXPECT_EQ(dialog->Title, "Add Configuration");
                   EXPECT_EQ(dialog->Size, tv::TPoint(43, 17));
                   EXPECT_EQ(dialog->Options & tv::ofCentered, tv::ofCentered);
                   EXPECT_EQ(dialog->HelpCtx, 263);
                   // Bounds are left, top, right and bottom, with the last two exclusive: {3, 3,
                   // 26, 4} is 23 columns wide and one row high. Each label row follows the row of
                   // its control, as ExpectControls requires.
                   ExpectControls(*dialog, {{{3, 3, 26, 4}, "", 367},
                                            {{2, 2, 36, 3}, "~N~ame of Configuration", 0},
                                            {{3, 5, 28, 6}, "use current files", 0},
                                            {{3, 8, 40, 12}, "", 368},
                                            {{2, 7, 36, 8}, "Comment of Configuration", 0},
                                            {{7, 13, 19, 15}, "~O~k", 0},
                                            {{25, 13, 37, 15}, "~C~ancel", 0}});
                   EXPECT_EQ(DialogMemo()->BufSize, 148);
                   // The dialog moves its data to and from the record as one block of bytes, so
                   // the sum of its controls' data sizes must equal the record's size. A control
                   // added without a matching field breaks this.
                   EXPECT_EQ(dialog->DataSize(), sizeof(listui::TAddConfigRec));
                   h->Driver().PushKey(tv::kbEsc);
               }});
    // Leaving with Esc must not create a configuration.
    EXPECT_EQ(store::ConfigList->Count(), 0);
}

TEST_F(ConfigCommandsTest, AddMakesTheNewConfigurationCurrentAndRefreshesTheListWindow) {
    listui::TConfigListDialog* window = Open();
    // Starts with these commands off, so the loop further down shows that adding the first
    // configuration turned them on, and not that they were on already.
    tv::TView::DisableCommands(tv::TCommandSet{commands::cmPrintList, commands::cmNewList, commands::cmSaveList,
                                               commands::cmSaveListAs, commands::cmRemoveConfig, commands::cmEditConfig,
                                               commands::cmBootSwap, commands::cmRenameConfig});
    // Ins in the list window starts the same Add command. The comment has a line break, to check
    // that CR LF comes back unchanged in the stored comment and in the window.
    Run(tv::kbIns, {FillAdd("Network", "with net\r\ncard")});
    ASSERT_EQ(store::ConfigList->Count(), 1);
    store::TConfiguration* added = store::ConfigList->At(0);
    EXPECT_EQ(added->Name, "Network");
    EXPECT_EQ(added->Comment, "with net\r\ncard");
    // The stamp is the test clock's time with the day first and two digits for day and month, here
    // 29 February 2024.
    EXPECT_EQ(added->Date, "29/02/2024");
    EXPECT_EQ(added->Time, "13:45:30");
    EXPECT_EQ(store::CurrentConfig, added);
    EXPECT_TRUE(store::ConfigList->Modified);
    for (uint16_t command : store::ListCommands) EXPECT_TRUE(Enabled(command)) << command;
    ASSERT_NE(added->AutoexecWindow, nullptr);
    // Adding creates the editor windows at once but leaves them hidden; they are shown when the
    // configuration is opened for editing.
    EXPECT_FALSE(added->AutoexecWindow->GetState(tv::sfVisible));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Network"});
    EXPECT_EQ(window->Actual->Data, "Network");
    EXPECT_EQ(window->Comment->Text(), "with net\r\ncard");
}

TEST_F(ConfigCommandsTest, AddOnAListWithConfigurationsLeavesTheCommandsAsTheyAre) {
    AddConfig("Old");
    // The list is not empty, but nothing is current and Boot is off. Adding switches commands on
    // just when it fills an empty list, so Boot must still be off afterwards even though the new
    // configuration becomes current.
    store::CurrentConfig = nullptr;
    tv::TView::DisableCommand(commands::cmBootSwap);
    Add("New");
    EXPECT_EQ(store::CurrentConfig, store::ConfigList->At(1));
    EXPECT_FALSE(Enabled(commands::cmBootSwap));
}

TEST_F(ConfigCommandsTest, AddRefusesAnEmptyNameAndRetriesWithTheCommentKept) {
    // Three steps for three boxes: the dialog with an empty name, the message, where Enter means
    // try again, and the reopened dialog, where the typed comment must still be there.
    RunCommand(commands::cmAddConfig, {FillAdd("", "keep me"), KeyStep(tv::kbEnter), [this] {
                                           EXPECT_EQ(DialogMemo()->Text(), "keep me");
                                           h->Driver().PushKey(tv::kbEsc);
                                       }});
    // One screen per step, so a count of three shows that the dialog did reopen, and Screens[1] is
    // the one with the message.
    ASSERT_EQ(Screens.size(), 3u);
    for (const char* line :
         {"Invalid Name of Configuration!", "(Name is empty or already exists)", "Try again ?", "Error"})
        EXPECT_TRUE(Contains(Screens[1], line)) << line;
    EXPECT_EQ(store::ConfigList->Count(), 0);
}

TEST_F(ConfigCommandsTest, AddNameCheckIsExactAndBlanksCountAsAName) {
    AddConfig("Net");
    // The duplicate is refused; Cancel in the message ends the command.
    RunCommand(commands::cmAddConfig, {FillAdd("Net", ""), KeyStep(tv::kbEsc)});
    EXPECT_EQ(store::ConfigList->Count(), 1);
    // Differs from "Net" in case alone, so it is a new name. The three blanks that follow are
    // accepted too, since the check for an empty name does not trim.
    Add("net");
    Add("   ");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Net", "net", "   "}));
}

TEST_F(ConfigCommandsTest, AddRetryShowsWhatWasTypedButTheNextAddRemembersOnlyTheCheckBox) {
    AddConfig("Gone");
    // The name is already taken, so the first Ok is refused. Enter in the message brings the
    // dialog back with everything that was typed, and Esc then gives up.
    RunCommand(commands::cmAddConfig, {FillAdd("Gone", "typed", true), KeyStep(tv::kbEnter), [this] {
                                           EXPECT_EQ(DialogName(), "Gone");
                                           EXPECT_EQ(DialogMemo()->Text(), "typed");
                                           h->Driver().PushKey(tv::kbEsc);
                                       }});
    // A new run of the command after the cancelled one: the name and the comment start empty,
    // while the check box keeps its earlier setting.
    RunCommand(commands::cmAddConfig, {[this] {
                   EXPECT_EQ(DialogName(), "");
                   EXPECT_EQ(DialogMemo()->Text(), "");
                   EXPECT_EQ(DialogBoxes()->Value, listui::UseCurrentFilesFlag);
                   h->Driver().PushKey(tv::kbEsc);
               }});
    // Copies: the record is packed, its words may not be bound by reference.
    const listui::TAddConfigRec& rec = h->App().AddCommand.Rec;
    const uint16_t flags = rec.Flags;
    const uint8_t nameLength = rec.Name.Length;
    const uint16_t commentLength = rec.Comment.Length;
    // The record belongs to the application's AddCommand and outlives the dialog. Its flags carry
    // over to the next Add, while both text lengths are back to zero.
    EXPECT_EQ(flags, listui::UseCurrentFilesFlag);
    EXPECT_EQ(nameLength, 0);
    EXPECT_EQ(commentLength, 0);
    EXPECT_EQ(store::ConfigList->Count(), 1);
}

TEST_F(ConfigCommandsTest, AddWithCurrentFilesImportsBothBootFiles) {
    // Both files must be on the test drive before the command runs, because the checked box makes
    // it read them while it creates the configuration.
    dos::testing::WriteFile(DriveC / "AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS\r\n");
    dos::testing::WriteFile(DriveC / "CONFIG.SYS", "FILES=30\r\n");
    RunCommand(commands::cmAddConfig, {FillAdd("Disk", "", true)});
    ASSERT_EQ(store::ConfigList->Count(), 1);
    store::TConfiguration* added = store::ConfigList->At(0);
    // The text must match byte for byte, with the CR LF line ends of the file kept.
    EXPECT_EQ(added->AutoexecWindow->Editor->Text(), "@ECHO OFF\r\nPATH C:\\DOS\r\n");
    EXPECT_EQ(added->ConfigWindow->Editor->Text(), "FILES=30\r\n");
}

TEST_F(ConfigCommandsTest, CommentMemoHoldsAtMost148Bytes) {
    // Twelve characters more than the memo's buffer of 148 bytes. The surplus is dropped while
    // typing and Ok still works, so the comment ends up as the first 148.
    const std::string long_comment(160, 'c');
    Add("Long", long_comment);
    ASSERT_EQ(store::ConfigList->Count(), 1);
    EXPECT_EQ(store::ConfigList->At(0)->Comment, std::string(148, 'c'));
}

// --- Rename.

TEST_F(ConfigCommandsTest, RenameDialogLayoutIsFilledFromTheConfiguration) {
    AddConfig("Net", "old comment");
    Open();
    RenameHighlighted({[this] {
        tv::TDialog* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Title, "Rename Configuration");
        EXPECT_EQ(dialog->Size, tv::TPoint(43, 14));
        EXPECT_EQ(dialog->Options & tv::ofCentered, tv::ofCentered);
        EXPECT_EQ(dialog->HelpCtx, 267);
        // The Add layout without the check box: the memo starts at row 6 instead of 8 and the
        // buttons at row 11 instead of 13. The help contexts of the name and the comment are the
        // same in both dialogs.
        ExpectControls(*dialog, {{{3, 3, 26, 4}, "", 367},
                                 {{2, 2, 36, 3}, "~N~ame of Configuration", 0},
                                 {{3, 6, 40, 10}, "", 368},
                                 {{2, 5, 36, 6}, "Comment of Configuration", 0},
                                 {{7, 11, 19, 13}, "~O~k", 0},
                                 {{25, 11, 37, 13}, "~C~ancel", 0}});
        EXPECT_EQ(dialog->DataSize(), sizeof(listui::TRenameConfigRec));
        // Unlike Add, the dialog opens with the values of the highlighted configuration.
        EXPECT_EQ(DialogName(), "Net");
        EXPECT_EQ(DialogMemo()->Text(), "old comment");
        h->Driver().PushKey(tv::kbEsc);
    }});
    EXPECT_EQ(store::ConfigList->At(0)->Name, "Net");
}

TEST_F(ConfigCommandsTest, RenameChangesNameCommentStampAndWindowTitles) {
    AddConfig("Alpha");
    store::TConfiguration* beta = AddConfig("Beta", "old");
    AddConfig("Gamma");
    // Adding the configurations may have set the flag, so it is cleared here; the check below then
    // proves that the rename set it.
    store::ConfigList->Modified = false;
    Open();
    FocusName("Beta");
    // Moves the clock on after the configurations were made, so the new stamp can be told from the
    // old one. The single-digit day, month, hour, minute and second also check the leading zeros.
    TestClock.Set(dos::DateTime{2025, 3, 5, 9, 4, 7, 0, 0});
    RenameHighlighted({[this] {
        // The typed text replaces the selected name, so no Del is needed here. In the memo End
        // goes behind "old", which makes the comment "old new".
        h->Driver().PushKey(tv::kbEnd);
        h->Driver().PushKey(tv::kbHome, tv::kbLeftShift);
        h->Driver().PushText("Zeta");
        h->Driver().PushKey(tv::kbTab);
        h->Driver().PushKey(tv::kbEnd);
        h->Driver().PushText(" new");
        h->Driver().PushKey(tv::kbAltO);
    }});
    EXPECT_EQ(beta->Name, "Zeta");
    EXPECT_EQ(beta->Comment, "old new");
    EXPECT_EQ(beta->Date, "05/03/2025");
    EXPECT_EQ(beta->Time, "09:04:07");
    EXPECT_EQ(beta->AutoexecWindow->Title, "\"Zeta\"(Autoexec)");
    EXPECT_EQ(beta->ConfigWindow->Title, "\"Zeta\"(Config)");
    EXPECT_TRUE(store::ConfigList->Modified);
    // The renamed configuration goes to the end of the stored list: Beta stood in the middle and
    // Zeta is now last.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Gamma", "Zeta"}));
    // Same position in the sorted names, which now holds another one.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Gamma", "Zeta"}));
    // Beta was at position 1 of the sorted names. The window looks for the old name, does not find
    // it and stays at position 1, where Gamma now stands.
    EXPECT_EQ(Highlighted(), "Gamma");
}

TEST_F(ConfigCommandsTest, RenameToItsOwnNameRenewsTheStamp) {
    AddConfig("Alpha");
    AddConfig("Beta");
    Open();
    TestClock.Set(dos::DateTime{2025, 1, 2, 3, 4, 5, 0, 0});
    // Enter accepts the name unchanged. A configuration's own name does not count as a duplicate,
    // so there is no message and one step is enough.
    RenameHighlighted({KeyStep(tv::kbEnter)});
    store::TConfiguration* alpha = store::ConfigList->FindConfiguration("Alpha");
    EXPECT_EQ(alpha->Date, "02/01/2025");
    EXPECT_EQ(alpha->Time, "03:04:05");
    // Even an unchanged name moves the configuration to the end of the stored list.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Beta", "Alpha"}));
}

// A window read back from a desktop file renames through the host of the stream that
// brought it; one read without a host has none to ask and leaves the configuration alone.
TEST_F(ConfigCommandsTest, AWindowReadBackRenamesThroughTheHostOfItsStream) {
    // A stream finds out how to write and read an object from its registered type, so the window,
    // its views and its collections must be registered before Put and GetAs.
    tv::RegisterViews();
    tv::RegisterWindows();
    tv::RegisterControls();
    tv::RegisterListViewers();
    tv::RegisterCollections();
    editor::RegisterEditors();
    listui::RegisterListWindows();
    AddConfig("Alpha");
    tv::TMemoryStream image;
    image.Put(Open());
    ASSERT_TRUE(image.Ok());
    for (const bool withHost : {true, false}) {
        SCOPED_TRACE(withHost);
        // The window on the desktop has to go first, so that ListWindow() and Alt+N reach the one
        // read back.
        ListWindow()->Close();
        ASSERT_EQ(ListWindow(), nullptr);
        // The same image is read twice, so each round rewinds it. Context is set before reading,
        // because the window takes its host from the stream while it loads.
        image.Seek(0);
        image.Context = withHost ? Host.get() : nullptr;
        std::unique_ptr<listui::TConfigListDialog> back = image.GetAs<listui::TConfigListDialog>();
        ASSERT_NE(back, nullptr);
        ASSERT_NE(Host->InsertWindow(std::move(back)), nullptr);
        h->Process();
        store::TConfiguration* alpha = store::ConfigList->FindConfiguration("Alpha");
        // A date that the clock cannot produce here. If it is still there after Alt+N, no rename
        // took place.
        alpha->Date = "01/01/2000";
        TestClock.Set(dos::DateTime{2025, 1, 2, 3, 4, 5, 0, 0});
        // Without a host no dialog may open: one waiting for input would end the test.
        RenameHighlighted(withHost ? std::vector<std::function<void()>>{KeyStep(tv::kbEnter)}
                                   : std::vector<std::function<void()>>{});
        EXPECT_EQ(alpha->Date, withHost ? "02/01/2025" : "01/01/2000");
    }
}

TEST_F(ConfigCommandsTest, RenameToAnotherNameFailsRetriesFromTheConfigurationAndMovesItLast) {
    AddConfig("Alpha", "mine");
    AddConfig("Beta");
    store::ConfigList->Modified = false;
    Open();
    FocusName("Alpha");
    // "Beta" is taken, so the first Ok is refused. The reopened dialog shows "Alpha" again and not
    // the typed name; Add, by contrast, keeps what was typed.
    RenameHighlighted({NewName("Beta"), KeyStep(tv::kbEnter), [this] {
                           EXPECT_EQ(DialogName(), "Alpha");
                           h->Driver().PushKey(tv::kbEsc);
                       }});
    ASSERT_EQ(Screens.size(), 3u);
    for (const char* line : {"Invalid name of configuration!", "(name is empty or already exists)", "Try again ?"})
        EXPECT_TRUE(Contains(Screens[1], line)) << line;
    // The refused attempt has moved Alpha behind Beta, although the command was then cancelled.
    // Its comment is kept and the list does not count as modified.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Beta", "Alpha"}));
    EXPECT_EQ(store::ConfigList->At(1)->Comment, "mine");
    EXPECT_FALSE(store::ConfigList->Modified);

    // An empty name is refused as well, and Esc in the message ends the command. Alpha was last
    // already, so the order stays the same.
    RenameHighlighted({NewName(""), KeyStep(tv::kbEsc)});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Beta", "Alpha"}));
}

TEST_F(ConfigCommandsTest, RenameCancelledChangesNothing) {
    AddConfig("Alpha");
    AddConfig("Beta");
    Open();
    // Esc in the first dialog, before any name is checked, leaves the order alone too; a refused
    // name would have moved Alpha to the end.
    RenameHighlighted({[this] {
        h->Driver().PushText("Other");
        h->Driver().PushKey(tv::kbEsc);
    }});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Beta"}));
}

// --- Remove.

TEST_F(ConfigCommandsTest, DelAsksAndRemovesTheHighlightedConfigurationWithItsWindows) {
    AddConfig("Alpha");
    store::TConfiguration* beta = AddConfig("Beta");
    store::OpenConfigWindows(*Host, *beta, true);
    // Gives Beta's window unsaved text. The single step answers the delete question, so closing
    // the window must not ask a second one about saving.
    beta->AutoexecWindow->Editor->InsertText("unsaved", 7, false);
    Open();
    FocusName("Beta");
    Run(tv::kbDel, {KeyStep(tv::kbEnter)});
    ASSERT_EQ(Screens.size(), 1u);
    for (const char* line : {"Delete the configuration named", "\"Beta\"", "from list ?"})
        EXPECT_TRUE(Contains(Screens[0], line)) << line;
    EXPECT_EQ(Names(), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(Shown(), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(store::FindWindowByTitle(*Host, "\"Beta\"(Autoexec)"), nullptr);
    EXPECT_EQ(store::FindWindowByTitle(*Host, "\"Beta\"(Config)"), nullptr);
    // Beta was the current one because it was added last. Its removal leaves no current
    // configuration, so Boot goes off, while Edit stays on because Alpha is still in the list.
    EXPECT_EQ(store::CurrentConfig, nullptr);
    EXPECT_FALSE(Enabled(commands::cmBootSwap));
    EXPECT_TRUE(Enabled(commands::cmEditConfig));
    EXPECT_EQ(ListWindow()->Actual->Data, "NOConfiguration");
}

TEST_F(ConfigCommandsTest, CancellingTheQuestionKeepsEverything) {
    AddConfig("Alpha");
    store::TConfiguration* beta = AddConfig("Beta");
    store::ConfigList->Modified = false;
    Open();
    FocusName("Beta");
    // Esc in the question must leave the list, the current configuration, Boot and the Modified
    // flag as they were.
    Run(tv::kbDel, {KeyStep(tv::kbEsc)});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(store::CurrentConfig, beta);
    EXPECT_TRUE(Enabled(commands::cmBootSwap));
    EXPECT_FALSE(store::ConfigList->Modified);
}

TEST_F(ConfigCommandsTest, RemovingMovesTheHighlightToTheNewLastOrKeepsItAtTheTop) {
    for (const char* name : {"A", "B", "C"}) AddConfig(name);
    Open();
    FocusName("C");
    // C is at position 2, the last. With two names left, the highlight falls back to position 1,
    // which is B.
    Run(tv::kbDel, {KeyStep(tv::kbEnter)});
    EXPECT_EQ(Highlighted(), "B");
    FocusName("A");
    // A is at position 0. After its removal B moves up to 0, so the highlight stays at the top and
    // shows B.
    Run(tv::kbDel, {KeyStep(tv::kbEnter)});
    EXPECT_EQ(Highlighted(), "B");
    EXPECT_EQ(ListWindow()->List->Focused, 0);
}

TEST_F(ConfigCommandsTest, RemovingTheLastConfigurationDisablesTheListCommandsAndAddingEnablesThem) {
    AddConfig("Only");
    Open();
    Run(tv::kbDel, {KeyStep(tv::kbEnter)});
    EXPECT_EQ(store::ConfigList->Count(), 0);
    for (uint16_t command : store::ListCommands) EXPECT_FALSE(Enabled(command)) << command;
    // An empty list gives an empty field; "NOConfiguration" is for a list that has entries but no
    // current one.
    EXPECT_EQ(ListWindow()->Actual->Data, "");
    EXPECT_EQ(ListWindow()->List->Range, 0);

    // The list is empty again, so this Add counts as the first one and switches all the list
    // commands back on.
    Run(tv::kbIns, {FillAdd("Again", "")});
    for (uint16_t command : store::ListCommands) EXPECT_TRUE(Enabled(command)) << command;
    EXPECT_EQ(ListWindow()->Actual->Data, "Again");
}

}  // namespace
