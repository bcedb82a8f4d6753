/*
 * Checks how program arguments become DOS names on a machine whose drives are links to host
 * folders. The fixture points HOME at a folder on drive C: so that "~" has a known DOS name, and
 * puts the old value back afterwards. One test converts single arguments with DosArgument, the
 * other passes whole lists to DosArguments, which rewrites them in place and returns false when
 * one cannot be converted.
 */
#include "app/host_arguments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../dos/machine_fixture.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

class HostArgumentsTest : public dos::testing::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        const char* home = std::getenv("HOME");
        // getenv gives null when HOME is not set, and a std::string must not be built from null.
        savedHome_ = home != nullptr ? home : "";
        fs::create_directories(DriveC / "home");
        ::setenv("HOME", (DriveC / "home").c_str(), 1);
    }
    void TearDown() override { ::setenv("HOME", savedHome_.c_str(), 1); }

    std::string savedHome_;
};

TEST_F(HostArgumentsTest, DosNamesStayAndHostPathsGoToTheirDrive) {
    fs::create_directories(DriveC / "Sub");
    fs::create_directories(Temp.Path / "d");
    // The link named d: makes the folder drive D:. It lies beside drive C: and also under the
    // root, which is drive Z:, so f.txt could be named through either D: or Z:.
    fs::create_symlink(Temp.Path / "d", Devices() / "d:");
    struct Case {
        std::string Argument;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"AUTOEXEC.BAT", "AUTOEXEC.BAT"},
        {"C:\\CONFIG.SYS", "C:\\CONFIG.SYS"},
        {"*.BAT", "*.BAT"},
        {"SUB\\", "SUB\\"},
        {"", ""},
        {(DriveC / "notes.txt").string(), "C:\\notes.txt"},
        {(DriveC / "Sub").string() + "/", "C:\\Sub\\"},
        {(DriveC / "Sub" / ".." / "x.txt").string(), "C:\\x.txt"},
        {(DriveC / "Sub" / "*.BAT").string(), "C:\\Sub\\*.BAT"},
        // The drive whose folder holds the path most closely.
        {(Temp.Path / "d" / "f.txt").string(), "D:\\f.txt"},
        {"/", "Z:\\"},
        {"~", "C:\\home"},
        {"~/", "C:\\home\\"},
        {"~/a.txt", "C:\\home\\a.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::DosArgument(*Machine, c.Argument), c.Expected) << c.Argument;
    }
    // A relative host path starts from the process's working directory.
    const std::string here = Machine->DosPath(fs::current_path().string());
    EXPECT_EQ(app::DosArgument(*Machine, "./a/b.txt"), here + "\\a\\b.txt");
}

TEST_F(HostArgumentsTest, APathOnNoDriveOrTooLongForDosIsRefused) {
    std::vector<std::string> arguments = {"NOTES.TXT", (DriveC / "notes.txt").string()};
    ASSERT_TRUE(app::DosArguments(*Machine, arguments));
    EXPECT_EQ(arguments, (std::vector<std::string>{"NOTES.TXT", "C:\\notes.txt"}));

    // With "C:\" in front the name has 93 characters. The drive is found, so the length alone is
    // the reason for the refusal.
    arguments = {(DriveC / std::string(90, 'a')).string()};
    EXPECT_FALSE(app::DosArguments(*Machine, arguments));

    // Drive Z: stands for the host's root and so takes in any absolute path. Without it /etc/hosts
    // lies on no drive.
    fs::remove(Devices() / "z:");
    arguments = {"/etc/hosts"};
    EXPECT_FALSE(app::DosArguments(*Machine, arguments));
}

}  // namespace
}  // namespace apptest
