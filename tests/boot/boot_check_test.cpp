/*
 * Checks how startup files are searched for drivers and programs that don't exist, and how the
 * findings are worded. The table tests pass one line as either the AUTOEXEC.BAT or the CONFIG.SYS
 * text, with OnMachine standing in for the disk, and compare the path reported missing. The
 * remaining tests cover line numbers across several lines and the text of the warning.
 */
#include "boot/boot_check.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The machine's files: C:\DOS\HIMEM.SYS, C:\DOS\EMM386.EXE, C:\DOS\SHARE.EXE,
// C:\COMMAND.COM, C:\MOUSE\MOUSE.COM, C:\DOS\SMARTDRV.EXE, C:\TOOLS\START.BAT.
bool OnMachine(const std::string& path) {
    // The lookup is exact, so lines written in lower case pass only if the search hands over
    // upper-case paths.
    static const std::set<std::string> Files = {"C:\\DOS\\HIMEM.SYS",  "C:\\DOS\\EMM386.EXE",  "C:\\DOS\\SHARE.EXE",
                                                "C:\\COMMAND.COM",     "C:\\MOUSE\\MOUSE.COM", "C:\\DOS\\SMARTDRV.EXE",
                                                "C:\\TOOLS\\START.BAT"};
    return Files.count(path) != 0;
}

struct LineCase {
    const char* Name;
    const char* Line;
    const char* Missing;  // the path looked for in vain, "" when the line is fine or not checked
};

void PrintTo(const LineCase& test, std::ostream* out) { *out << test.Name; }

// Two suites over one parameter type, since the same line can mean different things in the two
// files; each gets its own table below.
class ConfigLine : public testing::TestWithParam<LineCase> {};
class AutoexecLine : public testing::TestWithParam<LineCase> {};

// An empty result covers both a file that was found and a line that isn't checked, so the tables
// can't tell these apart.
std::string MissingOf(const std::vector<boot::TBootFinding>& findings) {
    return findings.empty() ? "" : findings.front().Path;
}

TEST_P(ConfigLine, NamesWhatIsMissing) {
    const auto findings = boot::FindMissingFiles("", GetParam().Line, 'C', OnMachine);
    // One line may yield at most one finding; MissingOf looks at the first and would hide a
    // second.
    EXPECT_LE(findings.size(), 1U);
    EXPECT_EQ(MissingOf(findings), GetParam().Missing);
}

TEST_P(AutoexecLine, NamesWhatIsMissing) {
    const auto findings = boot::FindMissingFiles(GetParam().Line, "", 'C', OnMachine);
    EXPECT_LE(findings.size(), 1U);
    EXPECT_EQ(MissingOf(findings), GetParam().Missing);
}

// Names become part of the test name, so they must be unique within a table and consist of
// letters, digits or underscores.
std::string CaseName(const testing::TestParamInfo<LineCase>& info) { return info.param.Name; }

// Options before the path are skipped: "/L:1,12048 =" and "SIZE=1AB0" both lead on to the driver.
// Arguments after it are ignored, so "C:=50" is not reported. A path without a drive starts at the
// root of the boot drive, making DOS\ANSI.SYS into C:\DOS\ANSI.SYS. Lines with a variable are not
// checked, and DEVICES must not be taken for DEVICE.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConfigLine,
    testing::Values(LineCase{"Device", "DEVICE=C:\\DOS\\HIMEM.SYS", ""},
                    LineCase{"DeviceMissing", "DEVICE=C:\\DOS\\ANSI.SYS", "C:\\DOS\\ANSI.SYS"},
                    LineCase{"LowerCaseAndBlanks", "  device = c:\\dos\\himem.sys /testmem:off", ""},
                    LineCase{"DeviceHighRegions", "DEVICEHIGH /L:1,12048 =C:\\DOS\\SETVER.EXE", "C:\\DOS\\SETVER.EXE"},
                    LineCase{"DeviceHighSize", "DEVICEHIGH SIZE=1AB0 C:\\DOS\\ANSI.SYS", "C:\\DOS\\ANSI.SYS"},
                    LineCase{"DeviceHighEquals", "DEVICEHIGH=C:\\DOS\\EMM386.EXE NOEMS", ""},
                    LineCase{"AskedAtBoot", "DEVICE?=C:\\DOS\\POWER.EXE", "C:\\DOS\\POWER.EXE"},
                    LineCase{"Install", "INSTALL=C:\\DOS\\SHARE.EXE", ""},
                    LineCase{"InstallHighMissing", "INSTALLHIGH=C:\\DOS\\FASTOPEN.EXE C:=50", "C:\\DOS\\FASTOPEN.EXE"},
                    LineCase{"ShellWithArguments", "SHELL=C:\\COMMAND.COM C:\\ /E:1024 /P", ""},
                    LineCase{"RelativeToTheRoot", "DEVICE=DOS\\ANSI.SYS", "C:\\DOS\\ANSI.SYS"},
                    LineCase{"OtherDrive", "DEVICE=D:\\CDROM.SYS", "D:\\CDROM.SYS"},
                    LineCase{"Remark", "REM DEVICE=C:\\GONE.SYS", ""},
                    LineCase{"Semicolon", ";DEVICE=C:\\GONE.SYS", ""}, LineCase{"OtherKeyword", "FILES=40", ""},
                    LineCase{"Devices", "DEVICES=C:\\GONE.SYS", ""},
                    LineCase{"Variable", "DEVICE=%DOSDIR%\\ANSI.SYS", ""}),
    CaseName);

// A program without extension counts as present if a file such as MOUSE.COM or START.BAT exists;
// otherwise it is reported as written, so CTMOUSE gets no extension. The path ends at a switch or
// redirection: MOUSE/Q looks for MOUSE, and DOSKEY.COM>NUL for DOSKEY.COM. LH switches and a
// leading @ are skipped. A bare command such as MOUSE has no path and is not checked.
INSTANTIATE_TEST_SUITE_P(
    Lines, AutoexecLine,
    testing::Values(LineCase{"Program", "C:\\DOS\\SMARTDRV.EXE /X", ""},
                    LineCase{"ProgramMissing", "C:\\DOS\\DOSKEY.COM", "C:\\DOS\\DOSKEY.COM"},
                    LineCase{"WithoutExtension", "C:\\MOUSE\\MOUSE", ""},
                    LineCase{"BatchWithoutExtension", "@C:\\TOOLS\\START", ""},
                    LineCase{"WithoutExtensionMissing", "C:\\MOUSE\\CTMOUSE", "C:\\MOUSE\\CTMOUSE"},
                    LineCase{"SwitchRightAfter", "C:\\MOUSE\\MOUSE/Q", ""},
                    LineCase{"LoadHigh", "LH /L:0;1,45456 /S C:\\DOS\\DOSKEY.COM", "C:\\DOS\\DOSKEY.COM"},
                    LineCase{"LoadHighWord", "loadhigh c:\\mouse\\mouse.com", ""},
                    LineCase{"Call", "CALL \\TOOLS\\SETUP.BAT", "C:\\TOOLS\\SETUP.BAT"},
                    LineCase{"Redirected", "C:\\DOS\\DOSKEY.COM>NUL", "C:\\DOS\\DOSKEY.COM"},
                    LineCase{"BareCommand", "MOUSE", ""}, LineCase{"SetWithPath", "SET PATH=C:\\GONE", ""},
                    LineCase{"ChangeOfDrive", "D:", ""}, LineCase{"Label", ":START", ""},
                    LineCase{"Remark", "REM C:\\GONE.EXE", ""}),
    CaseName);

TEST(BootCheck, FindingsCarryFileAndLineInOrder) {
    const auto findings = boot::FindMissingFiles(
        "@ECHO OFF\r\nC:\\GONE.EXE\r\n", "[COMMON]\r\nFILES=30\nDEVICE=C:\\A.SYS\rDEVICE=C:\\B.SYS", 'C', OnMachine);
    ASSERT_EQ(findings.size(), 3U);
    EXPECT_EQ(boot::FindingText(findings[0]), "AUTOEXEC.BAT line 2: C:\\GONE.EXE");
    EXPECT_EQ(boot::FindingText(findings[1]), "CONFIG.SYS line 3: C:\\A.SYS");
    EXPECT_EQ(boot::FindingText(findings[2]), "CONFIG.SYS line 4: C:\\B.SYS");
}

TEST(BootCheck, WarningListsEightThenCountsTheRest) {
    std::vector<boot::TBootFinding> findings;
    for (std::size_t line = 1; line <= 10; ++line) findings.push_back({"CONFIG.SYS", line, "C:\\X.SYS"});
    const std::string warning = boot::FindingsWarning(findings, false);
    EXPECT_NE(warning.find("CONFIG.SYS line 8: C:\\X.SYS\nand 2 more\nBoot anyway?"), std::string::npos);
    EXPECT_EQ(warning.find("line 9"), std::string::npos);
    // With a single finding there must be no count line; the true argument also switches the
    // closing question from Boot to Swap.
    findings.resize(1);
    EXPECT_EQ(boot::FindingsWarning(findings, true),
              "Not found on this machine:\nCONFIG.SYS line 1: C:\\X.SYS\nSwap anyway?");
}

}  // namespace
