/*
 * Checks what the user sees of a comparison: the information box that stands while it works, and
 * the error boxes that wait for a key. Both are gone once the call under test returns, so the
 * screen is captured from inside it, either in the window maker's override or in the application's
 * waiting hook. The captured rows are then searched as plain text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tv/test_app.h"
#include "compare/compare_texts.h"
#include "compare/comparing_box.h"
#include "compare/desktop_reporter.h"
#include "compare_fakes.h"
#include "tv/keys.h"
#include "tv/program.h"

using namespace compare;

namespace {

class DesktopReporterTest : public ::testing::Test {
public:
    std::vector<std::string> Screen() const {
        std::vector<std::string> rows;
        for (int y = 0; y < 25; ++y) rows.push_back(h_.Row(y));
        return rows;
    }
    static bool Shows(const std::vector<std::string>& rows, const std::string& text) {
        for (const std::string& row : rows) {
            if (row.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // Shows an error box and captures the screen while it waits; Enter closes it.
    std::vector<std::string> ErrorBox(std::string_view text, bool centred) {
        std::vector<std::string> shown;
        h_.App().Stepping = true;
        // The hook has to be in place before Error is called, because that call returns only after
        // the box has been closed.
        h_.App().WhileWaiting = [this, &shown] {
            // The hook can run again before Enter is handled. Stopping here keeps the first
            // capture and sends a single key.
            if (!shown.empty()) return;
            shown = Screen();
            h_.Driver().PushKey(tv::kbEnter);
        };
        reporter_.Error(text, centred);
        // The hook holds a reference to the local shown, so it must be removed before this method
        // returns.
        h_.App().WhileWaiting = nullptr;
        h_.App().Stepping = false;
        return shown;
    }

    tvtest::TestHarness<> h_{80, 25};
    TDesktopReporter reporter_;
};

TEST_F(DesktopReporterTest, InformationBoxStaysWhileTheComparisonWorks) {
    // The window's Present comes before the box goes: the screen then shows both.
    struct TWatchingMaker : comparetest::TFakeWindowMaker {
        explicit TWatchingMaker(DesktopReporterTest& test) : Test(test) {}
        std::unique_ptr<TCompareTarget> OpenCompareWindow(std::string_view a, std::string_view b,
                                                          uint16_t size) override {
            // The capture comes before the fake opens anything, at a point where the merging has
            // yet to deliver its text.
            SeenWhileWorking = Test.Screen();
            return comparetest::TFakeWindowMaker::OpenCompareWindow(a, b, size);
        }
        DesktopReporterTest& Test;
        std::vector<std::string> SeenWhileWorking;
    } windows(*this);
    TTextBlock first = NewTextBlock(1);
    TTextBlock second = NewTextBlock(1);
    first[0] = 'a';
    second[0] = 'b';
    // Counted before the call, so that the equal count afterwards proves the box was taken off the
    // desktop.
    const std::size_t desktopViews = tv::DeskTop->Subviews().size();
    CompareTexts(first, second, 1, 1, "ONE", "TWO", windows, reporter_);
    ASSERT_FALSE(windows.SeenWhileWorking.empty());
    EXPECT_TRUE(Shows(windows.SeenWhileWorking, "Information"));
    EXPECT_TRUE(Shows(windows.SeenWhileWorking, std::string(ComparingText)));
    EXPECT_EQ(tv::DeskTop->Subviews().size(), desktopViews);
    h_.Process();
    EXPECT_FALSE(Shows(Screen(), "Now Comparing"));
}

TEST_F(DesktopReporterTest, ComparingBoxIsCentredWithoutCloseIcon) {
    auto box = NewComparingBox();
    EXPECT_EQ(box->Size, tv::TPoint(25, 5));
    // ofCentered joins the horizontal and the vertical bit. Comparing with the full mask demands
    // both, where a test for non-zero would accept one.
    EXPECT_EQ(box->Options & tv::ofCentered, tv::ofCentered);
    EXPECT_EQ(box->Flags & tv::wfClose, 0);
}

TEST_F(DesktopReporterTest, ErrorsAreErrorBoxesCentredOrAsTheyStand) {
    const std::vector<std::string> centred = ErrorBox(msgNoMemory, true);
    const std::vector<std::string> left = ErrorBox(msgTooDifferent, false);
    ASSERT_TRUE(Shows(centred, "Error"));
    ASSERT_TRUE(Shows(left, "Error"));
    // Column of the text against the column of the box's left frame line on that row.
    auto offset = [](const std::vector<std::string>& rows, const std::string& text) {
        for (const std::string& row : rows) {
            const std::size_t at = row.find(text);
            if (at != std::string::npos) return static_cast<int>(at) - static_cast<int>(row.find_first_not_of(' '));
        }
        // A text that is not found gives -1, which the last check of the test turns into a
        // failure.
        return -1;
    };
    const int centredOffset = offset(centred, std::string(msgNoMemory));
    const int leftOffset = offset(left, std::string(msgTooDifferent));
    // Comparing offsets inside the box, not screen columns, keeps the different widths of the two
    // boxes out of the result.
    EXPECT_GT(centredOffset, leftOffset);
    EXPECT_GE(leftOffset, 0);
}

}  // namespace
