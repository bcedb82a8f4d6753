/*
 * Loads a missing options file through the real program host and a running application, to see
 * what the user sees while the error box is open. LoadSetup sets the help context, the status line
 * turns it into a hint, and the box then waits for a key. A hook called during that wait records
 * the screen and presses Enter, after which context and hint must be gone.
 */
#include "store/program_store_host.h"

#include <gtest/gtest.h>

#include "../tv/test_app.h"
#include "commands/commands.h"
#include "store/program_files.h"
#include "store/setup_file.h"
#include "store_fixture.h"
#include "tv/app_palettes.h"
#include "tv/application.h"
#include "tv/keys.h"
#include "tv/status_line.h"

namespace store::testing {

using namespace commands;

namespace {

// A status line that tells what the program is doing, as the application's does.
class HintLine : public tv::TStatusLine {
public:
    explicit HintLine(const tv::TRect& bounds) : TStatusLine(bounds, {tv::TStatusDef(0, 0xFFFF)}) {}
    std::string Hint(uint16_t helpCtx) override { return helpCtx == hcLoadingSetup ? "Loading Setup..." : ""; }
};

class HintApp : public tv::TApplication {
public:
    using TApplication::TApplication;
    // Narrows the given rectangle to its last row, which is row 24 of the 25 searched below.
    std::unique_ptr<tv::TView> InitStatusLine(tv::TRect r) override {
        r.A.Y = r.B.Y - 1;
        return std::make_unique<HintLine>(r);
    }
};

class ProgramStoreHostTest : public StoreTest {
protected:
    tvtest::TestHarness<tvtest::TestAppT<HintApp>> Screen;
    std::unique_ptr<TSetupOptions> Options = std::make_unique<TSetupOptions>();
    tv::TPalette Palette{std::span<const uint8_t>(tv::cpAppColor)};
    tv::TColorIndexes Selection;
    TSetupState State{Options, Palette, Selection};
};

TEST_F(ProgramStoreHostTest, ErrorBoxesShowWhileTheStatusLineShowsTheLoad) {
    TProgramStoreHost host(*Machine, Screen.App());
    bool boxSeen = false;
    uint16_t contextDuringBox = 0;
    std::string statusDuringBox;
    Screen.App().Stepping = true;
    // Runs while the box waits, the one moment at which box and hint are both on screen. Once the
    // box has been seen it returns at once, so the recorded values stay those of the open box.
    Screen.App().WhileWaiting = [&] {
        if (boxSeen) return;
        for (int y = 0; y < 25; ++y) boxSeen |= Screen.Row(y).find("Could not open options file.") != std::string::npos;
        contextDuringBox = Screen.App().HelpCtx;
        statusDuringBox = Screen.Row(24);
        // Closes the box; without a key LoadSetup would not return.
        Screen.Driver().PushKey(tv::kbEnter);
    };

    EXPECT_FALSE(LoadSetup(host, "C:\\NONE.STP", State));
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(contextDuringBox, hcLoadingSetup);
    EXPECT_NE(statusDuringBox.find("Loading Setup..."), std::string::npos) << statusDuringBox;
    EXPECT_EQ(Screen.App().HelpCtx, 0);
    EXPECT_EQ(Screen.Row(24).find("Loading Setup..."), std::string::npos);
    EXPECT_EQ(Screen.App().DryRuns, 0);
}

}  // namespace
}  // namespace store::testing
