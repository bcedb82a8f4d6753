/*
 * Feeds prompts to StdEditorDialog and checks both the answer it returns and the box it draws. Run
 * calls the function directly; its waiting hook captures the screen before queuing the keys, since
 * the box can no longer be seen once the call returns, and Find then searches those captured rows.
 * Only the test that closes a modified window reaches the function through EditorDialog. Positions
 * are worked out from the desktop's origin and size.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "edit_window_fixture.h"
#include "editor/edit_window.h"
#include "editor/find_dialog.h"
#include "editor/std_editor_dialog.h"
#include "tv/message_box.h"
#include "tv/program.h"

namespace {

using namespace editor;

class StdEditorDialogTest : public edtest::EditWindowTest {
protected:
    void SetUp() override {
        EditWindowTest::SetUp();
        EditorDialog = StdEditorDialog;
    }

    // Runs the hook; when the box first waits, the screen is captured and the keys typed.
    uint16_t Run(const TEditorPrompt& prompt, std::vector<uint16_t> keys, std::string typed = "") {
        h_.App().Stepping = true;
        h_.App().WhileWaiting = [this, keys, typed, done = false]() mutable {
            // Text goes in before the keys, so a closing Enter or Esc comes last. The flag keeps a
            // second wait from capturing again and queuing everything twice.
            if (done) return;
            done = true;
            Capture();
            if (!typed.empty()) h_.Driver().PushText(typed);
            for (uint16_t k : keys) h_.Driver().PushKey(k);
        };
        const uint16_t result = StdEditorDialog(prompt);
        h_.App().WhileWaiting = nullptr;
        h_.App().Stepping = false;
        return result;
    }
    void Capture() {
        h_.App().Present();
        screen_.clear();
        for (int y = 0; y < 25; ++y) screen_.push_back(h_.Row(y));
    }
    // Where a text first appears on the captured screen ((-1, -1) when nowhere).
    tv::TPoint Find(const std::string& text) const {
        // Scans from the top row down, and the index within a row's string serves as the screen
        // column.
        for (size_t y = 0; y < screen_.size(); ++y) {
            const size_t x = screen_[y].find(text);
            if (x != std::string::npos) return tv::TPoint(static_cast<int>(x), static_cast<int>(y));
        }
        return tv::TPoint(-1, -1);
    }

    std::vector<std::string> screen_;
};

constexpr std::string_view FileName = "C:\\A.TXT";

struct MessageCase {
    const char* Name;
    TEditorPrompt Prompt;
    const char* Text;  // the first line as the box shows it
    const char* Title;
    uint16_t Key;
    uint16_t Result;
};

void PrintTo(const MessageCase& test, std::ostream* out) { *out << test.Name; }

class Messages : public StdEditorDialogTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(Messages, ShowTheTextLeftAlignedAndAnswer) {
    const MessageCase& c = GetParam();
    EXPECT_EQ(Run(c.Prompt, {c.Key}), c.Result);
    const tv::TPoint at = Find(c.Text);
    ASSERT_NE(at.Y, -1) << c.Text;
    EXPECT_NE(Find(c.Title).Y, -1);
    // Left-aligned: the text starts at the box's text margin.
    const bool question = PromptCode(c.Prompt) == edSaveModify || PromptCode(c.Prompt) == edSaveUntitled;
    const tv::TRect box =
        tv::MessageBoxBounds(c.Text, question ? tv::mfInformation | tv::mfYesNoCancel : tv::mfError | tv::mfOKButton);
    // The bounds are relative to the desktop, so its origin is added to get a screen column; the
    // text begins 3 columns in from the box's edge.
    EXPECT_EQ(at.X, tv::DeskTop->Origin.X + box.A.X + 3) << screen_[at.Y];
}

// The modified-file question appears three times, with y, n and Esc, to cover its three answers;
// the untitled one is tried with y only.
INSTANTIATE_TEST_SUITE_P(
    Codes, Messages,
    ::testing::Values(
        MessageCase{"OutOfMemory", TOutOfMemoryPrompt{}, "Not enough memory for this", "Error", tv::kbEnter, tv::cmOK},
        MessageCase{"ReadError", TReadErrorPrompt{FileName}, "Error reading file C:\\A.TXT.", "Error", tv::kbEnter,
                    tv::cmOK},
        MessageCase{"WriteError", TWriteErrorPrompt{FileName}, "Error writing file C:\\A.TXT.", "Error", tv::kbEnter,
                    tv::cmOK},
        MessageCase{"CreateError", TCreateErrorPrompt{FileName}, "Error creating file C:\\A.TXT.", "Error", tv::kbEnter,
                    tv::cmOK},
        MessageCase{"SaveModifyYes", TSaveModifyPrompt{FileName}, "C:\\A.TXT has been modified. Save?", "Information",
                    'y', tv::cmYes},
        MessageCase{"SaveModifyNo", TSaveModifyPrompt{FileName}, "C:\\A.TXT has been modified. Save?", "Information",
                    'n', tv::cmNo},
        MessageCase{"SaveModifyCancel", TSaveModifyPrompt{FileName}, "C:\\A.TXT has been modified. Save?",
                    "Information", tv::kbEsc, tv::cmCancel},
        MessageCase{"SaveUntitled", TSaveUntitledPrompt{}, "Save untitled file?", "Information", 'y', tv::cmYes},
        MessageCase{"SearchFailed", TSearchFailedPrompt{}, "Search string not found.", "Error", tv::kbEnter, tv::cmOK}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(StdEditorDialogTest, SaveAsRunsTheFileDialogAndReturnsAFullPath) {
    ASSERT_TRUE(Machine->MkDir("C:\\DOCS"));
    ASSERT_TRUE(Machine->ChDir("C:\\DOCS"));
    std::string name;
    // The bare name is completed from the current directory and upper-cased. The prompt refers to
    // the caller's name: Enter fills it, and Esc below leaves it alone.
    EXPECT_NE(Run(TSaveAsPrompt{name, Machine.get()}, {tv::kbEnter}, "report.txt"), tv::cmCancel);
    EXPECT_EQ(name, "C:\\DOCS\\REPORT.TXT");
    EXPECT_NE(Find("Save file as").Y, -1);
    EXPECT_NE(Find("Name").Y, -1);
    EXPECT_NE(Find("OK").Y, -1);

    name = "C:\\KEEP.TXT";
    EXPECT_EQ(Run(TSaveAsPrompt{name, Machine.get()}, {tv::kbEsc}), tv::cmCancel);
    EXPECT_EQ(name, "C:\\KEEP.TXT");
}

TEST_F(StdEditorDialogTest, ReplacePromptStaysAwayFromTheCursor) {
    const int top = tv::DeskTop->Origin.Y;
    const int height = tv::DeskTop->Size.Y;
    struct Case {
        int CursorRow;
        int BoxTop;  // the box's frame row on the screen
    };
    // The box prefers the top, where it covers rows top + 1 to top + 8. A cursor on top + 9 still
    // sends it down, and top + 10 is the first row tested that lets it stay. Moved down it starts
    // at top + height - 9: with top 1 and height 23, at row 15, ending on 22.
    for (const Case& c : {Case{top + 2, top + height - 8 - 2 + 1}, Case{top + 9, top + height - 8 - 2 + 1},
                          Case{top + 10, top + 1}, Case{top + height - 1, top + 1}}) {
        EXPECT_EQ(Run(TConfirmReplacePrompt{tv::TPoint(10, c.CursorRow)}, {'n'}), tv::cmNo);
        const tv::TPoint text = Find("Replace this occurence?");
        ASSERT_NE(text.Y, -1);
        EXPECT_EQ(text.Y, c.BoxTop + 2) << "cursor row " << c.CursorRow;
        EXPECT_EQ(text.X, tv::DeskTop->Origin.X + (tv::DeskTop->Size.X - 40) / 2 + 3);
    }
}

TEST_F(StdEditorDialogTest, SearchDialogsRunModallyOnTheirRecords) {
    TFindDialogRec find;
    EXPECT_EQ(Run(TFindPrompt{find}, {tv::kbEnter}, "needle"), tv::cmOK);
    EXPECT_EQ(find.Find.Get(), "needle");
    EXPECT_NE(Find("Find").Y, -1);

    TReplaceDialogRec replace;
    replace.Find.Set("old");
    EXPECT_EQ(Run(TReplacePrompt{replace}, {tv::kbEsc}), tv::cmCancel);
    EXPECT_NE(Find("Replace").Y, -1);
    EXPECT_EQ(replace.Find.Get(), "old");

    TGotoLineRec line;
    line.Set("1");
    EXPECT_EQ(Run(TGotoLinePrompt{line}, {tv::kbEsc}), tv::cmCancel);
    EXPECT_NE(Find("Goto Line").Y, -1);
}

TEST_F(StdEditorDialogTest, ClosingAModifiedWindowAsksAndNoDiscards) {
    Put("M.TXT", "kept");
    TEditWindow* w = OpenEditor(*Machine, "M.TXT", true);
    ASSERT_NE(w, nullptr);
    h_.Type("lost ");
    // The prompt comes from the window's own close here, so the hook is installed by hand instead
    // of through Run.
    h_.App().WhileWaiting = [this, done = false]() mutable {
        if (done) return;
        done = true;
        Capture();
        h_.Driver().PushKey('n');
    };
    h_.Press(tv::kbEsc);
    h_.App().WhileWaiting = nullptr;
    EXPECT_NE(Find("C:\\M.TXT has been modified. Save?").Y, -1);
    // The window has been closed, so w is passed only as an address to look for.
    EXPECT_FALSE(tv::DeskTop->Contains(w));
    EXPECT_EQ(Get("M.TXT"), "kept");
}

}  // namespace
