// Boot/Swap: the questions, the boot files written byte for byte with their backups, the
// saves and the flush program before the restart, and the restart through the BIOS and the
// machine's restart program.

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "boot/boot_swap.h"
#include "boot/restart.h"
#include "boot_fixture.h"
#include "commands/commands.h"
#include "dos/file_faults.h"

namespace boottest {
namespace {

using boot::BootSwap;
using boot::TBootResult;

constexpr uint16_t ConfirmBox = tv::mfConfirmation | tv::mfOKCancel;
constexpr uint16_t InvalidBox = tv::mfError | tv::mfOKCancel;

// The configuration's name is part of the text, so a test that expects one of these questions has
// to call its configuration "Network".
const std::string BootQuestion = "Ready to reBOOT your computer with\nthe configuration named\n\"Network\" ?";
const std::string SwapQuestion = "Ready to SWAP current system files with the configuration named\n\"Network\" ?";
const std::string InvalidQuestion = "Invalid Bootfiles. Sure to reboot your Computer ?";
const std::string NotBootedBox = "The boot files were not changed\nand the computer was not restarted.";
const std::string NotSwappedBox = "The boot files were not changed.";

// Runs BootSwap against recorders: Boxes keeps the boxes and help contexts and gives the queued
// Answers, Saves counts the saves before the restart, and Waits notes the pauses. A test queues
// its answers before each run, in the order of the questions; with none queued the first question
// comes back as cancelled.
class BootSwapTest : public BootTest {
protected:
    // The machine's restart program notes each restart, "warm" or "cold", one a line.
    void SetUp() override {
        BootTest::SetUp();
        RestartLog = Temp.Path / "restarts.log";
        // Appending instead of overwriting makes a second restart visible: the log would then hold
        // two lines, and a comparison with "warm\n" would fail.
        dos::testing::WriteScript(Folder / "restart", "echo \"$1\" >> '" + RestartLog.string() + "'\n");
    }

    // Keeps the whole outcome in Outcome and returns its result. The wait is noted and not slept,
    // so a test of the five-second pause takes no time.
    TBootResult Run() {
        Outcome = BootSwap(
            Boxes, Options, [this] { ++Saves; }, [this](std::chrono::milliseconds wait) { Waits.push_back(wait); });
        return Outcome.Result;
    }
    void SwapOnly() { Options.BootOpts |= store::boSwapOnly; }

    // The script creates the log on its first run, so a missing file means that no restart took
    // place.
    std::string Restarts() const {
        return std::filesystem::exists(RestartLog) ? dos::testing::ReadFile(RestartLog) : std::string();
    }
    // Drive C holds old boot files and older backups, and the configuration new texts.
    void ArrangeOldBootFiles() {
        for (const auto& entry : std::filesystem::directory_iterator(DriveC)) {
            // Rights are given back first because an earlier case may have left a read-only entry.
            // Links are left out, since permissions() follows a link and would change the device
            // behind it; remove_all takes away the link itself and leaves its target.
            if (!entry.is_symlink()) {
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add);
            }
            std::filesystem::remove_all(entry.path());
        }
        // The four texts differ from each other and from the new ones, so a file that ends up
        // under the wrong name shows in the comparison.
        WriteC("AUTOEXEC.BAT", "old autoexec");
        WriteC("CONFIG.SYS", "old config");
        WriteC("AUTOEXEC.BAK", "older autoexec");
        WriteC("CONFIG.BAK", "older config");
        UseConfiguration("Network", "PATH C:\\DOS\r\n", "FILES=30\r\n");
    }

    // Every entry of drive C's root: a file with its text, a folder or link marked as such.
    std::map<std::string, std::string> DriveCEntries() const {
        // The map sorts by name, so two snapshots compare equal whatever order the directory is
        // read in.
        std::map<std::string, std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(DriveC)) {
            const std::string name = entry.path().filename().string();
            // The link test has to come first: is_directory follows links, and reading a link to a
            // FIFO as a file would block the test.
            if (entry.is_symlink()) {
                entries[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
            } else if (entry.is_directory()) {
                entries[name] = "folder";
            } else {
                entries[name] = ReadC(name);
            }
        }
        return entries;
    }

    std::filesystem::path RestartLog;
    boot::TBootOutcome Outcome;
    int Saves = 0;
    std::vector<std::chrono::milliseconds> Waits;
};

TEST_F(BootSwapTest, CancelledQuestionWritesNothingAndTakesTheHintAway) {
    struct Case {
        bool SwapOnly;
        std::string Question;
        uint16_t HelpContext;
    };
    for (const Case& c :
         {Case{false, BootQuestion, commands::hcRebooting}, Case{true, SwapQuestion, commands::hcSwapping}}) {
        SCOPED_TRACE(c.Question);
        // Both rounds share one fixture, so what the first round recorded is cleared before the
        // second.
        Boxes.Boxes.clear();
        Boxes.HelpContexts.clear();
        Options.BootOpts = c.SwapOnly ? store::boSwapOnly : 0;
        UseConfiguration("Network", "PATH C:\\DOS\r\n", "FILES=30\r\n");

        EXPECT_EQ(Run(), TBootResult::Cancelled);

        EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{{c.Question, ConfirmBox}}));
        // The hint is set for the question, and the 0 after it takes it away again.
        EXPECT_EQ(Boxes.HelpContexts, (std::vector<uint16_t>{c.HelpContext, 0}));
        EXPECT_FALSE(ExistsC("AUTOEXEC.BAT"));
        EXPECT_FALSE(ExistsC("CONFIG.SYS"));
        EXPECT_EQ(Saves, 0);
        EXPECT_EQ(Restarts(), "");
    }
}

TEST_F(BootSwapTest, BootWritesBothTextsSavesAndRestartsWarm) {
    // No final line break, and each editor's gap in the middle of its text.
    UseConfiguration("Network", "@ECHO OFF\r\nPATH C:\\DOS", "FILES=30\r\nBUFFERS=20", 5, 12);
    // With the cursor at 5 the editor holds the text in two pieces around its gap. Writing the
    // buffer straight out would put the gap's bytes into the file, so the test first makes sure
    // that there is a gap.
    ASSERT_EQ(AutoexecEditor().CurPtr, 5);
    ASSERT_GT(AutoexecEditor().GapLen, 0);
    WriteC("AUTOEXEC.BAT", "old autoexec");
    Boxes.Answers = {tv::cmOK};
    std::string autoexecAtSave;
    // Looks at the disk at the moment of the save. The new text must already be there and the
    // restart log still empty, which fixes the order: boot files, saves, restart.
    const auto saveAtExit = [&] {
        ++Saves;
        autoexecAtSave = ReadC("AUTOEXEC.BAT");
        EXPECT_EQ(Restarts(), "");
    };

    // Called directly and not through Run, because Run's save callback only counts.
    const boot::TBootOutcome outcome = BootSwap(Boxes, Options, saveAtExit, [](std::chrono::milliseconds) {});
    EXPECT_EQ(outcome.Result, TBootResult::Restarted);

    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{{BootQuestion, ConfirmBox}}));
    EXPECT_EQ(ReadC("AUTOEXEC.BAT"), "@ECHO OFF\r\nPATH C:\\DOS");
    EXPECT_EQ(ReadC("CONFIG.SYS"), "FILES=30\r\nBUFFERS=20");
    EXPECT_EQ(ReadC("AUTOEXEC.BAK"), "old autoexec");
    // Drive C held no CONFIG.SYS before the run, so there was nothing to back up.
    EXPECT_FALSE(ExistsC("CONFIG.BAK"));
    EXPECT_EQ(Saves, 1);
    EXPECT_EQ(autoexecAtSave, "@ECHO OFF\r\nPATH C:\\DOS");
    EXPECT_EQ(Restarts(), "warm\n");
    EXPECT_EQ(outcome.Restart.Outcome, dos::RestartOutcome::Exited);
    EXPECT_FALSE(outcome.Restart.Failed());
    // The BIOS reads this word after a restart, and the warm value makes it skip the memory test.
    EXPECT_EQ(Machine->BiosData().ResetFlag(), dos::WarmStartFlag);
    // The restart leaves the hint standing: nothing is drawn after it.
    EXPECT_EQ(Boxes.HelpContexts, (std::vector<uint16_t>{commands::hcRebooting}));
    EXPECT_TRUE(EditorDialogCalls().empty());
    EXPECT_FALSE(AutoexecEditor().Modified);
}

TEST_F(BootSwapTest, MemoryTestRestartsColdWithTheResetFlagUnchanged) {
    // Added to the fixture's options rather than assigned, so the other settings stay as they are.
    Options.BootOpts |= store::boMemoryTest;
    UseConfiguration("Network", "A", "B");
    Boxes.Answers = {tv::cmOK};

    EXPECT_EQ(Run(), TBootResult::Restarted);

    EXPECT_EQ(Restarts(), "cold\n");
    EXPECT_EQ(Machine->BiosData().ResetFlag(), 0);
}

TEST_F(BootSwapTest, SwapOnlyWritesBothFilesAndGoesOn) {
    SwapOnly();
    UseConfiguration("Network", "SET A=1\r\n", "DOS=HIGH\r\n");
    // Set in one editor and left clear in the other: a swap must neither clear the flag nor set
    // it, and the two checks at the end cover one direction each.
    AutoexecEditor().Modified = true;
    Boxes.Answers = {tv::cmOK};

    EXPECT_EQ(Run(), TBootResult::Swapped);

    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{{SwapQuestion, ConfirmBox}}));
    EXPECT_EQ(ReadC("AUTOEXEC.BAT"), "SET A=1\r\n");
    EXPECT_EQ(ReadC("CONFIG.SYS"), "DOS=HIGH\r\n");
    // The program goes on running after a swap, so neither the saves nor the restart are due.
    EXPECT_EQ(Saves, 0);
    EXPECT_EQ(Restarts(), "");
    EXPECT_EQ(Boxes.HelpContexts, (std::vector<uint16_t>{commands::hcSwapping, 0}));
    EXPECT_TRUE(AutoexecEditor().Modified);
    EXPECT_FALSE(ConfigEditor().Modified);
}

TEST_F(BootSwapTest, EmptyTextAsksAgainAlsoWhenSwapping) {
    SwapOnly();
    WriteC("CONFIG.SYS", "FILES=30\r\n");

    UseConfiguration("Network", "PATH C:\\DOS\r\n", "");
    // One empty text is enough for the second question. Cancelling there also keeps back
    // AUTOEXEC.BAT, whose text is not empty.
    Boxes.Answers = {tv::cmOK, tv::cmCancel};
    EXPECT_EQ(Run(), TBootResult::Cancelled);
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{{SwapQuestion, ConfirmBox}, {InvalidQuestion, InvalidBox}}));
    EXPECT_EQ(ReadC("CONFIG.SYS"), "FILES=30\r\n");
    EXPECT_FALSE(ExistsC("AUTOEXEC.BAT"));

    Boxes.Answers = {tv::cmOK, tv::cmOK};
    EXPECT_EQ(Run(), TBootResult::Swapped);
    EXPECT_TRUE(ExistsC("CONFIG.SYS"));
    // Once confirmed, an empty text gives a file of zero length. The old file is not simply
    // deleted: its text moves to CONFIG.BAK.
    EXPECT_EQ(ReadC("CONFIG.SYS"), "");
    EXPECT_EQ(ReadC("CONFIG.BAK"), "FILES=30\r\n");
    EXPECT_EQ(ReadC("AUTOEXEC.BAT"), "PATH C:\\DOS\r\n");
}

TEST_F(BootSwapTest, BackupReplacesTheOldBackupOnlyWhenAsked) {
    SwapOnly();
    UseConfiguration("Network", "new", "new config");
    WriteC("AUTOEXEC.BAT", "current");
    WriteC("AUTOEXEC.BAK", "older");
    WriteC("CONFIG.SYS", "current config");

    // This option asks for backups of other files, so the boot files are replaced without one and
    // the older AUTOEXEC.BAK stays.
    Options.Backup = store::bkListFiles;
    Boxes.Answers = {tv::cmOK};
    EXPECT_EQ(Run(), TBootResult::Swapped);
    EXPECT_EQ(ReadC("AUTOEXEC.BAK"), "older");
    EXPECT_FALSE(ExistsC("CONFIG.BAK"));

    // The first run left "new" here, so the file gets a text of its own again, to be told apart in
    // the backup.
    WriteC("AUTOEXEC.BAT", "current");
    Options.Backup = store::bkBootFiles;
    Boxes.Answers = {tv::cmOK};
    EXPECT_EQ(Run(), TBootResult::Swapped);
    EXPECT_EQ(ReadC("AUTOEXEC.BAK"), "current");
    EXPECT_EQ(ReadC("AUTOEXEC.BAT"), "new");
    // CONFIG.SYS was not reset between the runs. It still held "new config" from the first one,
    // and that is what its backup now contains.
    EXPECT_EQ(ReadC("CONFIG.BAK"), "new config");
    EXPECT_EQ(ReadC("CONFIG.SYS"), "new config");
}

TEST_F(BootSwapTest, DeclinedOverwriteAfterAFailedBackupChangesNeitherFile) {
    SwapOnly();
    UseConfiguration("Network", "new", "new config");
    WriteC("AUTOEXEC.BAT", "current");
    WriteC("CONFIG.SYS", "current config");
    // A folder of that name can be neither deleted as a file nor renamed over.
    std::filesystem::create_directories(DriveC / "AUTOEXEC.BAK");
    // The question names both files by their DOS paths and comes after the swap question, so it
    // takes the second queued answer.
    const TBox question{"Cannot make the backup file C:\\AUTOEXEC.BAK. Overwrite C:\\AUTOEXEC.BAT anyway?", InvalidBox};

    // Declining for AUTOEXEC.BAT also leaves CONFIG.SYS alone, although its own backup could have
    // been made: the two files are replaced together or not at all.
    Boxes.Answers = {tv::cmOK, tv::cmCancel};
    EXPECT_EQ(Run(), TBootResult::NotReplaced);
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{{SwapQuestion, ConfirmBox}, question, {NotSwappedBox, ErrorOk}}));
    EXPECT_EQ(ReadC("AUTOEXEC.BAT"), "current");
    EXPECT_EQ(ReadC("CONFIG.SYS"), "current config");
    EXPECT_FALSE(ExistsC("CONFIG.BAK"));
    EXPECT_EQ(Boxes.HelpContexts, (std::vector<uint16_t>{commands::hcSwapping, 0}));

    // Overwriting anyway replaces the file without a backup; the other keeps its own.
    Boxes.Answers = {tv::cmOK, tv::cmOK};
    EXPECT_EQ(Run(), TBootResult::Swapped);
    EXPECT_EQ(ReadC("AUTOEXEC.BAT"), "new");
    EXPECT_EQ(ReadC("CONFIG.SYS"), "new config");
    EXPECT_EQ(ReadC("CONFIG.BAK"), "current config");
    // The folder that blocked the backup is still there; overwriting anyway does not clear it out
    // of the way.
    EXPECT_TRUE(std::filesystem::is_directory(DriveC / "AUTOEXEC.BAK"));
}

TEST_F(BootSwapTest, InvalidBootDirectoryStopsBeforeTheSavesAndTheRestart) {
    Options.BootDir = "C:\\NOWHERE";
    UseConfiguration("Network", "A", "B");
    Boxes.Answers = {tv::cmOK};

    // The question comes before the path is checked. The error then appears once, for the first
    // file, and not again for CONFIG.SYS.
    EXPECT_EQ(Run(), TBootResult::NotReplaced);

    EXPECT_EQ(Boxes.Boxes,
              (std::vector<TBox>{
                  {BootQuestion, ConfirmBox}, {"Invalid Path to AUTOEXEC.BAT", ErrorOk}, {NotBootedBox, ErrorOk}}));
    // Nothing but the program directory the machine makes.
    EXPECT_EQ(DriveCEntries(), (std::map<std::string, std::string>{{"KELVA", "folder"}}));
    EXPECT_EQ(Saves, 0);
    EXPECT_EQ(Restarts(), "");
    EXPECT_EQ(Boxes.HelpContexts, (std::vector<uint16_t>{commands::hcRebooting, 0}));
}

// Boot files that cannot be replaced, with and without backups: the error for the file,
// then the box; both files and their backups exactly as they were, no saves, no restart.
TEST_F(BootSwapTest, AFileThatCannotBeReplacedLeavesBothAsTheyWere) {
    // Arrange sets up the obstacle on top of the old boot files, and Error is the one editor
    // message expected from it.
    struct Case {
        std::string Name;
        std::function<void()> Arrange;
        TEditorDialogCall Error;
    };
    const TEditorDialogCall autoexecCreate{editor::edCreateError, "C:\\AUTOEXEC.BAT"};
    const TEditorDialogCall configCreate{editor::edCreateError, "C:\\CONFIG.SYS"};
    const TEditorDialogCall autoexecWrite{editor::edWriteError, "C:\\AUTOEXEC.BAT"};
    const TEditorDialogCall configWrite{editor::edWriteError, "C:\\CONFIG.SYS"};
    // FailNextFileOperations takes the operation, the number of failures and how many operations
    // to let pass first, so "1, 1" spares the first file and hits the second. The disk limits
    // follow from the texts: "PATH C:\DOS" with its line break is 13 bytes and "FILES=30" with its
    // own is 10. A limit of 4 stops the first text; 14 takes the first, leaves 1 byte and stops
    // the second.
    const std::vector<Case> cases = {
        {"a folder in its place",
         [this] {
             // The file has to go first, because create_directories fails where a plain file has
             // the name.
             std::filesystem::remove(DriveC / "AUTOEXEC.BAT");
             std::filesystem::create_directories(DriveC / "AUTOEXEC.BAT");
         },
         autoexecCreate},
        // A device is never replaced by a file: a private one (a FIFO where devices cannot be
        // made), never the host's.
        {"a link to a device",
         [this] {
             std::filesystem::remove(DriveC / "CONFIG.SYS");
             // The device lies outside drive C's root, so the snapshot lists the link alone. It
             // outlasts the clearing of drive C, and the second round finds it again, hence the
             // test for existence.
             const std::filesystem::path device = Temp.Path / "full";
             if (!std::filesystem::exists(device) && ::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0) {
                 ::mkfifo(device.c_str(), 0666);
             }
             std::filesystem::create_symlink(device, DriveC / "CONFIG.SYS");
         },
         configCreate},
        {"a read-only file",
         [this] { std::filesystem::permissions(DriveC / "CONFIG.SYS", std::filesystem::perms::owner_read); },
         configCreate},
        {"no file can be created", [] { dos::FailNextFileOperations(dos::FileOperation::Create, 1); }, autoexecCreate},
        {"the second file cannot be created", [] { dos::FailNextFileOperations(dos::FileOperation::Create, 1, 1); },
         configCreate},
        {"a write error", [] { dos::FailNextFileOperations(dos::FileOperation::Write, 1); }, autoexecWrite},
        {"a disk that fills up with the first text", [] { dos::LimitDiskSpace(4); }, autoexecWrite},
        {"a disk that fills up with the second text", [] { dos::LimitDiskSpace(14); }, configWrite},
    };
    for (const bool backups : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name + (backups ? ", with backups" : ", without backups"));
            // Made anew for each case, so that a fault one case did not use up does not reach the
            // next.
            dos::ScopedFileFaults faults;
            ArrangeOldBootFiles();
            Options.Backup = backups ? store::bkBootFiles : 0;
            // Runs after the old files are laid out, so an injected fault meets the replacement
            // and not the preparation.
            c.Arrange();
            // Taken after Arrange, because several cases change drive C themselves: the run has to
            // preserve the arranged state, folder or link included.
            const auto before = DriveCEntries();
            EditorDialogCalls().clear();
            Boxes.Boxes.clear();
            Saves = 0;
            Boxes.Answers = {tv::cmOK};

            EXPECT_EQ(Run(), TBootResult::NotReplaced);

            // Exactly one message: after the first failure the other file brings no error of its
            // own.
            EXPECT_EQ(EditorDialogCalls(), std::vector<TEditorDialogCall>{c.Error});
            EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{{BootQuestion, ConfirmBox}, {NotBootedBox, ErrorOk}}));
            // Comparing the whole root also catches temporary files left behind and backups that
            // were moved or lost.
            EXPECT_EQ(DriveCEntries(), before);
            EXPECT_EQ(Saves, 0);
            EXPECT_EQ(Restarts(), "");
        }
    }
}

// Every move of the replacement failing in turn: each failure takes back what was done, up
// to the first run in which nothing fails.
TEST_F(BootSwapTest, EachFailingMoveIsTakenBack) {
    for (const bool backups : {true, false}) {
        SCOPED_TRACE(backups ? "with backups" : "without backups");
        Options.Backup = backups ? store::bkBootFiles : 0;
        // Set by the first run that is not refused, which ends the search for this backup setting.
        bool replaced = false;
        // With skip at 0 the first move fails, with 1 the second, and so on, until skip exceeds
        // the number of moves and the run succeeds. The limit of 20 ends the loop if that never
        // happens; the check after it then fails.
        for (unsigned skip = 0; skip < 20 && !replaced; ++skip) {
            SCOPED_TRACE("moves before the failure: " + std::to_string(skip));
            dos::ScopedFileFaults faults;
            ArrangeOldBootFiles();
            const auto before = DriveCEntries();
            EditorDialogCalls().clear();
            // The successful run of the round with backups leaves a log behind, which would spoil
            // the check for no restart in the next round.
            std::filesystem::remove(RestartLog);
            // The first answer confirms the restart. The second declines to overwrite without a
            // backup, should the failing move be the one that makes it, so such a run also ends as
            // NotReplaced.
            Boxes.Answers = {tv::cmOK, tv::cmCancel};
            dos::FailNextFileOperations(dos::FileOperation::Rename, 1, skip);

            const TBootResult result = Run();

            if (result == TBootResult::NotReplaced) {
                EXPECT_EQ(DriveCEntries(), before);
                EXPECT_EQ(Restarts(), "");
                continue;
            }
            replaced = true;
            EXPECT_EQ(result, TBootResult::Restarted);
            // Starting from the old state means that an entry not named below must be unchanged.
            // Without backups that includes the two older .BAK files.
            auto after = before;
            after["AUTOEXEC.BAT"] = "PATH C:\\DOS\r\n";
            after["CONFIG.SYS"] = "FILES=30\r\n";
            if (backups) {
                after["AUTOEXEC.BAK"] = "old autoexec";
                after["CONFIG.BAK"] = "old config";
            }
            EXPECT_EQ(DriveCEntries(), after);
        }
        EXPECT_TRUE(replaced);
    }
}

TEST_F(BootSwapTest, OldTextsLeftUnderTemporaryNamesWhenTheyCannotBeDeleted) {
    Options.Backup = 0;
    ArrangeOldBootFiles();
    dos::ScopedFileFaults faults;
    // Two failures, one for each old text. Without backups these texts are of no further use once
    // the new files are in place, so failing to delete them neither brings a message nor stops the
    // restart.
    dos::FailNextFileOperations(dos::FileOperation::Erase, 2);
    Boxes.Answers = {tv::cmOK};

    EXPECT_EQ(Run(), TBootResult::Restarted);

    EXPECT_EQ(ReadC("AUTOEXEC.BAT"), "PATH C:\\DOS\r\n");
    // The old texts stay readable under numbered extensions, and the names AUTOEXEC.BAT and
    // CONFIG.SYS already hold the new ones.
    EXPECT_EQ(ReadC("AUTOEXEC.$01"), "old autoexec");
    EXPECT_EQ(ReadC("CONFIG.$01"), "old config");
    EXPECT_TRUE(EditorDialogCalls().empty());
}

TEST_F(BootSwapTest, TemporaryNamesInUseAreLeftAlone) {
    SwapOnly();
    Options.Backup = 0;
    UseConfiguration("Network", "new", "new config");
    // A file that already has a temporary name of this pattern belongs to someone else, so the
    // replacement has to pick another number.
    WriteC("AUTOEXEC.$00", "someone's");
    // DOS names ignore case. The file must be found under its lower-case host name and keep that
    // spelling, with no second AUTOEXEC.BAT beside it.
    WriteC("autoexec.bat", "current");
    Boxes.Answers = {tv::cmOK};

    EXPECT_EQ(Run(), TBootResult::Swapped);

    EXPECT_EQ(DriveCEntries(), (std::map<std::string, std::string>{{"AUTOEXEC.$00", "someone's"},
                                                                   {"autoexec.bat", "new"},
                                                                   {"CONFIG.SYS", "new config"},
                                                                   {"KELVA", "folder"}}));
}

TEST_F(BootSwapTest, MissingBootFilesAreWrittenToTheBootDirectoryWithoutAMessage) {
    // The closing backslash must be accepted, as the form without it is in the other tests. The
    // folder has to exist, or the run would stop with the invalid path message.
    Options.BootDir = "C:\\BOOT\\";
    std::filesystem::create_directories(DriveC / "BOOT");
    SwapOnly();
    UseConfiguration("Network", "A", "B");
    Boxes.Answers = {tv::cmOK};

    EXPECT_EQ(Run(), TBootResult::Swapped);

    EXPECT_EQ(Boxes.Boxes.size(), 1U);
    EXPECT_EQ(ReadC("BOOT/AUTOEXEC.BAT"), "A");
    EXPECT_EQ(ReadC("BOOT/CONFIG.SYS"), "B");
}

TEST_F(BootSwapTest, LongBootDirectoryKeepsTheWholeFileNames) {
    // "C:\", 64 letters and "\AUTOEXEC.BAT" make 3 + 64 + 13 = 80 characters. A path cut short on
    // the way would lose the end of the file name.
    const std::string folder(64, 'D');
    std::filesystem::create_directories(DriveC / folder);
    Options.BootDir = "C:\\" + folder;
    SwapOnly();
    UseConfiguration("Network", "new", "new config");
    WriteC(folder + "/AUTOEXEC.BAT", "current");
    Boxes.Answers = {tv::cmOK};

    EXPECT_EQ(Run(), TBootResult::Swapped);

    EXPECT_EQ(ReadC(folder + "/AUTOEXEC.BAT"), "new");
    EXPECT_EQ(ReadC(folder + "/AUTOEXEC.BAK"), "current");
    EXPECT_EQ(ReadC(folder + "/CONFIG.SYS"), "new config");
    // The three are AUTOEXEC.BAT, its backup and CONFIG.SYS, so no temporary file is left over.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DriveC / folder), {}), 3);
}

TEST_F(BootSwapTest, NoCurrentConfigurationDoesNothing) {
    // UseConfiguration was not called. The run ends before the question and before the hint is
    // set, so there is no hint to take away either.
    EXPECT_EQ(Run(), TBootResult::Cancelled);
    EXPECT_TRUE(Boxes.Boxes.empty());
    EXPECT_TRUE(Boxes.HelpContexts.empty());
}

// The flush program and the restart program log into one file of drive C.
class FlushTest : public BootSwapTest {
protected:
    void SetUp() override {
        BootSwapTest::SetUp();
        Log = DriveC / "log.txt";
        dos::testing::WriteScript(DriveC / "FLUSH", "echo \"flush $*\" >> '" + Log.string() + "'\n");
        // Replaces the restart script of the base fixture, so Restarts() stays empty in these
        // tests. With both programs writing to one log, the order of its lines is the order in
        // which they ran.
        dos::testing::WriteScript(Folder / "restart", "echo \"restart $1\" >> '" + Log.string() + "'\n");
        Options.BootOpts |= store::boCacheFlush;
        UseConfiguration("Network", "A", "B");
        // Enough for one run; a test that runs again has to queue another answer.
        Boxes.Answers = {tv::cmOK};
    }

    std::filesystem::path Log;
};

TEST_F(FlushTest, FlushRunsOnTheProgramScreenAndTheRestartProgramOnTheGivenBackTerminal) {
    Options.FlushCommand = "C:\\FLUSH /C /X";
    // The first hook runs when the screen is given back, and its line in the log shows where that
    // falls between the two programs. The temporary stream closes at the end of the statement, so
    // the line is on disk before the restart script appends its own.
    Machine->SetScreenHooks([this] { std::ofstream(Log, std::ios::app) << "screen given back\n"; }, [] {});

    EXPECT_EQ(Run(), TBootResult::Restarted);

    EXPECT_EQ(dos::testing::ReadFile(Log), "flush /C /X\nscreen given back\nrestart warm\n");
    EXPECT_TRUE(Waits.empty());
}

TEST_F(FlushTest, FlushProgramThatCannotStartCostsTheWaitThenRestarts) {
    // Neither program is on the test drive: one is missing from the root, the other lies in a
    // folder that does not exist.
    for (const std::string command : {"C:\\NOFLUSH", "C:\\DOS\\SMARTDRV.EXE /C"}) {
        SCOPED_TRACE(command);
        std::filesystem::remove(Log);
        Waits.clear();
        Boxes.Answers = {tv::cmOK};
        Options.FlushCommand = command;
        Options.BootOpts |= store::boMemoryTest;

        EXPECT_EQ(Run(), TBootResult::Restarted);

        // One wait for each failed start, after which the restart goes ahead without the flush.
        EXPECT_EQ(Waits, (std::vector<std::chrono::milliseconds>{boot::FlushFailureWait}));
        EXPECT_EQ(dos::testing::ReadFile(Log), "restart cold\n");
    }
    EXPECT_EQ(boot::FlushFailureWait, std::chrono::milliseconds(5000));
}

TEST_F(FlushTest, FlushCommandWithoutABlankIsTheProgramAlone) {
    Options.FlushCommand = "C:\\FLUSH";

    EXPECT_EQ(Run(), TBootResult::Restarted);

    // The blank after "flush" comes from the script, which puts one before its arguments even when
    // there are none.
    EXPECT_EQ(dos::testing::ReadFile(Log), "flush \nrestart warm\n");
    EXPECT_TRUE(Waits.empty());
}

TEST_F(FlushTest, NoFlushWithoutTheOptionOrWhenSwapping) {
    Options.FlushCommand = "C:\\FLUSH /C";
    // Assigning 0 also removes the flush option that SetUp turned on, although a command is still
    // set.
    Options.BootOpts = 0;
    EXPECT_EQ(Run(), TBootResult::Restarted);
    EXPECT_EQ(dos::testing::ReadFile(Log), "restart warm\n");

    std::filesystem::remove(Log);
    // With both options set the swap wins: neither program runs, so the log is not even created.
    Options.BootOpts = store::boCacheFlush | store::boSwapOnly;
    Boxes.Answers = {tv::cmOK};
    EXPECT_EQ(Run(), TBootResult::Swapped);
    EXPECT_FALSE(std::filesystem::exists(Log));
}

TEST(SplitFlushCommand, SplitsAtTheFirstBlank) {
    struct Case {
        std::string Command, Program, Arguments;
    };
    // The first blank ends the program and is dropped; later ones stay in the arguments, as in "/C
    // /X". A leading blank is therefore the split point and leaves the program empty.
    for (const Case& c : {Case{"C:\\DOS\\SMARTDRV.EXE /C", "C:\\DOS\\SMARTDRV.EXE", "/C"},
                          Case{"C:\\FLUSH /C /X", "C:\\FLUSH", "/C /X"}, Case{"C:\\FLUSH", "C:\\FLUSH", ""},
                          Case{" C:\\FLUSH", "", "C:\\FLUSH"}, Case{"", "", ""}}) {
        const boot::TFlushCommand split = boot::SplitFlushCommand(c.Command);
        EXPECT_EQ(split.Program, c.Program) << c.Command;
        EXPECT_EQ(split.Arguments, c.Arguments) << c.Command;
    }
}

}  // namespace
}  // namespace boottest
