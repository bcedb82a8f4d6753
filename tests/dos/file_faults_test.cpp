// Creating a file that must be new, and the test switches that make file services fail.
#include <gtest/gtest.h>

#include "machine_fixture.h"

namespace dos::testing {
namespace {

namespace fs = std::filesystem;

using FileFaults = MachineTest;

// The file must not exist in any form, and each refusal has its own DOS error. None of the
// attempts may touch what is already on the host.
TEST_F(FileFaults, CreateNewMakesOnlyFilesThatAreNotThere) {
    const FileHandle file = Machine->CreateNew("C:\\NEW.$00");
    ASSERT_NE(file, InvalidHandle);
    EXPECT_EQ(Machine->Write(file, "text", 4), 4);
    EXPECT_TRUE(Machine->Close(file));
    EXPECT_EQ(ReadFile(DriveC / "NEW.$00"), "text");

    WriteFile(DriveC / "old.txt", "kept");
    // A link to a missing target: fs::exists follows links and would report nothing there.
    // CreateNew has to see the link itself, and the last check makes sure no file was created
    // through it.
    fs::create_symlink(DriveC / "nowhere", DriveC / "DANGLING");
    struct Case {
        const char* Path;
        uint16_t Error;
    };
    for (const Case& c :
         {Case{"C:\\OLD.TXT", deFileExists}, Case{"C:\\DANGLING", deFileExists}, Case{"C:\\NO\\FILE", dePathNotFound},
          Case{"C:\\", deAccessDenied}, Case{"Q:\\FILE", deInvalidDrive}}) {
        EXPECT_EQ(Machine->CreateNew(c.Path), InvalidHandle) << c.Path;
        EXPECT_EQ(Machine->DosError(), c.Error) << c.Path;
    }
    EXPECT_EQ(ReadFile(DriveC / "old.txt"), "kept");
    EXPECT_FALSE(fs::exists(DriveC / "nowhere"));
}

TEST_F(FileFaults, AFullDiskStoresWhatFitsThenFails) {
    ScopedFileFaults faults;
    const FileHandle file = Machine->Create("C:\\FULL.TXT");
    ASSERT_NE(file, InvalidHandle);
    // Six bytes of room: the first write takes 4, the second the remaining 2 of its 4, the third
    // none. A short write returns its count and still sets the error; -1 comes only when nothing
    // could be stored.
    LimitDiskSpace(6);
    EXPECT_EQ(Machine->Write(file, "abcd", 4), 4);
    EXPECT_EQ(Machine->Write(file, "efgh", 4), 2);
    EXPECT_EQ(Machine->DosError(), deDiskFull);
    EXPECT_EQ(Machine->Write(file, "ijkl", 4), -1);
    EXPECT_EQ(Machine->DosError(), deDiskFull);
    EXPECT_TRUE(Machine->Close(file));
    EXPECT_EQ(ReadFile(DriveC / "FULL.TXT"), "abcdef");

    // With the limit gone, the same file takes all eight bytes, so the earlier failure leaves
    // nothing behind.
    ResetFileFaults();
    const FileHandle again = Machine->Open("C:\\FULL.TXT", OpenMode::Write);
    EXPECT_EQ(Machine->Write(again, "ABCDEFGH", 8), 8);
    EXPECT_TRUE(Machine->Close(again));
}

TEST_F(FileFaults, EachOperationFailsAfterTheCallsItSkips) {
    ScopedFileFaults faults;
    WriteFile(DriveC / "A.TXT", "a");
    WriteFile(DriveC / "B.TXT", "b");

    // One failure after one call that is let through: ONE.TXT is created, the first try at TWO.TXT
    // fails and the second succeeds. Create and CreateNew count as the same operation.
    FailNextFileOperations(FileOperation::Create, 1, 1);
    const FileHandle first = Machine->Create("C:\\ONE.TXT");
    EXPECT_NE(first, InvalidHandle);
    EXPECT_EQ(Machine->CreateNew("C:\\TWO.TXT"), InvalidHandle);
    EXPECT_EQ(Machine->DosError(), deAccessDenied);
    EXPECT_FALSE(fs::exists(DriveC / "TWO.TXT"));
    const FileHandle third = Machine->CreateNew("C:\\TWO.TXT");
    EXPECT_NE(third, InvalidHandle);

    // Without a third argument the very next call fails. The error is a write fault, unlike the
    // full disk above, which reports deDiskFull.
    FailNextFileOperations(FileOperation::Write, 1);
    EXPECT_EQ(Machine->Write(first, "x", 1), -1);
    EXPECT_EQ(Machine->DosError(), deWriteFault);
    EXPECT_EQ(Machine->Write(first, "x", 1), 1);
    Machine->Close(first);
    Machine->Close(third);

    FailNextFileOperations(FileOperation::Rename, 1);
    EXPECT_FALSE(Machine->Rename("C:\\A.TXT", "C:\\C.TXT"));
    EXPECT_EQ(Machine->DosError(), deAccessDenied);
    // A failed rename must leave the old name in place, or the second try would have nothing to
    // rename.
    EXPECT_TRUE(fs::exists(DriveC / "A.TXT"));
    EXPECT_TRUE(Machine->Rename("C:\\A.TXT", "C:\\C.TXT"));

    // Two failures in a row; the file stays until the third call, which works again without a
    // reset.
    FailNextFileOperations(FileOperation::Erase, 2);
    EXPECT_FALSE(Machine->Erase("C:\\B.TXT"));
    EXPECT_FALSE(Machine->Erase("C:\\B.TXT"));
    EXPECT_EQ(Machine->DosError(), deAccessDenied);
    EXPECT_TRUE(fs::exists(DriveC / "B.TXT"));
    EXPECT_TRUE(Machine->Erase("C:\\B.TXT"));
}

}  // namespace
}  // namespace dos::testing
