/*
 * Opens, edits, saves and closes files through a file editor and checks the bytes, names, modes
 * and links on the disk afterwards. Prompts go to a script: Answers and SaveAsNames hold replies
 * set in advance, and Calls records the prompts with code and name, so a test can also prove that
 * nothing was asked. EditorFlags decides whether a save makes a backup, so a test that depends on
 * it sets it before saving. The last tests reload editors from a stream image, which brings back
 * the name and the selection but not the text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "commands/commands.h"
#include "edit_window_fixture.h"
#include "editor/editor_windows.h"
#include "editor/machine_context.h"
#include "editor_fixture.h"
#include "tv/memory_stream.h"

namespace {

using edtest::EditWindowTest;
using edtest::Script;
using namespace editor;
using namespace commands;

using FileEditorTest = EditWindowTest;

// Every byte value, bare LFs, a CR LF and no line break at the end.
std::string AwkwardBytes() {
    std::string bytes = "first\r\nsecond\nthird\r\n\t";
    // The counter is an int because an eight-bit one would never reach 256 and the loop would not
    // end.
    for (int c = 0; c < 256; ++c) bytes.push_back(static_cast<char>(c));
    return bytes + "last";
}

TEST_F(FileEditorTest, LoadsAndSavesTheBytesAsTheyAre) {
    EditorFlags &= ~efBackupFiles;
    const std::string bytes = AwkwardBytes();
    Put("notes.txt", bytes);
    auto ed = Open("notes.txt");
    ASSERT_TRUE(ed->Valid(tv::cmValid));
    // The name becomes a full DOS path in upper case although the file was opened in lower case.
    EXPECT_EQ(ed->FileName, "C:\\NOTES.TXT");
    EXPECT_EQ(ed->Text(), bytes);
    EXPECT_FALSE(ed->Modified);

    edtest::Type(*ed, "X");
    ASSERT_TRUE(ed->Modified);
    ASSERT_TRUE(ed->Save());
    EXPECT_EQ(Get("notes.txt"), "X" + bytes);
    EXPECT_FALSE(ed->Modified);
    EXPECT_TRUE(Script().Calls.empty());
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(dos::testing::EntriesBesideProgramDir(DriveC), 1);
}

TEST_F(FileEditorTest, LoadRefusesFilesBeyondTheLimitAndMissingFiles) {
    Put("full.txt", std::string(MaxBufLength, 'a'));
    Put("over.txt", std::string(MaxBufLength + 1, 'a'));
    auto full = Open("full.txt");
    EXPECT_TRUE(full->Valid(tv::cmValid));
    EXPECT_EQ(full->BufLen, MaxBufLength);
    EXPECT_TRUE(Script().Calls.empty());

    // One byte over the limit is refused as a whole, not cut to fit, and raises the out-of-memory
    // prompt. A missing file raises a read error with its full name.
    auto over = Open("over.txt");
    EXPECT_FALSE(over->Valid(tv::cmValid));
    EXPECT_EQ(over->BufLen, 0);
    auto missing = Open("gone.txt");
    EXPECT_FALSE(missing->Valid(tv::cmValid));
    ASSERT_EQ(Script().Calls.size(), 2u);
    EXPECT_EQ(Script().Calls[0].Code, edOutOfMemory);
    EXPECT_EQ(Script().Calls[1].Code, edReadError);
    EXPECT_EQ(Script().Calls[1].Name, "C:\\GONE.TXT");
}

TEST_F(FileEditorTest, AHostNameBeyondAsciiOpensSavesAndBacksUpUnderItsOwnName) {
    EditorFlags |= efBackupFiles;
    // The host name is UTF-8, where C3 A9 is the same letter as the editor's byte 82h. Saving must
    // find this file again and not create one from the typed name.
    Put("caf\xC3\xA9.bat", "old");
    auto ed = Open("CAF\x82.BAT");  // as typed: é is 82h
    ASSERT_TRUE(ed->Valid(tv::cmValid));
    EXPECT_EQ(ed->Text(), "old");
    edtest::Type(*ed, "new ");
    ASSERT_TRUE(ed->Save());
    EXPECT_EQ(Get("caf\xC3\xA9.bat"), "new old");
    EXPECT_EQ(Get("caf\xC3\xA9.BAK"), "old") << "the backup keeps the name as the disk spells it";
    EXPECT_FALSE(Exists("CAF\xC3\xA9.BAK"));
    EXPECT_FALSE(Exists("CAF\xC3\xA9.BAT")) << "no second file under the typed spelling";
}

TEST_F(FileEditorTest, BackupKeepsThePreviousContentsOnlyWhenBackupsAreOn) {
    Put("A/B.TXT", "old");
    Put("A/B.BAK", "older");
    EditorFlags &= ~efBackupFiles;
    auto ed = Open("C:\\A\\B.TXT");
    edtest::Type(*ed, "1");
    ASSERT_TRUE(ed->Save());
    EXPECT_EQ(Get("A/B.TXT"), "1old");
    EXPECT_EQ(Get("A/B.BAK"), "older");

    EditorFlags |= efBackupFiles;
    // The cursor still stands behind the 1, so the text becomes 12old. The backup gets 1old, the
    // contents before this save, and replaces the older one.
    edtest::Type(*ed, "2");
    ASSERT_TRUE(ed->Save());
    EXPECT_EQ(Get("A/B.TXT"), "12old");
    EXPECT_EQ(Get("A/B.BAK"), "1old");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(DriveC / "A")) ++entries;
    EXPECT_EQ(entries, 2) << "no temporary file is left behind";
}

TEST_F(FileEditorTest, SaveWithABackupKeepsTheFilesModeAndItsLink) {
    namespace fs = std::filesystem;
    EditorFlags |= efBackupFiles;
    Put("RUN.SH", "echo old\n");
    ::chmod(HostOf("RUN.SH").c_str(), 0750);
    auto script = Open("RUN.SH");
    edtest::Type(*script, "#");
    ASSERT_TRUE(script->Save());
    struct stat saved {};
    ASSERT_EQ(::stat(HostOf("RUN.SH").c_str(), &saved), 0);
    // The mask drops the file type bits of st_mode and leaves the permission bits to compare.
    EXPECT_EQ(saved.st_mode & 07777, 0750u);
    EXPECT_EQ(Get("RUN.BAK"), "echo old\n");

    // A link keeps leading to the file, which gets the new text.
    Put("REAL/TARGET.TXT", "old");
    fs::create_symlink(HostOf("REAL/TARGET.TXT"), HostOf("LINK.TXT"));
    auto linked = Open("LINK.TXT");
    edtest::Type(*linked, "new ");
    ASSERT_TRUE(linked->Save());
    EXPECT_TRUE(fs::is_symlink(HostOf("LINK.TXT")));
    EXPECT_EQ(Get("REAL/TARGET.TXT"), "new old");
    // The backup is named after the link and lies beside it, not beside the target.
    EXPECT_EQ(Get("LINK.BAK"), "old");
}

TEST_F(FileEditorTest, AFileAnotherProgramChangedIsOverwrittenOnlyWhenTheUserSaysSo) {
    EditorFlags &= ~efBackupFiles;
    Put("NOTES.TXT", "old");
    auto ed = Open("NOTES.TXT");
    edtest::Type(*ed, "mine ");
    Put("NOTES.TXT", "the other program's text");
    // No must lose nothing on either side: the disk keeps the other program's text, and the editor
    // keeps its own and stays modified.
    Script().Answers = {tv::cmNo};
    EXPECT_FALSE(ed->Save());
    ASSERT_EQ(Script().Calls.size(), 1u);
    EXPECT_EQ(Script().Calls[0].Code, edChangedOnDisk);
    EXPECT_EQ(Script().Calls[0].Name, ed->FileName);
    EXPECT_EQ(Get("NOTES.TXT"), "the other program's text");
    EXPECT_TRUE(ed->Modified);

    Script().Answers = {tv::cmYes};
    ASSERT_TRUE(ed->Save());
    EXPECT_EQ(Get("NOTES.TXT"), "mine old");
    // Its own save is the version it holds: no question next time.
    edtest::Type(*ed, "x");
    ASSERT_TRUE(ed->Save());
    // The two calls belong to the two earlier saves, so the third asked nothing.
    EXPECT_EQ(Script().Calls.size(), 2u);
}

TEST_F(FileEditorTest, BackupOfABackupFileIsTheFileItself) {
    EditorFlags |= efBackupFiles;
    Put("KEEP.BAK", "old");
    // The backup name of KEEP.BAK is KEEP.BAK again, so the new text must win and no copy of the
    // old one remains.
    auto ed = Open("KEEP.BAK");
    edtest::Type(*ed, "new ");
    ASSERT_TRUE(ed->Save());
    EXPECT_EQ(Get("KEEP.BAK"), "new old");
}

// RemoveDrive picks one of two ways to make a save fail, and Backups sets whether backups are on
// at the time.
struct FailedSaveCase {
    const char* Name;
    bool Backups;
    bool RemoveDrive;  // else the file is made read-only
};

// GoogleTest finds this function by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const FailedSaveCase& test, std::ostream* out) { *out << test.Name; }

class FailedSave : public FileEditorTest, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSave, KeepsTheOldFileAndTheModifiedText) {
    const FailedSaveCase& c = GetParam();
    const std::filesystem::path driveD = Temp.Path / "drive_d";
    dos::testing::WriteFile(driveD / "CONFIG.SYS", "FILES=20\r\n");
    // Drive D is a link among the devices. Removing the link takes the drive away but leaves the
    // file in driveD, so its contents can still be checked after the failed save.
    std::filesystem::create_directory_symlink(driveD, Devices() / "d:");
    if (c.Backups)
        EditorFlags |= efBackupFiles;
    else
        EditorFlags &= ~efBackupFiles;
    auto ed = Open("D:\\CONFIG.SYS");
    ASSERT_TRUE(ed->Valid(tv::cmValid));
    edtest::Type(*ed, "REM ");
    if (c.RemoveDrive) {
        std::filesystem::remove(Devices() / "d:");
    } else {
        ::chmod((driveD / "CONFIG.SYS").c_str(), 0444);
    }

    EXPECT_FALSE(ed->Save());
    ASSERT_EQ(Script().Calls.size(), 1u);
    EXPECT_EQ(Script().Calls[0].Code, edCreateError);
    EXPECT_EQ(Script().Calls[0].Name, "D:\\CONFIG.SYS");
    EXPECT_TRUE(ed->Modified);
    EXPECT_EQ(dos::testing::ReadFile(driveD / "CONFIG.SYS"), "FILES=20\r\n");
    EXPECT_FALSE(std::filesystem::exists(driveD / "CONFIG.BAK"));
    // Closing asks again.
    EXPECT_FALSE(ed->Valid(tv::cmClose));
    EXPECT_EQ(Script().Calls.back().Code, edSaveModify);
}

// The read-only file is listed with backups off, because with backups on the same save succeeds,
// as ReadOnlyFileWithBackupsBecomesTheBackup shows.
INSTANTIATE_TEST_SUITE_P(Cases, FailedSave,
                         ::testing::Values(FailedSaveCase{"MissingDrive", true, true},
                                           FailedSaveCase{"MissingDriveNoBackup", false, true},
                                           FailedSaveCase{"ReadOnlyFile", false, false}),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(FileEditorTest, AWritableFileInAFolderThatMayNotBeWrittenIsSavedWithoutABackup) {
    // The save below runs without root rights, so it must be allowed to pass through the folders
    // above the file.
    for (const std::filesystem::path& folder : {Temp.Path, Folder, DriveC}) ::chmod(folder.c_str(), 0755);
    EditorFlags |= efBackupFiles;
    Put("RO/F.TXT", "old");
    ::chmod(HostOf("RO/F.TXT").c_str(), 0666);
    ::chmod(HostOf("RO").c_str(), 0555);
    auto ed = Open("C:\\RO\\F.TXT");
    edtest::Type(*ed, "new ");
    // Mode bits do not hold root back, so with root rights the 0555 folder would block nothing.
    EXPECT_TRUE(dos::testing::WithoutRootRights([&ed] { return ed->Save(); }));
    EXPECT_EQ(Get("RO/F.TXT"), "new old");
    // A backup needs a new entry in the folder, which 0555 forbids, while the file itself can be
    // written in place. The mode is restored at the end, because entries of such a folder cannot
    // be deleted.
    EXPECT_FALSE(Exists("RO/F.BAK"));
    ::chmod(HostOf("RO").c_str(), 0755);
}

TEST_F(FileEditorTest, ReadOnlyFileWithBackupsBecomesTheBackup) {
    EditorFlags |= efBackupFiles;
    Put("RO.TXT", "old");
    ::chmod(HostOf("RO.TXT").c_str(), 0444);
    auto ed = Open("RO.TXT");
    edtest::Type(*ed, "new ");
    // Mode 0444 forbids writing into the file but not renaming it or creating another in its
    // folder, so the old file can step aside as RO.BAK.
    ASSERT_TRUE(ed->Save());
    EXPECT_EQ(Get("RO.TXT"), "new old");
    EXPECT_EQ(Get("RO.BAK"), "old");
}

// FileAfter is what DOC.TXT holds at the end. The file exists in the untitled cases too, so it
// also shows whether the untitled text was written to it.
struct CloseCase {
    const char* Name;
    bool Untitled;
    uint16_t Answer;
    bool Closes;
    const char* FileAfter;
};

void PrintTo(const CloseCase& test, std::ostream* out) { *out << test.Name; }

class CloseQuestion : public FileEditorTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestion, AnswersDecide) {
    const CloseCase& c = GetParam();
    EditorFlags &= ~efBackupFiles;
    Put("DOC.TXT", "text");
    auto ed = Open(c.Untitled ? "" : "DOC.TXT");
    EXPECT_TRUE(ed->Valid(tv::cmClose)) << "an unmodified text closes without a question";
    EXPECT_TRUE(Script().Calls.empty());

    edtest::Type(*ed, "more ");
    // The second answer is for the Save As prompt, which is reached by Yes on an untitled text.
    // The other cases leave it unused.
    Script().Answers = {c.Answer, tv::cmOK};
    Script().SaveAsNames = {"DOC.TXT"};
    EXPECT_EQ(ed->Valid(tv::cmClose), c.Closes);
    ASSERT_FALSE(Script().Calls.empty());
    EXPECT_EQ(Script().Calls[0].Code, c.Untitled ? edSaveUntitled : edSaveModify);
    EXPECT_EQ(Script().Calls[0].Name, c.Untitled ? "" : "C:\\DOC.TXT");
    // Yes clears the flag by saving and No by giving up the changes. Cancel leaves it set, so the
    // changes are still known to be unsaved.
    EXPECT_EQ(ed->Modified, c.Answer == tv::cmCancel);
    EXPECT_EQ(Get("DOC.TXT"), c.FileAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseQuestion,
                         ::testing::Values(CloseCase{"YesSaves", false, tv::cmYes, true, "more text"},
                                           CloseCase{"NoDiscards", false, tv::cmNo, true, "text"},
                                           CloseCase{"CancelKeeps", false, tv::cmCancel, false, "text"},
                                           CloseCase{"UntitledYesAsksForAName", true, tv::cmYes, true, "more "},
                                           CloseCase{"UntitledNo", true, tv::cmNo, true, "text"}),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(FileEditorTest, SaveAsTakesTheChosenNameAsAFullPath) {
    EditorFlags &= ~efBackupFiles;
    auto ed = Open("");
    edtest::Type(*ed, "hello");
    Script().Answers = {tv::cmCancel};
    EXPECT_FALSE(ed->SaveAs());
    EXPECT_EQ(ed->FileName, "");
    EXPECT_TRUE(ed->Modified);

    ASSERT_TRUE(Machine->MkDir("C:\\WORK"));
    // The chosen name is relative, so the current folder decides where it goes: new.txt becomes
    // C:\WORK\NEW.TXT.
    ASSERT_TRUE(Machine->ChDir("C:\\WORK"));
    Script().Answers = {tv::cmOK};
    Script().SaveAsNames = {"new.txt"};
    EXPECT_TRUE(ed->SaveAs());
    EXPECT_EQ(ed->FileName, "C:\\WORK\\NEW.TXT");
    EXPECT_FALSE(ed->Modified);
    EXPECT_EQ(Get("WORK/NEW.TXT"), "hello");
}

TEST_F(FileEditorTest, CommandsSaveAndOptionBroadcastsSetTheEditor) {
    EditorFlags &= ~efBackupFiles;
    Put("CMD.TXT", "x");
    auto ed = Open("CMD.TXT");
    edtest::Type(*ed, "y");
    tv::TEvent save = tv::TEvent::Command(tv::cmSave);
    ed->HandleEvent(save);
    // A handled command is cleared, so that no other view acts on it as well.
    EXPECT_EQ(save.What, tv::evNothing);
    EXPECT_EQ(Get("CMD.TXT"), "yx");

    struct Broadcast {
        uint16_t Command;
        bool AutoIndent, CanUndo;
    };
    ed->AutoIndent = false;
    ed->CanUndo = false;
    // The order matters: each broadcast changes one flag and must leave the other as the step
    // before left it. The pair goes from false, false up to true, true and back.
    for (const Broadcast& b : {Broadcast{cmAutoIndentOn, true, false}, Broadcast{cmUndoOn, true, true},
                               Broadcast{cmAutoIndentOff, false, true}, Broadcast{cmUndoOff, false, false}}) {
        tv::TEvent event;
        event.What = tv::evBroadcast;
        event.Message.Command = b.Command;
        ed->HandleEvent(event);
        EXPECT_EQ(event.What, tv::evNothing);
        EXPECT_EQ(ed->AutoIndent, b.AutoIndent) << b.Command;
        EXPECT_EQ(ed->CanUndo, b.CanUndo) << b.Command;
    }
}

TEST_F(FileEditorTest, StreamImageRereadsTheFileAndRestoresTheSelection) {
    RegisterEditors();
    RegisterEditorWindows();
    Put("S.TXT", "0123456789");
    auto ed = Open("S.TXT");
    ed->SetSelect(2, 5, false);
    tv::TMemoryStream s;
    s.Put(ed.get());
    // The file changes between storing and loading. Getting the new text back proves that the
    // image does not supply it.
    Put("S.TXT", "abcdefghij");
    s.Seek(0);
    TBareMachineContext context(*Machine);
    // The loading editor reaches the file through this context. The stream is given only its
    // address, so the context has to outlive both reads.
    s.Context = &context;
    auto loaded = s.GetAs<TFileEditor>();
    ASSERT_TRUE(s.Ok());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->FileName, "C:\\S.TXT");
    EXPECT_EQ(loaded->Text(), "abcdefghij");
    EXPECT_EQ(loaded->SelStart, 2);
    EXPECT_EQ(loaded->SelEnd, 5);
    EXPECT_EQ(loaded->CurPtr, 5);

    // A file that became shorter than the stored selection: the cursor starts at 0.
    Put("S.TXT", "abc");
    s.Seek(0);
    // The same image is read a second time. Its selection ends at 5, beyond the 3 bytes of the
    // file, so it is dropped as a whole and not cut to 2 to 3.
    auto shorter = s.GetAs<TFileEditor>();
    ASSERT_NE(shorter, nullptr);
    EXPECT_EQ(shorter->Text(), "abc");
    EXPECT_EQ(shorter->SelStart, 0);
    EXPECT_EQ(shorter->SelEnd, 0);
}

TEST_F(FileEditorTest, UntitledEditorComesBackFromItsStreamImageEmptyAndSilently) {
    RegisterEditors();
    RegisterEditorWindows();
    auto untitled = Open("");
    untitled->InsertText("not kept", 8, false);
    tv::TMemoryStream s;
    s.Put(untitled.get());
    s.Seek(0);
    TBareMachineContext context(*Machine);
    s.Context = &context;
    // An empty name leaves no file to read, which must not count as an error: the editor is valid
    // and no prompt comes up.
    auto loaded = s.GetAs<TFileEditor>();
    ASSERT_TRUE(s.Ok());
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsValid);
    EXPECT_EQ(loaded->FileName, "");
    EXPECT_EQ(loaded->Text(), "");
    EXPECT_TRUE(Script().Calls.empty());
}

}  // namespace
