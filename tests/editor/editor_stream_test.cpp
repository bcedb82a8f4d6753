/*
 * Writes editors, memos and an indicator to an in-memory stream, reads them back and checks what
 * survives the trip. A plain editor keeps its size, its options and its links to sibling views but
 * loses its text, while a memo stores its text too. The fixture registers the stream types before
 * a test body runs, so the first Put already knows them. The last test needs no stream: it hands
 * prompts to the default dialog hook.
 */
#include <gtest/gtest.h>

#include "../tv/test_app.h"
#include "editor/editor.h"
#include "editor/indicator.h"
#include "editor/memo.h"
#include "editor_fixture.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/memory_stream.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"

using namespace editor;
using namespace edtest;

namespace {

class StreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        tv::RegisterViews();
        tv::RegisterWindows();
        RegisterEditors();
    }
    // Declared before h_, so it is constructed first and destroyed after the harness is gone.
    ScopedEditorGlobals globals_;
    tvtest::TestHarness<> h_{80, 25};
};

TEST_F(StreamTest, EditorComesBackEmptyWithItsPeersAndLockedUntilShown) {
    auto window = std::make_unique<tv::TWindow>(tv::TRect(0, 0, 40, 10), "W", 0);
    auto* hBar = window->Insert(std::make_unique<tv::TScrollBar>(tv::TRect(18, 9, 38, 10)));
    auto* vBar = window->Insert(std::make_unique<tv::TScrollBar>(tv::TRect(39, 1, 40, 9)));
    auto* indicator = window->Insert(std::make_unique<TIndicator>(tv::TRect(2, 9, 16, 10)));
    auto ed = std::make_unique<TEditor>(tv::TRect(1, 1, 39, 9), hBar, vBar, indicator, 2000);
    ed->CanUndo = false;
    Load(*ed, "text is not stored");
    window->Insert(std::move(ed));

    tv::TMemoryStream s;
    // The whole window is written, so the editor's links to its bars and indicator can be matched
    // to siblings in the copy.
    s.Put(window.get());
    s.Seek(0);
    std::unique_ptr<tv::TWindow> back = s.GetAs<tv::TWindow>();
    ASSERT_TRUE(back);
    ASSERT_TRUE(s.Ok());
    TEditor* loaded = nullptr;
    for (tv::TView* v : back->Subviews())
        if (auto* e = dynamic_cast<TEditor*>(v)) loaded = e;
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->StreamType(), otEditor);
    EXPECT_EQ(loaded->BufSize, 2000);
    EXPECT_FALSE(loaded->CanUndo);
    EXPECT_TRUE(loaded->IsValid);
    EXPECT_EQ(loaded->BufLen, 0);
    ASSERT_NE(loaded->HScrollBar, nullptr);
    // Contains shows that the pointers lead to views of the loaded window and not to those of the
    // first one, which is still alive.
    EXPECT_TRUE(back->Contains(loaded->HScrollBar));
    EXPECT_TRUE(back->Contains(loaded->VScrollBar));
    EXPECT_TRUE(back->Contains(loaded->Indicator));
    EXPECT_TRUE(loaded->HScrollBar->IsVertical() == false);
    EXPECT_TRUE(loaded->VScrollBar->IsVertical());
    EXPECT_EQ(loaded->LockCount, 1);
    // The desktop takes ownership of the window, so loaded stays usable. Showing it releases the
    // one lock that loading left.
    tv::DeskTop->Insert(std::move(back));
    EXPECT_EQ(loaded->LockCount, 0);
}

TEST_F(StreamTest, MemoKeepsItsText) {
    TMemo memo(tv::TRect(0, 0, 30, 3), nullptr, nullptr, nullptr, 148);
    Load(memo, "a comment\r\nline two");
    memo.SetCurPtr(5, 0);
    tv::TMemoryStream s;
    s.Put(&memo);
    // A marker behind the memo: reading it back intact proves that loading consumed exactly the
    // memo's own bytes.
    s.WriteWord(0xBEEF);
    s.Seek(0);
    std::unique_ptr<TMemo> back = s.GetAs<TMemo>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->BufSize, 148);
    EXPECT_EQ(back->Text(), "a comment\r\nline two");
    EXPECT_EQ(back->Limit.Y, 2);
    EXPECT_EQ(s.ReadWord(), 0xBEEF);
}

TEST_F(StreamTest, MemoTextLongerThanItsBlockIsSkipped) {
    TMemo small(tv::TRect(0, 0, 30, 3), nullptr, nullptr, nullptr, 4);
    tv::TMemoryStream s;
    s.Put(&small);
    // Replace the empty text by ten bytes.
    std::vector<uint8_t> bytes = s.Data();
    // An empty text ends the image with a two-byte length of zero. It is replaced by the length
    // 10, low byte first, and ten characters, too many for a block of 4.
    bytes.resize(bytes.size() - 2);
    bytes.push_back(10);
    bytes.push_back(0);
    for (int i = 0; i < 10; ++i) bytes.push_back('z');
    // Another marker, 0x1234 with its low byte first. It is found only if the ten bytes were
    // skipped.
    bytes.push_back(0x34);
    bytes.push_back(0x12);
    tv::TMemoryStream in(bytes);
    std::unique_ptr<TMemo> back = in.GetAs<TMemo>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->BufLen, 0);
    EXPECT_EQ(in.ReadWord(), 0x1234);
    EXPECT_TRUE(in.Ok());
}

TEST_F(StreamTest, IndicatorIsAPlainView) {
    TIndicator indicator(tv::TRect(2, 9, 16, 10));
    tv::TMemoryStream s;
    s.Put(&indicator);
    s.Seek(0);
    std::unique_ptr<TIndicator> back = s.GetAs<TIndicator>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetBounds(), tv::TRect(2, 9, 16, 10));
    EXPECT_EQ(back->GrowMode, tv::gfGrowLoY | tv::gfGrowHiY);
}

TEST_F(StreamTest, NoMemoryForALoadedEditorMakesItInvalid) {
    TEditor ed(tv::TRect(0, 0, 10, 3), nullptr, nullptr, nullptr, 500);
    tv::TMemoryStream s;
    s.Put(&ed);
    s.Seek(0);
    dos::ScopedAllocationFailures failures;
    // Set after ed has its 500 bytes, so the limit of 400 strikes the buffer of the copy.
    dos::FailAllocationsAbove(400);
    std::unique_ptr<TEditor> back = s.GetAs<TEditor>();
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->IsValid);
    EXPECT_EQ(back->BufSize, 0);
    EXPECT_EQ(DialogLog(), std::vector<int>{edOutOfMemory});
}

TEST(EditorDialogTest, TheDefaultHookCancelsEverything) {
    std::string name = "C:\\A.TXT";
    TFindDialogRec find;
    TReplaceDialogRec replace;
    TGotoLineRec line;
    const TEditorPrompt prompts[] = {
        TOutOfMemoryPrompt{},       TReadErrorPrompt{name},  TWriteErrorPrompt{name}, TCreateErrorPrompt{name},
        TSaveModifyPrompt{name},    TSaveUntitledPrompt{},   TSaveAsPrompt{name},     TFindPrompt{find},
        TSearchFailedPrompt{},      TReplacePrompt{replace}, TConfirmReplacePrompt{}, TGotoLinePrompt{line},
        TChangedOnDiskPrompt{name},
    };
    for (const TEditorPrompt& prompt : prompts) EXPECT_EQ(DefEditorDialog(prompt), tv::cmCancel) << PromptCode(prompt);
    // EditorFlags is global, so this holds only if tests run earlier in the process restored it.
    EXPECT_EQ(EditorFlags, efPromptOnReplace | efBackupFiles);
}

}  // namespace
