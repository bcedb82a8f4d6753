/*
 * Checks when a print job's bytes reach the printer and what happens while the printer is not
 * ready. The fixture starts the machine on its own printer without a link, so a job closed before
 * LinkPrinter fails; once linked, the output lands in a file that the tests read back. A failure
 * goes either to the critical-error box, answered by scripted steps, or to a handler given to the
 * job.
 */
#include "print/print_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tv/test_app.h"
#include "dos/dos_error.h"
#include "print_fixture.h"

namespace {

using print::TPrintJob;

// The machine's own printer without a link or a spooler: not ready until a test links it.
class PrintJobTest : public dos::testing::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        Options.PrinterDevice = nullptr;
        Restart(Options);
    }
    void LinkPrinter() {
        // SetUp has already restarted the machine with PrinterDevice cleared, so a copy takes the
        // change and no restart follows. Call this once per test, since create_symlink throws when
        // the link exists.
        dos::MachineOptions unused = Options;
        Printout = printtest::LinkPrinterFile(Folder, unused);
    }
    // Runs body; each time the critical-error box waits, the next step runs on the frame
    // shown at that moment.
    template <class Body>
    void WithBox(const std::vector<std::function<void()>>& steps, Body body) {
        h.RunSteps(steps, body);
    }
    bool ScreenShows(const std::string& text) const {
        for (int y = 0; y < 25; ++y)
            if (h.Row(y).find(text) != std::string::npos) return true;
        return false;
    }

    tvtest::TestHarness<> h{80, 25};
    std::filesystem::path Printout = Folder / "printout.prn";
};

TEST_F(PrintJobTest, RowsEndInCrLfAndGoOutAsOneJobOnClose) {
    LinkPrinter();
    TPrintJob job(*Machine, "now");
    job.WriteRow("first");
    job.Write("  ");
    job.WriteRow("second");
    EXPECT_EQ(printtest::Printed(Printout), "");
    EXPECT_TRUE(job.Close());
    EXPECT_EQ(printtest::Printed(Printout), "first\r\n  second\r\n");
    // A second Close repeats the result and must not print the rows twice.
    EXPECT_TRUE(job.Close());
    EXPECT_EQ(printtest::Printed(Printout), "first\r\n  second\r\n");
    EXPECT_EQ(job.PrintedAt(), "now");
}

TEST_F(PrintJobTest, AJobNobodyClosedIsPrintedWhenItGoes) {
    LinkPrinter();
    {
        TPrintJob job(*Machine, "now");
        job.WriteRow("left open");
    }
    EXPECT_EQ(printtest::Printed(Printout), "left open\r\n");
}

TEST_F(PrintJobTest, RetryAfterThePrinterIsReadyPrintsTheWholeJob) {
    TPrintJob job(*Machine, "now");
    job.WriteRow("page");
    bool printed = false;
    // The step runs inside Close, so the link is made between the failed attempt and the retry
    // that Enter chooses.
    WithBox({[&] {
                EXPECT_TRUE(ScreenShows("Printer not ready"));
                EXPECT_TRUE(ScreenShows("Retry"));
                LinkPrinter();
                h.Driver().PushKey(tv::kbEnter);
            }},
            [&] { printed = job.Close(); });
    EXPECT_TRUE(printed);
    EXPECT_EQ(printtest::Printed(Printout), "page\r\n");
}

TEST_F(PrintJobTest, CancelDropsTheJobWithoutAskingAgain) {
    TPrintJob job(*Machine, "now");
    job.WriteRow("page");
    // Starts as the opposite of the expected result, so the check fails if Close never runs.
    bool printed = true;
    WithBox({[&] { h.Driver().PushKey(tv::kbEsc); }}, [&] { printed = job.Close(); });
    EXPECT_FALSE(printed);
    // Closing again neither asks nor prints, even with the printer ready now.
    LinkPrinter();
    EXPECT_FALSE(job.Close());
    EXPECT_EQ(printtest::Printed(Printout), "");
}

TEST_F(PrintJobTest, TheQuestionIsAskedForEveryFailedAttempt) {
    std::vector<uint16_t> errors;
    TPrintJob job(*Machine, "now", [&](uint16_t error) {
        errors.push_back(error);
        // Returning true asks for another attempt: two fail, and the link made during the second
        // call lets the third succeed.
        if (errors.size() == 2) LinkPrinter();
        return true;
    });
    job.WriteRow("x");
    EXPECT_TRUE(job.Close());
    EXPECT_EQ(errors, (std::vector<uint16_t>{dos::deNotReady, dos::deNotReady}));
    EXPECT_EQ(printtest::Printed(Printout), "x\r\n");
}

}  // namespace
