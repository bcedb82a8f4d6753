// The change check as the application runs it: the compare window opens on the desktop.

#include "../tv/test_app.h"
#include "boot/boot.h"
#include "boot_fixture.h"
#include "compare/compare_window.h"
#include "tv/desk_top.h"
#include "tv/program.h"

namespace boottest {
namespace {

// Adds a real 80 by 25 desktop to the boot fixture, so the compare window itself can be examined.
class DesktopDetectionTest : public BootTest {
protected:
    tvtest::TestHarness<> h{80, 25};
};

TEST_F(DesktopDetectionTest, DifferentBootFileOpensTheCompareWindowInFront) {
    WriteC("CONFIG.SYS", "FILES=30\r\n");
    WriteC("AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
    // The AUTOEXEC text differs only in letter case and passes the loose check. CONFIG.SYS alone
    // raises a question, so the single OK opens one window, whose name must appear in the top row.
    UseConfiguration("Work", "path c:\\dos\r\n", "FILES=40\r\n");
    Boxes.Answers = {tv::cmOK};

    boot::DetectChanges(Boxes, Options);
    h.Process();

    ASSERT_EQ(Boxes.Boxes.size(), 1U);
    auto* window = dynamic_cast<compare::TCompareWindow*>(tv::DeskTop->Current);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetState(tv::sfVisible));
    EXPECT_NE(h.Row(0).find("C:\\CONFIG.SYS"), std::string::npos) << h.Row(0) << "\n" << h.Row(1);
}

}  // namespace
}  // namespace boottest
