/*
 * Checks file handling on a drive C: that is a host folder, through the machine's DOS calls. The
 * tests put files there from the host side, act on them by DOS path, and then look at the host
 * folder or at DosError. A handle goes from Create or Open through Read, Write, Seek and Flush to
 * Close, and DosError is read right after the failing call, before another call can change it.
 * Printer tests write to a device name instead and look at what the printer got.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "machine_fixture.h"

namespace dos::testing {
namespace {

namespace fs = std::filesystem;

using Files = MachineTest;

// Reads from the current position to the end. The buffer of 7 bytes is small on purpose in effect:
// "DEVICE=X\r\n" needs a read of 7 and one of 3, and the next gives 0 and ends the loop. An error
// is negative and ends it too, so a caller sees only a shorter text.
std::string ReadAll(dos::Machine& machine, FileHandle handle) {
    std::string text;
    char buffer[7];
    int64_t got = 0;
    while ((got = machine.Read(handle, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

TEST_F(Files, CreateWriteSeekReadAndSize) {
    const FileHandle file = Machine->Create("C:\\Boot.Txt");
    ASSERT_NE(file, InvalidHandle);
    EXPECT_EQ(Machine->Write(file, "DEVICE=X\r\n", 10), 10);
    EXPECT_EQ(Machine->FileSize(file), 10);
    EXPECT_EQ(Machine->FilePos(file), 10);
    // "DEVICE=" takes offsets 0 to 6, so the two bytes read from 7 are "X" and the carriage
    // return.
    EXPECT_EQ(Machine->Seek(file, 7), 7);
    char two[2];
    EXPECT_EQ(Machine->Read(file, two, 2), 2);
    EXPECT_EQ(std::string(two, 2), "X\r");
    // One before the end of 10 bytes is position 9.
    EXPECT_EQ(Machine->Seek(file, -1, SeekOrigin::End), 9);
    EXPECT_TRUE(Machine->Flush(file));
    EXPECT_TRUE(Machine->Close(file));
    // The new file gets the name as the program spells it.
    EXPECT_EQ(ReadFile(DriveC / "Boot.Txt"), "DEVICE=X\r\n");

    const FileHandle again = Machine->Open("c:\\BOOT.TXT");
    ASSERT_NE(again, InvalidHandle);
    EXPECT_EQ(ReadAll(*Machine, again), "DEVICE=X\r\n");
    // At the end of the file Read gives 0, which is no error.
    EXPECT_EQ(Machine->Read(again, two, 2), 0);
    EXPECT_TRUE(Machine->Close(again));
}

TEST_F(Files, CreateTruncatesTheExistingFileWhateverItsCase) {
    WriteFile(DriveC / "config.sys", "old contents");
    const FileHandle file = Machine->Create("C:\\CONFIG.SYS");
    ASSERT_NE(file, InvalidHandle);
    EXPECT_EQ(Machine->Write(file, "new", 3), 3);
    ASSERT_TRUE(Machine->Close(file));
    EXPECT_EQ(ReadFile(DriveC / "config.sys"), "new");
    EXPECT_FALSE(fs::exists(DriveC / "CONFIG.SYS.x"));
    // One entry, still under its old spelling, proves that no second file was made beside it.
    EXPECT_EQ(EntriesBesideProgramDir(DriveC), 1);
}

TEST_F(Files, NamesDifferingInCaseAreFoundAlsoAfterTheFolderChanged) {
    fs::create_directories(DriveC / "sub");
    WriteFile(DriveC / "sub" / "one.txt", "1");
    // A folder that has been still for a while: its listing is kept after the first lookup.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    // Closes what it opened, so that each call is a new lookup by name and no handle is left over.
    const auto opens = [&](const char* path) {
        const FileHandle file = Machine->Open(path);
        if (file == InvalidHandle) return false;
        Machine->Close(file);
        return true;
    };
    EXPECT_TRUE(opens(R"(C:\SUB\ONE.TXT)"));
    // This miss comes before the file is made, so a listing kept from here lacks TWO.TXT and must
    // not answer the next lookup.
    EXPECT_FALSE(opens(R"(C:\SUB\TWO.TXT)"));
    WriteFile(DriveC / "sub" / "two.txt", "2");
    EXPECT_TRUE(opens(R"(C:\SUB\TWO.TXT)")) << "a name added since the listing";
    // The folder is left still again, so that a listing with two.txt in it can be kept before the
    // rename takes the name away.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_TRUE(opens(R"(C:\SUB\TWO.TXT)"));
    fs::rename(DriveC / "sub" / "two.txt", DriveC / "sub" / "three.txt");
    EXPECT_FALSE(opens(R"(C:\SUB\TWO.TXT)")) << "a name gone since the listing";
    EXPECT_TRUE(opens(R"(C:\SUB\THREE.TXT)"));
}

// One call that must fail. Call gives true for success, so calls that return a handle or a count
// are turned into a bool first; Error is what DosError must say right afterwards.
struct ErrorCase {
    const char* Name;
    std::function<bool(dos::Machine&)> Call;
    uint16_t Error;
};

TEST_F(Files, ReportsTheDosErrorOfEachFailure) {
    fs::create_directories(DriveC / "Dir");
    WriteFile(DriveC / "File.txt", "x");
    WriteFile(DriveC / "Locked.txt", "x");
    // No write bit is left. The cases that create over this file, open it for writing or erase it
    // rest on that.
    fs::permissions(DriveC / "Locked.txt", fs::perms::owner_read | fs::perms::group_read);
    const std::vector<ErrorCase> cases{
        {"open missing file", [](auto& m) { return m.Open("C:\\NONE.TXT") != InvalidHandle; }, deFileNotFound},
        {"open in missing dir", [](auto& m) { return m.Open("C:\\NO\\X.TXT") != InvalidHandle; }, dePathNotFound},
        {"open a directory", [](auto& m) { return m.Open("C:\\DIR") != InvalidHandle; }, deAccessDenied},
        {"open on invalid drive", [](auto& m) { return m.Open("Q:\\X") != InvalidHandle; }, deInvalidDrive},
        {"create in missing dir", [](auto& m) { return m.Create("C:\\NO\\X.TXT") != InvalidHandle; }, dePathNotFound},
        {"create over a directory", [](auto& m) { return m.Create("C:\\DIR") != InvalidHandle; }, deAccessDenied},
        {"create over read-only", [](auto& m) { return m.Create("C:\\LOCKED.TXT") != InvalidHandle; }, deAccessDenied},
        {"write read-only", [](auto& m) { return m.Open("C:\\LOCKED.TXT", OpenMode::Write) != InvalidHandle; },
         deAccessDenied},
        {"read bad handle",
         [](auto& m) {
             char c;
             // A count of 0 would mean the end of the file, so only a negative result is a
             // failure.
             return m.Read(77, &c, 1) >= 0;
         },
         deInvalidHandle},
        {"close bad handle", [](auto& m) { return m.Close(3); }, deInvalidHandle},
        {"erase missing", [](auto& m) { return m.Erase("C:\\NONE.TXT"); }, deFileNotFound},
        {"erase a directory", [](auto& m) { return m.Erase("C:\\DIR"); }, deAccessDenied},
        {"erase read-only", [](auto& m) { return m.Erase("C:\\LOCKED.TXT"); }, deAccessDenied},
        {"rename missing", [](auto& m) { return m.Rename("C:\\NONE", "C:\\X"); }, deFileNotFound},
        {"rename onto existing", [](auto& m) { return m.Rename("C:\\FILE.TXT", "C:\\LOCKED.TXT"); }, deAccessDenied},
        {"rename across drives", [](auto& m) { return m.Rename("C:\\FILE.TXT", "Z:\\tmp\\x"); }, deNotSameDevice},
        {"rename into missing dir", [](auto& m) { return m.Rename("C:\\FILE.TXT", "C:\\NO\\X"); }, dePathNotFound},
        {"directory is no file", [](auto& m) { return m.FileExists("C:\\DIR"); }, deFileNotFound},
    };
    // All cases share one machine and one folder. Since each call is refused, File.txt and
    // Locked.txt are still there for the later cases; a new case that succeeds could upset those
    // after it.
    for (const ErrorCase& test : cases) {
        EXPECT_FALSE(test.Call(*Machine)) << test.Name;
        EXPECT_EQ(Machine->DosError(), test.Error) << test.Name;
    }
    EXPECT_EQ(ReadFile(DriveC / "Locked.txt"), "x");
    EXPECT_TRUE(fs::exists(DriveC / "File.txt"));
}

TEST_F(Files, EraseRenameAndExists) {
    WriteFile(DriveC / "autoexec.bat", "@ECHO OFF\r\n");
    EXPECT_TRUE(Machine->FileExists("C:\\AUTOEXEC.BAT"));
    ASSERT_TRUE(Machine->Rename("C:\\AUTOEXEC.BAT", "C:\\AUTOEXEC.BAK"));
    EXPECT_EQ(ReadFile(DriveC / "AUTOEXEC.BAK"), "@ECHO OFF\r\n");
    // A plain "no" from FileExists sets the DOS error as well.
    EXPECT_FALSE(Machine->FileExists("C:\\AUTOEXEC.BAT"));
    EXPECT_EQ(Machine->DosError(), deFileNotFound);

    // A change of case only is a rename of the same entry.
    ASSERT_TRUE(Machine->Rename("C:\\AUTOEXEC.BAK", "C:\\autoexec.bak"));
    EXPECT_TRUE(fs::exists(DriveC / "autoexec.bak"));

    ASSERT_TRUE(Machine->Erase("c:\\Autoexec.Bak"));
    // Erase removed the only entry, so the change of case before it left no second spelling
    // behind.
    EXPECT_EQ(EntriesBesideProgramDir(DriveC), 0);
}

TEST_F(Files, SavesAtomicallyKeepingTheOldFileOnFailure) {
    WriteFile(DriveC / "KCONF.CNF", "old");
    ASSERT_TRUE(Machine->SaveAtomically("C:\\kconf.cnf", "new list"));
    EXPECT_EQ(ReadFile(DriveC / "KCONF.CNF"), "new list");
    // The count of 1 rules out both a second spelling and a leftover temporary file.
    EXPECT_EQ(EntriesBesideProgramDir(DriveC), 1);

    // Saving through a link replaces the file it leads to and keeps the link.
    WriteFile(Temp.Path / "real.cnf", "old");
    fs::create_symlink(Temp.Path / "real.cnf", DriveC / "LINKED.CNF");
    ASSERT_TRUE(Machine->SaveAtomically("C:\\LINKED.CNF", "through"));
    EXPECT_TRUE(fs::is_symlink(DriveC / "LINKED.CNF"));
    EXPECT_EQ(ReadFile(Temp.Path / "real.cnf"), "through");

    EXPECT_FALSE(Machine->SaveAtomically("C:\\NO\\KCONF.CNF", "x"));
    EXPECT_EQ(Machine->DosError(), dePathNotFound);
}

TEST_F(Files, AWritableFileInAFolderThatMayNotBeWrittenIsSavedInPlace) {
    // mkdtemp makes its folder for the owner alone. The child without root's rights has to pass
    // through all three levels to reach drive C, so they are opened to everyone.
    for (const fs::path& folder : {Temp.Path, Folder, DriveC}) ::chmod(folder.c_str(), 0755);
    WriteFile(DriveC / "RO" / "F.TXT", "old");
    ::chmod((DriveC / "RO" / "F.TXT").c_str(), 0666);
    ::chmod((DriveC / "RO").c_str(), 0555);
    // The folder is 0555 and the file 0666: no entry can be added or replaced, but the file's own
    // bytes can be rewritten. The call runs in a child process, so only its result and the change
    // on disk come back here.
    EXPECT_TRUE(WithoutRootRights([this] { return Machine->SaveAtomically("C:\\RO\\F.TXT", "new"); }));
    EXPECT_EQ(ReadFile(DriveC / "RO" / "F.TXT"), "new");
    // No new file can be made there.
    EXPECT_FALSE(WithoutRootRights([this] { return Machine->SaveAtomically("C:\\RO\\G.TXT", "new"); }));
    ::chmod((DriveC / "RO").c_str(), 0755);
}

TEST_F(Files, ThePrinterDeviceDeliversOneJobOnClose) {
    const FileHandle printer = Machine->Create("LPT1");
    ASSERT_NE(printer, InvalidHandle);
    EXPECT_EQ(Machine->Write(printer, "TITLE: x\r\n", 10), 10);
    EXPECT_EQ(Machine->Write(printer, "\f\r\n", 3), 3);
    // Both writes are held back; the 10 and 3 bytes reach the printer together at Close.
    EXPECT_FALSE(fs::exists(PrinterFile));
    EXPECT_TRUE(Machine->Close(printer));
    EXPECT_EQ(ReadFile(PrinterFile), "TITLE: x\r\n\f\r\n");

    // "prn" leads to the same printer as LPT1, and the second job is added after the first in the
    // output file.
    const FileHandle again = Machine->Open("prn", OpenMode::Write);
    ASSERT_NE(again, InvalidHandle);
    EXPECT_EQ(Machine->Write(again, "more\r\n", 6), 6);
    EXPECT_TRUE(Machine->Flush(again));
    EXPECT_TRUE(Machine->Close(again));
    EXPECT_EQ(ReadFile(PrinterFile), "TITLE: x\r\n\f\r\nmore\r\n");
}

// A printer that is not ready until told so.
class FlakyPrinter final : public Printer {
public:
    // Takes the whole text or nothing. The code returned on refusal is what the program then finds
    // in DosError.
    uint16_t Print(std::string_view text) override {
        if (!Ready) {
            return deNotReady;
        }
        Printed += text;
        return deSuccess;
    }
    bool Ready = false;
    std::string Printed;
};

TEST_F(Files, APrinterThatIsNotReadyKeepsTheJobForARetry) {
    FlakyPrinter printer;
    Options.PrinterDevice = &printer;
    // The printer is handed over in the start options, so the machine has to be started anew to
    // get this one.
    Restart(Options);
    const FileHandle handle = Machine->Create("LPT1");
    ASSERT_NE(handle, InvalidHandle);
    Machine->Write(handle, "page", 4);
    EXPECT_FALSE(Machine->Flush(handle));
    EXPECT_EQ(Machine->DosError(), deNotReady);
    printer.Ready = true;
    // The failed Flush kept "page", and this one delivers it. Close then has nothing left to send,
    // so Printed holds the text once, not twice.
    EXPECT_TRUE(Machine->Flush(handle));
    EXPECT_TRUE(Machine->Close(handle));
    EXPECT_EQ(printer.Printed, "page");

    printer.Ready = false;
    const FileHandle lost = Machine->Create("LPT1");
    Machine->Write(lost, "x", 1);
    // A Close that cannot print reports the printer's error but gives up the handle all the same,
    // so the second Close finds an invalid handle.
    EXPECT_FALSE(Machine->Close(lost));
    EXPECT_EQ(Machine->DosError(), deNotReady);
    EXPECT_FALSE(Machine->Close(lost));
    EXPECT_EQ(Machine->DosError(), deInvalidHandle);
}

TEST_F(Files, OnlyTheBareDeviceNamesReachThePrinter) {
    // With a folder and an extension the name is an ordinary file; "lpt1:" below, with its colon
    // and in lower case, is still the device.
    const FileHandle file = Machine->Create("C:\\PRN.TXT");
    ASSERT_NE(file, InvalidHandle);
    EXPECT_EQ(Machine->Write(file, "x", 1), 1);
    ASSERT_TRUE(Machine->Close(file));
    EXPECT_EQ(ReadFile(DriveC / "PRN.TXT"), "x");
    EXPECT_FALSE(fs::exists(PrinterFile));
    const FileHandle printer = Machine->Create("lpt1:");
    Machine->Write(printer, "y", 1);
    ASSERT_TRUE(Machine->Close(printer));
    EXPECT_EQ(ReadFile(PrinterFile), "y");
}

TEST_F(Files, HandlesAreReusedAfterClose) {
    WriteFile(DriveC / "A", "a");
    const FileHandle first = Machine->Open("C:\\A");
    const FileHandle second = Machine->Open("C:\\A");
    EXPECT_NE(first, second);
    // DOS keeps handles 0 to 4 for the standard devices.
    EXPECT_GE(first, 5);
    ASSERT_TRUE(Machine->Close(first));
    // The freed number is given out again while the second handle keeps its own.
    EXPECT_EQ(Machine->Open("C:\\A"), first);
}

}  // namespace
}  // namespace dos::testing
