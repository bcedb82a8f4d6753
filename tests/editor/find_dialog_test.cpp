/*
 * Checks the find, replace and go-to-line dialogs at four levels: the bytes of their records, the
 * controls they are built from, modal runs driven by queued keys, and searches started from the
 * editor's own keys. The layout tests walk one table and match each row with a live control by its
 * insertion number. The run tests hand a record to ExecuteDialog and look at what came back. The
 * history store and the editor's search settings are global, so the fixtures clear or restore them
 * around each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../tv/test_app.h"
#include "editor/find_dialog.h"
#include "editor/std_editor_dialog.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/keys.h"
#include "tv/label.h"
#include "view_fixture.h"

using namespace editor;

namespace {

// Gives the raw memory image, so a comparison checks field order, byte order and total size at
// once. It suits only trivially copyable records: padding would show up as bytes and a pointer as
// an address.
template <class Rec>
std::vector<uint8_t> Bytes(const Rec& rec) {
    std::vector<uint8_t> bytes(sizeof rec);
    std::memcpy(bytes.data(), &rec, sizeof rec);
    return bytes;
}

// --- The records.

TEST(FindDialogRecords, FindRecordIsTextOptionsOrigin) {
    TFindDialogRec rec;
    rec.Find.Set("abc");
    rec.Options.Set(0x0104);
    rec.Origin.Set(1);
    // The size is 81 + 2 + 2 = 85: a length byte with 80 text bytes, then two 16-bit words. Words
    // are stored low byte first, so 0x0104 appears as 0x04 at offset 81 and 0x01 at 82.
    std::vector<uint8_t> expected(85, 0);
    expected[0] = 3;
    expected[1] = 'a';
    expected[2] = 'b';
    expected[3] = 'c';
    expected[81] = 0x04;
    expected[82] = 0x01;
    expected[83] = 0x01;
    EXPECT_EQ(Bytes(rec), expected);
}

TEST(FindDialogRecords, ReplaceRecordIsTwoTextsOptionsOrigin) {
    TReplaceDialogRec rec;
    rec.Find.Set("ab");
    rec.Replace.Set("xyz");
    rec.Options.Set(0x001C);
    rec.Origin.Set(0x0100);
    std::vector<uint8_t> expected(166, 0);
    expected[0] = 2;
    expected[1] = 'a';
    expected[2] = 'b';
    expected[81] = 3;
    expected[82] = 'x';
    expected[83] = 'y';
    expected[84] = 'z';
    expected[162] = 0x1C;
    expected[165] = 0x01;
    EXPECT_EQ(Bytes(rec), expected);
}

TEST(FindDialogRecords, TextsAreCutToTheirField) {
    TGotoLineRec line;
    line.Set("1234567");
    EXPECT_EQ(Bytes(line), (std::vector<uint8_t>{5, '1', '2', '3', '4', '5'}));
    EXPECT_EQ(line.Get(), "12345");
    line.Length = 200;  // a damaged length byte never reads past the field
    EXPECT_EQ(line.Get(), "12345");
    // A shorter text must also wipe the rest of the field: without that, the 2345 of the earlier
    // value would stay behind the 7 and the byte comparison would fail.
    line.Set("7");
    EXPECT_EQ(Bytes(line), (std::vector<uint8_t>{1, '7', 0, 0, 0, 0}));

    TFindDialogRec rec;
    rec.Find.Set(std::string(90, 'x'));
    EXPECT_EQ(rec.Find.Get(), std::string(80, 'x'));
}

// --- The layouts.

enum class Kind { Input, Label, History, CheckBoxes, RadioButtons, Button };

// One expected control. Its place in the list is its number, counted from 1, and Link uses these
// numbers, so inserting a row means renumbering the links to the controls after it.
struct ControlLayout {
    Kind What;
    tv::TRect Bounds;
    std::vector<std::string> Texts;
    int Link = 0;   // labels and history buttons: the number of their control
    int Value = 0;  // input lines: MaxLen; history buttons: the list; buttons: the command
    bool IsDefault = false;
};

struct DialogLayout {
    const char* Name;
    std::unique_ptr<tv::TDialog> (*Create)();
    tv::TPoint Size;
    const char* Title;
    uint16_t HelpCtx;
    // Bytes the whole dialog exchanges with its record: 85 is 81 + 2 + 2 for Find, 166 is 81 + 81
    // + 2 + 2 for Replace, 6 is 1 + 5 for Goto Line. Labels, history buttons and buttons add
    // nothing to these sums.
    uint16_t DataSize;
    std::vector<ControlLayout> Controls;
};

using tv::TRect;

// Built on the first call and kept for the whole run. Row order follows insertion order: in Find,
// the label in row 5 has Link 4 and so points at the check boxes just above it.
const std::vector<DialogLayout>& Dialogs() {
    static const std::vector<DialogLayout> dialogs = {
        {"Find",
         CreateFindDialog,
         {38, 16},
         "Find",
         281,
         85,
         {
             {Kind::Input, TRect(3, 3, 32, 4), {}, 0, 80},
             {Kind::Label, TRect(2, 2, 15, 3), {"~T~ext to find"}, 1},
             {Kind::History, TRect(32, 3, 35, 4), {}, 1, 10},
             {Kind::CheckBoxes, TRect(3, 6, 25, 8), {"~C~ase sensitive", "~W~hole words only"}},
             {Kind::Label, TRect(2, 5, 37, 6), {"~O~ptions"}, 4},
             {Kind::RadioButtons, TRect(3, 10, 25, 12), {"C~u~rsor position", "~B~egin of Text"}},
             {Kind::Label, TRect(2, 9, 37, 10), {"~S~tart at"}, 6},
             {Kind::Button, TRect(14, 13, 24, 15), {"O~K~"}, 0, tv::cmOK, true},
             {Kind::Button, TRect(26, 13, 36, 15), {"Cancel"}, 0, tv::cmCancel},
         }},
        {"Replace",
         CreateReplaceDialog,
         {40, 21},
         "Replace",
         282,
         166,
         {
             {Kind::Input, TRect(3, 3, 34, 4), {}, 0, 80},
             {Kind::Label, TRect(2, 2, 15, 3), {"~T~ext to find"}, 1},
             {Kind::History, TRect(34, 3, 37, 4), {}, 1, 10},
             {Kind::Input, TRect(3, 6, 34, 7), {}, 0, 80},
             {Kind::Label, TRect(2, 5, 12, 6), {"~N~ew text"}, 4},
             {Kind::History, TRect(34, 6, 37, 7), {}, 4, 11},
             {Kind::CheckBoxes,
              TRect(3, 9, 25, 13),
              {"~C~ase sensitive", "~W~hole words only", "~P~rompt on replace", "~R~eplace all"}},
             {Kind::Label, TRect(2, 8, 25, 9), {"~O~ptions"}, 7},
             {Kind::RadioButtons, TRect(3, 15, 25, 17), {"C~u~rsor position", "~B~egin of Text"}},
             {Kind::Label, TRect(2, 14, 37, 15), {"~S~tart at"}, 9},
             {Kind::Button, TRect(17, 18, 27, 20), {"O~K~"}, 0, tv::cmOK, true},
             {Kind::Button, TRect(28, 18, 38, 20), {"Cancel"}, 0, tv::cmCancel},
         }},
        {"GotoLine",
         CreateGotoLineDialog,
         {37, 7},
         "Goto Line",
         284,
         6,
         {
             {Kind::Input, TRect(22, 2, 29, 3), {}, 0, 5},
             {Kind::Label, TRect(3, 2, 20, 3), {"~N~ew Line Number"}, 1},
             {Kind::History, TRect(29, 2, 32, 3), {}, 1, 12},
             {Kind::Button, TRect(11, 4, 21, 6), {"O~K~"}, 0, tv::cmOK, true},
             {Kind::Button, TRect(22, 4, 32, 6), {"Cancel"}, 0, tv::cmCancel},
         }},
    };
    return dialogs;
}

void PrintTo(const DialogLayout& layout, std::ostream* os) { *os << layout.Name; }

class DialogLayouts : public ::testing::TestWithParam<DialogLayout> {};

TEST_P(DialogLayouts, ControlsInRecordOrder) {
    const DialogLayout& layout = GetParam();
    std::unique_ptr<tv::TDialog> dialog = layout.Create();
    EXPECT_EQ(dialog->Size, layout.Size);
    EXPECT_EQ(dialog->Title, layout.Title);
    EXPECT_EQ(dialog->HelpCtx, layout.HelpCtx);
    EXPECT_TRUE((dialog->Options & tv::ofCentered) == tv::ofCentered);
    EXPECT_EQ(dialog->DataSize(), layout.DataSize);

    const int count = static_cast<int>(dialog->Subviews().size());
    // The frame is the first subview of every window.
    ASSERT_EQ(count, static_cast<int>(layout.Controls.size()) + 1);
    // Turns a control number into a subview index, which runs the other way: Find has 9 controls
    // and a frame, so count is 10, control 1 is At(9) and control 9 is At(1).
    const auto control = [&](int number) {
        return dialog->At(count - number);
    };                                       // 1: the first inserted after the frame
    EXPECT_EQ(dialog->Current, control(1));  // the focus starts on the first input line

    for (int i = 0; i < static_cast<int>(layout.Controls.size()); ++i) {
        SCOPED_TRACE("control " + std::to_string(i + 1));
        const ControlLayout& c = layout.Controls[static_cast<size_t>(i)];
        tv::TView* view = control(i + 1);
        EXPECT_EQ(view->GetBounds(), c.Bounds);
        switch (c.What) {
        case Kind::Input: {
            auto* input = dynamic_cast<tv::TInputLine*>(view);
            ASSERT_NE(input, nullptr);
            EXPECT_EQ(input->MaxLen, c.Value);
            break;
        }
        case Kind::Label: {
            auto* label = dynamic_cast<tv::TLabel*>(view);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->Text, c.Texts[0]);
            EXPECT_EQ(label->Link, control(c.Link));
            break;
        }
        case Kind::History: {
            auto* history = dynamic_cast<tv::THistory*>(view);
            ASSERT_NE(history, nullptr);
            EXPECT_EQ(history->Link, control(c.Link));
            EXPECT_EQ(history->HistoryId, c.Value);
            break;
        }
        case Kind::CheckBoxes:
        case Kind::RadioButtons: {
            auto* cluster = dynamic_cast<tv::TCluster*>(view);
            ASSERT_NE(cluster, nullptr);
            // Both cluster kinds share this branch, so the cast to TCheckBoxes must succeed for
            // check boxes and fail for radio buttons.
            EXPECT_EQ(dynamic_cast<tv::TCheckBoxes*>(view) != nullptr, c.What == Kind::CheckBoxes);
            EXPECT_EQ(cluster->Strings, c.Texts);
            break;
        }
        case Kind::Button: {
            auto* button = dynamic_cast<tv::TButton*>(view);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->Title, c.Texts[0]);
            EXPECT_EQ(button->Command, c.Value);
            EXPECT_EQ((button->Flags & tv::bfDefault) != 0, c.IsDefault);
            break;
        }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLayouts, ::testing::ValuesIn(Dialogs()),
                         [](const auto& test) { return std::string(test.param.Name); });

// --- Running them.

class FindDialogRunTest : public ::testing::Test {
protected:
    void SetUp() override { tv::HistoryStore().Clear(); }
    void TearDown() override { tv::HistoryStore().Clear(); }

    // Runs the dialog on the record with the keys given; the dialog's place on the
    // screen is noted while it waits.
    uint16_t Run(std::unique_ptr<tv::TDialog> made, void* rec, const std::vector<uint16_t>& keys,
                 std::string_view text = {}) {
        h_.App().Stepping = true;
        // The keys go in once the dialog waits on the screen.
        h_.App().WhileWaiting = [this, dialog = made.get(), keys, text, done = false]() mutable {
            // The hook can be called on a later wait too; the flag makes it queue the keys only
            // once.
            if (done) return;
            done = true;
            origin_ = dialog->Origin;
            for (uint16_t key : keys) {
                // Zero is the TypeText marker and not a key: the whole text goes into the queue at
                // this point, between the keys before and after it.
                if (key == 0)
                    h_.Driver().PushText(text);
                else
                    h_.Driver().PushKey(key);
            }
        };
        const uint16_t result = h_.App().ExecuteDialog(std::move(made), rec);
        h_.App().WhileWaiting = nullptr;
        h_.App().Stepping = false;
        return result;
    }
    static std::vector<std::string> History(uint8_t id) {
        std::vector<std::string> entries;
        for (int i = 0; i < tv::HistoryStore().Count(id); ++i) entries.push_back(tv::HistoryStore().Entry(id, i));
        return entries;
    }

    tvtest::TestHarness<> h_{80, 25};
    tv::TPoint origin_{-1, -1};
};

constexpr uint16_t TypeText = 0;  // the text argument of Run, at this place in the keys
constexpr uint16_t kbSpace = 0x3920;

TEST_F(FindDialogRunTest, FindTakesTheTextTheOptionsAndTheOrigin) {
    TFindDialogRec rec;
    rec.Find.Set("old");
    // The two boxes stand for bits 0 and 1, so bits 2 and 8 set here belong to no box. Space adds
    // bit 0: 0x0104 becomes 0x0105.
    rec.Options.Set(0x0104);
    rec.Origin.Set(0);
    // The typed text replaces the selected old one; Space on the first box, Down on the radios.
    EXPECT_EQ(Run(CreateFindDialog(), &rec, {TypeText, tv::kbTab, kbSpace, tv::kbTab, tv::kbDown, tv::kbEnter}, "two"),
              tv::cmOK);
    EXPECT_EQ(rec.Find.Get(), "two");
    EXPECT_EQ(rec.Options.Get(), 0x0105);  // the bits without a box pass through
    EXPECT_EQ(rec.Origin.Get(), 1);
    EXPECT_EQ(History(hlFindText), std::vector<std::string>{"two"});
    // Centred on the desktop.
    EXPECT_EQ(origin_, tv::TPoint((tv::DeskTop->Size.X - 38) / 2, (tv::DeskTop->Size.Y - 16) / 2));
}

TEST_F(FindDialogRunTest, CancelLeavesTheRecord) {
    TFindDialogRec rec;
    rec.Find.Set("old");
    rec.Options.Set(0x0104);
    const std::vector<uint8_t> before = Bytes(rec);
    // Text is typed before Esc so that the input line differs from the record: the bytes stay
    // equal only if cancelling skips the copy back.
    EXPECT_EQ(Run(CreateFindDialog(), &rec, {TypeText, tv::kbEsc}, "new"), tv::cmCancel);
    EXPECT_EQ(Bytes(rec), before);
}

TEST_F(FindDialogRunTest, ReplaceTakesBothTextsAndRecordsBothHistories) {
    TReplaceDialogRec rec;
    // Box n is bit n - 1. 0x0104 starts with "Prompt on replace" (0x0004) checked; the keys clear
    // it and set the fourth box, 0x0008, while 0x0100 has no box and survives, giving 0x0108.
    rec.Options.Set(0x0104);
    // Both texts typed, "Tab dog" for the second; then to the boxes: Space clears "Prompt on
    // replace" after two Downs; Down once more and Space sets "Replace all".
    EXPECT_EQ(Run(CreateReplaceDialog(), &rec,
                  {'c', 'a', 't', tv::kbTab, 'd', 'o', 'g', tv::kbTab, tv::kbDown, tv::kbDown, kbSpace, tv::kbDown,
                   kbSpace, tv::kbEnter}),
              tv::cmOK);
    EXPECT_EQ(rec.Find.Get(), "cat");
    EXPECT_EQ(rec.Replace.Get(), "dog");
    EXPECT_EQ(rec.Options.Get(), 0x0100 | efReplaceAll);
    EXPECT_EQ(rec.Origin.Get(), 0);
    EXPECT_EQ(History(hlFindText), std::vector<std::string>{"cat"});
    EXPECT_EQ(History(hlReplaceText), std::vector<std::string>{"dog"});
}

TEST_F(FindDialogRunTest, GotoLineTakesUpToFiveCharacters) {
    TGotoLineRec rec;
    rec.Set("1");
    // The input line takes five characters at most, so the 6 and 7 are dropped, and the same cut
    // text goes to the record and to the line-number history.
    EXPECT_EQ(Run(CreateGotoLineDialog(), &rec, {TypeText, tv::kbEnter}, "1234567"), tv::cmOK);
    EXPECT_EQ(rec.Get(), "12345");
    EXPECT_EQ(History(hlLineNumber), std::vector<std::string>{"12345"});
    EXPECT_TRUE(History(hlFindText).empty());
}

// --- Through the program's dialog hook, from the editor's keys.

class SearchThroughTheHook : public edtest::EditorViewTest {
protected:
    void SetUp() override {
        EditorViewTest::SetUp();
        tv::HistoryStore().Clear();
        EditorDialog = StdEditorDialog;
        h_.App().Stepping = true;
    }
    void TearDown() override {
        // The prompt test's hook captures its locals by reference, and they are gone by now, so it
        // must not be called again.
        h_.App().WhileWaiting = nullptr;
        h_.App().Stepping = false;
        FindStr = savedFind_;
        ReplaceStr = savedReplace_;
        EditorFlags = savedFlags_;
        SearchOrigin = savedOrigin_;
        LastGotoLine = savedLine_;
        tv::HistoryStore().Clear();
        EditorViewTest::TearDown();
    }
    // The screen row where text shows, or -1.
    int RowOf(const std::string& text) {
        for (int y = 0; y < 25; ++y)
            if (h_.Row(y).find(text) != std::string::npos) return y;
        return -1;
    }

    // These initialisers run when the fixture is constructed, before SetUp and the test body, so
    // they hold the values from before the test changed them.
    std::string savedFind_ = FindStr, savedReplace_ = ReplaceStr;
    uint16_t savedFlags_ = EditorFlags, savedOrigin_ = SearchOrigin;
    int16_t savedLine_ = LastGotoLine;
};

TEST_F(SearchThroughTheHook, CtrlQFFindsAndCtrlLFindsAgain) {
    SetText("one two one two");
    // Everything is queued before Process runs: Ctrl+Q and f open the dialog, which then takes
    // "two" and Enter from the same queue, so no waiting hook is needed.
    h_.Driver().PushKey(tv::kbCtrlQ);
    h_.Driver().PushText("f");
    h_.Driver().PushText("two");
    h_.Driver().PushKey(tv::kbEnter);
    h_.Process();
    EXPECT_EQ(edtest::Marked(*ed_), "one [two] one two");
    Press(tv::kbCtrlL);
    EXPECT_EQ(edtest::Marked(*ed_), "one two one [two]");
    EXPECT_EQ(FindStr, "two");
}

TEST_F(SearchThroughTheHook, ThePromptStaysClearOfTheCursor) {
    // The desktop starts on screen row 1; the window's text rows are screen rows 2 to 11.
    for (int cursorRow : {0, 9}) {
        std::string text;
        // Row 0 needs no filler and row 9 needs nine lines, which puts "cat" on the last of the
        // window's ten text rows.
        for (int i = 0; i < cursorRow; ++i) text += "-\r\n";
        SetText(text + "cat");
        // Setting the globals directly lets Ctrl+L repeat a replace without running the Replace
        // dialog first.
        FindStr = "cat";
        ReplaceStr = "dog";
        EditorFlags = efDoReplace | efPromptOnReplace;
        int promptRow = -1;
        h_.App().WhileWaiting = [&] {
            h_.App().Present();
            promptRow = RowOf("Replace this occurence?");
            h_.Driver().PushText("y");
        };
        Press(tv::kbCtrlL);
        const int cursorOnScreen = ed_->MakeGlobal(ed_->Cursor).Y;
        ASSERT_NE(promptRow, -1);
        EXPECT_EQ(ed_->Text().substr(text.size()), "dog");
        // A box of rows 1..8 of the desktop, or one moved down near its bottom.
        if (cursorRow == 0) {
            // With the cursor on screen row 2 the box moves down, so its text is below the cursor;
            // on row 11 it stays at the top, with its text above.
            EXPECT_GT(promptRow, cursorOnScreen);
        } else {
            EXPECT_LT(promptRow, cursorOnScreen);
        }
    }
}

}  // namespace
