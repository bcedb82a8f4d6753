// The file dialog on the headless terminal over a temporary machine: the list of a
// directory, moving through directories and patterns, the name it returns, its error boxes.

#include <gtest/gtest.h>
#include <sys/time.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "../dos/machine_fixture.h"
#include "test_app.h"
#include "tv/button.h"
#include "tv/desk_top.h"
#include "tv/file_dialog.h"
#include "tv/file_info_pane.h"
#include "tv/program.h"

namespace {

using Step = std::function<void()>;

// Sets a host file's change time, in local time as the machine reports it.
void SetStamp(const std::filesystem::path& path, int year, int month, int day, int hour, int minute) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so February 2024 is stored as 124 and 1.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving applies on that date. A fixed
    // 0 would shift summer times by an hour in zones that use it.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    // The first entry is the access time, the second the modification time.
    const timeval times[2] = {{when, 0}, {when, 0}};
    ::utimes(path.c_str(), times);
}

// Adds a WORK directory to the temporary machine and makes it current. Names in mixed case, a dot
// file and two subdirectories give the listing something to sort, hide and open. Tests describe a
// session as a list of steps and hand it to Run.
class FileDialogTest : public dos::testing::MachineTest {
protected:
    void SetUp() override {
        // Must come first: DriveC and Machine, used below, belong to the base fixture.
        MachineTest::SetUp();
        // The set of enabled commands is shared by all views, not held by one dialog. It is saved
        // here and put back in TearDown so that one test cannot affect the next.
        tv::TView::GetCommands(savedCommands_);
        Work = DriveC / "WORK";
        dos::testing::WriteFile(Work / "A.TXT", "hello");
        dos::testing::WriteFile(Work / "b.txt", "0123456789");
        dos::testing::WriteFile(Work / "ReadMe.Txt", "x");
        dos::testing::WriteFile(Work / "zeta.doc", "");
        dos::testing::WriteFile(Work / ".hidden", "");
        dos::testing::WriteFile(Work / "sub" / "inner.txt", "abc");
        dos::testing::WriteFile(Work / "sub" / "inner.doc", "abc");
        std::filesystem::create_directories(Work / "Alpha");
        SetStamp(Work / "A.TXT", 2024, 2, 29, 13, 45);
        ASSERT_TRUE(Machine->ChDir("C:\\WORK"));
    }
    void TearDown() override { tv::TView::SetCommands(savedCommands_); }

    // Returns the dialog without inserting it, so the test owns it and can pass it to Run or give
    // it to the desktop.
    std::unique_ptr<tv::TFileDialog> OpenDialog(uint16_t options = tv::fdOpenButton,
                                                std::string_view wildCard = "*.*") {
        return std::make_unique<tv::TFileDialog>(wildCard, "Open file", "~N~ame", options, 100, *Machine);
    }

    // Runs the dialog modally; each step runs when the input before it is used up (push
    // keys, or look at the screen). A modal view left without input is cancelled, and
    // every step must have run.
    uint16_t Run(tv::TView* dialog, std::vector<Step> steps) {
        size_t next = 0;
        // Steps that only look run on until one gives input.
        h.App().WhileWaiting = [&] {
            // The loop stops as soon as a step has produced input, in the driver or in the
            // program's own queue. The dialog then handles that input before the next step looks
            // at the result. The index moves on before the step is called, so a step is not
            // started twice.
            while (next < steps.size() && h.Driver().PendingEvents() == 0 && h.App().PendingEventCount() == 0)
                steps[next++]();
        };
        h.App().Stepping = true;
        // Only a raw pointer is passed; the caller keeps the dialog and can read its list,
        // directory and result after this returns.
        const uint16_t result = tv::DeskTop->ExecView(dialog);
        h.App().Stepping = false;
        // The hook refers to the local variables next and steps, so it must be gone before this
        // function returns.
        h.App().WhileWaiting = nullptr;
        EXPECT_EQ(next, steps.size()) << "steps left when the dialog ended";
        return result;
    }
    // The keys are pushed when the step runs, not when the list of steps is built. The step holds
    // its own copy of them.
    Step Keys(std::vector<uint16_t> keys) {
        return [this, keys] {
            for (uint16_t key : keys) h.Driver().PushKey(key);
        };
    }
    // With enter false the text is only typed, as the incremental search and the button shortcuts
    // need.
    Step Text(std::string text, bool enter = true) {
        return [this, text, enter] {
            h.Driver().PushText(text);
            if (enter) h.Driver().PushKey(tv::kbEnter);
        };
    }
    // The step writes into the caller's string, which must therefore outlive Run. Present comes
    // first so that the rows show the latest drawing, including an error box that is still open.
    Step Capture(std::string& screen) {
        return [this, &screen] {
            h.App().Present();
            screen.clear();
            for (int y = 0; y < 25; ++y) screen += h.Row(y) + "\n";
        };
    }

    static std::vector<std::string> Entries(const tv::TFileDialog& dialog) {
        std::vector<std::string> texts;
        for (int i = 0; i < dialog.FileList->Range; ++i) texts.push_back(dialog.FileList->GetText(i, 80));
        return texts;
    }
    static std::string Result(tv::TFileDialog& dialog) {
        // Reads the name through the data record, the way a caller of the dialog receives it,
        // instead of looking at the input line.
        tv::TFileNameRec rec;
        dialog.GetData(&rec);
        return rec.Get();
    }

    tvtest::TestHarness<> h{80, 25};
    std::filesystem::path Work;

private:
    tv::TCommandSet savedCommands_;
};

TEST_F(FileDialogTest, ListsFilesThenDirectoriesThenParentWithoutHiddenOnes) {
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->Directory, "C:\\WORK\\");
    EXPECT_EQ(dialog->WildCard, "*.*");
    // Sorting ignores case: b.txt stands before ReadMe.Txt, while byte order would put the capital
    // R first. Directories carry a trailing backslash, and ".hidden" is left out.
    EXPECT_EQ(Entries(*dialog),
              (std::vector<std::string>{"A.TXT", "b.txt", "ReadMe.Txt", "zeta.doc", "Alpha\\", "sub\\", "..\\"}));
    EXPECT_EQ(dialog->FileName->Data, "*.*");
}

TEST_F(FileDialogTest, DrawsTwoColumnsAndTheInfoPane) {
    auto* dialog = tv::DeskTop->Insert(OpenDialog());
    h.App().Present();
    const tv::TPoint list = dialog->FileList->MakeGlobal({0, 0});
    // Eight rows: the first column holds the first eight entries, so the second is empty.
    EXPECT_EQ(h.Text(list.X, list.Y, 31), " A.TXT         \xB3               ");
    const tv::TPoint pane = dialog->MakeGlobal({1, 16});
    EXPECT_EQ(h.Text(pane.X, pane.Y, 12), " C:\\WORK\\*.*");
    // The size is the five bytes of "hello", and 13:45 from SetStamp appears on a 12-hour clock as
    // 1:45pm.
    EXPECT_EQ(h.Text(pane.X, pane.Y + 1, 47), " A.TXT        5         Feb 29, 2024   1:45pm  ");
    // Entry 30 of the gray dialog: the information pane colour.
    EXPECT_EQ(h.Attr(pane.X, pane.Y), tv::cpAppColor[31 + 30 - 1]);
}

TEST_F(FileDialogTest, FocusedEntryIsEchoedAndShownInThePane) {
    std::string screen;
    auto dialog = OpenDialog();
    tv::TFileInfoPane* pane = nullptr;
    for (tv::TView* view : dialog->Subviews())
        if (auto* p = dynamic_cast<tv::TFileInfoPane*>(view)) pane = p;
    ASSERT_NE(pane, nullptr);
    // Tab moves from the name line to the list, and Down goes from A.TXT to b.txt, whose ten bytes
    // the pane must report. Ctrl-PgDn goes to the last entry, "..", which is echoed with the
    // current pattern added because it is a directory.
    Run(dialog.get(), {Keys({tv::kbTab, tv::kbDown}),
                       [&] {
                           EXPECT_EQ(dialog->FileName->Data, "b.txt");
                           EXPECT_EQ(pane->FileRec.Size, 10u);
                       },
                       Keys({tv::kbCtrlPgDn}),
                       [&] {
                           EXPECT_EQ(dialog->FileName->Data, "..\\*.*");
                           EXPECT_NE(tv::FileInfoLine(pane->FileRec).find("Directory"), std::string::npos);
                       }});
}

TEST_F(FileDialogTest, TypingSearchesTheListIncrementally) {
    auto dialog = OpenDialog();
    // "re" finds ReadMe.Txt whatever the case. The two Backspaces empty the search text again, so
    // the "s" that follows starts a new search and finds "sub\" instead of continuing "re".
    Run(dialog.get(),
        {Keys({tv::kbTab}), Text("re", false),
         [&] {
             EXPECT_EQ(dialog->FileList->GetText(dialog->FileList->Focused, 80), "ReadMe.Txt");
             EXPECT_EQ(dialog->FileList->SearchText(), "re");
         },
         // A letter that continues no name is refused; Backspace takes one back.
         Text("q", false), [&] { EXPECT_EQ(dialog->FileList->SearchText(), "re"); }, Keys({tv::kbBack, tv::kbBack}),
         Text("s", false), [&] { EXPECT_EQ(dialog->FileList->GetText(dialog->FileList->Focused, 80), "sub\\"); }});
}

TEST_F(FileDialogTest, EnterOnADirectoryInTheListOpensIt) {
    auto dialog = OpenDialog();
    // Typing "s" in the list focuses "sub\", and the Enter that Text adds opens it.
    const uint16_t result = Run(
        dialog.get(), {Keys({tv::kbTab}), Text("s"),
                       [&] {
                           EXPECT_EQ(dialog->Directory, "C:\\WORK\\SUB\\");
                           EXPECT_EQ(Entries(*dialog), (std::vector<std::string>{"inner.doc", "inner.txt", "..\\"}));
                           // The list must keep the selection after it is read again, or the next
                           // keys would go to another control.
                           EXPECT_TRUE(dialog->FileList->GetState(tv::sfSelected));
                       },
                       // ".." is the last entry: up again.
                       Keys({tv::kbCtrlPgDn, tv::kbEnter}), [&] { EXPECT_EQ(dialog->Directory, "C:\\WORK\\"); }});
    // Opening directories does not end the dialog. This cmCancel comes from Run, which cancels a
    // view that is left without input.
    EXPECT_EQ(result, tv::cmCancel);
}

TEST_F(FileDialogTest, SpaceOnAFileEndsTheDialogWithItsPath) {
    auto dialog = OpenDialog();
    // Choosing with Space ends with cmOK, whereas Enter in the other tests gives cmFileOpen, the
    // command of the default button.
    EXPECT_EQ(Run(dialog.get(), {Keys({tv::kbTab, tv::kbDown, tv::kbSpace})}), tv::cmOK);
    EXPECT_EQ(Result(*dialog), "C:\\WORK\\B.TXT");
}

TEST_F(FileDialogTest, DoubleClickOnADirectoryOpensItAndOnAFileEndsTheDialog) {
    auto dialog = OpenDialog();
    // Eight rows fit in the first column, so the item number is also the row. The number is
    // captured by value because the parameter is gone by the time the step runs; the position is
    // worked out only then.
    auto doubleClick = [&](int item) {
        return [&, item] {
            const tv::TPoint p = dialog->FileList->MakeGlobal({2, item});
            h.Driver().PushClick(p.X, p.Y);
            h.Driver().PushClick(p.X, p.Y);
        };
    };
    // Item 5 of C:\WORK is "sub\", after four files and "Alpha\". In the new list item 1 is
    // inner.txt, after inner.doc.
    const uint16_t result =
        Run(dialog.get(), {doubleClick(5), [&] { EXPECT_EQ(dialog->Directory, "C:\\WORK\\SUB\\"); }, doubleClick(1)});
    EXPECT_EQ(result, tv::cmOK);
    EXPECT_EQ(Result(*dialog), "C:\\WORK\\SUB\\INNER.TXT");
}

struct TypedCase {
    const char* Typed;
    const char* Directory;  // listed afterwards
    const char* WildCard;
};

TEST_F(FileDialogTest, HostNamesShowThroughTheCodePageAndOpenFromTheList) {
    // The host name is UTF-8: the bytes C3 A9 stand for one letter, which the machine's code page
    // holds as the single byte 82. The euro sign in the next name has no place there and is shown
    // as "?".
    dos::testing::WriteFile(Work / "names" / "caf\xC3\xA9.bat", "");
    dos::testing::WriteFile(Work / "names" /
                                "\xE2\x82\xAC"
                                "uro.txt",
                            "");
    ASSERT_TRUE(Machine->ChDir("C:\\WORK\\NAMES"));
    auto dialog = OpenDialog();
    EXPECT_EQ(Entries(*dialog), (std::vector<std::string>{"?uro.txt", "caf\x82.bat", "..\\"}));
    std::string screen;
    // The name shown with "?" is the file chosen from the list, not a pattern.
    EXPECT_EQ(Run(dialog.get(), {Keys({tv::kbTab, tv::kbDown, tv::kbUp}), Capture(screen), Keys({tv::kbEnter})}),
              tv::cmFileOpen);
    EXPECT_EQ(Result(*dialog), "C:\\WORK\\NAMES\\?URO.TXT");
    EXPECT_NE(screen.find("caf\x82.bat"), std::string::npos) << "drawn as the code page's \xC3\xA9";
    EXPECT_EQ(Machine->Open(Result(*dialog)) != dos::InvalidHandle, true) << "and the machine opens it";

    // Typed as the terminal sends it (UTF-8), the name names the same file.
    auto typed = OpenDialog();
    EXPECT_EQ(Run(typed.get(), {[this] {
                      // Raw bytes go in here, so the terminal decoding and the conversion to the
                      // code page are both part of the check.
                      h.Driver().PushBytes("caf\xC3\xA9.bat");
                      h.Driver().PushKey(tv::kbEnter);
                  }}),
              tv::cmFileOpen);
    EXPECT_EQ(Result(*typed), "C:\\WORK\\NAMES\\CAF\x82.BAT");
    EXPECT_TRUE(Machine->FileExists(Result(*typed)));
}

TEST_F(FileDialogTest, TypedPatternsAndDirectoriesChangeTheList) {
    const TypedCase cases[] = {
        {"*.TXT", "C:\\WORK\\", "*.TXT"},
        {"sub", "C:\\WORK\\SUB\\", "*.*"},
        {"SUB\\*.doc", "C:\\WORK\\SUB\\", "*.DOC"},
        {"..", "C:\\", "*.*"},
        {"C:\\", "C:\\", "*.*"},
        {"\\work\\alpha", "C:\\WORK\\ALPHA\\", "*.*"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        auto dialog = OpenDialog();
        // Each of these inputs only changes the list, so the dialog is still open when the steps
        // run out and Run cancels it. The members then show where it ended up.
        EXPECT_EQ(Run(dialog.get(), {Text(c.Typed)}), tv::cmCancel);
        EXPECT_EQ(dialog->Directory, c.Directory);
        EXPECT_EQ(dialog->WildCard, c.WildCard);
    }
    auto dialog = OpenDialog();
    Run(dialog.get(), {Text("*.TXT")});
    // The pattern filters files only: zeta.doc disappears while the directories and ".." stay.
    EXPECT_EQ(Entries(*dialog), (std::vector<std::string>{"A.TXT", "b.txt", "ReadMe.Txt", "Alpha\\", "sub\\", "..\\"}));
    auto root = OpenDialog();
    Run(root.get(), {Text("C:\\")});
    // The root of a drive has no parent, so ".." is absent.
    EXPECT_EQ(Entries(*root), (std::vector<std::string>{"KELVA\\", "WORK\\"}));
}

struct NameCase {
    const char* WildCard;
    const char* Typed;
    const char* Returned;
};

TEST_F(FileDialogTest, TypedFileNameEndsTheDialogWithTheFullPath) {
    // Spaces around the name are dropped. "notes" takes the extension of a pattern such as *.TXT
    // but gets none from *.*. NOTES.TXT and NEW.TXT do not exist, so a file need not be there to
    // be accepted, only its directory.
    const NameCase cases[] = {
        {"*.*", "readme.txt", "C:\\WORK\\README.TXT"},
        {"*.*", "  b.txt ", "C:\\WORK\\B.TXT"},
        {"*.TXT", "notes", "C:\\WORK\\NOTES.TXT"},
        {"*.*", "notes", "C:\\WORK\\NOTES"},
        {"*.*", "sub\\inner.txt", "C:\\WORK\\SUB\\INNER.TXT"},
        {"*.*", "C:\\WORK\\SUB\\NEW.TXT", "C:\\WORK\\SUB\\NEW.TXT"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        auto dialog = OpenDialog(tv::fdOpenButton, c.WildCard);
        EXPECT_EQ(Run(dialog.get(), {Text(c.Typed)}), tv::cmFileOpen);
        EXPECT_EQ(Result(*dialog), c.Returned);
    }
    // The mixed-case host file is found under the name returned.
    EXPECT_TRUE(Machine->FileExists("C:\\WORK\\README.TXT"));
}

struct ErrorCase {
    const char* Typed;
    const char* Message;
};

TEST_F(FileDialogTest, BadNamesGiveTheirErrorBoxAndKeepTheDialog) {
    // A pattern in a missing place is reported as a bad drive or directory, a plain name in one as
    // a bad file name. The last case uses an existing file, A.TXT, as if it were a directory.
    const ErrorCase cases[] = {
        {"Q:\\*.*", "Invalid drive or directory."}, {"C:\\NOPE\\*.TXT", "Invalid drive or directory."},
        {"bad|name.txt", "Invalid file name."},     {"C:\\NOPE\\FILE.TXT", "Invalid file name."},
        {"A.TXT\\x.txt", "Invalid file name."},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        std::string screen;
        auto dialog = OpenDialog();
        // Capture runs while the error box waits for a key. Run then cancels the box and after it
        // the dialog, which is where cmCancel comes from.
        EXPECT_EQ(Run(dialog.get(), {Text(c.Typed), Capture(screen)}), tv::cmCancel);
        EXPECT_NE(screen.find(c.Message), std::string::npos) << screen;
        EXPECT_NE(screen.find("Error"), std::string::npos);
        EXPECT_EQ(dialog->Directory, "C:\\WORK\\");
        EXPECT_EQ(dialog->WildCard, "*.*");
        // The name line must have the focus again, so that the user can correct the name at once.
        EXPECT_TRUE(dialog->FileName->GetState(tv::sfSelected));
    }
}

TEST_F(FileDialogTest, NameTooLongForTheRecordIsRefused) {
    std::string screen;
    auto dialog = OpenDialog();
    // The name has only ordinary letters, so its length is what gets refused: 70 + 4 = 74
    // characters before any directory is added.
    const std::string longName(70, 'n');
    EXPECT_EQ(Run(dialog.get(), {Text(longName + ".txt"), Capture(screen)}), tv::cmCancel);
    EXPECT_NE(screen.find("Invalid file name."), std::string::npos);
}

TEST_F(FileDialogTest, PatternAsDataOpensItsDirectory) {
    auto dialog = OpenDialog();
    tv::TFileNameRec rec;
    rec.Set("C:\\WORK\\SUB\\*.TXT");
    dialog->SetData(&rec);
    EXPECT_EQ(dialog->Directory, "C:\\WORK\\SUB\\");
    EXPECT_EQ(dialog->WildCard, "*.TXT");
    EXPECT_EQ(Entries(*dialog), (std::vector<std::string>{"inner.txt", "..\\"}));
    // The line keeps the whole pattern as it was given, although the dialog has split it into
    // Directory and WildCard.
    EXPECT_EQ(dialog->FileName->Data, "C:\\WORK\\SUB\\*.TXT");
    EXPECT_TRUE(dialog->FileName->GetState(tv::sfSelected));
    // A plain name is only shown.
    auto save = OpenDialog(tv::fdOKButton);
    // Neither the directory nor the list follows a name without wildcards, even when it lies
    // elsewhere, here in the root.
    rec.Set("C:\\OLD.TXT");
    save->SetData(&rec);
    EXPECT_EQ(save->FileName->Data, "C:\\OLD.TXT");
    EXPECT_EQ(save->Directory, "C:\\WORK\\");
}

TEST_F(FileDialogTest, OptionsChooseTheButtonsAndTheirCommands) {
    auto dialog = OpenDialog(tv::fdOKButton | tv::fdReplaceButton | tv::fdClearButton | tv::fdHelpButton);
    std::vector<std::string> titles;
    std::vector<uint16_t> commands;
    // Walking the subviews from the back gives the buttons in the order expected below.
    for (auto it = dialog->Subviews().rbegin(); it != dialog->Subviews().rend(); ++it) {
        if (auto* button = dynamic_cast<tv::TButton*>(*it)) {
            titles.push_back(button->Title);
            commands.push_back(button->Command);
            // The title has just been added, so a size of 1 means the first button: it alone may
            // be the default, whichever options were chosen.
            EXPECT_EQ((button->Flags & tv::bfDefault) != 0, titles.size() == 1) << button->Title;
            // All of them stand above the information pane.
            EXPECT_LE(button->GetBounds().B.Y, 16) << button->Title;
        }
    }
    // Cancel appears although no option asked for it.
    EXPECT_EQ(titles, (std::vector<std::string>{"O~K~", "~R~eplace", "~C~lear", "Cancel", "Help"}));
    EXPECT_EQ(commands,
              (std::vector<uint16_t>{tv::cmFileOpen, tv::cmFileReplace, tv::cmFileClear, tv::cmCancel, tv::cmHelp}));
    // Clear ends at once; Replace checks the name first.
    auto clear = OpenDialog(tv::fdClearButton);
    // No name is typed here, yet Clear still ends the dialog.
    EXPECT_EQ(Run(clear.get(), {Keys({tv::kbAltC})}), tv::cmFileClear);
    auto replace = OpenDialog(tv::fdReplaceButton);
    EXPECT_EQ(Run(replace.get(), {Text("new.txt", false), Keys({tv::kbAltR})}), tv::cmFileReplace);
    EXPECT_EQ(Result(*replace), "C:\\WORK\\NEW.TXT");
}

TEST_F(FileDialogTest, EmptyDriveRootListsNothingAndClearsThePane) {
    const std::filesystem::path empty = Temp.Path / "empty";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directory_symlink(empty, Devices() / "d:");
    // The machine is started again after the link for drive D was made, so that it finds the new
    // drive. It starts in WORK, so the dialog still opens on drive C.
    StartMachine(Work);
    auto dialog = OpenDialog();
    tv::TFileInfoPane* pane = nullptr;
    for (tv::TView* view : dialog->Subviews())
        if (auto* p = dynamic_cast<tv::TFileInfoPane*>(view)) pane = p;
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(dialog->Directory, "C:\\WORK\\");
    Run(dialog.get(), {Text("d:")});
    EXPECT_EQ(dialog->Directory, "D:\\");
    EXPECT_EQ(dialog->FileList->Range, 0);
    // The pane showed A.TXT before the change. With an empty list nothing gets the focus, so the
    // old entry has to be dropped explicitly.
    EXPECT_FALSE(pane->HasEntry);
}

}  // namespace
