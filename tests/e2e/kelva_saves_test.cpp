// Kelva's saves in tmux when something is in the way: a device and a file with other names
// saved over, a FIFO where a file is read, a list that cannot be saved at the quit (a
// read-only file, a real full disk), and the startup file after File, Change dir.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "kelva_program.h"
#include "tmux_session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr std::string_view KelvaPath = KELVA_PATH;
constexpr std::string_view StatusKeys = "F1 Help  F7 Display Configlist  F10 Menu  Esc Close  Alt-X Exit";
constexpr std::string_view ListKeys = "Ins Add  Del Remove";
constexpr std::string_view ListHint = "List of configurations";
constexpr std::string_view QuitAnyway = "Quit anyway? Its changes are lost.";

// Waits until the file holds what the condition wants (a save is done once it does).
testing::AssertionResult WaitForFile(const fs::path& path, const std::function<bool(const std::string&)>& condition,
                                     std::string_view description) {
    const auto end = std::chrono::steady_clock::now() + DefaultWait;
    while (std::chrono::steady_clock::now() < end) {
        if (condition(ReadBytes(path))) return testing::AssertionSuccess();
        std::this_thread::sleep_for(50ms);
    }
    return testing::AssertionFailure() << path << " never came to " << description << "; it holds \"" << ReadBytes(path)
                                       << "\"";
}

// A tmpfs of a few KB on a folder of the test, so that a full disk is a real one.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& folder) : folder_(folder) {
        fs::create_directories(folder);
        mounted_ = ::mount("kelva-e2e", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }
    void Fill() const {
        std::ofstream out(folder_ / "filler", std::ios::binary);
        const std::string byte(1, 'x');
        while (out.write(byte.data(), 1) && out.flush()) {
        }
    }
    void Free() const { fs::remove(folder_ / "filler"); }

private:
    fs::path folder_;
    bool mounted_ = false;
};

class KelvaSavesTest : public testing::Test {
protected:
    fs::path DriveC() const { return machine_.DataHome() / "kelva" / "drive_c"; }
    fs::path ProgramCopyFolder() const { return machine_.Root() / "bin"; }
    // Where the first start wrote its options file: Kelva's own files live there.
    fs::path ProgramFolder() const {
        const fs::path onDriveC = DriveC() / "KELVA";
        return fs::exists(onDriveC / "KSETUP.STP") ? onDriveC : ProgramCopyFolder();
    }

    void StartKelva(const std::vector<std::string>& arguments = {}, const fs::path& workingDirectory = {}) {
        if (program_.empty()) program_ = PrivateKelvaCopy(machine_, KelvaPath);
        run_.reset();
        run_ = std::make_unique<TmuxSession>();
        SessionOptions options;
        options.Command = {program_.string()};
        options.Command.insert(options.Command.end(), arguments.begin(), arguments.end());
        options.Environment = {"HOME=" + machine_.Home().string(), "XDG_DATA_HOME=" + machine_.DataHome().string()};
        options.WorkingDirectory = workingDirectory.empty() ? machine_.Root() : workingDirectory;
        ASSERT_TRUE(run_->Start(options));
        ASSERT_TRUE(run_->WaitForText(StatusKeys));
    }

    // The first start makes the machine and the options file, then quits; an empty list
    // file spares the later starts their box about a missing list.
    void FirstStart(const fs::path& workingDirectory = {}) {
        StartKelva({}, workingDirectory);
        ASSERT_TRUE(DismissNotFoundBoxes(*run_));
        ExitWithAltX();
        WriteBytes(ProgramFolder() / "KCONF.CNF", ListFile({}, -1));
    }

    void KeyThen(const std::string& key, std::string_view text) {
        ASSERT_TRUE(run_->SendKeys({key}));
        ASSERT_TRUE(run_->WaitForText(text)) << "after " << key;
    }

    // The box that shows the text, answered with the key; waits until it is gone.
    void Answer(std::string_view text, const std::string& key) {
        ASSERT_TRUE(run_->WaitForText(text));
        ASSERT_TRUE(run_->SendKeys({key}));
        ASSERT_TRUE(run_->WaitForTextGone(text));
    }

    void ExitWithAltX() {
        ASSERT_TRUE(run_->SendKeys({"M-x"}));
        ASSERT_EQ(run_->WaitForExit(), 0) << run_->Screen();
    }

    // F7, Ins, the name, Ok: a configuration the list file does not hold yet.
    void AddConfiguration(std::string_view name) {
        KeyThen("F7", ListKeys);
        KeyThen("IC", "Choose the name of the configuration");
        ASSERT_TRUE(run_->SendText(name));
        ASSERT_TRUE(run_->WaitForText(name));
        ASSERT_TRUE(run_->SendKeys({"M-o"}));
        ASSERT_TRUE(run_->WaitForText(ListHint));
    }

    // The quit that cannot save the list: Cancel keeps Kelva and the new configuration.
    void QuitIsRefusedThenKept(std::string_view name) {
        ASSERT_TRUE(run_->SendKeys({"M-x"}));
        Answer("Could not create list file.", "Enter");
        ASSERT_TRUE(run_->WaitForText(QuitAnyway));
        ASSERT_TRUE(run_->SendEscape());
        ASSERT_TRUE(run_->WaitForTextGone(QuitAnyway));
        EXPECT_FALSE(run_->WaitForExit(500ms)) << "Kelva must go on running";
        ASSERT_TRUE(run_->WaitForText(name)) << "the configuration is still there";
    }

    TmuxSession machine_;
    fs::path program_;
    std::unique_ptr<TmuxSession> run_;
};

TEST_F(KelvaSavesTest, ASaveKeepsOtherNamesOwnerAndModeAndNeverReplacesADevice) {
    FirstStart();
    WriteBytes(DriveC() / "NOTES.TXT", "old\r\n");
    fs::create_hard_link(DriveC() / "NOTES.TXT", machine_.Root() / "shared-notes.txt");
    ::chmod((DriveC() / "NOTES.TXT").c_str(), 0640);
    constexpr uid_t Nobody = 65534;
    const bool givenAway = ::chown((DriveC() / "NOTES.TXT").c_str(), Nobody, Nobody) == 0;
    // A private device with /dev/full's numbers, never the host's own.
    const bool haveDevice = ::mknod((DriveC() / "FULL.TXT").c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0;

    StartKelva({"C:\\NOTES.TXT"});
    ASSERT_TRUE(run_->WaitForText("C:\\NOTES.TXT"));
    ASSERT_TRUE(run_->SendText("new "));
    ASSERT_TRUE(run_->WaitForText("new old"));
    ASSERT_TRUE(run_->SendKeys({"F2"}));
    ASSERT_TRUE(WaitForFile(
        DriveC() / "NOTES.TXT", [](const std::string& t) { return t == "new old\r\n"; }, "the new text"));
    EXPECT_EQ(ReadBytes(machine_.Root() / "shared-notes.txt"), "new old\r\n") << "the other name sees the new text";
    struct stat saved {};
    ASSERT_EQ(::stat((DriveC() / "NOTES.TXT").c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 0640u);
    if (givenAway) {
        EXPECT_EQ(saved.st_uid, Nobody);
    }

    if (haveDevice) {
        // Save as onto the device: refused, and the device stays a device.
        ASSERT_TRUE(run_->SendKeys({"M-f"}));
        KeyThen("a", "Save file as");
        ASSERT_TRUE(run_->SendText("C:\\FULL.TXT"));
        ASSERT_TRUE(run_->SendKeys({"Enter"}));
        Answer("Error creating file C:\\FULL.TXT.", "Enter");
        struct stat device {};
        ASSERT_EQ(::lstat((DriveC() / "FULL.TXT").c_str(), &device), 0);
        EXPECT_TRUE(S_ISCHR(device.st_mode));
    } else {
        std::cout << "[ SKIPPED  ] saving over a device: no device node can be made here (needs root)\n";
    }
    ExitWithAltX();
}

TEST_F(KelvaSavesTest, AFifoNeverFreezesKelva) {
    FirstStart();
    // A configuration to check the boot files against at start, and a FIFO as CONFIG.SYS.
    WriteBytes(ProgramFolder() / "KCONF.CNF", ListFile({"Work"}, 0));
    WriteBytes(DriveC() / "AUTOEXEC.BAT", "REM A\r\n");
    ASSERT_EQ(::mkfifo((DriveC() / "CONFIG.SYS").c_str(), 0644), 0);

    StartKelva();
    Answer("Error opening CONFIG.SYS.", "Enter");
    ASSERT_TRUE(run_->WaitForText("Compare exactly?"));
    ASSERT_TRUE(run_->SendEscape());
    ASSERT_TRUE(run_->WaitForTextGone("Compare exactly?"));

    // The file dialog on the FIFO.
    KeyThen("F3", "Open file");
    ASSERT_TRUE(run_->SendText("C:\\CONFIG.SYS"));
    ASSERT_TRUE(run_->SendKeys({"Enter"}));
    Answer("Error reading file C:\\CONFIG.SYS.", "Enter");
    ExitWithAltX();
}

TEST_F(KelvaSavesTest, AQuitWithAReadOnlyListAsksAndCancelKeepsTheChanges) {
    FirstStart();
    const fs::path list = ProgramFolder() / "KCONF.CNF";
    ::chmod(list.c_str(), 0444);
    StartKelva();
    AddConfiguration("Kept");
    QuitIsRefusedThenKept("Kept");

    ::chmod(list.c_str(), 0644);
    ExitWithAltX();
    EXPECT_NE(ReadBytes(list).find("Kept"), std::string::npos);
}

TEST_F(KelvaSavesTest, AQuitOnAFullDiskAsksAndCancelKeepsTheChanges) {
    SmallDisk disk(machine_.Root() / "small");
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root): the quit on a real full disk is not tried";
    }
    FirstStart();
    // The list lives on the small disk.
    WriteBytes(machine_.Root() / "small" / "KCONF.CNF", ListFile({}, -1));
    fs::remove(ProgramFolder() / "KCONF.CNF");
    fs::create_symlink(machine_.Root() / "small" / "KCONF.CNF", ProgramFolder() / "KCONF.CNF");
    StartKelva();
    AddConfiguration("Survivor");
    disk.Fill();
    QuitIsRefusedThenKept("Survivor");
    EXPECT_EQ(ReadBytes(machine_.Root() / "small" / "KCONF.CNF"), ListFile({}, -1)) << "the old list is whole";

    disk.Free();
    ExitWithAltX();
    EXPECT_NE(ReadBytes(machine_.Root() / "small" / "KCONF.CNF").find("Survivor"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(ProgramFolder() / "KCONF.CNF"));
}

TEST_F(KelvaSavesTest, TheStartupFileStaysWhereItIsReadAfterChangeDir) {
    // Started from the folder of its own copy, as a user in that folder would.
    FirstStart(ProgramCopyFolder());
    // No current configuration: nothing to check the boot files against.
    WriteBytes(ProgramFolder() / "OTHER.CNF", ListFile({"Other"}, -1));

    StartKelva({}, ProgramCopyFolder());
    ASSERT_TRUE(DismissNotFoundBoxes(*run_));
    KeyThen("S-F4", "Load list");
    ASSERT_TRUE(run_->SendText("OTHER.CNF"));
    ASSERT_TRUE(run_->SendKeys({"Enter"}));
    ASSERT_TRUE(run_->WaitForTextGone("Load list"));
    // File, Change dir (third from the bottom) to C:\.
    ASSERT_TRUE(run_->SendKeys({"M-f"}));
    ASSERT_TRUE(run_->WaitForText("Change dir..."));
    ASSERT_TRUE(run_->SendKeys({"Up", "Up", "Up", "Enter"}));
    ASSERT_TRUE(run_->WaitForText("Change Directory"));
    ASSERT_TRUE(run_->SendText("C:\\"));
    ASSERT_TRUE(run_->SendKeys({"Enter"}));
    ASSERT_TRUE(run_->WaitForTextGone("Change Directory"));
    ExitWithAltX();
    EXPECT_TRUE(fs::exists(ProgramFolder() / "KSTARTUP.DAT"));
    EXPECT_FALSE(fs::exists(DriveC() / "KSTARTUP.DAT")) << "no stray startup file where the directory moved to";

    // The next start uses OTHER.CNF, with no box about a missing list.
    StartKelva({}, ProgramCopyFolder());
    EXPECT_FALSE(run_->WaitForText("not found.", 1s));
    KeyThen("F7", ListKeys);
    ASSERT_TRUE(run_->WaitForText("Other"));
    ExitWithAltX();
}

}  // namespace
}  // namespace e2e
