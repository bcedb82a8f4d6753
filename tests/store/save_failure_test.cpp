/*
 * Checks the second line of a failed save's message: the DOS path in full and the reason the host
 * system gives. One case saves options onto a read-only file system mounted over the program
 * directory, the other commits a stream whose directory does not exist.
 */
#include "store/save_failure.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include "store/setup_file.h"
#include "store_fixture.h"
#include "tv/app_palettes.h"
#include "tv/save_stream.h"

namespace store::testing {
namespace {

namespace fs = std::filesystem;

class SaveFailureTest : public StoreTest {
protected:
    void TearDown() override {
        // Unmounted before the base class takes down the folders it lies in. MNT_DETACH lets go of
        // it even if something there is still in use.
        if (mounted_) ::umount2(ReadOnlyFolder().c_str(), MNT_DETACH);
        StoreTest::TearDown();
    }

    fs::path ReadOnlyFolder() const { return DriveC / "KELVA"; }

    // The program directory on a file system mounted read-only, as it can be under any user.
    bool MountReadOnly() {
        if (::mount("tmpfs", ReadOnlyFolder().c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0) {
            // Kept at once, since a later call may change errno. Mounting commonly needs rights an
            // ordinary user lacks, so the test is then skipped with this reason.
            reason_ = std::strerror(errno);
            return false;
        }
        mounted_ = true;
        return true;
    }

    std::string reason_;
    bool mounted_ = false;
};

TEST_F(SaveFailureTest, TheSecondLineNamesTheDosPathAndTheHostsReason) {
    if (!MountReadOnly()) GTEST_SKIP() << "cannot mount a read-only tmpfs here: " << reason_;
    RegisterSetupOptions();
    auto options = std::make_unique<TSetupOptions>();
    tv::TPalette palette{std::span<const uint8_t>(tv::cpAppColor)};
    tv::TColorIndexes selection;
    const TSetupState state{options, palette, selection};
    // The path is given partly in small letters and the message shows it in capitals, so it is the
    // DOS form and not the caller's text.
    EXPECT_FALSE(SaveSetup(Host, "c:\\kelva\\KSETUP.STP", state));
    EXPECT_EQ(Host.Messages,
              std::vector<std::string>{"Could not create options file.\nC:\\KELVA\\KSETUP.STP: Read-only file system"});
}

TEST_F(SaveFailureTest, AFileRefusedBeforeAnythingIsWrittenSaysWhy) {
    tv::TSaveStream missing(*Machine, "C:\\NONE\\KCONF.CNF");
    EXPECT_FALSE(missing.Commit());
    EXPECT_EQ(SaveFailureText("Could not create list file.", *Machine, "C:\\NONE\\KCONF.CNF", missing),
              "Could not create list file.\nC:\\NONE\\KCONF.CNF: No such file or directory");
}

}  // namespace
}  // namespace store::testing
