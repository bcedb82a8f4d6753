// The check before Boot/Swap: missing drivers and programs are listed in one warning before
// the first question; Cancel writes nothing, OK goes on with the usual questions.

#include <chrono>
#include <string>
#include <vector>

#include "boot/boot_swap.h"
#include "boot_fixture.h"

namespace boottest {
namespace {

// Differs from ConfirmBox in the box kind alone, which is how the tests tell the missing-files
// warning from the usual question.
constexpr uint16_t WarningBox = tv::mfWarning | tv::mfOKCancel;
constexpr uint16_t ConfirmBox = tv::mfConfirmation | tv::mfOKCancel;

class BootCheckBoxTest : public BootTest {
protected:
    // Boxes acts as the host, so each question lands in its record. The callback that receives a
    // duration returns at once, so the test spends no time waiting there.
    boot::TBootResult Run() {
        return boot::BootSwap(
                   Boxes, Options, [] {}, [](std::chrono::milliseconds) {})
            .Result;
    }
};

TEST_F(BootCheckBoxTest, MissingFilesAreListedBeforeTheQuestion) {
    // Stored in the root of C:. The configuration below names it in lower case and it must still
    // be found, leaving EMM.SYS as the only missing driver.
    WriteC("HIMEM.SYS", "driver");
    struct Case {
        bool SwapOnly;
        uint16_t Answer;
        boot::TBootResult Result;
        const char* Question;
    };
    // The order matters: both cases share one drive C, and the Cancel case expects no
    // AUTOEXEC.BAT, which the OK case leaves behind.
    for (const Case& c : {Case{false, tv::cmCancel, boot::TBootResult::Cancelled, "Boot anyway?"},
                          Case{true, tv::cmOK, boot::TBootResult::Swapped, "Swap anyway?"}}) {
        SCOPED_TRACE(c.Question);
        Boxes.Boxes.clear();
        Options.BootOpts = c.SwapOnly ? store::boSwapOnly : 0;
        UseConfiguration("Network", "@ECHO OFF\r\nLH C:\\NET\\START\r\n",
                         "DEVICE=C:\\himem.sys\r\nDEVICE=C:\\EMM.SYS\r\n");
        // The first answer goes to the warning, the second to the usual question. After Cancel the
        // second is not asked for, hence one box instead of two.
        Boxes.Answers = {c.Answer, tv::cmOK};

        EXPECT_EQ(Run(), c.Result);

        ASSERT_FALSE(Boxes.Boxes.empty());
        EXPECT_EQ(Boxes.Boxes[0], (TBox{std::string("Not found on this machine:\n"
                                                    "AUTOEXEC.BAT line 2: C:\\NET\\START\n"
                                                    "CONFIG.SYS line 2: C:\\EMM.SYS\n") +
                                            c.Question,
                                        WarningBox}));
        EXPECT_EQ(Boxes.Boxes.size(), c.Answer == tv::cmOK ? 2U : 1U);
        EXPECT_EQ(ExistsC("AUTOEXEC.BAT"), c.Answer == tv::cmOK);
    }
}

TEST_F(BootCheckBoxTest, NothingMissingAsksOnlyTheUsualQuestion) {
    WriteC("HIMEM.SYS", "driver");
    UseConfiguration("Network", "PATH C:\\DOS\r\n", "DEVICE=HIMEM.SYS\r\n");

    // No answers are scripted, so the host replies Cancel to the one question asked.
    EXPECT_EQ(Run(), boot::TBootResult::Cancelled);

    ASSERT_EQ(Boxes.Boxes.size(), 1U);
    EXPECT_EQ(Boxes.Boxes[0].Options, ConfirmBox);
}

}  // namespace
}  // namespace boottest
