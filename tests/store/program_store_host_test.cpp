#include "store/program_store_host.h"

#include <gtest/gtest.h>

#include "../tv/test_app.h"
#include "store/program_files.h"
#include "store/setup_file.h"
#include "store_fixture.h"
#include "tv/app_palettes.h"
#include "tv/keys.h"
#include "tv/status_line.h"

namespace store::testing {
namespace {

class ProgramStoreHostTest : public StoreTest {
protected:
    tvtest::TestHarness<> Screen;
    std::unique_ptr<TSetupOptions> Options = std::make_unique<TSetupOptions>();
    tv::TPalette Palette{std::span<const uint8_t>(tv::cpAppColor)};
    tv::TColorIndexes Selection;
    TSetupState State{Options, Palette, Selection};
};

TEST_F(ProgramStoreHostTest, ErrorBoxesShowWhileTheStatusLineShowsTheLoad) {
    TProgramStoreHost host(*Machine, Screen.App());
    bool boxSeen = false;
    uint16_t contextDuringBox = 0;
    uint16_t shownDuringBox = 0;
    Screen.App().Stepping = true;
    Screen.App().WhileWaiting = [&] {
        if (boxSeen) return;
        for (int y = 0; y < 25; ++y) boxSeen |= Screen.Row(y).find("Could not open options file.") != std::string::npos;
        contextDuringBox = Screen.App().HelpCtx;
        if (auto* line = dynamic_cast<tv::TStatusLine*>(tv::StatusLine)) shownDuringBox = line->ShownHelpCtx();
        Screen.Driver().PushKey(tv::kbEnter);
    };

    EXPECT_FALSE(LoadSetup(host, "C:\\NONE.STP", State));
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(contextDuringBox, hcLoadingSetup);
    EXPECT_EQ(shownDuringBox, hcLoadingSetup);
    EXPECT_EQ(Screen.App().HelpCtx, 0);
    EXPECT_EQ(Screen.App().DryRuns, 0);
}

}  // namespace
}  // namespace store::testing
