/*
 * Pins down the DOS path rules: expanding a path against current directories, splitting and
 * joining it, comparing names and searching a directory list. Expansion takes its drive and
 * directories from a PathContext, so the results do not depend on the host's working directory.
 * The search asks a callback whether a file exists, which lets the test record the order of the
 * questions. Expansion and splitting run from case tables, where the first field becomes the
 * test's name.
 */
#include "dos/path.h"

#include <gtest/gtest.h>

#include <set>

namespace dos {
namespace {

// The directories carry no drive and no leading backslash. Their mixed case shows whether an
// expansion changes the spelling, and E: is left unset to exercise a drive without a current
// directory.
PathContext Context() {
    PathContext context;
    context.CurrentDrive = 'C';
    context.DirOf('C') = "Tools\\Bin";
    context.DirOf('D') = "Data";
    return context;
}

struct ExpandCase {
    const char* Name;
    const char* Path;
    const char* Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExpandCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ExpandCase& test, std::ostream* out) { *out << ::testing::PrintToString(std::string(test.Path)); }

class FExpandTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(FExpandTest, ExpandsLikeDos) {
    EXPECT_EQ(FExpand(GetParam().Path, Context()), GetParam().Expected) << GetParam().Path;
}

// From C:\Tools\Bin, two of the four ".." steps reach the root and the other two change nothing,
// giving C:\X. An empty path or a bare drive ends in a backslash, while "." does not. The case
// names become part of the test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Paths, FExpandTest,
    ::testing::Values(ExpandCase{"RelativeNameInTheCurrentDirectory", "notes.txt", "C:\\TOOLS\\BIN\\NOTES.TXT"},
                      ExpandCase{"EmptyPathIsTheCurrentDirectory", "", "C:\\TOOLS\\BIN\\"},
                      ExpandCase{"DotIsTheCurrentDirectory", ".", "C:\\TOOLS\\BIN"},
                      ExpandCase{"DotDotIsTheParent", "..", "C:\\TOOLS"},
                      ExpandCase{"DotDotStopsAtTheRoot", "..\\..\\..\\..\\x", "C:\\X"},
                      ExpandCase{"BackslashIsTheRoot", "\\", "C:\\"},
                      ExpandCase{"DotDotAboveTheRootStaysThere", "\\..", "C:\\"},
                      ExpandCase{"RootOfADrive", "C:\\", "C:\\"},
                      ExpandCase{"LowerCaseIsUpperCased", "c:\\autoexec.bat", "C:\\AUTOEXEC.BAT"},
                      ExpandCase{"DriveAloneIsItsCurrentDirectory", "C:", "C:\\TOOLS\\BIN\\"},
                      ExpandCase{"DriveAndNameOnTheCurrentDrive", "C:FOO", "C:\\TOOLS\\BIN\\FOO"},
                      ExpandCase{"DriveAndNameOnAnotherDrive", "D:FOO", "D:\\DATA\\FOO"},
                      ExpandCase{"LowerCaseDriveAlone", "d:", "D:\\DATA\\"},
                      ExpandCase{"DriveAndDotDot", "D:..", "D:\\"},
                      ExpandCase{"DriveWithoutCurrentDirectoryStartsAtItsRoot", "E:foo", "E:\\FOO"},
                      ExpandCase{"DotsInsideAreResolved", "E:\\a\\.\\b\\..\\c\\", "E:\\A\\C\\"},
                      ExpandCase{"DoubledBackslashesCollapse", "\\\\a\\\\b", "C:\\A\\B"},
                      ExpandCase{"SlashesBecomeBackslashes", "sub/dir/file", "C:\\TOOLS\\BIN\\SUB\\DIR\\FILE"},
                      ExpandCase{"WildcardsStay", "C:\\TEXTS\\*.*", "C:\\TEXTS\\*.*"}),
    [](const ::testing::TestParamInfo<ExpandCase>& test) { return std::string(test.param.Name); });

// Same resolution as FExpand but without upper-casing: even the drive's directory keeps its case,
// while the drive letter itself still becomes a capital.
TEST(ExpandPath, KeepsTheSpellingOfThePath) {
    EXPECT_EQ(ExpandPath("New File.Txt", Context()), "C:\\Tools\\Bin\\New File.Txt");
    EXPECT_EQ(ExpandPath("d:x", Context()), "D:\\Data\\x");
}

// Case folding covers ASCII letters; bytes 84h and 8Eh stay distinct. The escape \x84 ends before
// z because z is no hex digit.
TEST(UpperCase, LeavesBytesAbove127Alone) {
    EXPECT_EQ(UpperCase("abc\x84z"), "ABC\x84Z");
    EXPECT_TRUE(NamesEqual("Config.Sys", "CONFIG.SYS"));
    EXPECT_FALSE(NamesEqual("\x84", "\x8E"));
}

struct SplitCase {
    const char* Case;
    const char* Path;
    const char* Dir;
    const char* Name;
    const char* Ext;
};

void PrintTo(const SplitCase& test, std::ostream* out) { *out << ::testing::PrintToString(std::string(test.Path)); }

class FSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FSplitTest, SplitsIntoDirectoryNameAndExtension) {
    const SplitPath parts = FSplit(GetParam().Path);
    EXPECT_EQ(parts.Dir, GetParam().Dir);
    EXPECT_EQ(parts.Name, GetParam().Name);
    EXPECT_EQ(parts.Ext, GetParam().Ext);
}

// The three parts put back together give the original path. The directory keeps its closing
// backslash or colon, the extension keeps its dot, and a dot before the last backslash does not
// count.
INSTANTIATE_TEST_SUITE_P(
    Paths, FSplitTest,
    ::testing::Values(SplitCase{"DirectoryNameAndExtension", "C:\\AUTOEXEC.BAT", "C:\\", "AUTOEXEC", ".BAT"},
                      SplitCase{"NameAndExtensionOnly", "KCONF.CNF", "", "KCONF", ".CNF"},
                      SplitCase{"NoExtension", "C:\\UTIL\\KELVA", "C:\\UTIL\\", "KELVA", ""},
                      SplitCase{"DriveWithoutBackslash", "C:NAME.X", "C:", "NAME", ".X"},
                      SplitCase{"DotInTheDirectoryIsNoExtension", "C:\\DIR.EXT\\FILE", "C:\\DIR.EXT\\", "FILE", ""},
                      SplitCase{"LastDotStartsTheExtension", "C:\\A\\archive.tar.gz", "C:\\A\\", "archive.tar", ".gz"},
                      SplitCase{"DirectoryOnly", "C:\\A\\", "C:\\A\\", "", ""},
                      SplitCase{"DotDotIsAName", "..", "", "..", ""}),
    [](const ::testing::TestParamInfo<SplitCase>& test) { return std::string(test.param.Case); });

// C: gets no backslash, because C:\X would mean the root while C:X means the drive's current
// directory.
TEST(JoinPath, PutsOneBackslashBetween) {
    EXPECT_EQ(JoinPath("C:\\UTIL", "X"), "C:\\UTIL\\X");
    EXPECT_EQ(JoinPath("C:\\", "X"), "C:\\X");
    EXPECT_EQ(JoinPath("C:", "X"), "C:X");
    EXPECT_EQ(JoinPath("", "X"), "X");
}

TEST(FSearch, TriesTheNameFirstThenEachDirectoryInOrder) {
    std::vector<std::string> asked;
    const std::set<std::string> files{"C:\\UTIL\\KELVA.EXE", "D:\\KELVA.EXE"};
    const auto isFile = [&](const std::string& path) {
        asked.push_back(path);
        return files.count(path) > 0;
    };
    EXPECT_EQ(FSearch("KELVA.EXE", "C:\\;C:\\DOS;;C:\\UTIL\\;D:\\", isFile), "C:\\UTIL\\KELVA.EXE");
    // This must come before the next searches, which add to the same list.
    EXPECT_EQ(asked,
              (std::vector<std::string>{"KELVA.EXE", "C:\\KELVA.EXE", "C:\\DOS\\KELVA.EXE", "C:\\UTIL\\KELVA.EXE"}));
    EXPECT_EQ(FSearch("NONE.EXE", "C:\\", isFile), "");
    // An empty name finds nothing, rather than matching a directory of the list.
    EXPECT_EQ(FSearch("", "C:\\", isFile), "");
}

}  // namespace
}  // namespace dos
