/*
 * Checks how an editor's text becomes printed rows: the title and time header, the optional
 * comment and change rows, the wrapping of long lines and the closing form feed. Print runs a body
 * on a new TPrintJob, closes the job and returns what reached the printer file, so a test can
 * print several times and compare each result with Rows. ConfigWindow and FileWindow supply the
 * editors, whose kind of window decides whether the header says TITLE or FILENAME.
 */
#include "print/print_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../editor/edit_window_fixture.h"
#include "editor/config_edit_window.h"
#include "editor/edit_window.h"
#include "print_fixture.h"
#include "tv/desk_top.h"
#include "tv/program.h"

namespace {

using namespace editor;
using namespace print;

// Handed to the job as finished text, so the header rows do not depend on a clock.
constexpr const char* PrintTime = "29/02/2024, 13:45:30";

class PrintEditorTest : public edtest::EditWindowTest {
protected:
    void SetUp() override {
        EditWindowTest::SetUp();
        Printout = printtest::LinkPrinterFile(Folder, Options);
        // The restart comes last, so the machine starts with the printer link already in its
        // options.
        Restart(Options);
    }

    // Runs body on a fresh job, closes it and answers what the printer got.
    template <class Body>
    std::string Print(Body body) {
        TPrintJob job(*Machine, PrintTime);
        body(job);
        // The job is closed before the file is read, so the text covers the complete job, and a
        // failing close fails the test.
        EXPECT_TRUE(job.Close());
        const std::string printed = printtest::Printed(Printout);
        // Removing the file lets the next call in the same test start from nothing; the wrapping
        // test prints seven times.
        std::filesystem::remove(Printout);
        return printed;
    }
    std::string PrintLineOf(const std::string& s) {
        return Print([&](TPrintJob& job) { PrintLine(job, s); });
    }

    // A configuration window on the desktop holding text.
    TConfigEditWindow* ConfigWindow(const std::string& name, bool autoexec, const std::string& text) {
        auto* w = tv::DeskTop->Insert(
            std::make_unique<TConfigEditWindow>(tv::DeskTop->GetExtent(), ConfigWindowTitle(name, autoexec)));
        w->Editor->InsertText(text.data(), static_cast<uint32_t>(text.size()), false);
        return w;
    }
    TEditWindow* FileWindow(const std::string& name, const std::string& text) {
        // The file has to exist before the editor opens it. The result can be null, so callers
        // assert on it before use.
        Put(name, text);
        return OpenEditor(*Machine, name, true);
    }

    std::filesystem::path Printout;
};

// Row after row, each with its line end.
std::string Rows(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\r\n";
    return text;
}

std::string Letters(std::size_t count, char first = 'a') {
    std::string s;
    // The letters repeat every 26, so a row cut at the wrong place shows the wrong ones: index 154
    // gives 154 % 26 = 24, the letter y.
    for (std::size_t i = 0; i < count; ++i) s += static_cast<char>(first + i % 26);
    return s;
}

struct WrapCase {
    std::size_t Length;
    std::vector<std::size_t> RowLengths;  // without the indentation
};

TEST_F(PrintEditorTest, PrintLineWrapsAt78AndContinuesIndentedIn76) {
    // The lengths sit on both sides of each limit. A line of 154 fills 78 + 76 exactly, and one
    // more letter opens a third row; 255 gives 78 + 76 + 76 + 25. An empty line still prints one
    // empty row.
    const std::vector<WrapCase> cases = {
        {0, {0}}, {1, {1}}, {78, {78}}, {79, {78, 1}}, {154, {78, 76}}, {155, {78, 76, 1}}, {255, {78, 76, 76, 25}},
    };
    for (const WrapCase& c : cases) {
        const std::string line = Letters(c.Length);
        std::vector<std::string> rows;
        std::size_t at = 0;
        for (std::size_t length : c.RowLengths) {
            // Continuation rows start with two blanks, and 2 + 76 keeps them within the same 78
            // columns as the first row.
            rows.push_back((at == 0 ? "" : "  ") + line.substr(at, length));
            at += length;
        }
        EXPECT_EQ(PrintLineOf(line), Rows(rows)) << "a line of " << c.Length;
    }
}

TEST_F(PrintEditorTest, AFileWindowPrintsItsPathThePrintTimeTheTextAndAFormFeed) {
    TEditWindow* w = FileWindow("NOTES.TXT", "first\r\nsecond");
    ASSERT_NE(w, nullptr);
    // A comment is passed in but must not appear, since a file window prints no notes; only the
    // blank row that ends them remains.
    EXPECT_EQ(
        Print([&](TPrintJob& job) { PrintEditor(job, true, "a comment", NoPrintValue, *w->Editor); }),
        Rows({"FILENAME: C:\\NOTES.TXT", std::string("PRINTED AT: ") + PrintTime, "", "", "first", "second", "\f"}));
}

TEST_F(PrintEditorTest, AConfigurationWindowPrintsTitleCommentOnOneRowAndLastChanges) {
    TConfigEditWindow* w = ConfigWindow("Network", true, "@ECHO OFF\r\n");
    // Each line break in the comment turns into one blank. The text ends with a line break, which
    // leaves an empty last row ahead of the form feed.
    EXPECT_EQ(Print([&](TPrintJob& job) {
                  PrintEditor(job, true, "two\r\nline\r\nbreaks", "01/02/2024, 10:00:00", *w->Editor);
              }),
              Rows({"TITLE: \"Network\"(Autoexec)", std::string("PRINTED AT: ") + PrintTime, "",
                    "COMMENT: two line breaks", "LAST CHANGES: 01/02/2024, 10:00:00", "", "@ECHO OFF", "", "\f"}));
}

TEST_F(PrintEditorTest, TheNoValueMarkerLeavesItsRowOutAnEmptyCommentDoesNot) {
    TConfigEditWindow* w = ConfigWindow("A", false, "x");
    // With false as the second argument there is neither a PRINTED AT row nor a form feed, so a
    // text can be printed as one part of a longer job.
    EXPECT_EQ(Print([&](TPrintJob& job) { PrintEditor(job, false, NoPrintValue, NoPrintValue, *w->Editor); }),
              Rows({"TITLE: \"A\"(Config)", "", "x"}));
    EXPECT_EQ(Print([&](TPrintJob& job) { PrintEditor(job, false, "", NoPrintValue, *w->Editor); }),
              Rows({"TITLE: \"A\"(Config)", "COMMENT: ", "", "x"}));
}

TEST_F(PrintEditorTest, UntitledAndClipboardWindowsPrintTheirFrameTitles) {
    TEditWindow* untitled = OpenEditor(*Machine, "", true);
    TEditWindow* clipboard = OpenClipboard(*Machine);
    ASSERT_NE(untitled, nullptr);
    ASSERT_NE(clipboard, nullptr);
    // Both editors are empty: the first blank row ends the header and the second is the single
    // empty row that an empty text prints.
    for (auto [window, title] : {std::pair{untitled, "Untitled"}, std::pair{clipboard, "Clipboard"}}) {
        auto& editor = *window->Editor;
        EXPECT_EQ(Print([&](TPrintJob& job) { PrintEditor(job, false, NoPrintValue, NoPrintValue, editor); }),
                  Rows({std::string("FILENAME: ") + title, "", ""}));
    }
}

struct TextCase {
    const char* Name;
    std::string Text;
    std::vector<std::string> Rows;  // the text's rows
};

// GoogleTest finds this function through the parameter's type and uses it to describe the case, so
// a failure shows the name and not a dump of the object.
void PrintTo(const TextCase& test, std::ostream* out) { *out << test.Name; }

class PrintedText : public PrintEditorTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PrintedText, RowsOfTheText) {
    const TextCase& c = GetParam();
    TConfigEditWindow* w = ConfigWindow("T", true, c.Text);
    // The title and one blank row come before every text, since both notes are left out.
    std::vector<std::string> rows = {"TITLE: \"T\"(Autoexec)", ""};
    rows.insert(rows.end(), c.Rows.begin(), c.Rows.end());
    EXPECT_EQ(Print([&](TPrintJob& job) { PrintEditor(job, false, NoPrintValue, NoPrintValue, *w->Editor); }),
              Rows(rows));
    // Printing must only read the editor, so the text is compared again afterwards.
    EXPECT_EQ(w->Editor->Text(), c.Text);
}

// Both strings are defined above the suite because objects at namespace scope are initialised in
// order of definition within a file, and the cases below cut slices from them.
const std::string L300 = Letters(300);
const std::string L255 = Letters(255);

// Only CR LF ends a line; a lone CR, a lone LF or LF CR stays in the row. A line is also cut after
// 255 characters, and each piece wraps by itself: 300 letters give 78, 76, 76 and 25, then the
// other 45 without indentation. A CR LF right after character 255 ends that line and adds no empty
// row, while a lone CR there begins the next one. The case names become test names, so they hold
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintedText,
    ::testing::Values(TextCase{"Empty", "", {""}}, TextCase{"EndsWithALineBreak", "a\r\nb\r\n", {"a", "b", ""}},
                      TextCase{"LoneCrLoneLfAndControlBytesStay", "a\rb\nc\x01\x1a", {"a\rb\nc\x01\x1a"}},
                      TextCase{"LfBeforeCrIsNoLineBreak", "a\n\rb", {"a\n\rb"}},
                      TextCase{"ALineOf300Splits255And45",
                               L300,
                               {L300.substr(0, 78), "  " + L300.substr(78, 76), "  " + L300.substr(154, 76),
                                "  " + L300.substr(230, 25), L300.substr(255)}},
                      TextCase{"ALineOf255EndedByCrLfIsOneLine",
                               L255 + "\r\nz",
                               {L255.substr(0, 78), "  " + L255.substr(78, 76), "  " + L255.substr(154, 76),
                                "  " + L255.substr(230), "z"}},
                      TextCase{"ALoneCrAfter255StartsTheNextLine",
                               L255 + "\rz",
                               {L255.substr(0, 78), "  " + L255.substr(78, 76), "  " + L255.substr(154, 76),
                                "  " + L255.substr(230), "\rz"}}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return std::string(param.param.Name); });

TEST_F(PrintEditorTest, PrintingLeavesTextSelectionAndCursorAlone) {
    TConfigEditWindow* w = ConfigWindow("S", true, "one\r\ntwo");
    // The selection runs from the n of one to the t of two, across the line break, so printing
    // passes through the middle of it.
    w->Editor->SetSelect(1, 6, false);
    // Filling the editor counts as an edit, so the flag is cleared to let a change made by
    // printing show.
    w->Editor->Modified = false;
    // SetSelect decides where the cursor ends up, so its position is read here and not assumed.
    const uint16_t cursor = w->Editor->CurPtr;
    Print([&](TPrintJob& job) { PrintEditor(job, true, NoPrintValue, NoPrintValue, *w->Editor); });
    EXPECT_EQ(w->Editor->Text(), "one\r\ntwo");
    EXPECT_EQ(w->Editor->SelStart, 1);
    EXPECT_EQ(w->Editor->SelEnd, 6);
    EXPECT_EQ(w->Editor->CurPtr, cursor);
    EXPECT_FALSE(w->Editor->Modified);
}

TEST_F(PrintEditorTest, TheListPrintsOneHeaderEachTextAndOneFormFeedAtTheEnd) {
    TConfigEditWindow* a1 = ConfigWindow("One", true, "A1");
    TConfigEditWindow* c1 = ConfigWindow("One", false, "C1");
    TConfigEditWindow* a2 = ConfigWindow("Two", true, "A2");
    TConfigEditWindow* c2 = ConfigWindow("Two", false, "C2");
    // The entries only borrow the editors, which belong to windows on the desktop. The marker
    // given as the comment of Two removes the COMMENT row from both of its parts, while its change
    // times still print.
    const std::vector<TPrintedConfig> configs = {
        {"first", "01/01/2024, 01:02:03", a1->Editor, c1->Editor},
        {std::string(NoPrintValue), "02/01/2024, 04:05:06", a2->Editor, c2->Editor},
    };
    // The parts follow each other with no blank row between them, Autoexec before Config, and the
    // form feed comes once after the last.
    EXPECT_EQ(Print([&](TPrintJob& job) { PrintConfigList(job, "KCONF.CNF", configs); }),
              Rows({"FILENAME: KCONF.CNF",
                    std::string("PRINTED AT: ") + PrintTime,
                    "",
                    "TITLE: \"One\"(Autoexec)",
                    "COMMENT: first",
                    "LAST CHANGES: 01/01/2024, 01:02:03",
                    "",
                    "A1",
                    "TITLE: \"One\"(Config)",
                    "COMMENT: first",
                    "LAST CHANGES: 01/01/2024, 01:02:03",
                    "",
                    "C1",
                    "TITLE: \"Two\"(Autoexec)",
                    "LAST CHANGES: 02/01/2024, 04:05:06",
                    "",
                    "A2",
                    "TITLE: \"Two\"(Config)",
                    "LAST CHANGES: 02/01/2024, 04:05:06",
                    "",
                    "C2",
                    "\f"}));
}

TEST_F(PrintEditorTest, TheListHeaderIsNotWrapped) {
    // At 90 characters the name alone is longer than the 78 at which a text line would wrap, yet
    // it has to stay on one row.
    const std::string name(90, 'N');
    // An empty list still prints its header and the form feed.
    EXPECT_EQ(Print([&](TPrintJob& job) { PrintConfigList(job, name, {}); }),
              Rows({"FILENAME: " + name, std::string("PRINTED AT: ") + PrintTime, "", "\f"}));
}

TEST_F(PrintEditorTest, AWindowPrintsItsEditor) {
    TEditWindow* w = OpenEditor(*Machine, "", true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(WindowEditor(*w), w->Editor);
    tv::TWindow plain(tv::TRect(0, 0, 20, 6), "Plain", 0);
    // A window without an editor gives null, so callers have to check before they print.
    EXPECT_EQ(WindowEditor(plain), nullptr);
}

}  // namespace
