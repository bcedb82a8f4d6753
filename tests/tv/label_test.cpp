/*
 * Checks how a label draws, lights up with its linked control, passes the focus to it and survives
 * a trip through a stream. The fixture builds a dialog with two input lines, a label for each and
 * a default button, and starts with the focus on the comment line. Tests then move the focus by
 * selection, mouse or keyboard and look at the control states or at the drawn cells, which are
 * current only after the application has presented them.
 */
#include "tv/label.h"

#include <gtest/gtest.h>

#include "control_fixture.h"
#include "tv/group.h"
#include "tv/memory_stream.h"
#include "tv/stream.h"

namespace {

using tvtest::ControlTest;
using tvtest::DialogColor;

class LabelTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // Each input line is added before its label, because the label's constructor takes the
        // pointer to its link.
        name_ = Add(std::make_unique<tv::TInputLine>(tv::TRect(3, 3, 26, 4), 20));
        nameLabel_ = Add(std::make_unique<tv::TLabel>(tv::TRect(2, 2, 36, 3), "~N~ame of Configuration", name_));
        comment_ = Add(std::make_unique<tv::TInputLine>(tv::TRect(3, 6, 26, 7), 20));
        commentLabel_ = Add(std::make_unique<tv::TLabel>(tv::TRect(2, 5, 36, 6), "~C~omment", comment_));
        ok_ = Add(std::make_unique<tv::TButton>(tv::TRect(7, 13, 19, 15), "~O~k", tv::cmOK, tv::bfDefault));
        // The starting focus decides the colours: the comment label is lit and the name label is
        // not.
        comment_->Select();
        h_.App().Present();
    }
    tv::TInputLine* name_ = nullptr;
    tv::TLabel* nameLabel_ = nullptr;
    tv::TInputLine* comment_ = nullptr;
    tv::TLabel* commentLabel_ = nullptr;
    tv::TButton* ok_ = nullptr;
};

TEST_F(LabelTest, DrawsTextAfterOneBlankInColoursFollowingItsLink) {
    EXPECT_EQ(Shown(nameLabel_, 0, 0, 24), " Name of Configuration  ");
    // Cell 0 is the leading blank, cell 1 the hot letter N and cell 2 ordinary text. Only the
    // ordinary text changes with the focus, from entry 7 to 8; the hot letter keeps entry 9.
    EXPECT_EQ(AttrOf(nameLabel_, 0), DialogColor(7));
    EXPECT_EQ(AttrOf(nameLabel_, 1), DialogColor(9));
    EXPECT_EQ(AttrOf(nameLabel_, 2), DialogColor(7));
    EXPECT_EQ(AttrOf(commentLabel_, 2), DialogColor(8)) << "its link has the focus";
    EXPECT_EQ(AttrOf(commentLabel_, 1), DialogColor(9));

    name_->Select();
    h_.App().Present();
    EXPECT_TRUE(nameLabel_->Light);
    EXPECT_FALSE(commentLabel_->Light);
    EXPECT_EQ(AttrOf(nameLabel_, 2), DialogColor(8));
    EXPECT_EQ(AttrOf(commentLabel_, 2), DialogColor(7));
}

TEST_F(LabelTest, ClickFocusesTheLink) {
    ClickOn(nameLabel_, 10);
    EXPECT_TRUE(name_->GetState(tv::sfFocused));
    EXPECT_FALSE(nameLabel_->GetState(tv::sfFocused));
}

TEST_F(LabelTest, AltHotLetterFocusesTheLinkPlainLetterOnlyWhenTheFocusTakesNoCharacters) {
    h_.Press(tv::kbAltN);
    EXPECT_TRUE(name_->GetState(tv::sfFocused));

    // An input line takes the plain letter itself.
    h_.Type("c");
    EXPECT_TRUE(name_->GetState(tv::sfFocused));
    EXPECT_EQ(name_->Data, "c");

    // A button takes no characters, so the plain letter gets through to the label. The label uses
    // it up, which is why the comment line stays empty afterwards.
    ok_->Select();
    h_.Type("c");
    EXPECT_TRUE(comment_->GetState(tv::sfFocused));
    EXPECT_EQ(comment_->Data, "");
}

TEST_F(LabelTest, LinkThatCannotTakeTheFocusIsLeftAlone) {
    auto* actual = Add(std::make_unique<tv::TInputLine>(tv::TRect(3, 9, 26, 10), 20));
    actual->Options &= static_cast<uint16_t>(~tv::ofSelectable);
    auto* label = Add(std::make_unique<tv::TLabel>(tv::TRect(2, 8, 36, 9), "~A~ctual Configuration", actual));
    // A known starting focus, so that the final check shows neither the click nor Alt+A moved it.
    comment_->Select();
    ClickOn(label, 3);
    h_.Press(tv::kbAltA);
    EXPECT_TRUE(comment_->GetState(tv::sfFocused));
    EXPECT_FALSE(actual->GetState(tv::sfSelected));
}

TEST(LabelStream, LinkIsStoredAsAPeerAndFoundAgain) {
    // The stream can rebuild only registered classes, so this precedes the reading.
    tv::RegisterViews();
    tv::RegisterControls();
    tv::TGroup group(tv::TRect(0, 0, 40, 10));
    auto* line = group.Insert(std::make_unique<tv::TInputLine>(tv::TRect(3, 3, 26, 4), 20));
    group.Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 2, 36, 3), "~N~ame", line));
    tv::TMemoryStream s;
    s.Put(&group);
    ASSERT_TRUE(s.Ok());
    s.Seek(0);
    std::unique_ptr<tv::TGroup> loaded = s.GetAs<tv::TGroup>();
    ASSERT_TRUE(s.Ok());
    ASSERT_NE(loaded, nullptr);
    // Insert puts a view in front of the earlier ones, so the label, inserted last, is First and
    // the input line is Last.
    auto* loadedLabel = dynamic_cast<tv::TLabel*>(loaded->First());
    auto* loadedLine = dynamic_cast<tv::TInputLine*>(loaded->Last());
    ASSERT_NE(loadedLabel, nullptr);
    ASSERT_NE(loadedLine, nullptr);
    EXPECT_EQ(loadedLabel->Link, loadedLine);
    EXPECT_EQ(loadedLabel->Text, "~N~ame");
}

}  // namespace
