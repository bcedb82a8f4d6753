/*
 * Checks the path from help source text to topics, to a written help file and back to displayed
 * lines, and the errors reported on the way. Successful sources go through CompileHelpSource and
 * WriteHelpFile into a memory stream that a THelpFile then reads. Faulty sources must yield errors
 * with line numbers and no topics. The last tests run the command-line program on files in a
 * temporary folder and look at its exit code, error output and result file.
 */
#include "tv/help_compiler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tv/memory_stream.h"

namespace tv {
namespace {

using ::testing::HasSubstr;

// Compiles, writes and reads back the source; the compilation must succeed.
std::unique_ptr<THelpFile> Build(const std::string& source) {
    // ADD_FAILURE doesn't stop the test, so each unexpected error is listed with its source line.
    THelpCompileResult result = CompileHelpSource(source);
    for (const THelpSourceError& e : result.Errors) ADD_FAILURE() << e.Line << ": " << e.Message;
    auto image = std::make_unique<TMemoryStream>();
    EXPECT_TRUE(WriteHelpFile(*image, result.Topics));
    // Writing has moved the stream position, so it goes back to the start before the THelpFile
    // takes over the stream.
    image->Seek(0);
    return std::make_unique<THelpFile>(std::move(image));
}

std::vector<std::string> Lines(THelpTopic& topic, int width) {
    // The width has to be set first, because it decides how the text wraps and so how many lines
    // there are.
    topic.SetWidth(width);
    std::vector<std::string> lines;
    for (int i = 0; i < topic.NumLines(); ++i) lines.push_back(topic.GetLine(i));
    return lines;
}

TEST(HelpCompilerTest, SourceCompilesAndReadsBack) {
    // Mixes CRLF and LF line ends, two names for one topic, a reference to a topic defined later,
    // one by number, doubled braces for literal ones, and comment lines that must vanish from the
    // text.
    const std::string source =
        "; comment before the first topic\r\n"
        "\n"
        ".topic Start=1, Welcome = 0x20\r\n"
        "\n"
        "Flowing text joins\r\n"
        "the next line. See {Other}\n"
        "and {the numbered one:7}.\n"
        "\n"
        "  Key\tMeaning\n"
        "  {{F1}}\t\xE2\x94\x80 help\n"
        "; a comment inside a topic\n"
        "Last words.\n"
        "\n"
        "\n"
        ".topic Other=7\n"
        "Back to {start:Start}.\n";
    std::unique_ptr<THelpFile> file = Build(source);
    ASSERT_TRUE(file->Ok());
    EXPECT_TRUE(file->HasTopic(0x20));

    std::unique_ptr<THelpTopic> start = file->GetTopic(1);
    // At width 30 "the" would still fit on the second line, but "the numbered one" is reference
    // text and isn't split. Tabs fill up to column 8: "  Key" has 5 characters and gets 3 blanks,
    // "  {F1}" has 6 and gets 2. The three UTF-8 bytes become the single byte \xC4, and the blank
    // lines at the end are dropped.
    EXPECT_EQ(Lines(*start, 30), (std::vector<std::string>{
                                     "Flowing text joins the next",
                                     "line. See Other and",
                                     "the numbered one.",
                                     "",
                                     "  Key   Meaning",
                                     "  {F1}  \xC4 help",
                                     "Last words.",
                                 }));
    ASSERT_EQ(start->NumCrossRefs(), 2);
    EXPECT_EQ(start->CrossRefs()[0].Ref, 7);
    EXPECT_EQ(start->CrossRefPos(0), TPoint(10, 1));
    EXPECT_EQ(start->CrossRefWidth(0), 5);
    EXPECT_EQ(start->CrossRefs()[1].Ref, 7);
    EXPECT_EQ(start->CrossRefs()[1].Length, 16);

    std::unique_ptr<THelpTopic> other = file->GetTopic(7);
    EXPECT_EQ(Lines(*other, 30), std::vector<std::string>{"Back to start."});
    ASSERT_EQ(other->NumCrossRefs(), 1);
    EXPECT_EQ(other->CrossRefs()[0].Ref, 1);
}

// Name also becomes part of the test's name, Line counts from 1, and Message needs to match only
// part of the reported text.
struct ErrorCase {
    const char* Name;
    const char* Source;
    int Line;
    const char* Message;
};

// Found by GoogleTest when it prints a parameter, so that failures show the case name.
void PrintTo(const ErrorCase& test, std::ostream* out) { *out << test.Name; }

class HelpCompilerErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(HelpCompilerErrorTest, IsReportedWithItsLine) {
    const THelpCompileResult result = CompileHelpSource(GetParam().Source);
    // Exactly one error: a fault must not set off follow-up errors. A failed compilation also
    // hands out no topics.
    ASSERT_EQ(result.Errors.size(), 1u);
    EXPECT_EQ(result.Errors[0].Line, GetParam().Line);
    EXPECT_THAT(result.Errors[0].Message, HasSubstr(GetParam().Message));
    EXPECT_TRUE(result.Topics.empty());
}

// The UTF-8 cases differ in kind: \xC3 lacks its continuation byte, \xC0\xAF is an overlong form
// of '/', and \xE2\x94 is cut off by the line end. U+2603 is valid UTF-8 but has no place in the
// code page. 65536 is one more than 16 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpCompilerErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownTarget", ".topic A=1\ntext\nsee {this:Nowhere}\n", 3,
                  "unknown cross-reference target 'Nowhere'"},
        ErrorCase{"UnknownNumberTarget", ".topic A=1\n{there:2}\n", 2, "unknown cross-reference target '2'"},
        ErrorCase{"DuplicateNumber", ".topic A=1\n\n.topic B=1\n", 3, "topic number 1 is already used in line 1"},
        ErrorCase{"DuplicateName", ".topic A=1\n.topic A=2\n", 2, "topic name 'A' is already defined in line 1"},
        ErrorCase{"TextBeforeTopic", "\nstray text\n.topic A=1\n", 2, "text before the first '.topic' line"},
        ErrorCase{"UnknownDirective", ".topic A=1\n.topc B=2\n", 2, "unknown directive '.topc'"},
        ErrorCase{"TopicWithoutName", ".topic\n", 1, "needs at least one NAME=NUMBER"},
        ErrorCase{"ItemWithoutNumber", ".topic A=1, B\n", 1, "expected NAME=NUMBER, found 'B'"},
        ErrorCase{"NumberTooLarge", ".topic A=65536\n", 1, "bad topic number '65536'"},
        ErrorCase{"NumberNotANumber", ".topic A=12x\n", 1, "bad topic number '12x'"},
        ErrorCase{"NameWithBlank", ".topic A B=1\n", 1, "bad topic name 'A B'"},
        ErrorCase{"UnclosedBrace", ".topic A=1\nsee {A\n", 2, "unclosed '{'"},
        ErrorCase{"StrayClosingBrace", ".topic A=1\nok\na } b\n", 3, "unmatched '}'"},
        ErrorCase{"NestedBrace", ".topic A=1\n{a {b}:A}\n", 2, "'{' inside a cross-reference"},
        ErrorCase{"EmptyCrossRef", ".topic A=1\n{:A}\n", 2, "empty cross-reference"},
        ErrorCase{"CrossRefWithoutTarget", ".topic A=1\n{text:}\n", 2, "without a target"},
        ErrorCase{"BrokenUtf8", ".topic A=1\nbad \xC3 byte\n", 2, "not valid UTF-8"},
        ErrorCase{"OverlongUtf8", ".topic A=1\nslash \xC0\xAF\n", 2, "not valid UTF-8"},
        ErrorCase{"Utf8CutAtTheLineEnd", ".topic A=1\nbox \xE2\x94\n", 2, "not valid UTF-8"},
        ErrorCase{"CharacterOutsideTheCodePage", ".topic A=1\nsnow \xE2\x98\x83\n", 2, "U+2603"}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST(HelpCompilerTest, EveryErrorIsReportedInLineOrder) {
    const THelpCompileResult result = CompileHelpSource(
        ".topic A=1\n"
        "see {B}\n"          // resolved after the whole source was read: fine
        ".topic B=2, C=1\n"  // 1 is taken
        "{x:Missing}\n"
        "} and {\n");
    ASSERT_EQ(result.Errors.size(), 3u);
    EXPECT_EQ(result.Errors[0].Line, 3);
    EXPECT_EQ(result.Errors[1].Line, 4);
    EXPECT_EQ(result.Errors[2].Line, 5);
}

// The command itself: messages with file and line, exit codes, no output on failure.
class HelpcCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelva-helpc-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and Dir is
        // taken from that string afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code doesn't throw, so a failed cleanup doesn't fail the
        // test.
        std::filesystem::remove_all(Dir, ignored);
    }
    int Run(const std::string& source) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the command reads it.
        std::ofstream(Dir / "in.txt", std::ios::binary) << source;
        // The quotes keep blanks in the paths from splitting the arguments. Error output goes to a
        // file that Errors reads.
        const std::string command = std::string("'") + KELVA_HELPC + "' '" + (Dir / "in.txt").string() + "' '" +
                                    (Dir / "OUT.HLP").string() + "' 2> '" + (Dir / "errors").string() + "'";
        const int status = std::system(command.c_str());
        // Gives -1 if the command didn't exit normally, which no expected exit code matches.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Errors() const {
        std::ifstream in(Dir / "errors");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::path Dir;
};

TEST_F(HelpcCommandTest, ReportsErrorsAndWritesNothing) {
    EXPECT_EQ(Run(".topic A=1\nsee {B}\n.topic C=1\n"), 1);
    // Both errors appear in one run, each as path, line and message.
    EXPECT_EQ(Errors(), (Dir / "in.txt").string() + ":2: error: unknown cross-reference target 'B'\n" +
                            (Dir / "in.txt").string() + ":3: error: topic number 1 is already used in line 1\n");
    EXPECT_FALSE(std::filesystem::exists(Dir / "OUT.HLP"));
}

TEST_F(HelpcCommandTest, WritesAHelpFile) {
    ASSERT_EQ(Run(".topic A=5\nHello.\n"), 0);
    EXPECT_EQ(Errors(), "");
    std::ifstream in(Dir / "OUT.HLP", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    THelpFile file(std::make_unique<TMemoryStream>(bytes));
    ASSERT_TRUE(file.Ok());
    EXPECT_EQ(Lines(*file.GetTopic(5), 40), std::vector<std::string>{"Hello."});
    // No temporary file may be left beside the result.
    EXPECT_FALSE(std::filesystem::exists(Dir / "OUT.HLP.tmp"));
}

}  // namespace
}  // namespace tv
