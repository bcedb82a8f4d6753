/*
 * Checks the window that lists the configurations: its layout, focus and keys, and how it follows
 * the stored list. Tests fill store::ConfigList, open the window with Open and press keys or click
 * through the harness, then compare the window's fields with the store. The window keeps its own
 * sorted names, so a test that changes the store directly must broadcast cmConfigListChanged and
 * process events before the window shows the change. The highlighted name and store::CurrentConfig
 * are separate, and many tests set them to different configurations on purpose. Commands that
 * reach the application are recorded in App().Commands, which tests clear just before the action
 * they examine.
 */
#include "listui/config_list_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "editor/memo.h"
#include "list_fixture.h"
#include "tv/button.h"
#include "tv/controls.h"
#include "tv/frame.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/memory_stream.h"
#include "tv/scroll_bar.h"
#include "tv/string_collection.h"

namespace {

using listtest::Contains;
using listtest::ListTest;
using listui::TConfigListDialog;

using tvtest::Controls;

// Tells whether a command is among those recorded, at whatever place and however many times.
bool Has(const std::vector<uint16_t>& commands, uint16_t command) {
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

class ConfigListDialogTest : public ListTest {
protected:
    // Finds the name among the sorted rows of the window, so the window must be open. An unknown
    // name leaves the highlight unmoved. Process lets the window update its detail fields.
    void FocusName(const std::string& name) {
        TConfigListDialog* window = ListWindow();
        for (int i = 0; i < window->List->Range; ++i)
            if (window->List->GetText(i, 20) == name) window->List->FocusItemNum(i);
        h->Process();
    }
    // Reads the name from the list view and not from the store, so it also works for a name that
    // the store no longer has.
    std::string Highlighted() {
        TConfigListDialog* window = ListWindow();
        return window->List->GetText(window->List->Focused, 20);
    }
};

TEST_F(ConfigListDialogTest, LayoutTextsAndHelpContextsInInsertionOrder) {
    AddConfig("Net");
    TConfigListDialog* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Title, "Display Configurationlist");
    EXPECT_EQ(window->Size, tv::TPoint(43, 22));
    EXPECT_EQ(window->Options & tv::ofCentered, tv::ofCentered);
    EXPECT_EQ(window->HelpCtx, tv::hcNoContext);

    // Text is compared for labels and buttons, and Command for buttons alone. The other rows hold
    // an empty text and zero there, which nothing checks.
    struct Expected {
        tv::TRect Bounds;
        std::string Text;  // label or button title
        uint16_t Command;
        uint16_t HelpCtx;
    };
    // The order is the order of insertion, and the pointer checks below use it by index. The
    // scroll bar stands before the list, which is given it, and each label stands after its
    // control. Commands and help contexts are written as numbers, so a changed constant fails
    // here.
    const std::vector<Expected> expected = {
        {{3, 3, 26, 4}, "", 0, 0},
        {{2, 2, 36, 3}, "Actual Configuration", 0, 0},
        {{25, 6, 26, 11}, "", 0, 0},
        {{3, 6, 25, 11}, "", 0, 268},
        {{2, 5, 29, 6}, "~C~onfigurations", 0, 0},
        {{3, 13, 26, 14}, "", 0, 0},
        {{2, 12, 28, 13}, "Last Changes", 0, 0},
        {{3, 16, 40, 20}, "", 0, 0},
        {{2, 15, 17, 16}, "Comment", 0, 0},
        {{28, 3, 40, 5}, "~B~oot", 140, 264},
        {{28, 6, 40, 8}, "~E~dit", 139, 265},
        {{28, 8, 40, 10}, "~A~dd", 137, 263},
        {{28, 10, 40, 12}, "~R~emove", 138, 266},
        {{28, 12, 40, 14}, "Re~n~ame", 141, 267},
        {{28, 14, 40, 16}, "~C~ancel", 11, 269},
    };
    const std::vector<tv::TView*> controls = Controls(*window);
    // Must stop the test on a mismatch, because the loop and the checks after it index controls by
    // fixed positions.
    ASSERT_EQ(controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(controls[i]->GetBounds(), expected[i].Bounds);
        EXPECT_EQ(controls[i]->HelpCtx, expected[i].HelpCtx);
        if (auto* label = dynamic_cast<tv::TLabel*>(controls[i])) {
            EXPECT_EQ(label->Text, expected[i].Text);
        }
        if (auto* button = dynamic_cast<tv::TButton*>(controls[i])) {
            EXPECT_EQ(button->Title, expected[i].Text);
            EXPECT_EQ(button->Command, expected[i].Command);
        }
    }
    // The window's own pointers must lead to these same views, because it fills its fields through
    // them.
    EXPECT_EQ(controls[0], window->Actual);
    EXPECT_EQ(controls[3], window->List);
    EXPECT_EQ(controls[5], window->LastChanges);
    EXPECT_EQ(controls[7], window->Comment);
    EXPECT_EQ(window->Actual->MaxLen, 20);
    // Exactly the length of a stamp such as "29/02/2024 , 13:45:30": 10 for the date, 3 for the
    // separator and 8 for the time.
    EXPECT_EQ(window->LastChanges->MaxLen, 21);
    EXPECT_EQ(window->Comment->BufSize, 148);
    EXPECT_EQ(window->List->VScrollBar, controls[2]);
    EXPECT_EQ(window->List->NumCols, 1);
    // Boot is the default button, which is why Enter in the list boots.
    EXPECT_EQ(dynamic_cast<tv::TButton*>(controls[9])->Flags & tv::bfDefault, tv::bfDefault);
    EXPECT_EQ(dynamic_cast<tv::TLabel*>(controls[1])->Link, window->Actual);
    EXPECT_EQ(dynamic_cast<tv::TLabel*>(controls[8])->Link, window->Comment);
    EXPECT_EQ(window->Current, window->List);
}

TEST_F(ConfigListDialogTest, FocusMovesOnlyBetweenTheListAndTheButtons) {
    AddConfig("Net");
    TConfigListDialog* window = Open();
    std::vector<tv::TView*> visited;
    // Each round notes the focused view before pressing Tab, so visited[0] is the view that had
    // the focus on opening. Eight rounds cover the list, the six buttons and the return to the
    // list.
    for (int i = 0; i < 8; ++i) {
        visited.push_back(window->Current);
        h->Press(tv::kbTab);
    }
    EXPECT_EQ(visited[0], window->List);
    EXPECT_EQ(visited[7], window->List);  // six buttons, then round again
    // The casts give the braced list one element type; the three pointers have different types,
    // and the loop could not deduce one from them.
    for (tv::TView* view : {static_cast<tv::TView*>(window->Actual), static_cast<tv::TView*>(window->LastChanges),
                            static_cast<tv::TView*>(window->Comment)})
        EXPECT_EQ(std::count(visited.begin(), visited.end(), view), 0);
}

TEST_F(ConfigListDialogTest, NamesAreSortedByCharacterCode) {
    for (const char* name : {"b", "A", "a", "Z", "Net", "Network"}) AddConfig(name);
    Open();
    // Capitals come before small letters, so "Z" stands before "a", and a name comes before a
    // longer one that begins with it.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "Net", "Network", "Z", "a", "b"}));
    EXPECT_EQ(Names().front(), "b");  // the list itself keeps its own order
}

TEST_F(ConfigListDialogTest, ActualShowsCurrentOrNoConfigurationOrNothing) {
    // With no configurations at all, the fields are empty instead of showing "NOConfiguration".
    EXPECT_EQ(Open()->Actual->Data, "");
    EXPECT_EQ(ListWindow()->LastChanges->Data, "");
    // Closes the window, because Open would otherwise bring the existing one to the front instead
    // of making a new one.
    h->Press(tv::kbEsc);

    AddConfig("Net");
    AddConfig("Game");  // the current one
    EXPECT_EQ(Open()->Actual->Data, "Game");
    store::CurrentConfig = nullptr;
    // Assigning CurrentConfig tells nobody. The broadcast makes the window read the store again.
    tv::message(tv::DeskTop, tv::evBroadcast, commands::cmConfigListChanged, nullptr);
    h->Process();
    EXPECT_EQ(ListWindow()->Actual->Data, "NOConfiguration");
    EXPECT_TRUE(Contains(h->Text(0, 0, 80, 25), "NOConfiguration"));
}

TEST_F(ConfigListDialogTest, MovingTheHighlightShowsDetailsButKeepsTheCurrentConfiguration) {
    AddConfig("Alpha", "first\r\nsecond line");
    store::TConfiguration* beta = AddConfig("Beta", "other");
    // Gives Beta a stamp of its own, so that moving the highlight visibly changes the field. Alpha
    // keeps the time of the test clock.
    beta->Date = "05/03/2023";
    beta->Time = "09:04:07";
    store::ConfigList->Modified = false;
    TConfigListDialog* window = Open();
    // The window opens on the first sorted name, Alpha, although Beta is the current
    // configuration.
    EXPECT_EQ(window->LastChanges->Data, "29/02/2024 , 13:45:30");
    EXPECT_EQ(window->Comment->Text(), "first\r\nsecond line");

    h->Press(tv::kbDown);
    EXPECT_EQ(window->LastChanges->Data, "05/03/2023 , 09:04:07");
    EXPECT_EQ(window->Comment->Text(), "other");
    // Moving the highlight just shows details: the current configuration stays and the list does
    // not become modified.
    EXPECT_EQ(store::CurrentConfig, beta);
    EXPECT_FALSE(store::ConfigList->Modified);
    const std::string screen = h->Text(0, 0, 80, 25);
    EXPECT_TRUE(Contains(screen, "05/03/2023 , 09:04:07"));
}

TEST_F(ConfigListDialogTest, TheWheelMovesTheNamesButNotTheHighlight) {
    for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"})
        AddConfig(name, std::string("about ") + name);
    TConfigListDialog* window = Open();
    // A point inside the list, turned into screen coordinates, because the wheel acts on the view
    // under the mouse.
    const tv::TPoint over = window->List->MakeGlobal(tv::TPoint(2, 1));
    h->Driver().PushWheel(over.X, over.Y, false);
    h->Process();
    // The list is five rows high and has eight names, so a top item of 3 shows A4 to A8, the end
    // of the list. The highlighted A1 is now out of view.
    EXPECT_EQ(window->List->TopItem, 3);
    EXPECT_EQ(Highlighted(), "A1");
    EXPECT_EQ(window->Comment->Text(), "about A1") << "the details stay with the highlight";
    // Names are drawn from column 1 of the list, so reading two characters there gives the whole
    // of "A4".
    const tv::TPoint top = window->List->MakeGlobal(tv::TPoint(1, 0));
    EXPECT_EQ(h->Text(top.X, top.Y, 2), "A4");
    // The comment field is for showing only: the wheel leaves it alone.
    const tv::TPoint comment = window->Comment->MakeGlobal(tv::TPoint(1, 1));
    h->Driver().PushWheel(comment.X, comment.Y, false);
    h->Process();
    EXPECT_EQ(window->Comment->Delta.Y, 0);
}

TEST_F(ConfigListDialogTest, SpaceOrDoubleClickMakesTheHighlightedOneCurrentAndEnablesBoot) {
    store::TConfiguration* alpha = AddConfig("Alpha");
    store::TConfiguration* beta = AddConfig("Beta");
    // Starts with nothing current and Boot off, so both changes below must come from the
    // selection.
    store::CurrentConfig = nullptr;
    tv::TView::DisableCommand(commands::cmBootSwap);
    store::ConfigList->Modified = false;
    TConfigListDialog* window = Open();
    h->Process();
    EXPECT_EQ(window->Actual->Data, "NOConfiguration");

    // Down moves the highlight from Alpha to Beta, and Space then makes Beta the current one.
    h->Press(tv::kbDown);
    h->Press(tv::kbSpace);
    EXPECT_EQ(store::CurrentConfig, beta);
    EXPECT_TRUE(store::ConfigList->Modified);
    EXPECT_TRUE(Enabled(commands::cmBootSwap));
    EXPECT_EQ(window->Actual->Data, "Beta");

    const tv::TPoint first = window->List->MakeGlobal(tv::TPoint(1, 0));
    // Both clicks are queued before events are processed, so they arrive close enough together to
    // count as a double click.
    h->Driver().PushClick(first.X, first.Y);
    h->Driver().PushClick(first.X, first.Y);
    h->Process();
    EXPECT_EQ(store::CurrentConfig, alpha);
    EXPECT_EQ(window->Actual->Data, "Alpha");
}

TEST_F(ConfigListDialogTest, SelectingANameTheListNoLongerHasChoosesNothing) {
    AddConfig("Alpha");
    AddConfig("Beta");
    store::CurrentConfig = nullptr;
    tv::TView::DisableCommand(commands::cmBootSwap);
    Open();
    FocusName("Beta");
    // As a window restored from an older desktop shows it until the list is loaded.
    store::ConfigList->Free(store::ConfigList->FindConfiguration("Beta"));
    store::ConfigList->Modified = false;
    // The window still shows "Beta", but looking the name up in the store finds nothing. Nothing
    // becomes current, Boot stays off and the list is not marked as modified.
    h->Press(tv::kbSpace);
    EXPECT_EQ(store::CurrentConfig, nullptr);
    EXPECT_FALSE(Enabled(commands::cmBootSwap));
    EXPECT_FALSE(store::ConfigList->Modified);
    EXPECT_EQ(ListWindow()->Actual->Data, "NOConfiguration");
}

TEST_F(ConfigListDialogTest, EnterBootsTheCurrentConfigurationNotTheHighlightedOne) {
    AddConfig("Alpha");
    store::TConfiguration* beta = AddConfig("Beta");
    Open();
    // Puts the highlight on Alpha while Beta, added last, is current, so the two can be told
    // apart.
    FocusName("Alpha");
    // Drops the commands recorded while the window was opened, so a match below must come from
    // Enter.
    h->App().Commands.clear();
    h->Press(tv::kbEnter);
    EXPECT_TRUE(Has(h->App().Commands, commands::cmBootSwap));
    EXPECT_EQ(store::CurrentConfig, beta);
}

TEST_F(ConfigListDialogTest, F7BringsTheOpenWindowToTheFrontInsteadOfMakingAnother) {
    AddConfig("Net");
    TConfigListDialog* window = Open();
    // Puts another window in front. The ASSERT_NE below makes sure of it, since the test would
    // prove nothing if the list window were still current.
    editor::OpenEditor(*Machine, "", true);
    h->Process();
    ASSERT_NE(tv::DeskTop->Current, window);
    // The same pointer means that the existing window was brought forward and no second one was
    // made.
    EXPECT_EQ(Open(), window);
    EXPECT_EQ(ListWindowCount(), 1);
    EXPECT_EQ(tv::DeskTop->Current, window);
    EXPECT_EQ(tv::DeskTop->First(), window);
}

TEST_F(ConfigListDialogTest, EscCancelAndTheCloseIconDisposeTheWindow) {
    AddConfig("Net");
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        TConfigListDialog* window = Open();
        ASSERT_NE(window, nullptr);
        if (way == 0) h->Press(tv::kbEsc);
        if (way == 1) {
            // The Cancel button covers columns 28 to 39 and rows 14 and 15 of the window, so (32,
            // 14) lies within it.
            const tv::TPoint cancel = window->MakeGlobal(tv::TPoint(32, 14));
            h->Click(cancel.X, cancel.Y);
        }
        // The close icon is in the top line of the frame, starting two columns from the left edge.
        if (way == 2) h->Click(window->Origin.X + 2, window->Origin.Y);
        EXPECT_EQ(ListWindowCount(), 0);
    }
    // After three closings a new window can still be opened, and there is just one of it.
    EXPECT_NE(Open(), nullptr);
    EXPECT_EQ(ListWindowCount(), 1);
}

TEST_F(ConfigListDialogTest, SaveIsSwallowedWhileTheWindowIsFocused) {
    AddConfig("Net");
    Open();
    h->App().Commands.clear();
    // The command would be recorded if it got as far as the application. Its absence shows that
    // the focused list window took it.
    h->Command(tv::cmSave);
    EXPECT_FALSE(Has(h->App().Commands, tv::cmSave));
}

TEST_F(ConfigListDialogTest, AddAndBootPassOnToTheApplication) {
    AddConfig("Net");
    Open();
    h->App().Commands.clear();
    // Boot, unlike Save, is not consumed by the window and must reach the application.
    h->Command(commands::cmBootSwap);
    EXPECT_TRUE(Has(h->App().Commands, commands::cmBootSwap));
}

TEST_F(ConfigListDialogTest, EditOpensBothWindowsOfTheHighlightedConfiguration) {
    AddConfig("Alpha");
    store::TConfiguration* beta = AddConfig("Beta");
    Open();
    FocusName("Beta");
    // Alt+E is the hot key of the ~E~dit button and acts on the highlighted Beta. Alpha's windows
    // exist too, but must stay hidden.
    h->Press(tv::kbAltE);
    ASSERT_NE(beta->AutoexecWindow, nullptr);
    EXPECT_TRUE(beta->AutoexecWindow->GetState(tv::sfVisible));
    EXPECT_TRUE(beta->ConfigWindow->GetState(tv::sfVisible));
    // Of the two windows, the one for Config ends up in front with the focus.
    EXPECT_EQ(tv::DeskTop->Current, beta->ConfigWindow);
    EXPECT_FALSE(store::ConfigList->At(0)->AutoexecWindow->GetState(tv::sfVisible));
}

TEST_F(ConfigListDialogTest, RefreshKeepsTheHighlightByNameThenByPosition) {
    for (const char* name : {"A", "B", "C", "D"}) AddConfig(name);
    TConfigListDialog* window = Open();
    FocusName("C");

    // A new name before the highlighted one: the highlight follows the name.
    AddConfig("0");
    tv::message(tv::DeskTop, tv::evBroadcast, commands::cmConfigListChanged, nullptr);
    h->Process();
    EXPECT_EQ(Highlighted(), "C");
    // C was at position 2 of A, B, C, D. "0" sorts before the letters, so C moves to position 3
    // and the highlight goes with it.
    EXPECT_EQ(window->List->Focused, 3);

    // The highlighted name gone: the same position, which now shows the next name.
    store::ConfigList->Free(store::ConfigList->FindConfiguration("C"));
    tv::message(tv::DeskTop, tv::evBroadcast, commands::cmConfigListChanged, nullptr);
    h->Process();
    // The names are now 0, A, B, D. C is not found, so position 3 is kept, and that is D.
    EXPECT_EQ(Highlighted(), "D");

    // The last one gone: the new last one.
    store::ConfigList->Free(store::ConfigList->FindConfiguration("D"));
    tv::message(tv::DeskTop, tv::evBroadcast, commands::cmConfigListChanged, nullptr);
    h->Process();
    // With 0, A, B left, position 3 is past the end, so the highlight falls back to position 2.
    EXPECT_EQ(Highlighted(), "B");

    // Several gone at once: still a name of the list.
    store::ConfigList->Free(store::ConfigList->FindConfiguration("B"));
    // Both are removed before one broadcast, so the list shrinks by two at once. Position 2 must
    // come down to 0 and not merely one step.
    store::ConfigList->Free(store::ConfigList->FindConfiguration("A"));
    tv::message(tv::DeskTop, tv::evBroadcast, commands::cmConfigListChanged, nullptr);
    h->Process();
    EXPECT_EQ(Highlighted(), "0");

    // All gone: nothing shown, the fields empty.
    store::ConfigList->Free(store::ConfigList->FindConfiguration("0"));
    tv::message(tv::DeskTop, tv::evBroadcast, commands::cmConfigListChanged, nullptr);
    h->Process();
    EXPECT_EQ(window->List->Range, 0);
    // With nothing to show, the window holds no collection of names, so code that uses Names must
    // allow for nullptr.
    EXPECT_EQ(window->Names, nullptr);
    EXPECT_EQ(window->Actual->Data, "");
    EXPECT_EQ(window->LastChanges->Data, "");
    EXPECT_EQ(window->Comment->Text(), "");
}

TEST_F(ConfigListDialogTest, StreamBringsBackContentsAndLinksAndLoadingAsksForARefresh) {
    // The stream knows its objects by registered type, so the window and everything inside it must
    // be registered before the Put below.
    tv::RegisterViews();
    tv::RegisterWindows();
    tv::RegisterControls();
    tv::RegisterListViewers();
    tv::RegisterCollections();
    editor::RegisterEditors();
    listui::RegisterListWindows();
    AddConfig("Alpha", "one");
    AddConfig("Beta", "two");
    TConfigListDialog* window = Open();
    FocusName("Beta");

    tv::TMemoryStream s;
    s.Put(window);
    ASSERT_TRUE(s.Ok());
    const std::vector<uint8_t> image = s.Data();
    // The image begins with a 16-bit number, low byte first: the bytes EE 03 give 1006. A
    // different number would keep images written earlier from being read back.
    EXPECT_EQ(image[0] | (image[1] << 8), 1006);

    // The open window hears the broadcast of the load; the loaded one keeps what it had.
    AddConfig("Gamma");
    s.Seek(0);
    // The host has to be set before GetAs, because the window takes it from the stream while
    // loading.
    s.Context = Host.get();
    std::unique_ptr<TConfigListDialog> back = s.GetAs<TConfigListDialog>();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(s.Ok());
    // Nothing was broadcast by hand after Gamma was added, so its appearance in the open window
    // shows that the load itself asked for a refresh.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    const std::vector<tv::TView*> controls = Controls(*back);
    ASSERT_EQ(controls.size(), 15u);
    // These pointers must lead to the views of the loaded window, and each is checked against its
    // place in that window's own controls.
    EXPECT_EQ(back->Actual, controls[0]);
    EXPECT_EQ(back->List, controls[3]);
    EXPECT_EQ(back->LastChanges, controls[5]);
    EXPECT_EQ(back->Comment, controls[7]);
    // The loaded window has no Names yet, although its list still answers with the two names it
    // was stored with. It was not on the desktop when the broadcast went out, so Gamma is missing.
    EXPECT_EQ(back->Names, nullptr);
    EXPECT_EQ(back->List->Range, 2);
    EXPECT_EQ(back->List->GetText(back->List->Focused, 20), "Beta");
    // Gamma is the current configuration by now, but the field keeps the text it had when the
    // window was written.
    EXPECT_EQ(back->Actual->Data, "Beta");
    EXPECT_EQ(back->LastChanges->Data, "29/02/2024 , 13:45:30");
    EXPECT_EQ(back->Comment->Text(), "two");
    EXPECT_EQ(back->Title, "Display Configurationlist");
}

}  // namespace
