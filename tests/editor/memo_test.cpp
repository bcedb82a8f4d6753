/*
 * Tests the memo as a control inside a dialog: which keys it keeps, how its text travels as a
 * fixed-size record, which colours and commands it has, and where it is full. The fixture adds an
 * input line for Tab to reach and selects the memo so that typed keys go to it. The enabled
 * commands are global and are put back afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../tv/test_app.h"
#include "commands/commands.h"
#include "editor/memo.h"
#include "editor_fixture.h"
#include "tv/app_palettes.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/input_line.h"

using namespace editor;
using namespace commands;
using namespace edtest;

namespace {

class MemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        tv::TView::GetCommands(savedCommands_);
        auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 50, 12), "Add");
        memo_ = dialog->Insert(std::make_unique<TMemo>(tv::TRect(2, 2, 40, 5), nullptr, nullptr, nullptr, 148));
        input_ = dialog->Insert(std::make_unique<tv::TInputLine>(tv::TRect(2, 7, 30, 8), 20));
        dialog_ = tv::DeskTop->Insert(std::move(dialog));
        memo_->Select();
        h_.App().Present();
    }
    void TearDown() override { tv::TView::SetCommands(savedCommands_); }

    ScopedEditorGlobals globals_;
    tvtest::TestHarness<> h_{80, 25};
    tv::TDialog* dialog_ = nullptr;
    TMemo* memo_ = nullptr;
    tv::TInputLine* input_ = nullptr;

private:
    tv::TCommandSet savedCommands_;
};

TEST_F(MemoTest, TabMovesTheFocusAndCtrlIInsertsATab) {
    h_.Type("a");
    h_.Press(tv::kbCtrlI);
    EXPECT_EQ(memo_->Text(), "a\t");
    h_.Press(tv::kbTab);
    EXPECT_EQ(memo_->Text(), "a\t");
    EXPECT_EQ(dialog_->Current, input_);
}

TEST_F(MemoTest, DataRecordIsLengthThenTextThenZeros) {
    EXPECT_EQ(memo_->DataSize(), 150);
    Load(*memo_, "some text");
    // The gap buffer then holds "some" and the rest in separate pieces, so GetData has to join
    // them.
    memo_->SetCurPtr(4, 0);  // the gap in the middle
    // Filled with 0xAA so that the zeros after the text can only come from GetData.
    std::vector<uint8_t> rec(150, 0xAA);
    memo_->GetData(rec.data());
    EXPECT_EQ(rec[0] | (rec[1] << 8), 9);
    EXPECT_EQ(std::string(rec.begin() + 2, rec.begin() + 11), "some text");
    EXPECT_TRUE(std::all_of(rec.begin() + 11, rec.end(), [](uint8_t b) { return b == 0; }));

    std::vector<uint8_t> in(150, 0);
    in[0] = 3;
    std::memcpy(in.data() + 2, "new", 3);
    memo_->SetData(in.data());
    EXPECT_EQ(Marked(*memo_), "|new");
    EXPECT_FALSE(memo_->Modified);
    // A length beyond the record is cut to it.
    in[0] = 0xFF;
    in[1] = 0xFF;
    memo_->SetData(in.data());
    // 0xFFFF asks for 65535 bytes, but the record of 150 has two for the length and 148 for text.
    EXPECT_EQ(memo_->BufLen, 148);
}

TEST_F(MemoTest, UsesTheDialogListColoursAndOffersNoSearch) {
    EXPECT_EQ(memo_->MapColor(1), dialog_->MapColor(26));
    EXPECT_EQ(memo_->MapColor(2), dialog_->MapColor(27));
    // Enabled first, so that finding them disabled shows UpdateCommands at work.
    tv::TView::EnableCommand(cmFind);
    tv::TView::EnableCommand(cmGotoLine);
    memo_->UpdateCommands();
    for (uint16_t c : {cmFind, cmReplace, cmSearchAgain, cmGotoLine}) EXPECT_FALSE(tv::TView::CommandEnabled(c)) << c;
}

TEST_F(MemoTest, IsFullAt148Bytes) {
    ASSERT_TRUE(Type(*memo_, std::string(148, 'c')));
    // The 148 typed bytes fill the buffer exactly; one more is refused and raises a single prompt.
    EXPECT_FALSE(Type(*memo_, "d"));
    EXPECT_EQ(DialogLog(), std::vector<int>{edOutOfMemory});
}

}  // namespace
