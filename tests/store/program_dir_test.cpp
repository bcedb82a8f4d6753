#include "store/store.h"

#include <gtest/gtest.h>

#include "store/setup_options.h"
#include "store_fixture.h"

namespace store::testing {
namespace {

namespace fs = std::filesystem;

class ProgramDirTest : public StoreTest {
protected:
    void RunFrom(const fs::path& folder) {
        fs::create_directories(folder);
        Options.ExecutablePath = (folder / "kelva").string();
        Restart(Options);
        Current = Machine.get();
    }

    // A folder below drive C whose DOS path is longer than an options file can store.
    fs::path LongFolder() const { return DriveC / std::string(40, 'A') / std::string(30, 'B'); }
};

TEST_F(ProgramDirTest, IsCKelvaWhereverTheExecutableIs) {
    RunFrom(DriveC / "Util");
    EXPECT_EQ(FindProgramDir(*Machine), "C:\\KELVA\\");
    ASSERT_TRUE(Machine->ChDir("C:\\KELVA"));
    EXPECT_EQ(FindProgramDir(*Machine), "");
    // An executable in a folder whose DOS path is too long to store changes nothing.
    RunFrom(LongFolder());
    EXPECT_EQ(FindProgramDir(*Machine), "C:\\KELVA\\");
}

TEST_F(ProgramDirTest, StartDirectoriesAreTheProgramDirectoryElseTheCurrentOne) {
    fs::create_directories(DriveC / "Work");
    ASSERT_TRUE(Machine->ChDir("C:\\WORK"));
    TSetupOptions options;
    SetStartDirectories(options, *Machine, "C:\\UTIL\\");
    EXPECT_EQ(options.MainDir, "C:\\UTIL\\");
    EXPECT_EQ(options.ListDir, "C:\\UTIL\\");

    SetStartDirectories(options, *Machine, "");
    EXPECT_EQ(options.MainDir, "C:\\WORK");
    EXPECT_EQ(options.ListDir, "C:\\WORK");

    // A current directory too long to store is kept as the empty setting, which means it.
    fs::create_directories(LongFolder());
    ASSERT_TRUE(Machine->ChDir(Machine->DosPath(LongFolder().string())));
    SetStartDirectories(options, *Machine, "");
    EXPECT_EQ(options.MainDir, "");
    EXPECT_EQ(options.ListDir, "");
}

}  // namespace
}  // namespace store::testing
