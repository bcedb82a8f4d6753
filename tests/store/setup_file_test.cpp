/*
 * Saves and loads the options file and checks its bytes, what a load replaces and what a failed
 * load leaves alone. The file holds a signature, a typed options record, the palette with its
 * length and the colour selection with its length. A load changes the options, palette, selection
 * and global settings together or not at all. The state refers to the fixture's members, so a save
 * takes what a test has just set in them.
 */
#include "store/setup_file.h"

#include <gtest/gtest.h>

#include "commands/commands.h"
#include "editor/editor.h"
#include "store/program_files.h"
#include "store_fixture.h"
#include "tv/app_palettes.h"
#include "tv/events.h"

namespace store::testing {

using namespace commands;

namespace {

namespace fs = std::filesystem;
using dos::testing::ReadFile;
using dos::testing::WriteFile;

class SetupFileTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The options type has to be registered before a file with such a record is saved or
        // loaded.
        RegisterSetupOptions();
        Options = std::make_unique<TSetupOptions>();
        Options->MainDir = "C:\\KELVA\\";
    }

    // Saves the present state and returns the bytes on disk. Each call writes the same file, so a
    // test that needs the earlier bytes must keep the string.
    std::string SavedFile() {
        EXPECT_TRUE(SaveSetup(Host, "C:\\KSETUP.STP", State));
        return ReadFile(DriveC / "KSETUP.STP");
    }

    std::unique_ptr<TSetupOptions> Options;
    tv::TPalette Palette{std::span<const uint8_t>(tv::cpAppColor)};
    tv::TColorIndexes Selection;
    TSetupState State{Options, Palette, Selection};
};

TEST_F(SetupFileTest, DefaultOptionsFileLayout) {
    const std::string bytes = SavedFile();
    // Signature 22, type 2, record 291, palette length 1, palette 127 and selection length 1 make
    // 444 bytes. The palette length is therefore at 22 + 2 + 291 = 315, the palette at 316 and the
    // selection length at 443.
    ASSERT_EQ(bytes.size(), 22u + 2 + 291 + 1 + 127 + 1);
    EXPECT_EQ(bytes.substr(0, 22), std::string("KELVASYS Options File") + '\x1A');
    EXPECT_EQ(bytes.substr(22, 2), "\xF0\x03");  // type 1008
    // A string is stored with its length in front: 9, then the nine characters of the directory.
    EXPECT_EQ(bytes.substr(24, 10), std::string("\x09"
                                                "C:\\KELVA\\"));
    EXPECT_EQ(static_cast<uint8_t>(bytes[315]), 127);
    EXPECT_EQ(bytes.substr(316, 127), std::string(tv::cpAppColor.begin(), tv::cpAppColor.end()));
    EXPECT_EQ(bytes[443], '\0');
    EXPECT_EQ(Host.HelpContexts, (std::vector<uint16_t>{hcSavingSetup, 0}));
    EXPECT_TRUE(Host.Messages.empty());

    Selection = tv::TColorIndexes{1, {0, 2, 3}};
    const std::string withSelection = SavedFile();
    ASSERT_EQ(withSelection.size(), 22u + 2 + 291 + 1 + 127 + 1 + 5);
    // The length 5 covers what follows it: the first number 1, the count 3 and the entries 0, 2
    // and 3. An empty selection is just the single zero byte seen above.
    EXPECT_EQ(withSelection.substr(443), std::string("\x05\x01\x03\x00\x02\x03", 6));
}

TEST_F(SetupFileTest, ReadBackReplacesOptionsPaletteSelectionAndSettings) {
    Options->BootOpts = boSwapOnly;
    Options->Modes = omMono;
    Palette.Set(1, 0x4E);
    Selection = tv::TColorIndexes{0, {4, 1}};
    // These two are globals outside the options object, but they travel in the file as well.
    tv::DoubleDelay = 3;
    editor::SearchOrigin = 1;
    SavedFile();

    auto loaded = std::make_unique<TSetupOptions>();
    // The target starts with another palette, an empty selection and other settings, so equality
    // afterwards can come from the file alone.
    tv::TPalette palette{std::span<const uint8_t>(tv::cpAppMonochrome)};
    tv::TColorIndexes selection;
    TSetupState state{loaded, palette, selection};
    tv::DoubleDelay = 8;
    editor::SearchOrigin = 0;
    Host.HelpContexts.clear();

    ASSERT_TRUE(LoadSetup(Host, "C:\\KSETUP.STP", state));
    EXPECT_TRUE(Host.Messages.empty());
    EXPECT_EQ(loaded->MainDir, "C:\\KELVA\\");
    EXPECT_EQ(loaded->BootOpts, boSwapOnly);
    EXPECT_EQ(loaded->Modes, omMono);
    EXPECT_EQ(palette, Palette);
    EXPECT_EQ(selection, Selection);
    EXPECT_EQ(tv::DoubleDelay, 3);
    EXPECT_EQ(editor::SearchOrigin, 1);
    // One redraw for the whole load, because the palette was replaced.
    EXPECT_EQ(Host.Redraws, 1);
    EXPECT_EQ(Host.HelpContexts, (std::vector<uint16_t>{hcLoadingSetup, 0}));
}

TEST_F(SetupFileTest, PaletteIsCopiedAtMostToItsOwnLength) {
    std::string bytes = SavedFile();
    // A longer stored palette: 130 entries of 0x11.
    bytes = bytes.substr(0, 315) + '\x82' + std::string(130, '\x11') + '\0';
    WriteFile(DriveC / "LONG.STP", bytes);
    ASSERT_TRUE(LoadSetup(Host, "C:\\LONG.STP", State));
    EXPECT_EQ(Palette.Size(), tv::AppPaletteSize);
    // Entries count from 1, so 127 is the last one. The three further entries in the file are
    // dropped and the palette does not grow.
    EXPECT_EQ(Palette[127], 0x11);

    // An empty one leaves the palette and the screen alone.
    WriteFile(DriveC / "EMPTY.STP", bytes.substr(0, 315) + '\0' + '\0');
    Palette.Set(1, 0x2A);
    ASSERT_TRUE(LoadSetup(Host, "C:\\EMPTY.STP", State));
    EXPECT_EQ(Palette[1], 0x2A);
    // Still the single redraw from the longer palette, so the load with an empty one added none.
    EXPECT_EQ(Host.Redraws, 1);
}

TEST_F(SetupFileTest, ADamagedFileKeepsEverythingAsItWas) {
    const std::string good = SavedFile();
    struct Case {
        const char* What;
        std::string Bytes;
        const char* Message;
    };
    std::string otherType = good;
    // Changes the low byte of the type, so 0x03F0 becomes 0x03ED.
    otherType[22] = '\xED';  // 1005, not an options record
    std::string noObject = good;
    noObject[22] = noObject[23] = '\0';
    // The cuts fall in different parts: 200 lies inside the record, which ends at 315, and 380
    // inside the palette, from 316 to 442. In the later cases the options record is already read,
    // and it still must not be put to use.
    const Case cases[] = {
        {"empty file", "", "Error: Invalid options file."},
        {"wrong signature", "KELVASYS ConList File\x1A" + good.substr(22), "Error: Invalid options file."},
        {"cut in the record", good.substr(0, 200), "Error reading options file."},
        {"cut in the palette", good.substr(0, 380), "Error reading options file."},
        {"no selection length", good.substr(0, good.size() - 1), "Error reading options file."},
        {"another object", otherType, "Error reading options file."},
        {"no object", noObject, "Error reading options file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WriteFile(DriveC / "BAD.STP", c.Bytes);
        auto kept = std::make_unique<TSetupOptions>();
        // The address is remembered because a load that swapped in a new object, even an equal
        // one, would break pointers others hold.
        TSetupOptions* before = kept.get();
        tv::TPalette palette{std::span<const uint8_t>(tv::cpAppBlackWhite)};
        tv::TColorIndexes selection{0, {9}};
        TSetupState state{kept, palette, selection};
        tv::DoubleDelay = 12;
        Host.Messages.clear();

        EXPECT_FALSE(LoadSetup(Host, "C:\\BAD.STP", state));
        EXPECT_EQ(Host.Messages, std::vector<std::string>{c.Message});
        EXPECT_EQ(kept.get(), before);
        // The saved file has a directory here, so an empty one shows that nothing of the record
        // got through.
        EXPECT_EQ(kept->MainDir, "");
        EXPECT_EQ(palette, tv::TPalette(std::span<const uint8_t>(tv::cpAppBlackWhite)));
        EXPECT_EQ(selection, (tv::TColorIndexes{0, {9}}));
        EXPECT_EQ(tv::DoubleDelay, 12);
    }
    EXPECT_EQ(Host.Redraws, 0);
}

TEST_F(SetupFileTest, MissingFilesAndShortMemory) {
    TSetupOptions* before = Options.get();
    EXPECT_FALSE(LoadSetup(Host, "C:\\NONE.STP", State));
    EXPECT_EQ(Host.Messages, std::vector<std::string>{"Could not open options file."});

    Host.Messages.clear();
    Host.MemoryShort = true;
    // The text is no options file, yet no complaint about it follows: memory is checked before the
    // file is read. The same text also shows that the save left the file alone.
    WriteFile(DriveC / "KSETUP.STP", "whatever");
    EXPECT_FALSE(LoadSetup(Host, "C:\\KSETUP.STP", State));
    EXPECT_EQ(Host.OutOfMemoryCalls, 1);
    EXPECT_FALSE(SaveSetup(Host, "C:\\KSETUP.STP", State));
    EXPECT_EQ(ReadFile(DriveC / "KSETUP.STP"), "whatever");
    EXPECT_TRUE(Host.Messages.empty());
    EXPECT_EQ(Options.get(), before);
    // The status line is back to no context on every way out.
    EXPECT_EQ(Host.HelpContexts, (std::vector<uint16_t>{hcLoadingSetup, 0, hcLoadingSetup, 0, hcSavingSetup, 0}));

    // A directory that does not exist: nothing written, and the user is told.
    Host.MemoryShort = false;
    EXPECT_FALSE(SaveSetup(Host, "C:\\NOPE\\KSETUP.STP", State));
    EXPECT_EQ(
        Host.Messages,
        (std::vector<std::string>{"Could not create options file.\nC:\\NOPE\\KSETUP.STP: No such file or directory"}));
    // The save does not create the directory it lacks.
    EXPECT_FALSE(fs::exists(DriveC / "NOPE"));
}

}  // namespace
}  // namespace store::testing
