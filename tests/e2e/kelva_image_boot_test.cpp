// Boot in tmux with drive C: a FAT disk image: the configuration is read from the image's
// boot files, Boot writes them back into it, and a real DOSBox mounts the image and runs the
// AUTOEXEC.BAT Kelva wrote.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_runner.h"
#include "kelva_program.h"
#include "tmux_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view KelvaPath = KELVA_PATH;
constexpr std::string_view RestartDosboxPath = RESTART_DOSBOX_PATH;
constexpr std::string_view StatusKeys = "F1 Help  F7 Display Configlist  F10 Menu  Esc Close  Alt-X Exit";
constexpr std::string_view ListKeys = "Ins Add  Del Remove";
// DOS expands %PATH% when the batch file runs, so BOOTED.TXT records the search path in force at
// that moment. The file can only appear if AUTOEXEC.BAT was really executed.
constexpr std::string_view Marker = "ECHO booted %PATH% > C:\\BOOTED.TXT";
constexpr std::string_view OldAutoexec = "REM old\r\n";
// 20 cylinders of 16 heads and 63 sectors; the partition starts at sector 63.
constexpr long ImageBytes = 512L * 63 * 16 * 20;
// mtools takes a byte offset after "@@": 63 sectors of 512 bytes are 32256. It has to agree with
// the start=63 given to sfdisk and the --offset given to mkfs.fat.
constexpr std::string_view Partition = "@@32256";

// Passes on PATH alone. The fallback includes the sbin folders because sfdisk and mkfs.fat usually
// live there.
std::vector<std::string> HostEnvironment() {
    const char* path = std::getenv("PATH");
    return {"PATH=" + std::string(path != nullptr ? path : "/usr/sbin:/usr/bin:/sbin:/bin")};
}

testing::AssertionResult Ran(const std::vector<std::string>& argv) {
    const CommandResult result = RunCommand(argv, HostEnvironment());
    if (result.ExitStatus == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << argv.front() << ": " << result.Errors;
}

// The test parameter. It decides how the image is formatted, how mtools addresses it and which
// imgmount options are expected.
enum class ImageKind { Partitioned, Bare };

const char* KindName(ImageKind kind) { return kind == ImageKind::Bare ? "BareVolume" : "PartitionedDisk"; }
// GoogleTest finds this overload through the parameter's namespace and prints the name in its
// messages instead of a number.
void PrintTo(ImageKind kind, std::ostream* out) { *out << KindName(kind); }

// The mtools name of the image's volume.
std::string VolumeOf(const fs::path& image, ImageKind kind) {
    return image.string() + std::string(kind == ImageKind::Partitioned ? Partition : "");
}

// A file's bytes from the image, read with mtools.
std::string ImageFile(const fs::path& image, ImageKind kind, const std::string& name) {
    // The exit status is not looked at, so a failed read shows up as a mismatch in the caller's
    // comparison. Without -t, mtype leaves line ends alone, which is why the expected texts carry
    // \r\n.
    return RunCommand({"mtype", "-i", VolumeOf(image, kind), "::/" + name}, HostEnvironment()).Output;
}

class KelvaImageBootTest : public testing::TestWithParam<ImageKind> {
protected:
    fs::path MachineFolder() const { return session_.DataHome() / "kelva"; }

    // A whole disk with one FAT partition, or a bare 1.44 MB volume, holding the old boot files.
    void MakeDisk(const fs::path& image, ImageKind kind) {
        if (kind == ImageKind::Bare) {
            // With -C mkfs.fat creates the image file itself; 1440 counts blocks of 1 KB.
            ASSERT_TRUE(Ran({"mkfs.fat", "-C", image.string(), "1440"}));
        } else {
            const fs::path table = image.parent_path() / "table.sfdisk";
            // No size is given, so sfdisk lets the partition run to the end of the disk.
            WriteBytes(table, "start=63, type=06\n");
            ASSERT_TRUE(Ran({"truncate", "-s", std::to_string(ImageBytes), image.string()}));
            // The script comes on standard input; the names are the shell's arguments, not its text.
            ASSERT_TRUE(Ran({"sh", "-c", "sfdisk -q \"$1\" < \"$2\"", "sh", image.string(), table.string()}));
            // The offset and the hidden sectors are counted in sectors, the last argument in KB.
            // The disk has 20160 sectors; less the first 63 that leaves 20097, and halving gives
            // 10048 blocks, the odd sector being dropped.
            ASSERT_TRUE(Ran({"mkfs.fat", "--offset", "63", "-h", "63", image.string(),
                             std::to_string((ImageBytes / 512 - 63) / 2)}));
        }
        const fs::path autoexec = image.parent_path() / "autoexec.bat";
        const fs::path config = image.parent_path() / "config.sys";
        WriteBytes(autoexec, OldAutoexec);
        WriteBytes(config, "FILES=10\r\n");
        const std::string volume = VolumeOf(image, kind);
        ASSERT_TRUE(Ran({"mcopy", "-i", volume, autoexec.string(), "::/AUTOEXEC.BAT"}));
        ASSERT_TRUE(Ran({"mcopy", "-i", volume, config.string(), "::/CONFIG.SYS"}));
    }

    void KeyThen(const std::string& key, std::string_view text) {
        ASSERT_TRUE(session_.SendKeys({key}));
        ASSERT_TRUE(session_.WaitForText(text)) << "after " << key;
    }

    TmuxSession session_;
};

TEST_P(KelvaImageBootTest, ConfigurationFromTheImageBootsInDosboxAndTheMarkerLandsInTheImage) {
    const ImageKind kind = GetParam();
    // The chain stops at the first missing tool. mdir stands for the whole of mtools, sfdisk for
    // the fdisk package.
    ASSERT_EQ(RunCommand({"sh", "-c", "command -v dosbox && command -v mdir && command -v sfdisk"}, HostEnvironment())
                  .ExitStatus,
              0)
        << "dosbox, mtools or fdisk is missing: scripts/install-deps.sh installs them";
    SessionOptions options;
    options.Command = {PrivateKelvaCopy(session_, KelvaPath).string()};
    options.Environment = {"DISPLAY=", "WAYLAND_DISPLAY="};
    // The blank in the folder name makes the test cover quoting, up to the imgmount line in
    // dosbox.conf.
    const fs::path image = session_.Home() / "disk images" / "dos.img";
    fs::create_directories(image.parent_path());
    MakeDisk(image, kind);
    // A machine whose drive C: is the image from the start.
    fs::create_directories(MachineFolder() / "dosdevices");
    // The drive letter links to the image file itself, not to a folder. The links must exist
    // before Kelva starts, since its first look at the boot files already goes through drive C:.
    fs::create_symlink(image, MachineFolder() / "dosdevices" / "c:");
    fs::create_symlink("/", MachineFolder() / "dosdevices" / "z:");
    fs::create_symlink(RestartDosboxPath, MachineFolder() / "restart");

    ASSERT_TRUE(session_.Start(options));
    ASSERT_TRUE(session_.WaitForText(StatusKeys));
    ASSERT_TRUE(DismissNotFoundBoxes(session_));
    KeyThen("F7", "Display Configurationlist");
    ASSERT_TRUE(session_.WaitForText(ListKeys));
    // IC is tmux's name for the Insert key.
    KeyThen("IC", "Choose the name of the configuration");
    ASSERT_TRUE(session_.SendText("IMAGE"));
    // Waiting for the typed name to show keeps the next key from arriving before the dialog has
    // taken the text.
    ASSERT_TRUE(session_.WaitForText("IMAGE"));
    ASSERT_TRUE(session_.SendKeys({"Tab"}));
    KeyThen("Space", "[X] use current files");
    ASSERT_TRUE(session_.SendKeys({"M-o"}));
    ASSERT_TRUE(session_.WaitForTextGone("Add Configuration"));
    ASSERT_TRUE(session_.WaitForText(ListKeys));
    KeyThen("e", "\"IMAGE\"(Config)");
    // The current files came from the image.
    ASSERT_TRUE(session_.WaitForText("FILES=10"));
    // The frame characters are part of the awaited text, so the title has to appear in a window's
    // border.
    KeyThen("S-F6", "═ \"IMAGE\"(Autoexec) ═");
    ASSERT_TRUE(session_.WaitForText("REM old"));
    // The cursor goes to the end of the text, so the marker lands after "REM old" and the old line
    // survives.
    ASSERT_TRUE(session_.SendKeys({"C-PgDn"}));
    ASSERT_TRUE(session_.SendText(Marker));
    ASSERT_TRUE(session_.WaitForText(Marker));
    ASSERT_TRUE(session_.SendKeys({"Enter"}));
    KeyThen("M-b", "Ready to reBOOT your computer with");
    ASSERT_TRUE(session_.SendKeys({"Enter"}));

    // Everything below reads the results of the boot, so the exit comes first. The limit is long
    // because a whole DOSBox run fits inside it.
    ASSERT_EQ(session_.WaitForExit(60s), 0) << session_.History();
    EXPECT_EQ(ImageFile(image, kind, "AUTOEXEC.BAT"), std::string(OldAutoexec) + std::string(Marker) + "\r\n");
    EXPECT_EQ(ImageFile(image, kind, "AUTOEXEC.BAK"), OldAutoexec);
    // The batch file sets no PATH itself, so this value must have been in place before its lines
    // ran.
    EXPECT_EQ(ImageFile(image, kind, "BOOTED.TXT"), "booted C:\\DOS;Z:\\\r\n");
    std::ifstream config(MachineFolder() / "dosbox.conf");
    const std::string text{std::istreambuf_iterator<char>(config), std::istreambuf_iterator<char>()};
    // The hard disk geometry repeats the factors of ImageBytes: 512 bytes per sector, 63 sectors,
    // 16 heads, 20 cylinders. Change them together.
    const std::string mount = kind == ImageKind::Bare ? "-t floppy" : "-t hdd -size 512,63,16,20";
    // The configuration names the resolved image, not the c: link, hence the canonical path.
    EXPECT_NE(text.find("imgmount c \"" + fs::canonical(image).string() + "\" " + mount), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(BothKinds, KelvaImageBootTest, testing::Values(ImageKind::Partitioned, ImageKind::Bare),
                         [](const testing::TestParamInfo<ImageKind>& kind) {
                             // GoogleTest appends this to the test name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(KindName(kind.param));
                         });

}  // namespace
}  // namespace e2e
