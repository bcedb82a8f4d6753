/*
 * Checks the dialog for the general options and the command that runs it. A test sets Options,
 * queues keys and calls Run; the command copies the options into the controls, takes the queued
 * keys and, if the user confirms, stores the choices and calls the three functions in Apply. Those
 * write what they see into Applied, so its text shows both their order and that the options were
 * already stored. Other tests make the dialog directly and find its controls by their position in
 * the insertion order.
 */
#include "appearance/general_dialog.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "../store/store_fixture.h"
#include "../tv/test_app.h"
#include "appearance/dialog_records.h"
#include "commands/commands.h"
#include "dialog_fixture.h"
#include "store/setup_options.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"

namespace appearance::testing {

using namespace commands;
using namespace store;
using namespace store::testing;

namespace {

class GeneralDialogTest : public ::testing::Test {
protected:
    // Puts back the framework settings taken when the fixture was made, so that a changed one does
    // not reach the next test.
    void TearDown() override { Settings.Apply(); }

    // Queues the keys (and typed text) the user gives, then runs the command.
    void Keys(std::initializer_list<uint16_t> keys) {
        for (uint16_t key : keys) h.Driver().PushKey(key);
    }
    void Type(std::string_view text) { h.Driver().PushText(text); }
    uint16_t Run() {
        // The keys must be queued before this point, because the dialog takes them while the
        // command runs. Stepping covers only that call and is switched off straight after it.
        h.App().Stepping = true;
        const uint16_t ended = GeneralOptions(Host, Options, Apply);
        h.App().Stepping = false;
        EXPECT_EQ(h.App().DryRuns, 0) << "the keys did not end the dialog";
        return ended;
    }

    // Declared before h, so that the settings are read before the test application is created.
    TFrameworkSettings Settings = TFrameworkSettings::Current();
    tvtest::TestHarness<> h{80, 25};
    // The host takes the machine pointer by reference, so even a null pointer needs a variable to
    // refer to.
    dos::Machine* NoMachine = nullptr;
    ProgramHost Host{NoMachine, h.App()};
    TSetupOptions Options;
    // What each Apply function saw of the options when it ran.
    std::vector<std::string> Applied;
    // The lambdas capture only this, so they read Options at the moment they are called and not
    // when they are made.
    TOptionAppliers Apply{
        [this] { Applied.push_back("video " + std::to_string(Options.Video) + " " + std::to_string(Options.Modes)); },
        [this] { Applied.push_back("backup " + std::to_string(Options.Backup)); },
        [this] { Applied.push_back("editor " + std::to_string(Options.EditorOpts)); },
    };
};

TEST_F(GeneralDialogTest, LayoutTextsAndHelpContextsFollowTheTable) {
    std::unique_ptr<tv::TDialog> made = TGeneralDialog();
    tv::TDialog* dialog = made.get();
    // The default options, on which the screen checks below rely: 43/50 lines on, Color chosen,
    // Swap only off.
    TGeneralRec defaults = GetGeneralRec(Options);
    dialog->SetData(&defaults);
    // From here on the desktop owns the dialog, and the plain pointer serves the checks.
    tv::DeskTop->Insert(std::move(made));
    h.App().Present();

    EXPECT_EQ(dialog->Title, "General");
    EXPECT_EQ(dialog->HelpCtx, hcGeneralOptions);
    // The bounds are relative to the desktop, so its size counts here and not that of the screen.
    const tv::TPoint centred((tv::DeskTop->Size.X - 72) / 2, (tv::DeskTop->Size.Y - 17) / 2);
    EXPECT_EQ(dialog->GetBounds(), tv::TRect(centred.X, centred.Y, centred.X + 72, centred.Y + 17));

    struct Expected {
        const std::type_info& Type;
        tv::TRect Bounds;
        std::vector<std::string> Texts;  // items, label text or button title
        uint16_t HelpCtx;
    };
    // The number in a cluster's row is the help context of its first item. The clusters follow one
    // another without gaps: the two Video items take 336 and 337, so Modes starts at 338.
    const Expected table[] = {
        {typeid(tv::TCheckBoxes), {3, 3, 23, 5}, {"~4~3/50 Lines", "~C~heck Snow"}, 336},
        {typeid(tv::TLabel), {3, 2, 23, 3}, {"~V~ideo"}, 0},
        {typeid(tv::TRadioButtons), {3, 7, 23, 10}, {"~B~lack-White", "~M~ono", "~C~olor"}, 338},
        {typeid(tv::TLabel), {3, 6, 23, 7}, {"~M~odes"}, 0},
        {typeid(tv::TCheckBoxes), {26, 3, 46, 6}, {"~D~esktop", "~S~etup", "~E~ditor"}, 341},
        {typeid(tv::TLabel), {26, 2, 46, 3}, {"~A~utomatic Save"}, 0},
        {typeid(tv::TCheckBoxes), {26, 8, 46, 11}, {"~B~oot Files", "~E~ditor Files", "~L~ist Files"}, 344},
        {typeid(tv::TLabel), {26, 7, 46, 8}, {"~B~ackup Files"}, 0},
        {typeid(tv::TCheckBoxes), {49, 3, 69, 5}, {"~A~uto Indent", "~U~ndo"}, 347},
        {typeid(tv::TLabel), {49, 2, 69, 3}, {"~E~ditor"}, 0},
        {typeid(tv::TCheckBoxes),
         {49, 7, 69, 12},
         {"~M~emorytest", "~D~etect Changes", "~C~ache flush", "~L~ist on Top", "~S~wap only"},
         349},
        {typeid(tv::TLabel), {49, 6, 69, 7}, {"~B~oot"}, 0},
        {typeid(tv::TInputLine), {3, 12, 43, 13}, {}, 360},
        {typeid(tv::TLabel), {3, 11, 36, 12}, {"~F~lush Command"}, 0},
        {typeid(tv::THistory), {43, 12, 46, 13}, {}, 0},
        {typeid(tv::TButton), {8, 14, 20, 16}, {"~O~k"}, 0},
        {typeid(tv::TButton), {26, 14, 38, 16}, {"~C~ancel"}, 0},
    };
    const std::vector<tv::TView*> controls = Controls(*dialog);
    // Later checks use fixed positions up to 16, so a wrong count has to end the test here.
    ASSERT_EQ(controls.size(), std::size(table));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i + 1));
        tv::TView* control = controls[i];
        EXPECT_EQ(typeid(*control), table[i].Type);
        EXPECT_EQ(control->GetBounds(), table[i].Bounds);
        EXPECT_EQ(control->HelpCtx, table[i].HelpCtx);
        if (auto* cluster = dynamic_cast<tv::TCluster*>(control)) {
            EXPECT_EQ(cluster->Strings, table[i].Texts);
        }
        if (auto* label = dynamic_cast<tv::TLabel*>(control)) {
            // The single text is wrapped in a vector because the table stores lists, which the
            // clusters need for their items.
            EXPECT_EQ(std::vector<std::string>{label->Text}, table[i].Texts);
            EXPECT_EQ(label->Link, controls[i - 1]) << "a label names the control before it";
        }
        if (auto* button = dynamic_cast<tv::TButton*>(control)) {
            EXPECT_EQ(std::vector<std::string>{button->Title}, table[i].Texts);
        }
    }

    auto* flush = dynamic_cast<tv::TInputLine*>(controls[12]);
    EXPECT_EQ(flush->MaxLen, 67);
    // Control 13, a label, stands between the line and its history, so the link is compared with
    // control 12 directly.
    auto* history = dynamic_cast<tv::THistory*>(controls[14]);
    EXPECT_EQ(history->Link, flush);
    EXPECT_EQ(history->HistoryId, 11);
    auto* ok = dynamic_cast<tv::TButton*>(controls[15]);
    auto* cancel = dynamic_cast<tv::TButton*>(controls[16]);
    EXPECT_EQ(ok->Command, tv::cmOK);
    EXPECT_EQ(ok->Flags, tv::bfDefault);
    EXPECT_EQ(cancel->Command, tv::cmCancel);
    EXPECT_EQ(cancel->Flags, tv::bfNormal);

    EXPECT_EQ(dialog->Current, controls[0]) << "the Video check boxes have the focus";
    // The dialog must move exactly one record, as SetData and GetData are not told the size of the
    // buffer.
    EXPECT_EQ(dialog->DataSize(), sizeof(TGeneralRec));

    // Text is read in screen coordinates, so the dialog's corner is added to each position. An
    // item's row is the top of its cluster plus its number from 0: Color is item 2 of a cluster at
    // row 7, hence row 9, and Swap only is item 4 of another at row 7, hence row 11.
    const tv::TPoint o = dialog->MakeGlobal(tv::TPoint(0, 0));
    EXPECT_NE(h.Text(o.X, o.Y, 72).find(" General "), std::string::npos);
    EXPECT_NE(h.Text(o.X + 3, o.Y + 3, 20).find("[X] 43/50 Lines"), std::string::npos) << h.Text(o.X, o.Y + 3, 72);
    EXPECT_NE(h.Text(o.X + 3, o.Y + 9, 20).find("(\x07) Color"), std::string::npos) << h.Text(o.X, o.Y + 9, 72);
    EXPECT_NE(h.Text(o.X + 49, o.Y + 11, 20).find("[ ] Swap only"), std::string::npos) << h.Text(o.X, o.Y + 11, 72);
}

TEST_F(GeneralDialogTest, EveryItemShowsItsOwnHelpContext) {
    std::unique_ptr<tv::TDialog> dialog = TGeneralDialog();
    struct Cluster {
        std::size_t Control;
        int Items;
        uint16_t First;
    };
    // The clusters stand at the even positions 0 to 10, because each is followed by its label.
    const Cluster clusters[] = {{0, 2, 336}, {2, 3, 338}, {4, 3, 341}, {6, 3, 344}, {8, 2, 347}, {10, 5, 349}};
    const std::vector<tv::TView*> controls = Controls(*dialog);
    for (const Cluster& c : clusters) {
        auto* cluster = dynamic_cast<tv::TCluster*>(controls[c.Control]);
        ASSERT_NE(cluster, nullptr);
        for (int item = 0; item < c.Items; ++item) {
            // Sets the selected item directly, so no key or focus is needed. In the cluster that
            // starts at 341, for example, item 2 must give 343.
            cluster->Sel = item;
            EXPECT_EQ(cluster->GetHelpCtx(), c.First + item) << cluster->Strings[static_cast<std::size_t>(item)];
        }
    }
    // 349 + 4 = 353 ties the numbers in the table to the named constant of the last item.
    EXPECT_EQ(clusters[5].First + 4, hcSwapOnly);
}

TEST_F(GeneralDialogTest, RecordFillsTheControlsInFieldOrder) {
    std::unique_ptr<tv::TDialog> dialog = TGeneralDialog();
    TGeneralRec rec;
    rec.Video = ovCheckSnow;
    rec.Modes = omMono;
    rec.AutoSave = asDesktop | asEditor;
    rec.Backup = bkEditorFiles | bkListFiles;
    rec.EditorOpts = eoAutoIndent;
    rec.BootOpts = boDetectChanges | boListOnTop | boSwapOnly;
    rec.FlushCommand.Set("C:\\CACHE\\FLUSH.EXE /F");
    dialog->SetData(&rec);

    const std::vector<tv::TView*> controls = Controls(*dialog);
    // The words are listed in the order in which the clusters were inserted; swapping two of them
    // would compare a field with the wrong control.
    const uint16_t words[] = {rec.Video, rec.Modes, rec.AutoSave, rec.Backup, rec.EditorOpts, rec.BootOpts};
    for (std::size_t i = 0; i < std::size(words); ++i) {
        // Cluster i is control 2 * i, since the labels between them are skipped: BootOpts, word 5,
        // is found in control 10.
        EXPECT_EQ(dynamic_cast<tv::TCluster*>(controls[2 * i])->Value, words[i]) << "cluster " << i;
    }
    EXPECT_EQ(dynamic_cast<tv::TInputLine*>(controls[12])->Data, "C:\\CACHE\\FLUSH.EXE /F");

    // Reading the data back shows that both directions use the same layout, byte for byte.
    TGeneralRec back;
    dialog->GetData(&back);
    EXPECT_EQ(std::memcmp(&back, &rec, sizeof rec), 0);
}

TEST_F(GeneralDialogTest, OkTakesTheChoicesThenAppliesVideoBackupEditorInOrder) {
    Options.FlushCommand = "C:\\OLD.EXE";
    // The three bits make 7, and turning Editor Files off leaves the 5 that the backup function
    // reports.
    Options.Backup = bkBootFiles | bkEditorFiles | bkListFiles;
    // Tab moves on to the next cluster, and the arrows move inside it. In check boxes Space
    // toggles the item reached; in the radio buttons the arrow alone changes the choice, so Up
    // from Color gives Mono without a Space. Alt+F jumps to the flush line by its label's hot key.
    Keys({tv::kbSpace,                                                 // 43/50 lines off
          tv::kbTab, tv::kbUp,                                         // Modes: Mono
          tv::kbTab, tv::kbDown, tv::kbDown, tv::kbSpace,              // Automatic save: Editor on
          tv::kbTab, tv::kbDown, tv::kbSpace,                          // Backup: Editor Files off
          tv::kbTab, tv::kbSpace,                                      // Editor: Auto Indent on
          tv::kbTab, tv::kbDown, tv::kbDown, tv::kbDown, tv::kbSpace,  // Boot: List on Top on
          tv::kbAltF});
    // The typed text takes the place of the old command instead of being added to it, which the
    // check on FlushCommand below confirms.
    Type("C:\\NEW.EXE /X");
    Keys({tv::kbEnter});

    EXPECT_EQ(Run(), tv::cmOK);
    EXPECT_EQ(Options.Video, 0);
    EXPECT_EQ(Options.Modes, omMono);
    // Desktop and Setup are on by default, so only Editor comes from the keys.
    EXPECT_EQ(Options.AutoSave, asDesktop | asSetup | asEditor);
    EXPECT_EQ(Options.Backup, bkBootFiles | bkListFiles);
    // Undo is on by default; with Auto Indent the bits make 3, the number the editor function
    // reports.
    EXPECT_EQ(Options.EditorOpts, eoAutoIndent | eoUndo);
    EXPECT_EQ(Options.BootOpts, boDetectChanges | boListOnTop);
    EXPECT_EQ(Options.FlushCommand, "C:\\NEW.EXE /X");
    // Each Apply already sees every confirmed option.
    EXPECT_EQ(Applied, (std::vector<std::string>{"video 0 1", "backup 5", "editor 3"}));
    // Confirming also adds the command to the history, where the newest entry comes last.
    EXPECT_EQ(tv::HistoryStore().Entry(hiFlushCommand, tv::HistoryStore().Count(hiFlushCommand) - 1), "C:\\NEW.EXE /X");
    EXPECT_EQ(Host.Runs, 1);
}

TEST_F(GeneralDialogTest, OkWithoutChangesStillAppliesEverything) {
    Options.Backup = bkBootFiles | bkEditorFiles | bkListFiles;
    const TGeneralRec before = GetGeneralRec(Options);
    Keys({tv::kbEnter});
    EXPECT_EQ(Run(), tv::cmOK);
    const TGeneralRec after = GetGeneralRec(Options);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    // The functions run after OK even if no option changed. The numbers are the starting values:
    // Video 1, Color 2, the three backup bits 7 and Undo 2.
    EXPECT_EQ(Applied, (std::vector<std::string>{"video 1 2", "backup 7", "editor 2"}));
}

TEST_F(GeneralDialogTest, CancelOrEscLeavesTheOptionsAndAppliesNothing) {
    // One snapshot serves both endings, since neither may change the options.
    const TGeneralRec before = GetGeneralRec(Options);
    // Esc, and the Cancel button pressed with Space after two Tabs from the flush line.
    for (const std::vector<uint16_t>& ending :
         {std::vector<uint16_t>{tv::kbEsc}, {tv::kbTab, tv::kbTab, tv::kbSpace}}) {
        // Changes a check box, a radio button and then the flush line, so that there is something
        // to discard.
        Keys({tv::kbSpace, tv::kbTab, tv::kbUp, tv::kbAltF});
        Type("C:\\OTHER.EXE");
        // From the flush line the first Tab goes to Ok and the second to Cancel; the history
        // between them takes no focus.
        for (uint16_t key : ending) h.Driver().PushKey(key);
        EXPECT_EQ(Run(), tv::cmCancel);
        const TGeneralRec after = GetGeneralRec(Options);
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    }
    // Checked after the loop, so it covers both ways of leaving the dialog.
    EXPECT_TRUE(Applied.empty());
}

TEST_F(GeneralDialogTest, MissingAppliersAreSkipped) {
    // A default-made TOptionAppliers holds no functions. The command must pass over each missing
    // one and still store the options, so Video goes from 1 to 0.
    Apply = TOptionAppliers{};
    Keys({tv::kbSpace, tv::kbEnter});
    EXPECT_EQ(Run(), tv::cmOK);
    EXPECT_EQ(Options.Video, 0);
}

}  // namespace
}  // namespace appearance::testing
