/*
 * Checks what the two print commands send to the printer, from the header rows down to the form
 * feed, and how they find the comment and time stamp that belong to a window. Add builds a
 * configuration with both windows open and filled; a test then selects a window or prints the
 * whole list. Printer output lands in the file Printout, and Printed reads it back for comparison
 * with Rows.
 */
#include "print/print_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../store/store_fixture.h"
#include "../tv/test_app.h"
#include "commands/commands.h"
#include "editor/config_edit_window.h"
#include "editor/config_editor.h"
#include "editor/edit_window.h"
#include "editor/file_editor.h"
#include "print_fixture.h"
#include "store/config_list.h"
#include "store/config_ops.h"
#include "tv/desk_top.h"

namespace {

using store::ConfigList;
using store::TConfiguration;

// The machine clock of the fixture as the header prints it.
constexpr const char* PrintedAt = "PRINTED AT: 29/02/2024, 13:45:30";

class PrintCommandsTest : public store::testing::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The printer link goes into Options first, because the restart is what brings up a
        // machine with those options.
        Printout = printtest::LinkPrinterFile(Folder, Options);
        Restart(Options);
        // A raw pointer, so it is taken after the restart, from the machine the test will use.
        Current = Machine.get();
        ConfigList = std::make_unique<store::TConfigList>();
    }
    void TearDown() override {
        // The list is global and its configurations own up to two desktop windows each, so it is
        // emptied before the base class takes its own parts down.
        ConfigList.reset();
        StoreTest::TearDown();
    }

    // A configuration of the list with both windows shown and holding the texts.
    TConfiguration* Add(const std::string& name, const std::string& comment, const std::string& autoexec,
                        const std::string& config) {
        // The fixed date and time give every configuration the same LAST CHANGES row, 01/02/2024,
        // 10:20:30.
        auto* c = new TConfiguration(name, comment, "01/02/2024", "10:20:30");
        EXPECT_TRUE(ConfigList->Insert(c));
        // The windows have to be open before the texts go in, since Fill writes through their
        // editors.
        store::OpenConfigWindows(Host, *c, true);
        Fill(*c->AutoexecWindow->Editor, autoexec);
        Fill(*c->ConfigWindow->Editor, config);
        return c;
    }
    static void Fill(editor::TEditor& e, const std::string& text) {
        e.InsertText(text.data(), static_cast<uint32_t>(text.size()), false);
    }
    std::string Printed() const { return printtest::Printed(Printout); }

    tvtest::TestHarness<> h{80, 25};
    std::filesystem::path Printout;
};

// Every row gets CR LF, the form feed row too: REM and \f become REM, CR LF, form feed, CR LF.
std::string Rows(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\r\n";
    return text;
}

TEST_F(PrintCommandsTest, PrintOnAConfigurationWindowCarriesItsCommentAndStamp) {
    // The line break inside the comment must come out as one space, so that the comment fills a
    // single row.
    TConfiguration* net = Add("Network", "LAN\r\ndrivers", "@ECHO OFF", "FILES=30");
    net->AutoexecWindow->Select();
    print::PrintCurrentWindow(Host);
    EXPECT_EQ(Printed(), Rows({"TITLE: \"Network\"(Autoexec)", PrintedAt, "", "COMMENT: LAN drivers",
                               "LAST CHANGES: 01/02/2024, 10:20:30", "", "@ECHO OFF", "\f"}));
    // The printing help context is set once and put back to 0 at the end.
    EXPECT_EQ(Host.HelpContexts, (std::vector<uint16_t>{commands::hcPrinting, 0}));
}

TEST_F(PrintCommandsTest, ANameWithAParenthesisIsFoundThroughItsWindow) {
    // Net is also what remains when the other title is cut at its first parenthesis, so a lookup
    // by such a cut would print the wrong comment.
    Add("Net", "wrong one", "", "");
    TConfiguration* tricky = Add("Net (old)", "right one", "", "REM");
    tricky->ConfigWindow->Select();
    print::PrintCurrentWindow(Host);
    EXPECT_EQ(Printed(), Rows({"TITLE: \"Net (old)\"(Config)", PrintedAt, "", "COMMENT: right one",
                               "LAST CHANGES: 01/02/2024, 10:20:30", "", "REM", "\f"}));
}

TEST_F(PrintCommandsTest, AStrayConfigurationWindowIsFoundByNameOrPrintsWithoutNotes) {
    // With this comment text the expected output has no COMMENT row at all, while the time stamp
    // row still appears.
    Add("Home", "#1#2#3", "", "");
    for (auto [name, rows] : {std::pair{"Home", std::vector<std::string>{"LAST CHANGES: 01/02/2024, 10:20:30", ""}},
                              std::pair{"Gone", std::vector<std::string>{""}}}) {
        // The window belongs to no configuration, so only its title can lead to one: Home matches
        // an entry in the list and Gone matches none.
        auto* stray = tv::DeskTop->Insert(std::make_unique<editor::TConfigEditWindow>(
            tv::DeskTop->GetExtent(), editor::ConfigWindowTitle(name, true)));
        stray->Select();
        // Each round starts without the previous output, so the comparison sees one print only.
        std::filesystem::remove(Printout);
        print::PrintCurrentWindow(Host);
        std::vector<std::string> expected = {"TITLE: " + editor::ConfigWindowTitle(name, true), PrintedAt, ""};
        expected.insert(expected.end(), rows.begin(), rows.end());
        // The empty row is the text of the stray window, whose editor holds nothing.
        expected.insert(expected.end(), {"", "\f"});
        EXPECT_EQ(Printed(), Rows(expected)) << name;
    }
}

TEST_F(PrintCommandsTest, PrintOnAFileWindowNamesTheFileOnly) {
    dos::testing::WriteFile(DriveC / "NOTES.TXT", "one\r\ntwo\r\n");
    ASSERT_NE(editor::OpenEditor(*Machine, "NOTES.TXT", true), nullptr);
    print::PrintCurrentWindow(Host);
    // The first blank row closes the header and the second stands where a configuration's notes
    // would end. The third comes from the line break at the end of the file.
    EXPECT_EQ(Printed(), Rows({"FILENAME: C:\\NOTES.TXT", PrintedAt, "", "", "one", "two", "", "\f"}));
}

TEST_F(PrintCommandsTest, PrintWithoutAWindowDoesNothing) {
    print::PrintCurrentWindow(Host);
    EXPECT_EQ(Printed(), "");
    // Not even the printing help context is set, so the command gives up before a job begins.
    EXPECT_TRUE(Host.HelpContexts.empty());
}

TEST_F(PrintCommandsTest, PrintListPrintsTheHeaderOnceFourPartsAndOneFormFeed) {
    Add("One", "first", "A1", "C1");
    // An empty comment still prints its label. The line break after A2 adds a blank row that A1,
    // without one, does not get.
    Add("Two", "", "A2\r\n", "C2");
    print::PrintList(Host, "KCONF.CNF");
    EXPECT_EQ(Printed(), Rows({"FILENAME: KCONF.CNF",
                               PrintedAt,
                               "",
                               "TITLE: \"One\"(Autoexec)",
                               "COMMENT: first",
                               "LAST CHANGES: 01/02/2024, 10:20:30",
                               "",
                               "A1",
                               "TITLE: \"One\"(Config)",
                               "COMMENT: first",
                               "LAST CHANGES: 01/02/2024, 10:20:30",
                               "",
                               "C1",
                               "TITLE: \"Two\"(Autoexec)",
                               "COMMENT: ",
                               "LAST CHANGES: 01/02/2024, 10:20:30",
                               "",
                               "A2",
                               "",
                               "TITLE: \"Two\"(Config)",
                               "COMMENT: ",
                               "LAST CHANGES: 01/02/2024, 10:20:30",
                               "",
                               "C2",
                               "\f"}));
    EXPECT_EQ(Host.HelpContexts, (std::vector<uint16_t>{commands::hcPrinting, 0}));
}

TEST_F(PrintCommandsTest, ACancelledPrintEndsQuietly) {
    // Without the link the printer cannot be reached, and the print fails with deNotReady.
    std::filesystem::remove(Folder / "dosdevices" / "lpt1");
    Add("One", "", "A1", "C1");
    std::vector<uint16_t> asked;
    print::PrintList(Host, "KCONF.CNF", [&](uint16_t error) {
        asked.push_back(error);
        // False means do not retry, so the error is reported exactly once.
        return false;
    });
    EXPECT_EQ(asked, (std::vector<uint16_t>{dos::deNotReady}));
    EXPECT_TRUE(Host.Messages.empty());
    // The help context is put back on the cancelled path as well.
    EXPECT_EQ(Host.HelpContexts, (std::vector<uint16_t>{commands::hcPrinting, 0}));
}

}  // namespace
