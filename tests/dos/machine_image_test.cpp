/*
 * Checks the machine's DOS calls on a drive C: that is a FAT disk image, expecting results and
 * errors like those of a folder drive. SetUp builds the image with host tools and points the
 * drive's link at it; the tests then act through the machine and often read the result back with
 * mtools, so that the bytes on the disk are checked and not just the machine's view of them. The
 * parameterised tests run once for a bare volume and once for a partitioned disk. The last fixture
 * covers links that must not become drives.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

#include "image_fixture.h"

namespace dos::testing {
namespace {

// Drive C: served from a disk image holding AUTOEXEC.BAT, a hidden read-only IO.SYS and a
// folder DOS with one file.
class MachineImageTest : public MachineTest, public ::testing::WithParamInterface<ImageKind> {
protected:
    // The base class starts the machine with C: as a folder; the link is swapped afterwards, with
    // no restart, so the machine has to notice the image by itself. Each tool's result is
    // asserted, because RunTool gives -1 when a tool cannot be run and the tests mean nothing
    // without the full image.
    void SetUp() override {
        MachineTest::SetUp();
        Image = Temp.Path / "dos.img";
        ASSERT_TRUE(MakeImage(Image, GetParam()));
        WriteFile(Temp.Path / "autoexec.bat", "@ECHO OFF\r\nPATH C:\\DOS\r\n");
        WriteFile(Temp.Path / "io.sys", "system");
        WriteFile(Temp.Path / "edit.com", std::string(1000, 'x'));
        ASSERT_TRUE(PutFile(Image, GetParam(), Temp.Path / "autoexec.bat", "::/AUTOEXEC.BAT"));
        ASSERT_TRUE(PutFile(Image, GetParam(), Temp.Path / "io.sys", "::/IO.SYS"));
        ASSERT_EQ(RunTool({"mattrib", "-i", MtoolsImage(Image, GetParam()), "+h", "+r", "::/IO.SYS"}), 0);
        ASSERT_EQ(RunTool({"mmd", "-i", MtoolsImage(Image, GetParam()), "::/DOS"}), 0);
        ASSERT_TRUE(PutFile(Image, GetParam(), Temp.Path / "edit.com", "::/DOS/EDIT.COM"));
        // create_symlink fails on a name that exists, so the old link goes first. The removal
        // takes the link only, not the folder it leads to.
        std::filesystem::remove(Devices() / "c:");
        std::filesystem::create_symlink(Image, Devices() / "c:");
    }

    // Reads the file from outside the machine. A missing file and an empty one both give "", so
    // tests compare with text that is not empty.
    std::string InImage(const std::string& target) {
        return ImageFileText(Image, GetParam(), target, Temp.Path / "scratch");
    }

    // Keeps the order in which the search delivers the entries. The same record goes back into
    // FindNext, which carries the search on from it, so it must not be cleared in between.
    std::vector<std::string> Names(const std::string& pattern, uint8_t attr) {
        std::vector<std::string> names;
        SearchRec rec;
        for (bool more = Machine->FindFirst(pattern, attr, rec); more; more = Machine->FindNext(rec)) {
            names.push_back(rec.Name);
        }
        return names;
    }

    // Puts failures into the returned text, so that one comparison checks both: a failed Open
    // gives the DOS error in angle brackets, such as "<2>". The buffer is sized from FileSize and
    // filled by a single Read, and fewer bytes than that give "<short>".
    std::string ReadAll(const std::string& path) {
        const FileHandle handle = Machine->Open(path);
        if (handle == InvalidHandle) return "<" + std::to_string(Machine->DosError()) + ">";
        std::string text(static_cast<std::size_t>(Machine->FileSize(handle)), '\0');
        const int64_t got = Machine->Read(handle, text.data(), static_cast<uint32_t>(text.size()));
        Machine->Close(handle);
        return got == static_cast<int64_t>(text.size()) ? text : "<short>";
    }

    // Where the volume starts depends on the parameter, so each mtools call needs GetParam() along
    // with this path.
    std::filesystem::path Image;
};

TEST_P(MachineImageTest, TheDriveIsValidAndListsItsEntriesWithAttributesSizesAndTimes) {
    EXPECT_NE(Machine->ValidDrives().find('C'), std::string::npos);
    // With attribute 0 the hidden IO.SYS and the folder DOS are left out; faAnyFile lets both in,
    // in the order SetUp added them.
    EXPECT_EQ(Names("C:\\*.*", 0), (std::vector<std::string>{"AUTOEXEC.BAT"}));
    EXPECT_EQ(Names("C:\\*.*", faAnyFile), (std::vector<std::string>{"AUTOEXEC.BAT", "IO.SYS", "DOS"}));
    // A FAT subfolder holds "." and ".." as entries of its own; the root has none.
    EXPECT_EQ(Names("C:\\DOS\\*.*", faDirectory), (std::vector<std::string>{".", "..", "EDIT.COM"}));
    SearchRec rec;
    ASSERT_TRUE(Machine->FindFirst("C:\\IO.SYS", faAnyFile, rec));
    // SetUp added hidden and read-only with mattrib; the archive bit was already set when the file
    // was copied in.
    EXPECT_EQ(rec.Attr, faArchive | faHidden | faReadOnly);
    EXPECT_EQ(rec.Size, 6u);
    ASSERT_TRUE(Machine->FindFirst("C:\\DOS\\edit.com", faAnyFile, rec));
    EXPECT_EQ(rec.Size, 1000u);
    // mcopy stamps the file from the host's clock, not from the fixture's fixed one, so only a
    // lower bound can be checked.
    EXPECT_GE(rec.Stamp.Year, 2024);
    ASSERT_TRUE(Machine->FindFirst("C:\\D*", faDirectory, rec));
    EXPECT_EQ(rec.Attr & faDirectory, faDirectory);
    // No match in a folder that exists is deNoMoreFiles. A folder that is missing, or a file named
    // where a folder should be, is dePathNotFound.
    EXPECT_FALSE(Machine->FindFirst("C:\\*.TXT", faAnyFile, rec));
    EXPECT_EQ(Machine->DosError(), deNoMoreFiles);
    EXPECT_FALSE(Machine->FindFirst("C:\\NONE\\*.*", faAnyFile, rec));
    EXPECT_EQ(Machine->DosError(), dePathNotFound);
    EXPECT_FALSE(Machine->FindFirst("C:\\AUTOEXEC.BAT\\*.*", faAnyFile, rec));
    EXPECT_EQ(Machine->DosError(), dePathNotFound);
}

TEST_P(MachineImageTest, FilesAreReadWithTheirBytesAndMissingOnesGiveTheDosErrors) {
    EXPECT_EQ(ReadAll("C:\\autoexec.bat"), "@ECHO OFF\r\nPATH C:\\DOS\r\n");
    EXPECT_EQ(ReadAll("C:\\DOS\\EDIT.COM"), std::string(1000, 'x'));
    // The DOS error numbers: 2 is file not found, 3 path not found and 5 access denied, here for
    // opening a folder.
    EXPECT_EQ(ReadAll("C:\\CONFIG.SYS"), "<2>");
    EXPECT_EQ(ReadAll("C:\\NONE\\CONFIG.SYS"), "<3>");
    EXPECT_EQ(ReadAll("C:\\DOS"), "<5>");
    EXPECT_TRUE(Machine->FileExists("C:\\AUTOEXEC.BAT"));
    EXPECT_FALSE(Machine->FileExists("C:\\DOS"));
    EXPECT_FALSE(Machine->FileExists("C:\\CONFIG.SYS"));
    EXPECT_EQ(Machine->DosError(), deFileNotFound);
    ASSERT_TRUE(Machine->ChDir("C:\\DOS"));
    EXPECT_EQ(Machine->GetDir('C'), "C:\\DOS");
    // Without a drive or folder the name is looked up in C:\DOS, the directory just changed into.
    EXPECT_TRUE(Machine->FileExists("EDIT.COM"));
    EXPECT_FALSE(Machine->ChDir("C:\\AUTOEXEC.BAT"));
}

TEST_P(MachineImageTest, AFileOpenForReadingCannotBeWrittenNorAReadOnlyOneOpenedForWriting) {
    const FileHandle handle = Machine->Open("C:\\AUTOEXEC.BAT");
    ASSERT_NE(handle, InvalidHandle);
    // Opened without a mode, the handle is for reading, and a refused Write gives -1 rather than
    // 0.
    EXPECT_EQ(Machine->Write(handle, "x", 1), -1);
    EXPECT_TRUE(Machine->Close(handle));
    EXPECT_EQ(Machine->Open("C:\\IO.SYS", OpenMode::Write), InvalidHandle);
    EXPECT_EQ(Machine->DosError(), deAccessDenied);
    EXPECT_FALSE(Machine->Erase("C:\\IO.SYS"));
    EXPECT_EQ(Machine->DosError(), deAccessDenied);
    // Read with mtools, to show that the refused calls left the image as it was.
    EXPECT_EQ(InImage("::/AUTOEXEC.BAT"), "@ECHO OFF\r\nPATH C:\\DOS\r\n");
}

TEST_P(MachineImageTest, WrittenFilesReachTheImageOnFlushAndClose) {
    const FileHandle handle = Machine->CreateNew("C:\\CONFIG.SYS");
    ASSERT_NE(handle, InvalidHandle);
    // The new name is visible through the machine at once, before anything has been flushed.
    EXPECT_TRUE(Machine->FileExists("C:\\CONFIG.SYS"));
    ASSERT_EQ(Machine->Write(handle, "FILES=30\r\n", 10), 10);
    ASSERT_TRUE(Machine->Flush(handle));
    // The handle is still open here, so it is Flush alone that brought the bytes into the image.
    EXPECT_EQ(InImage("::/CONFIG.SYS"), "FILES=30\r\n");
    ASSERT_EQ(Machine->Write(handle, "BUFFERS=20\r\n", 12), 12);
    // Flush does not move the position: 10 bytes before it and 12 after make 22.
    EXPECT_EQ(Machine->FilePos(handle), 22);
    ASSERT_TRUE(Machine->Close(handle));
    EXPECT_EQ(InImage("::/CONFIG.SYS"), "FILES=30\r\nBUFFERS=20\r\n");
    // CreateNew refuses a name that exists, while Create below empties the file and starts at size
    // 0.
    EXPECT_EQ(Machine->CreateNew("C:\\CONFIG.SYS"), InvalidHandle);
    EXPECT_EQ(Machine->DosError(), deFileExists);

    const FileHandle again = Machine->Create("C:\\CONFIG.SYS");
    ASSERT_NE(again, InvalidHandle);
    EXPECT_EQ(Machine->FileSize(again), 0);
    ASSERT_EQ(Machine->Write(again, "X", 1), 1);
    ASSERT_TRUE(Machine->Close(again));
    EXPECT_EQ(ReadAll("C:\\CONFIG.SYS"), "X");
    EXPECT_EQ(Machine->Create("C:\\NONE\\CONFIG.SYS"), InvalidHandle);
    EXPECT_EQ(Machine->DosError(), dePathNotFound);
}

TEST_P(MachineImageTest, EraseRenameAndDirectoriesWorkAsOnAFolderDrive) {
    EXPECT_FALSE(Machine->Rename("C:\\AUTOEXEC.BAT", "C:\\IO.SYS"));
    EXPECT_EQ(Machine->DosError(), deAccessDenied);
    EXPECT_FALSE(Machine->Rename("C:\\NONE.BAT", "C:\\OTHER.BAT"));
    EXPECT_EQ(Machine->DosError(), deFileNotFound);
    ASSERT_TRUE(Machine->Rename("C:\\AUTOEXEC.BAT", "C:\\AUTOEXEC.BAK"));
    EXPECT_FALSE(Machine->FileExists("C:\\AUTOEXEC.BAT"));
    EXPECT_EQ(ReadAll("C:\\AUTOEXEC.BAK"), "@ECHO OFF\r\nPATH C:\\DOS\r\n");
    // Within one drive a rename may also move the file into another folder.
    ASSERT_TRUE(Machine->Rename("C:\\AUTOEXEC.BAK", "C:\\DOS\\AUTOEXEC.OLD"));
    EXPECT_TRUE(Machine->FileExists("C:\\DOS\\AUTOEXEC.OLD"));
    ASSERT_TRUE(Machine->Erase("C:\\DOS\\AUTOEXEC.OLD"));
    EXPECT_FALSE(Machine->Erase("C:\\DOS\\AUTOEXEC.OLD"));
    EXPECT_EQ(Machine->DosError(), deFileNotFound);

    ASSERT_TRUE(Machine->MkDir("C:\\GAMES"));
    EXPECT_FALSE(Machine->MkDir("C:\\GAMES"));
    // A directory that already exists gives access denied, not deFileExists as CreateNew does.
    EXPECT_EQ(Machine->DosError(), deAccessDenied);
    EXPECT_FALSE(Machine->MkDir("C:\\NONE\\GAMES"));
    EXPECT_EQ(Machine->DosError(), dePathNotFound);
}

TEST_P(MachineImageTest, SaveAtomicallyReplacesTheTextAndLeavesNoTemporaryName) {
    ASSERT_TRUE(Machine->SaveAtomically("C:\\AUTOEXEC.BAT", "@ECHO ON\r\n"));
    EXPECT_EQ(InImage("::/AUTOEXEC.BAT"), "@ECHO ON\r\n");
    ASSERT_TRUE(Machine->SaveAtomically("C:\\DOS\\NEW.TXT", "new"));
    EXPECT_EQ(ReadAll("C:\\DOS\\NEW.TXT"), "new");
    std::vector<std::string> names = Names("C:\\*.*", faAnyFile);
    // Sorted because saving may give the replaced file another place in the directory; only the
    // set of names matters, and a leftover temporary name would show as a fourth.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"AUTOEXEC.BAT", "DOS", "IO.SYS"}));
    // A read-only file is not replaced, even though the save would not have to open it for writing
    // by its own name.
    EXPECT_FALSE(Machine->SaveAtomically("C:\\IO.SYS", "x"));
    EXPECT_EQ(Machine->DosError(), deAccessDenied);
    EXPECT_FALSE(Machine->SaveAtomically("C:\\NONE\\X.TXT", "x"));
    EXPECT_EQ(Machine->DosError(), dePathNotFound);
}

TEST_P(MachineImageTest, ACopyInTheImageKeepsTheOriginalAndReplacesAnOlderCopy) {
    // The target exists with other text first, so the copy has to replace it and not just create
    // it.
    ASSERT_TRUE(Machine->SaveAtomically("C:\\AUTOEXEC.BAK", "older"));
    ASSERT_TRUE(Machine->CopyFile("C:\\AUTOEXEC.BAT", "C:\\AUTOEXEC.BAK"));
    EXPECT_EQ(InImage("::/AUTOEXEC.BAK"), "@ECHO OFF\r\nPATH C:\\DOS\r\n");
    EXPECT_EQ(InImage("::/AUTOEXEC.BAT"), "@ECHO OFF\r\nPATH C:\\DOS\r\n");
    EXPECT_FALSE(Machine->CopyFile("C:\\NONE.BAT", "C:\\NONE.BAK"));
    EXPECT_EQ(Machine->DosError(), deFileNotFound);
    // A copy stays within one drive; a target on another is refused with an error of its own.
    EXPECT_FALSE(Machine->CopyFile("C:\\AUTOEXEC.BAT", "Z:\\tmp\\AUTOEXEC.BAK"));
    EXPECT_EQ(Machine->DosError(), deNotSameDevice);
}

// Such a name gets a long name and a short one made up by mtools: the listing is read again.
TEST_P(MachineImageTest, ANameBeyondEightAndThreeIsFoundByItsLongNameAfterItIsWritten) {
    // Makes the machine look at the root before the write, so that a listing kept from here would
    // lack the new name.
    EXPECT_TRUE(Machine->FileExists("C:\\AUTOEXEC.BAT"));
    ASSERT_TRUE(Machine->SaveAtomically("C:\\NOTES.TEXT", "long"));
    EXPECT_TRUE(Machine->FileExists("C:\\notes.text"));
    EXPECT_EQ(ReadAll("C:\\NOTES.TEXT"), "long");
    SearchRec rec;
    // The extension TEXT has four letters, so the entry also gets the short name NOTES~1.TEX. Both
    // names lead to the same 4 bytes.
    ASSERT_TRUE(Machine->FindFirst("C:\\NOTES~1.TEX", faAnyFile, rec));
    EXPECT_EQ(rec.Size, 4u);
    ASSERT_TRUE(Machine->Rename("C:\\NOTES.TEXT", "C:\\NOTES.TXT"));
    EXPECT_EQ(ReadAll("C:\\NOTES.TXT"), "long");
    EXPECT_FALSE(Machine->FileExists("C:\\NOTES.TEXT"));
}

// An emulator that has the image open holds a lock on it: whole-file or on a range.
TEST_P(MachineImageTest, NothingIsReadOrWrittenWhileAnotherProgramLocksTheImage) {
    // The first round locks the whole file with flock, the second a single byte at offset 100 with
    // fcntl.
    for (const bool range : {false, true}) {
        const int holder = ::open(Image.c_str(), O_RDWR);
        ASSERT_GE(holder, 0);
        // Cleared to zero because F_OFD_SETLK demands that l_pid is 0.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 100;
        lock.l_len = 1;
        // Both locks belong to the open file and not to the process, so they also stand against
        // other opens made by this same process. A plain F_SETLK lock would not.
        ASSERT_EQ(range ? ::fcntl(holder, F_OFD_SETLK, &lock) : ::flock(holder, LOCK_EX), 0);
        EXPECT_FALSE(Machine->SaveAtomically("C:\\AUTOEXEC.BAT", "changed")) << range;
        EXPECT_EQ(Machine->DosError(), deAccessDenied);
        EXPECT_EQ(Machine->Open("C:\\AUTOEXEC.BAT"), InvalidHandle);
        ::close(holder);
        // Closing the holder has lifted its lock, so mtools can read the image and show that
        // nothing was changed.
        EXPECT_EQ(InImage("::/AUTOEXEC.BAT"), "@ECHO OFF\r\nPATH C:\\DOS\r\n");
    }
    // The same save succeeds once the lock is gone: an earlier refusal is not remembered.
    EXPECT_TRUE(Machine->SaveAtomically("C:\\AUTOEXEC.BAT", "changed"));
}

TEST_P(MachineImageTest, AChangeMadeByAnotherProgramShowsInTheNextListing) {
    // This first listing matters: it gives the machine a view of the folder that the next copy
    // makes out of date.
    EXPECT_EQ(Names("C:\\*.BAT", 0), (std::vector<std::string>{"AUTOEXEC.BAT"}));
    WriteFile(Temp.Path / "other.bat", "x");
    ASSERT_TRUE(PutFile(Image, GetParam(), Temp.Path / "other.bat", "::/OTHER.BAT"));
    EXPECT_EQ(Names("C:\\*.BAT", 0), (std::vector<std::string>{"AUTOEXEC.BAT", "OTHER.BAT"}));
}

using MachineImageLinkTest = MachineTest;

TEST_F(MachineImageLinkTest, ALinkToAFileThatIsNoFatImageIsNoDrive) {
    WriteFile(Temp.Path / "notes.txt", std::string(1024, 'x'));
    // This one is a real FAT image, but mtools takes "@@" in an image name as the start of an
    // offset, so a path that contains it is not accepted as a drive.
    ASSERT_TRUE(MakeImage(Temp.Path / "a@@b.img", ImageKind::Bare));
    for (const char* target : {"notes.txt", "a@@b.img"}) {
        // Clears the link of the round before; in the first round there is none, and remove then
        // just returns false.
        std::filesystem::remove(Devices() / "d:");
        std::filesystem::create_symlink(Temp.Path / target, Devices() / "d:");
        EXPECT_EQ(Machine->ValidDrives().find('D'), std::string::npos) << target;
        SearchRec rec;
        EXPECT_FALSE(Machine->FindFirst("D:\\*.*", faAnyFile, rec));
        EXPECT_EQ(Machine->DosError(), deInvalidDrive);
    }
}

// KindName supplies the test name's ending. GoogleTest allows only letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(BothKinds, MachineImageTest, ::testing::Values(ImageKind::Bare, ImageKind::Partitioned),
                         [](const ::testing::TestParamInfo<ImageKind>& kind) { return KindName(kind.param); });

}  // namespace
}  // namespace dos::testing
