// Saving over what is already there: special files are never replaced, other names of a
// file see the new text, owner and mode stay, a full disk or a write error leaves the old
// text whole, and opening never blocks.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include "dos/file_faults.h"
#include "machine_fixture.h"

namespace dos::testing {
namespace {

namespace fs = std::filesystem;

class Saves : public MachineTest {
protected:
    void TearDown() override { ResetFileFaults(); }

    // Besides the program directory KELVA that the machine makes on drive C.
    std::size_t EntriesIn(const fs::path& folder) const {
        return static_cast<std::size_t>(EntriesBesideProgramDir(folder));
    }
};

// A private node of each kind that is not a file: a character device with /dev/full's
// numbers (made here, never the host's own), a FIFO and a socket.
enum class Node { Device, Fifo, Socket };

bool MakeNode(Node kind, const fs::path& path) {
    switch (kind) {
    case Node::Device: return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0;
    case Node::Fifo: return ::mkfifo(path.c_str(), 0666) == 0;
    case Node::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string name = path.string();
        if (fd < 0 || name.size() >= sizeof address.sun_path) return false;
        name.copy(address.sun_path, name.size());
        const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }
    }
    return false;
}

TEST_F(Saves, ADeviceFifoOrSocketIsNeverReplacedNorOpened) {
    const struct {
        Node Kind;
        const char* Name;
    } cases[] = {{Node::Device, "DEVICE.CNF"}, {Node::Fifo, "FIFO.CNF"}, {Node::Socket, "SOCKET.CNF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path node = DriveC / c.Name;
        if (!MakeNode(c.Kind, node)) {
            if (c.Kind == Node::Device) {
                std::cout << "[ SKIPPED  ] a device node cannot be made here (needs root)\n";
                continue;
            }
            FAIL() << "cannot make " << node;
        }
        const std::string dosName = std::string("C:\\") + c.Name;
        EXPECT_FALSE(Machine->SaveAtomically(dosName, "list"));
        EXPECT_EQ(Machine->DosError(), deAccessDenied);
        // Through a link too: the link and the node stay what they were.
        fs::create_symlink(node, DriveC / "LINKED.CNF");
        EXPECT_FALSE(Machine->SaveAtomically("C:\\LINKED.CNF", "list"));
        EXPECT_TRUE(fs::is_symlink(DriveC / "LINKED.CNF"));
        fs::remove(DriveC / "LINKED.CNF");

        EXPECT_EQ(Machine->Create(dosName), InvalidHandle);
        EXPECT_EQ(Machine->DosError(), deAccessDenied);
        // A FIFO without a writer would block an open for reading forever.
        EXPECT_EQ(Machine->Open(dosName, OpenMode::Read), InvalidHandle);
        EXPECT_EQ(Machine->Open(dosName, OpenMode::ReadWrite), InvalidHandle);
        EXPECT_FALSE(Machine->CopyFile(dosName, "C:\\COPY.CNF"));

        struct stat info {};
        ASSERT_EQ(::lstat(node.c_str(), &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode));
        EXPECT_EQ(EntriesIn(DriveC), 1u) << "no temporary file is left";
        fs::remove(node);
    }
}

TEST_F(Saves, AFileWithOtherNamesIsWrittenInPlaceAndTheyAllSeeTheNewText) {
    WriteFile(DriveC / "KCONF.CNF", "old list");
    fs::create_hard_link(DriveC / "KCONF.CNF", Temp.Path / "elsewhere.cnf");
    ASSERT_TRUE(Machine->SaveAtomically("C:\\KCONF.CNF", "new"));
    EXPECT_EQ(ReadFile(DriveC / "KCONF.CNF"), "new");
    EXPECT_EQ(ReadFile(Temp.Path / "elsewhere.cnf"), "new");
    EXPECT_EQ(fs::hard_link_count(DriveC / "KCONF.CNF"), 2u);
}

TEST_F(Saves, AReplacedFileKeepsItsOwnerGroupAndMode) {
    WriteFile(DriveC / "KSETUP.STP", "old");
    ::chmod((DriveC / "KSETUP.STP").c_str(), 0640);
    constexpr uid_t Nobody = 65534;
    const bool chowned = ::chown((DriveC / "KSETUP.STP").c_str(), Nobody, Nobody) == 0;
    struct stat before {};
    ASSERT_EQ(::stat((DriveC / "KSETUP.STP").c_str(), &before), 0);

    ASSERT_TRUE(Machine->SaveAtomically("C:\\KSETUP.STP", "new options"));
    struct stat after {};
    ASSERT_EQ(::stat((DriveC / "KSETUP.STP").c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "a regular file is replaced by rename";
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    if (!chowned) std::cout << "[ SKIPPED  ] owner kept: cannot give the file away (needs root)\n";
}

TEST_F(Saves, AWriteErrorOrAFullDiskLeavesTheOldTextWhole) {
    const struct {
        const char* Name;
        std::function<void()> Fault;
        uint16_t Error;
    } cases[] = {
        {"write error", [] { FailNextFileOperations(FileOperation::Write, 1); }, deWriteFault},
        {"disk full at once", [] { LimitDiskSpace(0); }, deDiskFull},
        {"disk full part way", [] { LimitDiskSpace(3); }, deDiskFull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(DriveC / "KCONF.CNF", "old list");
        c.Fault();
        EXPECT_FALSE(Machine->SaveAtomically("C:\\KCONF.CNF", "a new list, longer"));
        EXPECT_EQ(Machine->DosError(), c.Error);
        ResetFileFaults();
        EXPECT_EQ(ReadFile(DriveC / "KCONF.CNF"), "old list");
        EXPECT_EQ(EntriesIn(DriveC), 1u) << "no temporary file is left";
    }
    // A handle's write meets the same switches.
    LimitDiskSpace(4);
    const FileHandle handle = Machine->Create("C:\\NEW.TXT");
    ASSERT_NE(handle, InvalidHandle);
    EXPECT_EQ(Machine->Write(handle, "123456", 6), 4);
    EXPECT_EQ(Machine->DosError(), deDiskFull);
    Machine->Close(handle);
}

TEST_F(Saves, AnInPlaceSaveReservesItsSpaceBeforeOverwritingAnything) {
    // Other names make the save go in place; the disk has no room for the longer text.
    WriteFile(DriveC / "KCONF.CNF", "old list");
    fs::create_hard_link(DriveC / "KCONF.CNF", DriveC / "OTHER.CNF");
    LimitDiskSpace(5);
    EXPECT_FALSE(Machine->SaveAtomically("C:\\KCONF.CNF", std::string(100, 'n')));
    EXPECT_EQ(Machine->DosError(), deDiskFull);
    ResetFileFaults();
    EXPECT_EQ(ReadFile(DriveC / "KCONF.CNF"), "old list");
    // A shorter text needs no new space, and the file is cut to it.
    ASSERT_TRUE(Machine->SaveAtomically("C:\\KCONF.CNF", "new"));
    EXPECT_EQ(ReadFile(DriveC / "OTHER.CNF"), "new");
}

TEST_F(Saves, OnARealFullDiskAnInPlaceSaveFailsBeforeTheOldTextIsTouched) {
    SmallFileSystem disk(DriveC / "SMALL", 64);
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (needs root): the real full disk is not tried";
    WriteFile(DriveC / "SMALL" / "KCONF.CNF", "old list");
    fs::create_hard_link(DriveC / "SMALL" / "KCONF.CNF", DriveC / "SMALL" / "LINK.CNF");
    disk.Fill();
    // More than the page the file already has.
    EXPECT_FALSE(Machine->SaveAtomically("C:\\SMALL\\KCONF.CNF", std::string(20000, 'n')));
    EXPECT_EQ(Machine->DosError(), deDiskFull);
    EXPECT_EQ(ReadFile(DriveC / "SMALL" / "KCONF.CNF"), "old list");
    // A file with one name goes by a temporary file, which cannot be written either.
    fs::remove(DriveC / "SMALL" / "LINK.CNF");
    EXPECT_FALSE(Machine->SaveAtomically("C:\\SMALL\\KCONF.CNF", std::string(20000, 'n')));
    EXPECT_EQ(ReadFile(DriveC / "SMALL" / "KCONF.CNF"), "old list");
    EXPECT_EQ(EntriesIn(DriveC / "SMALL"), 2u) << "no temporary file is left";
}

TEST_F(Saves, APrinterNameSendsTheTextToThePrinter) {
    ASSERT_TRUE(Machine->SaveAtomically("LPT1", "printed\r\n"));
    EXPECT_EQ(ReadFile(PrinterFile), "printed\r\n");
    EXPECT_FALSE(fs::exists(DriveC / "LPT1"));
}

TEST_F(Saves, CopyFileKeepsTheOriginalAndGivesTheCopyItsMode) {
    WriteFile(DriveC / "KCONF.CNF", "list");
    ::chmod((DriveC / "KCONF.CNF").c_str(), 0600);
    fs::create_hard_link(DriveC / "KCONF.CNF", Temp.Path / "other.cnf");
    ASSERT_TRUE(Machine->CopyFile("C:\\KCONF.CNF", "C:\\KCONF.BAK"));
    EXPECT_EQ(ReadFile(DriveC / "KCONF.BAK"), "list");
    EXPECT_EQ(fs::hard_link_count(DriveC / "KCONF.BAK"), 1u);
    EXPECT_EQ(fs::status(DriveC / "KCONF.BAK").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(Machine->CopyFile("C:\\NONE.CNF", "C:\\NONE.BAK"));
    EXPECT_EQ(Machine->DosError(), deFileNotFound);
}

TEST_F(Saves, AChangeByAnotherProgramIsNoticedUntilTheFileIsSavedAgain) {
    EXPECT_FALSE(Machine->ChangedOnDisk("C:\\KCONF.CNF")) << "never noted";
    Machine->NoteFileVersion("C:\\KCONF.CNF");
    EXPECT_FALSE(Machine->ChangedOnDisk("C:\\KCONF.CNF")) << "still missing";
    WriteFile(DriveC / "KCONF.CNF", "the other run's list");
    EXPECT_TRUE(Machine->ChangedOnDisk("c:\\kconf.cnf")) << "made since it was found missing";

    Machine->NoteFileVersion("C:\\KCONF.CNF");
    EXPECT_FALSE(Machine->ChangedOnDisk("C:\\KCONF.CNF"));
    // Same size, other bytes, written in place: the modification time tells.
    struct stat noted {};
    ::stat((DriveC / "KCONF.CNF").c_str(), &noted);
    WriteFile(DriveC / "KCONF.CNF", "THE OTHER RUN'S LIST");
    const timespec later[2] = {noted.st_atim, {noted.st_mtim.tv_sec + 1, noted.st_mtim.tv_nsec}};
    ::utimensat(AT_FDCWD, (DriveC / "KCONF.CNF").c_str(), later, 0);
    EXPECT_TRUE(Machine->ChangedOnDisk("C:\\KCONF.CNF"));

    ASSERT_TRUE(Machine->SaveAtomically("C:\\KCONF.CNF", "ours"));
    EXPECT_FALSE(Machine->ChangedOnDisk("C:\\KCONF.CNF")) << "our own save is the version held";
    fs::remove(DriveC / "KCONF.CNF");
    EXPECT_FALSE(Machine->ChangedOnDisk("C:\\KCONF.CNF")) << "a file gone loses nothing";
}

TEST_F(Saves, TheEnvironmentTableIsAppliedInMemoryAndWrittenOnce) {
    const fs::path file = Folder / "environment";
    const std::string before = ReadFile(file);
    const std::vector<std::string> commands = {"SET COMSPEC=\r\n", "SET PATH=\r\n",
                                               "SET PROMPT=\r\n",  "SET PATH=C:\\DOS;C:\\UTIL\r\n",
                                               "SET A=1\r\n",      "NOT A SET\r\n"};
    // Written part way, the file would be left empty; it is written once or not at all.
    FailNextFileOperations(FileOperation::Write, 1);
    EXPECT_FALSE(Machine->ExecuteCommands(commands));
    ResetFileFaults();
    EXPECT_EQ(ReadFile(file), before);

    LimitDiskSpace(0);
    EXPECT_FALSE(Machine->ExecuteCommands(commands));
    EXPECT_EQ(Machine->DosError(), deDiskFull);
    ResetFileFaults();
    EXPECT_EQ(ReadFile(file), before);

    ASSERT_TRUE(Machine->ExecuteCommands(commands));
    EXPECT_EQ(ReadFile(file), "PATH=C:\\DOS;C:\\UTIL\nA=1\n");
}

}  // namespace
}  // namespace dos::testing
