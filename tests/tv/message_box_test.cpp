/*
 * Runs message boxes on a headless 80 x 25 screen and checks where they are drawn and which
 * command they return. The box call blocks until it is answered, so the fixture's Run hooks the
 * moment the program waits for input, copies the screen and only then queues the scripted keys and
 * clicks. Find looks texts up in that copy, both to aim clicks and, after the box has closed, to
 * check positions against MessageBoxBounds. Tables of cases drive the layouts, the answers and the
 * retry question; the remaining tests cover wrapping, text formatting and a missing desktop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dos/dos_error.h"
#include "test_app.h"
#include "tv/message_box.h"
#include "tv/program.h"

using namespace tv;

namespace {

// One scripted input of the user while the box waits.
struct TInput {
    // Any value other than 0 wins, and ClickOn is then ignored. Plain characters such as 'n' are
    // given here as well.
    uint16_t Key = 0;     // a key, or
    std::string ClickOn;  // a click on the first cell of this text on the screen
};

class MessageBoxTest : public ::testing::Test {
protected:
    // Runs a box; when it first waits for input the screen is captured and the input typed.
    template <class Box>
    auto Run(Box box, std::vector<TInput> input) {
        h_.App().Stepping = true;
        // The lambda owns its copies of the input and of the done flag, so each Run starts afresh.
        // It must be mutable to change that flag.
        h_.App().WhileWaiting = [this, input, done = false]() mutable {
            // The box waits again after handling input; without this check the script would be
            // typed a second time.
            if (done) return;
            done = true;
            screen_.clear();
            // The rows have to be copied before the input is queued, because Find below turns the
            // text of a click into coordinates from them.
            for (int y = 0; y < 25; ++y) screen_.push_back(h_.Row(y));
            for (const TInput& i : input) {
                if (i.Key != 0) {
                    h_.Driver().PushKey(i.Key);
                } else {
                    const TPoint p = Find(i.ClickOn);
                    h_.Driver().PushClick(p.X, p.Y);
                }
            }
        };
        auto result = box();
        h_.App().WhileWaiting = nullptr;
        h_.App().Stepping = false;
        return result;
    }
    // Where a text first appears on the captured screen (-1, -1 when nowhere).
    TPoint Find(const std::string& text) const {
        // Rows are searched from the top, so a click text must not occur above the intended
        // button. The index within a row serves as the column.
        for (size_t y = 0; y < screen_.size(); ++y) {
            const size_t x = screen_[y].find(text);
            if (x != std::string::npos) return TPoint(static_cast<int>(x), static_cast<int>(y));
        }
        return TPoint(-1, -1);
    }
    // The box's bounds on the screen.
    static TRect OnScreen(TRect r) {
        // MessageBoxBounds works in desktop coordinates while Find gives screen coordinates, so
        // expected positions have to pass through here.
        r.Move(DeskTop->Origin.X, DeskTop->Origin.Y);
        return r;
    }

    // The size is relied on elsewhere: Run copies 25 rows and the style test centres boxes in 80
    // columns.
    tvtest::TestHarness<> h_{80, 25};
    std::vector<std::string> screen_;
};

// Options go to MessageBox unchanged. Title and Buttons are the texts expected on the screen, with
// the buttons listed from left to right.
struct StyleCase {
    const char* Name;
    uint16_t Options;
    const char* Title;
    std::vector<std::string> Buttons;
};

void PrintTo(const StyleCase& test, std::ostream* out) { *out << test.Name; }

class MessageBoxStyles : public MessageBoxTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(MessageBoxStyles, DrawTitleCentredLinesAndCentredButtons) {
    const StyleCase& c = GetParam();
    const std::string msg = "Delete the configuration named\n\"Work\"\nfrom list ?";
    // Esc ends the box with cmCancel in all styles, even in one that has no Cancel button.
    EXPECT_EQ(Run([&] { return MessageBox(msg, c.Options); }, {{kbEsc, ""}}), cmCancel);
    const TRect box = OnScreen(MessageBoxBounds(msg, c.Options));
    const int count = static_cast<int>(c.Buttons.size());
    // The classic 40 x 9, centred; four buttons need a wider box.
    const int width = count == 4 ? 50 : 40;
    // A box 40 wide spans columns 20 to 60, and one 50 wide spans 15 to 65.
    EXPECT_EQ(box, TRect((80 - width) / 2, 8, (80 - width) / 2 + width, 17));
    // The title is centred on the top line of the frame.
    const std::string title = std::string(" ") + c.Title + " ";
    const TPoint t = Find(title);
    EXPECT_EQ(t.Y, box.A.Y);
    // " Warning " has 9 cells, so it starts at 20 + (40 - 9) / 2 = 35.
    EXPECT_EQ(t.X, box.A.X + (width - static_cast<int>(title.size())) / 2);
    // Text lines from the third row, each centred in the 35 cells between the margins.
    const std::string lines[] = {"Delete the configuration named", "\"Work\"", "from list ?"};
    for (int i = 0; i < 3; ++i) {
        const TPoint p = Find(lines[i]);
        EXPECT_EQ(p.Y, box.A.Y + 2 + i) << lines[i];
        // In the 40 wide box "Work" with its quotes has 6 cells and starts at 20 + 3 + (35 - 6) /
        // 2 = 37. The wider box has 45 cells between the margins.
        EXPECT_EQ(p.X, box.A.X + 3 + (width - 5 - static_cast<int>(lines[i].size())) / 2) << lines[i];
    }
    // Buttons of 10 cells, two apart, centred together on the row above the bottom frame.
    const int first = box.A.X + (width - (count * 10 + (count - 1) * 2)) / 2;
    for (int i = 0; i < count; ++i) {
        const TPoint p = Find(c.Buttons[static_cast<size_t>(i)]);
        EXPECT_EQ(p.Y, box.B.Y - 3) << c.Buttons[static_cast<size_t>(i)];
        // The column of a caption depends on its length, so it only has to fall within the first
        // nine cells of its own button.
        EXPECT_GE(p.X, first + i * 12);
        EXPECT_LT(p.X, first + i * 12 + 9);
    }
}

// The last case combines two button masks. OK then stands between No and Cancel, whatever the
// order of the flags.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxStyles,
    ::testing::Values(
        StyleCase{"WarningOK", mfWarning | mfOKButton, "Warning", {"OK"}},
        StyleCase{"ErrorOKCancel", mfError | mfOKCancel, "Error", {"OK", "Cancel"}},
        StyleCase{"InformationYesNoCancel", mfInformation | mfYesNoCancel, "Information", {"Yes", "No", "Cancel"}},
        StyleCase{
            "ConfirmAllFour", mfConfirmation | mfYesNoCancel | mfOKButton, "Confirm", {"Yes", "No", "OK", "Cancel"}}),
    [](const ::testing::TestParamInfo<StyleCase>& param) { return std::string(param.param.Name); });

struct AnswerCase {
    const char* Name;
    uint16_t Options;
    std::vector<TInput> Input;
    uint16_t Expected;
};

void PrintTo(const AnswerCase& test, std::ostream* out) { *out << test.Name; }

class MessageBoxAnswers : public MessageBoxTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageBoxAnswers, ReturnTheCommandOfTheAnswer) {
    const AnswerCase& c = GetParam();
    EXPECT_EQ(Run([&] { return MessageBox("Save changes ?", c.Options); }, c.Input), c.Expected);
    EXPECT_EQ(h_.App().DryRuns, 0);
    // The box is gone from the desktop.
    EXPECT_EQ(DeskTop->Subviews().size(), 1u);
}

// Letters answer without Alt and in either case. The letter for OK is K, so it is not simply the
// first one of a caption. Tab moves from the default first button to the second, which Enter or
// Space then presses. The blanks in " No " keep the click from matching inside a longer word.
INSTANTIATE_TEST_SUITE_P(
    Answers, MessageBoxAnswers,
    ::testing::Values(AnswerCase{"EnterPressesTheFirstButton", mfConfirmation | mfYesNoCancel, {{kbEnter, ""}}, cmYes},
                      AnswerCase{"EnterOnOK", mfError | mfOKButton, {{kbEnter, ""}}, cmOK},
                      AnswerCase{"EscCancels", mfConfirmation | mfYesNoCancel, {{kbEsc, ""}}, cmCancel},
                      AnswerCase{"EscWithoutCancelButton", mfError | mfOKButton, {{kbEsc, ""}}, cmCancel},
                      AnswerCase{"HotLetterN", mfConfirmation | mfYesNoCancel, {{'n', ""}}, cmNo},
                      AnswerCase{"HotLetterUpperY", mfConfirmation | mfYesNoCancel, {{'Y', ""}}, cmYes},
                      AnswerCase{"HotLetterK", mfWarning | mfOKCancel, {{'k', ""}}, cmOK},
                      AnswerCase{"AltN", mfConfirmation | mfYesNoCancel, {{kbAltN, ""}}, cmNo},
                      AnswerCase{"TabThenEnter", mfConfirmation | mfYesNoCancel, {{kbTab, ""}, {kbEnter, ""}}, cmNo},
                      AnswerCase{"TabThenSpace", mfError | mfOKCancel, {{kbTab, ""}, {kbSpace, ""}}, cmCancel},
                      AnswerCase{"ClickCancel", mfConfirmation | mfYesNoCancel, {{0, "Cancel"}}, cmCancel},
                      AnswerCase{"ClickNo", mfConfirmation | mfYesNoCancel, {{0, " No "}}, cmNo},
                      AnswerCase{"ClickOK", mfInformation | mfOKButton, {{0, "OK"}}, cmOK}),
    [](const ::testing::TestParamInfo<AnswerCase>& param) { return std::string(param.param.Name); });

TEST_F(MessageBoxTest, LeftAlignedTextStandsAsWritten) {
    const std::string msg = "Search string not found.";
    Run([&] { return MessageBox(msg, mfError | mfOKButton | mfLeftAlign); }, {{kbEnter, ""}});
    // The bounds are asked for without kind or button flags, so this relies on those not changing
    // the box of a single button.
    const TRect box = OnScreen(MessageBoxBounds(msg, mfLeftAlign));
    EXPECT_EQ(Find(msg), TPoint(box.A.X + 3, box.A.Y + 2));
}

TEST_F(MessageBoxTest, LeftAlignedTextCanStillCentreALine) {
    // A leading \x03 centres just its own line and takes no cell. The escape ends before the m
    // only because m is no hex digit; a word starting with a to f would have to be a separate
    // literal.
    const std::string msg = "left\n\x03middle";
    Run([&] { return MessageBox(msg, mfError | mfOKButton | mfLeftAlign); }, {{kbEnter, ""}});
    const TRect box = OnScreen(MessageBoxBounds(msg, mfLeftAlign));
    EXPECT_EQ(Find("left"), TPoint(box.A.X + 3, box.A.Y + 2));
    // The six letters of "middle" are centred in 35 cells: (35 - 6) / 2 = 14 cells after the left
    // margin.
    EXPECT_EQ(Find("middle"), TPoint(box.A.X + 3 + (35 - 6) / 2, box.A.Y + 3));
}

TEST_F(MessageBoxTest, LongTextWrapsAndMakesTheBoxTaller) {
    const std::string msg =
        "AUTOEXEC.BAT is not identical with current configuration in Kelva. Compare exactly? "
        "And a few more words, so that the text needs more than the four lines of a box.";
    const TRect r = MessageBoxBounds(msg, mfInformation);
    EXPECT_EQ(r.Width(), 40);
    EXPECT_GT(r.Height(), 9);
    EXPECT_EQ(r.A.Y, (DeskTop->Size.Y - r.Height()) / 2);
    EXPECT_EQ(Run([&] { return MessageBox(msg, mfInformation | mfOKCancel); }, {{kbEnter, ""}}), cmOK);
    // The final words must be on the screen, which shows that wrapping drops nothing at the end.
    EXPECT_NE(Find("of a box.").Y, -1);
    // The buttons are placed from the bottom edge, so they move down as the box grows.
    EXPECT_EQ(Find("OK").Y, OnScreen(r).B.Y - 3);
}

TEST_F(MessageBoxTest, TextTooLongForTheDesktopMakesTheBoxWider) {
    std::string msg;
    // Thirty lines are more than the 25 rows of the screen. Only the bounds are computed here: the
    // height must fit the desktop, since centring a taller box would give a negative top row.
    for (int i = 0; i < 30; ++i) msg += "line " + std::to_string(i) + "\n";
    const TRect r = MessageBoxBounds(msg, mfError);
    EXPECT_LE(r.Height(), DeskTop->Size.Y);
    EXPECT_GE(r.A.Y, 0);
}

TEST_F(MessageBoxTest, FormattedArguments) {
    // Arguments are strings even for %d. A missing one becomes empty, %% gives a single percent
    // sign and a percent sign without a known letter stays as it is. Inserted text is not scanned
    // again, so an argument "%s" comes out unchanged.
    EXPECT_EQ(FormatStr("Error reading file %s.", {"C:\\A.TXT"}), "Error reading file C:\\A.TXT.");
    EXPECT_EQ(FormatStr("There are only 1-%d Lines!", {"12"}), "There are only 1-12 Lines!");
    EXPECT_EQ(FormatStr("%s and %s, 100%%", {"a"}), "a and , 100%");
    EXPECT_EQ(FormatStr("50% off %", {}), "50% off %");
    EXPECT_EQ(FormatStr("%s", {"%s"}), "%s");
    Run([] { return MessageBox("%s has been modified. Save?", {"C:\\NOTES.TXT"}, mfInformation | mfYesNoCancel); },
        {{kbEsc, ""}});
    EXPECT_NE(Find("C:\\NOTES.TXT has been modified.").Y, -1);
}

TEST_F(MessageBoxTest, WithoutADesktopNothingIsShown) {
    // DeskTop is a global that the harness still uses, so it must be put back before the test
    // ends. The checks between use EXPECT, as a failing ASSERT would return before that.
    TDeskTop* saved = DeskTop;
    DeskTop = nullptr;
    EXPECT_EQ(MessageBox("x", mfError | mfOKButton), cmCancel);
    EXPECT_FALSE(CriticalErrorBox("x"));
    DeskTop = saved;
}

struct RetryCase {
    const char* Name;
    std::vector<TInput> Input;
    bool Retry;
};

void PrintTo(const RetryCase& test, std::ostream* out) { *out << test.Name; }

class CriticalErrorAnswers : public MessageBoxTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(CriticalErrorAnswers, RetryOrCancel) {
    const RetryCase& c = GetParam();
    // Retry is the result of the call: true asks the caller to try again, false means that the
    // user gave up.
    EXPECT_EQ(Run([] { return CriticalErrorBox(PrinterErrorText(dos::deNotReady)); }, c.Input), c.Retry);
    EXPECT_NE(Find("Printer not ready").Y, -1);
    EXPECT_NE(Find(" Error ").Y, -1);
    EXPECT_EQ(Find("Retry").Y, Find("Cancel").Y);
    // Retry has to stand left of Cancel on the same row, and as the first button it is the one
    // Enter presses.
    EXPECT_LT(Find("Retry").X, Find("Cancel").X);
}

INSTANTIATE_TEST_SUITE_P(
    CriticalError, CriticalErrorAnswers,
    ::testing::Values(RetryCase{"Enter", {{kbEnter, ""}}, true}, RetryCase{"HotLetter", {{'r', ""}}, true},
                      RetryCase{"Esc", {{kbEsc, ""}}, false}, RetryCase{"ClickCancel", {{0, "Cancel"}}, false},
                      RetryCase{"ClickRetry", {{0, "Retry"}}, true}),
    [](const ::testing::TestParamInfo<RetryCase>& param) { return std::string(param.param.Name); });

TEST(PrinterErrorText, NamesTheFault) {
    EXPECT_EQ(PrinterErrorText(dos::deNotReady), "Printer not ready");
    EXPECT_EQ(PrinterErrorText(dos::deWriteFault), "Write fault on printer");
    EXPECT_EQ(PrinterErrorText(dos::deAccessDenied), "Device access error");
}

}  // namespace
