// The built KHELP.HLP against the help contexts the program uses: every one leads to a
// topic of its own text, and every topic fits the help window's width.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "help_fixture.h"
#include "tv/help_file.h"
#include "tv/help_window.h"
#include "tv/memory_stream.h"

namespace helptest {

namespace {

// Pairs the bare number stored in the help file with a name, so that a failure can say which
// context has no topic.
struct TUsedContext {
    uint16_t Context;
    const char* Name;
};

// Every help context a view, menu item or long operation of the program carries.
// clang-format off
constexpr TUsedContext UsedContexts[] = {
    {0, "no context"},
    {1, "hcDragging"},
    // Standard menu items.
    {0xFF01, "hcNew"}, {0xFF02, "hcOpen"}, {0xFF03, "hcSave"}, {0xFF04, "hcSaveAs"},
    {0xFF05, "hcSaveAll"}, {0xFF06, "hcChangeDir"}, {0xFF07, "hcDosShell"}, {0xFF08, "hcExit"},
    {0xFF10, "hcUndo"}, {0xFF11, "hcCut"}, {0xFF12, "hcCopy"}, {0xFF13, "hcPaste"},
    {0xFF14, "hcClear"},
    {0xFF20, "hcTile"}, {0xFF21, "hcCascade"}, {0xFF22, "hcCloseAll"}, {0xFF23, "hcResize"},
    {0xFF24, "hcZoom"}, {0xFF25, "hcNext"}, {0xFF26, "hcPrev"}, {0xFF27, "hcClose"},
    // Configuration list window.
    {263, "hcListAdd"}, {264, "hcListBoot"}, {265, "hcListEdit"}, {266, "hcListRemove"},
    {267, "hcListRename"}, {268, "hcListBox"}, {269, "hcListClose"},
    // Menus and their items.
    {271, "hcFileMenu"}, {272, "hcChangeAll"}, {273, "hcPrint"}, {274, "hcPrintList"},
    {275, "hcEditMenu"}, {276, "hcShowClipboard"}, {277, "hcCompare"},
    {280, "hcSearchMenu"}, {281, "hcFind"}, {282, "hcReplace"}, {283, "hcSearchAgain"},
    {284, "hcGotoLine"},
    {288, "hcConfigMenu"}, {289, "hcNewList"}, {290, "hcOpenList"}, {291, "hcSaveList"},
    {292, "hcSaveListAs"}, {293, "hcDisplayList"}, {294, "hcEnvironment"}, {295, "hcAddConfig"},
    {296, "hcBootSwap"},
    {304, "hcOptionsMenu"}, {305, "hcGeneralOptions"}, {306, "hcDirectories"},
    {307, "hcMouseOptions"}, {308, "hcColors"}, {309, "hcLoadSetup"}, {310, "hcSaveSetup"},
    {311, "hcSaveSetupAs"},
    {320, "hcWindowList"}, {321, "hcVersion"}, {322, "hcAbout"}, {323, "hcHelpIndex"},
    // General dialog.
    {336, "hcLines4350"}, {337, "hcCheckSnow"}, {338, "hcBlackWhite"}, {339, "hcMono"},
    {340, "hcColor"}, {341, "hcAutoSaveDesktop"}, {342, "hcAutoSaveSetup"},
    {343, "hcAutoSaveEditor"}, {344, "hcBakBootFiles"}, {345, "hcBakEditorFiles"},
    {346, "hcBakListFiles"}, {347, "hcAutoIndent"}, {348, "hcUndoOption"},
    {349, "hcMemoryTest"}, {350, "hcDetectChanges"}, {351, "hcCacheFlush"},
    {352, "hcListOnTop"}, {353, "hcSwapOnly"},
    {360, "hcWindowMenu"},
    // Directories dialog, colour dialog and the other windows and dialogs.
    {361, "hcMainDir"}, {362, "hcListDir"}, {363, "hcBootDir"}, {364, "hcColorDialog"},
    {365, "hcEnvironmentWindow"}, {366, "hcWindowListBox"}, {367, "hcConfigName"},
    {368, "hcConfigComment"}, {370, "hcImportFiles"}, {380, "hcDoubleClick"},
    {381, "hcReverseButtons"},
    // The application's own contexts during long operations.
    {512, "hcPrinting"}, {513, "hcLoadingSetup"}, {514, "hcLoadingDesktop"},
    {515, "hcLoadingList"}, {516, "hcSavingSetup"}, {517, "hcSavingDesktop"},
    {518, "hcSavingList"}, {519, "hcRebooting"}, {520, "hcSwapping"},
};
// clang-format on

class HelpTopicsTest : public ::testing::Test {
protected:
    // The assertions here protect the tests: after a fatal failure in SetUp googletest skips the
    // test body, so file_ is not used while null or unreadable.
    void SetUp() override {
        // Binary mode keeps the bytes as they are on platforms that translate line ends in text
        // files.
        std::ifstream in(BuiltHelpFile(), std::ios::binary);
        ASSERT_TRUE(in) << BuiltHelpFile();
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function named bytes.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        file_ = std::make_unique<tv::THelpFile>(std::make_unique<tv::TMemoryStream>(bytes));
        ASSERT_TRUE(file_->Ok());
    }

    std::unique_ptr<tv::THelpFile> file_;
};

TEST_F(HelpTopicsTest, EveryHelpContextOfTheProgramHasATopic) {
    for (const TUsedContext& used : UsedContexts) {
        SCOPED_TRACE(used.Name);
        // Asked separately from GetTopic, which gives back a topic object to look at even for an
        // unknown context.
        EXPECT_TRUE(file_->HasTopic(used.Context));
        const std::unique_ptr<tv::THelpTopic> topic = file_->GetTopic(used.Context);
        // Has to be fatal, since front() on an empty list is undefined. It also ends the loop, so
        // later contexts stay unchecked in that run.
        ASSERT_FALSE(topic->Paragraphs().empty());
        // A topic holding just the placeholder text would pass the checks above while telling the
        // user nothing.
        EXPECT_NE(topic->Paragraphs().front().Text, tv::NoHelpText);
    }
}

// A context added to the program's registry needs its topic too. hcListFirst only opens the
// list window's range of status keys; no view carries it.
TEST_F(HelpTopicsTest, EveryHelpContextOfTheRegistryHasATopic) {
    for (const commands::TNamedNumber& context : commands::HelpContextNumbers) {
        if (context.Number == commands::hcListFirst) continue;
        SCOPED_TRACE(context.Name);
        EXPECT_TRUE(file_->HasTopic(context.Number));
    }
}

TEST_F(HelpTopicsTest, EveryTopicFitsTheWidthOfTheHelpWindow) {
    // This window is made only to measure its viewer. It is never inserted or shown, so an empty
    // stream and context 0 are enough.
    const tv::THelpWindow window(std::make_unique<tv::THelpFile>(std::make_unique<tv::TMemoryStream>()), 0);
    const int viewerWidth = window.Viewer->Size.X;
    // Guards the measurement: a viewer of 40 columns or less would make the comparisons below
    // meaningless.
    ASSERT_GT(viewerWidth, 40);
    // Walks the file's own index and not UsedContexts, so topics that no listed context leads to
    // are measured as well.
    for (const tv::THelpIndexEntry& entry : file_->Index()) {
        SCOPED_TRACE(entry.Context);
        std::unique_ptr<tv::THelpTopic> topic = file_->GetTopic(entry.Context);
        // Comes before the measuring, because the width decides how paragraphs wrap and so how
        // many lines there are and how long they get. The topic is therefore not const here,
        // unlike in the test above.
        topic->SetWidth(viewerWidth);
        // Wrapped paragraphs adapt to the width, so the likely offender is text kept unwrapped,
        // such as a table.
        EXPECT_LE(topic->LongestLine(), viewerWidth);
        for (int line = 0; line < topic->NumLines(); ++line) {
            // Repeats the check on the lines as they are delivered and prints each one that is too
            // long, so the text to shorten can be found. The cast avoids comparing an unsigned
            // size with an int.
            if (static_cast<int>(topic->GetLine(line).size()) > viewerWidth) ADD_FAILURE() << topic->GetLine(line);
        }
    }
}

}  // namespace
}  // namespace helptest
