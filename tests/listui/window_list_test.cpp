/*
 * Runs the window list command against the desktop and checks the dialog's layout, the titles it
 * offers and what OK and Delete do to the chosen window. Tests put windows on tv::DeskTop through
 * Window and ConfigWindow, then Run opens the modal dialog and plays steps that push keys while it
 * waits. Results are read back from the desktop itself: the current window, the windows it still
 * contains and a freshly collected title list.
 */
#include "listui/window_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../editor/edit_window_fixture.h"
#include "commands/commands.h"
#include "editor/config_edit_window.h"
#include "editor/edit_window.h"
#include "store/program_store_host.h"
#include "tv/button.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"

namespace {

using edtest::Script;
using listui::CollectWindowTitles;

class WindowListTest : public edtest::EditWindowTest {
protected:
    void SetUp() override {
        EditWindowTest::SetUp();
        Host = std::make_unique<store::TProgramStoreHost>(*Machine, h_.App());
    }

    // The desktop takes ownership, so the returned pointer is borrowed and is valid only while the
    // window stays there. Hiding happens before the insertion, so a hidden window never shows on
    // the desktop.
    tv::TWindow* Window(const std::string& title, bool visible = true) {
        auto w = std::make_unique<tv::TWindow>(tv::TRect(0, 0, 30, 8), title, tv::wnNoNumber);
        if (!visible) w->Hide();
        return tv::DeskTop->Insert(std::move(w));
    }
    // The title is always the Autoexec form: the name Net gives "Net"(Autoexec), quotes included,
    // which matters for the sort order.
    editor::TConfigEditWindow* ConfigWindow(const std::string& name, bool visible) {
        auto w = std::make_unique<editor::TConfigEditWindow>(tv::DeskTop->GetExtent(),
                                                             editor::ConfigWindowTitle(name, true));
        if (!visible) w->Hide();
        return tv::DeskTop->Insert(std::move(w));
    }

    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        const auto collection = CollectWindowTitles(*tv::DeskTop);
        // The strings are copied, so the result does not depend on how long the collection lives.
        for (int i = 0; i < collection->Count(); ++i) titles.push_back(*collection->At(i));
        return titles;
    }

    // Runs the command; each time a dialog waits for input, the next step runs on the frame
    // shown at that moment.
    void Run(const std::vector<std::function<void()>>& steps) {
        // WindowList returns only when its dialog has closed, so the steps run inside this call
        // and the last one has to push a key that ends the dialog.
        h_.RunSteps(steps, [this] { listui::WindowList(*Host); });
    }
    // All the keys go in during one wait, so Down followed by Enter uses up a single step.
    std::function<void()> Keys(const std::vector<uint16_t>& keys) {
        return [this, keys] {
            for (uint16_t key : keys) h_.Driver().PushKey(key);
        };
    }
    tv::TDialog* Open() { return dynamic_cast<tv::TDialog*>(h_.App().ModalView()); }
    tv::TButton* Button(uint16_t command) {
        // Call it only from a step, while the dialog is up, because the modal view is dereferenced
        // unchecked.
        for (tv::TView* view : Open()->Subviews())
            if (auto* b = dynamic_cast<tv::TButton*>(view); b != nullptr && b->Command == command) return b;
        return nullptr;
    }

    std::unique_ptr<store::TProgramStoreHost> Host;
};

TEST_F(WindowListTest, TheDialogIsLaidOutWithTheListFocused) {
    std::unique_ptr<tv::TDialog> dialog(listui::NewWindowListDialog());
    EXPECT_EQ(dialog->Title, "Windowlist");
    EXPECT_EQ(dialog->Size, tv::TPoint(58, 15));
    // The option combines horizontal and vertical centring, so the masked value is compared with
    // the whole mask; a nonzero test would pass with one of the two.
    EXPECT_EQ(dialog->Options & tv::ofCentered, tv::ofCentered);
    EXPECT_EQ(dialog->HelpCtx, commands::hcWindowList);

    std::vector<tv::TView*> controls;  // in insertion order, the frame left out
    // Subviews run from front to back with the last inserted first, so walking them backwards
    // gives insertion order.
    for (auto it = dialog->Subviews().rbegin(); it != dialog->Subviews().rend(); ++it)
        if (dynamic_cast<tv::TFrame*>(*it) == nullptr) controls.push_back(*it);
    // Scroll bar, list, label and three buttons. The assertion also guards the fixed indexes used
    // below, up to controls[5].
    ASSERT_EQ(controls.size(), 6u);
    auto* bar = dynamic_cast<tv::TScrollBar*>(controls[0]);
    auto* list = dynamic_cast<tv::TListBox*>(controls[1]);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(bar->GetBounds(), tv::TRect(40, 3, 41, 13));
    EXPECT_EQ(list->GetBounds(), tv::TRect(3, 3, 40, 13));
    EXPECT_EQ(list->VScrollBar, bar);
    EXPECT_EQ(list->HelpCtx, commands::hcWindowListBox);
    EXPECT_EQ(dialog->Current, list);
    auto* label = dynamic_cast<tv::TLabel*>(controls[2]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetBounds(), tv::TRect(2, 2, 40, 3));
    EXPECT_EQ(label->Link, list);

    const struct {
        tv::TRect Bounds;
        const char* Title;
        uint16_t Command;
        bool IsDefault;
    } buttons[] = {{{43, 3, 55, 5}, "~O~k", tv::cmOK, true},
                   {{43, 6, 55, 8}, "~D~elete", tv::cmNo, false},
                   {{43, 9, 55, 11}, "~C~ancel", tv::cmCancel, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* b = dynamic_cast<tv::TButton*>(controls[3 + i]);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetBounds(), buttons[i].Bounds);
        EXPECT_EQ(b->Title, buttons[i].Title);
        EXPECT_EQ(b->Command, buttons[i].Command);
        EXPECT_EQ((b->Flags & tv::bfDefault) != 0, buttons[i].IsDefault);
    }
}

TEST_F(WindowListTest, VisibleTitlesAreSortedOnceEachAndCutTo40) {
    Window("beta");
    Window("Alpha");
    Window("beta");
    Window("hidden", false);
    ConfigWindow("Closed", false);
    ConfigWindow("Open", true);
    ASSERT_NE(editor::OpenClipboard(*Machine), nullptr);
    const std::string path = "C:\\LONGDIRECTORYNAME\\SUBDIRECTORYNAME\\NOTES.TXT";
    Put("LONGDIRECTORYNAME/SUBDIRECTORYNAME/NOTES.TXT", "text");
    editor::TEditWindow* file = editor::OpenEditor(*Machine, path, true);
    ASSERT_NE(file, nullptr);
    // The path has 47 characters; cut to 40 it ends in \NO.
    const std::string listed = path.substr(0, listui::MaxWindowListTitle);
    // The order is by character code: the quote comes before A, A before C, and lower-case b after
    // every capital. The two beta windows give one entry, and the hidden windows and the clipboard
    // give none.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"\"Open\"(Autoexec)", "Alpha", listed, "beta"}));
    // The entry as listed finds its window again.
    EXPECT_EQ(listui::FindListedWindow(*tv::DeskTop, listed), file);
    EXPECT_EQ(listui::FindListedWindow(*tv::DeskTop, "hidden"), nullptr);
}

TEST_F(WindowListTest, WithOnlyHiddenWindowsOkAndDeleteAreOffWhileItShows) {
    ConfigWindow("Closed", false);
    ASSERT_NE(editor::OpenClipboard(*Machine), nullptr);
    Run({[&] {
        ASSERT_NE(Open(), nullptr);
        EXPECT_TRUE(Button(tv::cmOK)->GetState(tv::sfDisabled));
        EXPECT_TRUE(Button(tv::cmNo)->GetState(tv::sfDisabled));
        EXPECT_FALSE(Button(tv::cmCancel)->GetState(tv::sfDisabled));
        // Enter presses nothing: the default button is off.
        h_.Driver().PushKey(tv::kbEnter);
        // Esc is what ends the dialog here; with OK off, Enter leaves it waiting.
        h_.Driver().PushKey(tv::kbEsc);
    }});
    // Command states are shared by all views, so the dialog must switch both commands on again or
    // OK would stay off in later dialogs.
    EXPECT_TRUE(tv::TView::CommandEnabled(tv::cmOK));
    EXPECT_TRUE(tv::TView::CommandEnabled(tv::cmNo));
}

TEST_F(WindowListTest, OkBringsTheFrontMostOfTwoSameTitlesForward) {
    tv::TWindow* back = Window("Same");
    tv::TWindow* front = Window("Same");
    tv::TWindow* other = Window("Other");
    ASSERT_EQ(tv::DeskTop->Current, other);
    Run({[&] {
        EXPECT_TRUE(Button(tv::cmOK)->GetState(tv::sfDisabled) == false);
        // The list holds Other and Same, the two equal titles sharing one entry. Focus starts on
        // Other, so one Down reaches Same.
        Keys({tv::kbDown, tv::kbEnter})();
    }});
    // The window inserted later lies nearer the front, and the title lookup settles on that one.
    EXPECT_EQ(tv::DeskTop->Current, front);
    EXPECT_EQ(tv::DeskTop->First(), front);
    EXPECT_TRUE(tv::DeskTop->Contains(back));
    EXPECT_TRUE(tv::DeskTop->Contains(other));
}

TEST_F(WindowListTest, DeleteHidesAConfigurationWindowUntilItIsShownAgain) {
    editor::TConfigEditWindow* config = ConfigWindow("Net", true);
    Window("Other");
    // "Net" sorts before "Other" by its quote.
    Run({Keys({tv::kbAltD})});
    // Delete only hides a configuration window. It stays on the desktop, which is why the pointer
    // can still be used to show it again.
    EXPECT_TRUE(tv::DeskTop->Contains(config));
    EXPECT_FALSE(config->GetState(tv::sfVisible));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Other"}));
    config->Show();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"\"Net\"(Autoexec)", "Other"}));
}

TEST_F(WindowListTest, DeleteOnAModifiedFileAsksAndCancelKeepsItOpen) {
    editor::TEditWindow* w = editor::OpenEditor(*Machine, "", true);
    ASSERT_NE(w, nullptr);
    const std::string typed = "unsaved";
    // The inserted text makes the untitled editor modified, so Delete has to ask before closing
    // it.
    w->Editor->InsertText(typed.data(), static_cast<uint32_t>(typed.size()), false);
    Script().Answers = {tv::cmCancel};
    Run({Keys({tv::kbAltD})});
    ASSERT_EQ(Script().Calls.size(), 1u);
    EXPECT_EQ(Script().Calls[0].Code, editor::edSaveUntitled);
    EXPECT_TRUE(tv::DeskTop->Contains(w));

    // Answering No drops the text, and this time the window really leaves the desktop.
    Script().Answers = {tv::cmNo};
    Run({Keys({tv::kbAltD})});
    EXPECT_FALSE(tv::DeskTop->Contains(w));
}

TEST_F(WindowListTest, AWindowThatWentMeanwhileIsLeftAlone) {
    tv::TWindow* gone = Window("Gone");
    tv::TWindow* stays = Window("Stays");
    Run({[&] {
        // The dialog collected its titles earlier, so Gone is still listed and focused when Enter
        // picks it, but no window answers to that title any more.
        tv::DeskTop->Delete(gone);
        h_.Driver().PushKey(tv::kbEnter);
    }});
    EXPECT_EQ(tv::DeskTop->Current, stays);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Stays"}));
}

}  // namespace
