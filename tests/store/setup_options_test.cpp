/*
 * Checks the setup options record: the values it starts with, its exact byte form on a stream, how
 * it reads damaged strings, and the two queries made on it, OptionSet and VideoMode. The stream
 * tests build the expected bytes by hand or patch stored ones, then read a second record from
 * them. Reading a record also sets four program-wide framework variables, so those tests run in a
 * fixture that saves and restores them.
 */
#include "store/setup_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor.h"
#include "tv/events.h"
#include "tv/memory_stream.h"
#include "tv/program.h"
#include "tv/stream.h"

namespace store {
namespace {

// Framework settings are program-wide; each test puts them back.
class SetupOptionsTest : public ::testing::Test {
protected:
    void TearDown() override { Saved.Apply(); }
    // Captured while the fixture object is built, before the test body changes a global. TearDown
    // runs even when an ASSERT ends the body early, so later tests still find the old values.
    TFrameworkSettings Saved = TFrameworkSettings::Current();
};

// Writes a length byte, the text and zeros up to MaxSettingLength, so a field takes 68 bytes
// whatever it holds: a text of 9 characters is followed by 58 zeros. The text must not exceed
// MaxSettingLength, or the unsigned subtraction wraps.
void AppendFixed(std::vector<uint8_t>& bytes, const std::string& text) {
    bytes.push_back(static_cast<uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.insert(bytes.end(), MaxSettingLength - text.size(), 0);
}

// Low byte first: 0x0305 becomes 05 03.
void AppendWord(std::vector<uint8_t>& bytes, uint16_t word) {
    bytes.push_back(static_cast<uint8_t>(word & 0xFF));
    bytes.push_back(static_cast<uint8_t>(word >> 8));
}

TEST_F(SetupOptionsTest, DefaultsFollowTheEditorsBackupFlag) {
    // Set before the record is built, because the constructor reads it: Backup starts as 7 with
    // efBackupFiles and as 5 without.
    editor::EditorFlags = editor::efPromptOnReplace | editor::efBackupFiles;
    const TSetupOptions options;
    EXPECT_EQ(options.MainDir, "");
    EXPECT_EQ(options.ListDir, "");
    EXPECT_EQ(options.BootDir, "C:\\");
    EXPECT_EQ(options.Video, ovLines4350);
    EXPECT_EQ(options.Modes, omColor);
    EXPECT_EQ(options.AutoSave, 3);
    EXPECT_EQ(options.Backup, 7);
    EXPECT_EQ(options.EditorOpts, eoUndo);
    EXPECT_EQ(options.BootOpts, boDetectChanges);
    EXPECT_EQ(options.FlushCommand, "C:\\DOS\\SMARTDRV.EXE /C");

    editor::EditorFlags = editor::efPromptOnReplace;
    EXPECT_EQ(TSetupOptions().Backup, 5);
}

TEST_F(SetupOptionsTest, StreamFormIsTheTypeWordAnd291Bytes) {
    RegisterSetupOptions();
    TSetupOptions options;
    options.MainDir = "C:\\KELVA\\";
    options.ListDir = "D:\\LISTS";
    options.Video = ovLines4350 | ovCheckSnow;
    options.Modes = omMono;
    options.AutoSave = asEditor;
    options.Backup = bkListFiles;
    options.EditorOpts = eoAutoIndent | eoUndo;
    options.BootOpts = boSwapOnly | boListOnTop;
    options.FlushCommand = "FLUSH";
    tv::DoubleDelay = 0x0305;
    tv::MouseReverse = true;
    editor::EditorFlags = 0x0107;
    editor::SearchOrigin = 1;

    tv::TMemoryStream s;
    s.Put(&options);
    ASSERT_TRUE(s.Ok());

    std::vector<uint8_t> expected;
    // Put writes this type word ahead of the record; Store alone, as in the next test, does not.
    // The record is four strings of 68 bytes, six words and 7 bytes of framework settings: 272 +
    // 12 + 7 = 291.
    AppendWord(expected, 1008);
    AppendFixed(expected, "C:\\KELVA\\");
    AppendFixed(expected, "D:\\LISTS");
    AppendFixed(expected, "C:\\");
    // The option words follow in the order they are assigned above; the last is boSwapOnly |
    // boListOnTop, 0x18.
    for (uint16_t word : {0x0003, 0x0001, 0x0004, 0x0004, 0x0003, 0x0018}) AppendWord(expected, word);
    AppendFixed(expected, "FLUSH");
    AppendWord(expected, 0x0305);
    expected.push_back(1);
    AppendWord(expected, 0x0107);
    AppendWord(expected, 1);
    ASSERT_EQ(expected.size(), 2 + SetupOptionsStreamSize);
    EXPECT_EQ(s.Data(), expected);

    // Reading it back restores the record and the four framework settings.
    tv::DoubleDelay = 8;
    // The globals now differ from what was stored, so the comparison below can succeed only if the
    // read sets them.
    tv::MouseReverse = false;
    editor::EditorFlags = 0;
    editor::SearchOrigin = 0;
    // The position is behind the bytes just written; reading has to start at the type word.
    s.Seek(0);
    std::unique_ptr<TSetupOptions> read = s.GetAs<TSetupOptions>();
    ASSERT_TRUE(s.Ok());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->MainDir, options.MainDir);
    EXPECT_EQ(read->ListDir, options.ListDir);
    EXPECT_EQ(read->BootDir, options.BootDir);
    EXPECT_EQ(read->FlushCommand, options.FlushCommand);
    // Relies on the group numbers being consecutive from ogVideo to ogBoot.
    for (uint16_t group = ogVideo; group <= ogBoot; ++group) {
        EXPECT_EQ(*read->GroupWord(group), *options.GroupWord(group)) << "group " << group;
    }
    EXPECT_EQ(TFrameworkSettings::Current(), (TFrameworkSettings{0x0305, true, 0x0107, 1}));
    EXPECT_EQ(s.Remaining(), 0u);
}

TEST_F(SetupOptionsTest, StringsAreCutTo67AndReadersIgnoreTheBytesAfterTheText) {
    TSetupOptions options;
    options.FlushCommand = std::string(80, 'X');
    tv::TMemoryStream s;
    options.Store(s);
    EXPECT_EQ(s.Data().size(), SetupOptionsStreamSize);
    // Offset 216 is the length byte of FlushCommand: three strings of 68 bytes and six words come
    // before it, 204 + 12.
    EXPECT_EQ(s.Data()[216], 67);

    // Garbage after a string's text, and a length byte above the field's size.
    std::vector<uint8_t> bytes = s.Data();
    bytes[0] = 2;
    bytes[1] = 'C';
    bytes[2] = ':';
    bytes[3] = 'Z';
    // The length byte of ListDir. A reader takes 67 characters instead of 200 and still moves on
    // by the whole field, so FlushCommand further on is read correctly.
    bytes[68] = 200;
    tv::TMemoryStream damaged(bytes);
    const TSetupOptions read(damaged);
    EXPECT_TRUE(damaged.Ok());
    EXPECT_EQ(read.MainDir, "C:");
    EXPECT_EQ(read.ListDir.size(), MaxSettingLength);
    EXPECT_EQ(read.FlushCommand, std::string(67, 'X'));
}

TEST(OptionSet, EveryGroup) {
    TSetupOptions options;
    options.Video = ovCheckSnow;
    options.Modes = omBlackWhite;
    options.AutoSave = asSetup;
    options.Backup = bkEditorFiles;
    options.EditorOpts = eoAutoIndent;
    options.BootOpts = boListOnTop;

    struct Case {
        uint16_t Group;
        uint16_t Mask;
        bool Expected;
    };
    // One common bit is enough for a match: boListOnTop | boSwapOnly succeeds although only
    // boListOnTop is set. Group numbers outside 1 to 6 give false even for a full mask.
    const Case cases[] = {
        {ogVideo, ovCheckSnow, true},
        {ogVideo, ovLines4350, false},
        {ogModes, omBlackWhite, true},
        {ogModes, omColor, false},
        {ogModes, omMono, false},
        {ogAutoSave, asSetup, true},
        {ogAutoSave, asDesktop, false},
        {ogBackup, bkEditorFiles, true},
        {ogBackup, bkBootFiles | bkListFiles, false},
        {ogEditor, eoAutoIndent, true},
        {ogEditor, eoUndo, false},
        {ogBoot, boListOnTop | boSwapOnly, true},
        {ogBoot, boMemoryTest, false},
        {0, 0xFFFF, false},
        {7, 0xFFFF, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(options.OptionSet(c.Group, c.Mask), c.Expected) << "group " << c.Group << " mask " << c.Mask;
    }

    options.BootOpts = boSwapOnly;
    EXPECT_TRUE(options.OptionSet(ogBoot, 24));
    options.BootOpts = boCacheFlush;
    EXPECT_FALSE(options.OptionSet(ogBoot, 24));
}

TEST(OptionSet, ModesIsAValueNotBits) {
    TSetupOptions options;
    options.Modes = omColor;
    EXPECT_FALSE(options.OptionSet(ogModes, 0));
    EXPECT_TRUE(options.OptionSet(ogModes, omColor));
    // Modes is compared as a whole, so 3 matches a mask of 3 and nothing that merely shares a bit
    // with it.
    options.Modes = 3;
    EXPECT_FALSE(options.OptionSet(ogModes, omBlackWhite));
    EXPECT_FALSE(options.OptionSet(ogModes, omColor));
    EXPECT_TRUE(options.OptionSet(ogModes, 3));
}

TEST(VideoMode, ByModesAndLines) {
    struct Case {
        uint16_t Modes;
        uint16_t Video;
        uint16_t Expected;
    };
    // Modes picks the base mode and ovLines4350 adds the font bit, while ovCheckSnow changes
    // nothing. An unknown Modes value contributes 0, so 0xFFFF with ovLines4350 leaves just
    // smFont8x8.
    const Case cases[] = {
        {omBlackWhite, 0, tv::smBW80},
        {omMono, 0, tv::smMono},
        {omColor, 0, tv::smCO80},
        {omColor, ovLines4350, tv::smCO80 | tv::smFont8x8},
        {omMono, ovCheckSnow, tv::smMono},
        // Only a damaged options file holds such a value.
        {3, 0, 0},
        {0xFFFF, ovLines4350, tv::smFont8x8},
    };
    for (const Case& c : cases) {
        TSetupOptions options;
        options.Modes = c.Modes;
        options.Video = c.Video;
        EXPECT_EQ(VideoMode(options), c.Expected) << "modes " << c.Modes << " video " << c.Video;
    }
}

}  // namespace
}  // namespace store
