/*
 * Exercises the history control beside an input line in a dialog: opening its list, taking or
 * refusing an entry, recording texts and streaming. Opening first records the line's text under
 * the control's id and then runs a window that waits for input, so the tests act on it through the
 * application's WhileWaiting hook. The entries live in one store shared by the whole program,
 * which the fixture therefore empties before and after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "tv/history.h"
#include "tv/history_window.h"
#include "tv/memory_stream.h"

using namespace tv;
using tvtest::DialogColor;

namespace {

constexpr uint8_t Id = 5;

// The store numbers its entries from the oldest, so index 0 is the first one added. The window
// lists them the other way round.
std::vector<std::string> Entries(uint8_t id) {
    std::vector<std::string> out;
    for (int i = 0; i < HistoryStore().Count(id); ++i) out.push_back(HistoryStore().Entry(id, i));
    return out;
}

class HistoryTest : public tvtest::ControlTest {
protected:
    // The base class comes first, because Add needs its dialog. The input line has to exist before
    // the history that links to it, and it is selected so that keys typed by a test reach it.
    void SetUp() override {
        ControlTest::SetUp();
        HistoryStore().Clear();
        line_ = Add(std::make_unique<TInputLine>(TRect(3, 3, 30, 4), 40));
        history_ = Add(std::make_unique<THistory>(TRect(30, 3, 33, 4), line_, Id));
        line_->Select();
        Redraw();
    }
    void TearDown() override {
        HistoryStore().Clear();
        ControlTest::TearDown();
    }
    // Runs the action that opens the history; while the window waits for input, the screen
    // rows from the input line's row on are captured and then the keys are typed.
    void WhileOpen(const std::function<void()>& open, std::vector<uint16_t> keys) {
        // The open action does not return until the window has closed, so this hook is the place
        // to look at the window and type into it. It may be called more than once: captured_ is
        // filled just the first time, and the keys are cleared after being pushed so that they are
        // not typed twice.
        h_.App().WhileWaiting = [this, keys]() mutable {
            if (captured_.empty()) {
                const TPoint at = At(line_);
                for (int y = at.Y - 1; y < at.Y + 7; ++y) captured_.push_back(h_.Text(at.X - 1, y, 29));
                // The cell below the line belongs to the list's second row, where the focus
                // starts. The cell on the line itself belongs to the first row.
                focusedAttr_ = h_.Attr(at.X + 1, at.Y + 1);
                normalAttr_ = h_.Attr(at.X + 1, at.Y);
            }
            for (uint16_t key : keys) h_.Driver().PushKey(key);
            keys.clear();
        };
        open();
        h_.App().WhileWaiting = nullptr;
    }
    TInputLine* line_ = nullptr;
    THistory* history_ = nullptr;
    std::vector<std::string> captured_;
    uint8_t focusedAttr_ = 0;
    uint8_t normalAttr_ = 0;
};

TEST_F(HistoryTest, IconIsAnArrowBetweenHalfBlocks) {
    EXPECT_EQ(CharOf(history_, 0), 0xDE);
    EXPECT_EQ(CharOf(history_, 1), 0x19);
    EXPECT_EQ(CharOf(history_, 2), 0xDD);
    EXPECT_EQ(AttrOf(history_, 0), DialogColor(23));
    EXPECT_EQ(AttrOf(history_, 1), DialogColor(22));
    EXPECT_EQ(AttrOf(history_, 2), DialogColor(23));
}

TEST_F(HistoryTest, DownOpensTheListNewestFirstAndEnterTakesTheFocusedString) {
    HistoryStore().Add(Id, "alpha");
    HistoryStore().Add(Id, "beta");
    // An entry under another id, which must not show up in this list.
    HistoryStore().Add(Id + 1, "other list");
    line_->SetText("gamma");
    WhileOpen([this] { h_.Press(kbDown); }, {kbEnter});
    ASSERT_EQ(captured_.size(), 8u);
    // The frame starts on the row above the line; the list covers the line itself.
    EXPECT_EQ(captured_[0].substr(0, 1), "\xC9");
    EXPECT_EQ(captured_[1].substr(0, 8), "\xBA gamma ");
    EXPECT_EQ(captured_[2].substr(0, 7), "\xBA beta ");
    EXPECT_EQ(captured_[3].substr(0, 8), "\xBA alpha ");
    EXPECT_EQ(captured_[4].substr(0, 3), "\xBA  ");
    // The text just recorded is first; the focus starts on the one before it.
    EXPECT_EQ(focusedAttr_, DialogColor(20));
    EXPECT_EQ(normalAttr_, DialogColor(19));
    EXPECT_EQ(line_->Data, "beta");
    EXPECT_EQ(line_->SelStart, 0);
    EXPECT_EQ(line_->SelEnd, 4);
    EXPECT_TRUE(line_->GetState(sfFocused));
    // Opening has recorded "gamma", but choosing "beta" does not move it: the order stays that of
    // recording.
    EXPECT_EQ(Entries(Id), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    EXPECT_EQ(dialog_->IndexOf(dialog_->Current), dialog_->IndexOf(line_));
}

TEST_F(HistoryTest, EscClosesWithoutChangingTheLine) {
    HistoryStore().Add(Id, "alpha");
    line_->SetText("typed");
    // The focus is moved before Esc, so the test would notice if leaving the window took the
    // focused entry.
    WhileOpen([this] { h_.Press(kbDown); }, {kbDown, kbEsc});
    EXPECT_FALSE(captured_.empty());
    EXPECT_EQ(line_->Data, "typed");
    for (TView* v : dialog_->Subviews()) EXPECT_EQ(dynamic_cast<THistoryWindow*>(v), nullptr);
}

TEST_F(HistoryTest, ClickOnTheIconOpensAndADoubleClickChooses) {
    HistoryStore().Add(Id, "one");
    HistoryStore().Add(Id, "two");
    HistoryStore().Add(Id, "three");
    // The list's first row lies on the line itself, so the rows are "three", "two" and "one" at
    // offsets 0, 1 and 2. The line is empty here and adds no entry of its own.
    const TPoint third = At(line_, 2, 2);  // the list's third row: "one"
    h_.App().WhileWaiting = [this, third, done = false]() mutable {
        if (done) return;
        done = true;
        h_.Driver().PushClick(third.X, third.Y);
        h_.Driver().PushClick(third.X, third.Y);
    };
    ClickOn(history_, 1);
    h_.App().WhileWaiting = nullptr;
    EXPECT_EQ(line_->Data, "one");
}

TEST_F(HistoryTest, ClickOnTheIconFocusesTheLineFirst) {
    auto* other = Add(std::make_unique<TInputLine>(TRect(3, 6, 30, 7), 40));
    other->Select();
    line_->SetText("kept");
    WhileOpen([this] { ClickOn(history_, 1); }, {kbEsc});
    EXPECT_TRUE(line_->GetState(sfSelected));
    // The text comes from the linked line, although another line had the focus when the icon was
    // clicked.
    EXPECT_EQ(Entries(Id), std::vector<std::string>{"kept"});
}

TEST_F(HistoryTest, DownInAnotherControlDoesNotOpen) {
    auto* other = Add(std::make_unique<TInputLine>(TRect(3, 6, 30, 7), 40));
    other->Select();
    line_->SetText("text");
    h_.Press(kbDown);
    EXPECT_EQ(h_.App().DryRuns, 0);
    // Opening would have recorded "text", so an empty list confirms that the key was left alone.
    EXPECT_TRUE(Entries(Id).empty());
}

TEST_F(HistoryTest, ButtonPressRecordsWithoutDuplicates) {
    auto* ok = Add(std::make_unique<TButton>(TRect(40, 10, 50, 12), "O~K~", cmOK, bfDefault));
    line_->SetText("first");
    // Each press has to record at once: if it waited for Process, the line would hold nothing but
    // its last, empty text.
    ok->Press();
    line_->SetText("second");
    ok->Press();
    line_->SetText("first");
    ok->Press();
    line_->SetText("");
    ok->Press();
    h_.Process();
    // Recording a string again makes it the newest; empty text is not kept.
    EXPECT_EQ(Entries(Id), (std::vector<std::string>{"second", "first"}));
}

TEST_F(HistoryTest, WindowStaysInsideTheDialog) {
    // A line near the dialog's bottom: the list is cut at the dialog's frame.
    auto* low = Add(std::make_unique<TInputLine>(TRect(3, 16, 30, 17), 40));
    auto* lowHistory = Add(std::make_unique<THistory>(TRect(30, 16, 33, 17), low, Id));
    for (const char* s : {"a", "b", "c", "d", "e", "f", "g"}) HistoryStore().Add(Id, s);
    low->Select();
    TRect bounds;
    h_.App().WhileWaiting = [this, &bounds]() {
        // The window exists only while the list is open, so its bounds are copied out here, before
        // Esc closes it.
        if (auto* window = dynamic_cast<THistoryWindow*>(dialog_->Current)) bounds = window->GetBounds();
        h_.Driver().PushKey(kbEsc);
    };
    ClickOn(lowHistory, 1);
    h_.App().WhileWaiting = nullptr;
    // One cell around the line gives 2, 15 and 31. The bottom of 19 leaves four rows, two of them
    // frame, so two of the seven strings are visible.
    EXPECT_EQ(bounds, TRect(2, 15, 31, 19));
}

TEST_F(HistoryTest, StreamKeepsTheLinkAndTheId) {
    // The types have to be registered before the group is written and read, since the stream
    // builds views from their registered types.
    RegisterViews();
    RegisterControls();
    RegisterHistory();
    TGroup group(TRect(0, 0, 40, 5));
    auto* line = group.Insert(std::make_unique<TInputLine>(TRect(1, 1, 20, 2), 30));
    group.Insert(std::make_unique<THistory>(TRect(20, 1, 23, 2), line, 121));
    TMemoryStream s;
    s.Put(&group);
    s.Seek(0);
    std::unique_ptr<TGroup> back = s.GetAs<TGroup>();
    ASSERT_TRUE(back);
    ASSERT_TRUE(s.Ok());
    auto* history = dynamic_cast<THistory*>(back->At(1));
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->HistoryId, 121);
    // The link must point to the line in the loaded group, not to the original. The view inserted
    // last comes first, so the history is at 1 and the line at 2.
    EXPECT_EQ(history->Link, back->At(2));
}

}  // namespace
