/*
 * Builds a dialog for choosing the current directory by name or from a tree. ShowDirectory keeps
 * the input line and the tree on the same directory, for the start, Revert and Chdir alike; none
 * of these changes the machine's directory. That happens in Valid, when the dialog is about to
 * close with OK, and a failure there keeps it open.
 */
#include "tv/chdir_dialog.h"

#include <string>

#include "dos/machine.h"
#include "tv/button.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/scroll_bar.h"

namespace tv {

namespace {

constexpr const char* DialogTitle = "Change Directory";
constexpr const char* InvalidDirectory = "Invalid drive or directory.";
constexpr uint16_t ErrorBox = mfError | mfOKButton | mfLeftAlign;

// Layout; the Help button adds a row of buttons below the others.
constexpr TRect DialogBounds{16, 2, 64, 20};
// The buttons start in rows 6, 9, 12 and 15; Help at 18 ends at 20, which needs the height to grow
// from 18 to 21.
constexpr int HelpRows = 3;
constexpr TRect InputBounds{3, 3, 30, 4};
// Host folders can lie deeper than DOS paths did: a cut name would change to another one.
constexpr int InputLength = MaxInputLineLen;
constexpr TRect InputLabelBounds{2, 2, 17, 3};
constexpr TRect HistoryBounds{30, 3, 33, 4};
constexpr TRect BarBounds{32, 6, 33, 16};
constexpr TRect TreeBounds{3, 6, 32, 16};
constexpr TRect TreeLabelBounds{2, 5, 17, 6};
constexpr TRect FirstButtonBounds{35, 6, 45, 8};
constexpr int ButtonStep = 3;
// "C:\" is three characters.
constexpr size_t RootLength = 3;

TRect Bounds(uint16_t options) {
    TRect r = DialogBounds;
    if (options & cdHelpButton) r.B.Y += HelpRows;
    return r;
}

std::string WithoutTrailingBackslash(std::string dir) {
    // "C:\DOS\" loses its last character but "C:\" does not, since "C:" alone would mean the
    // drive's current directory.
    if (dir.size() > RootLength && dir.back() == '\\') dir.pop_back();
    return dir;
}

std::string Trim(const std::string& text) {
    // "  A B " gives first 2 and last 4, so 3 characters, "A B"; text of blanks alone gives an
    // empty string.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

TChDirDialog::TChDirDialog(uint16_t options, uint8_t historyId, dos::Machine& machine)
    : TDialog(Bounds(options), DialogTitle), DosMachine(machine) {
    Options |= ofCentered;
    // Inserted first because the label and the history take a pointer to it; the dialog owns the
    // views.
    DirInput = Insert(std::make_unique<TInputLine>(InputBounds, InputLength));
    Insert(std::make_unique<TLabel>(InputLabelBounds, "Directory ~n~ame", DirInput));
    Insert(std::make_unique<THistory>(HistoryBounds, DirInput, historyId));
    auto* bar = Insert(std::make_unique<TScrollBar>(BarBounds));
    DirList = Insert(std::make_unique<TDirListBox>(TreeBounds, bar, DosMachine));
    Insert(std::make_unique<TLabel>(TreeLabelBounds, "Directory ~t~ree", DirList));

    TRect r = FirstButtonBounds;
    OkButton = Insert(std::make_unique<TButton>(r, "O~K~", cmOK, bfDefault));
    r.Move(0, ButtonStep);
    ChDirButton = Insert(std::make_unique<TButton>(r, "~C~hdir", cmChDir, bfNormal));
    r.Move(0, ButtonStep);
    Insert(std::make_unique<TButton>(r, "~R~evert", cmRevert, bfNormal));
    r.Move(0, ButtonStep);
    Insert(std::make_unique<TButton>(r, "Cancel", cmCancel, bfNormal));
    if (options & cdHelpButton) {
        r.Move(0, ButtonStep);
        Insert(std::make_unique<TButton>(r, "Help", cmHelp, bfNormal));
    }
    // With cdNoLoadDir the line and the tree stay unfilled until SetUpDialog is called.
    if ((options & cdNoLoadDir) == 0) SetUpDialog();
    SelectNext(false);
}

// Drive 0 is the current one.
void TChDirDialog::SetUpDialog() { ShowDirectory(DosMachine.GetDir(0)); }

void TChDirDialog::ShowDirectory(std::string dir) {
    dir = WithoutTrailingBackslash(std::move(dir));
    DirList->NewDirectory(dir);
    DirInput->SetText(dir);
    DirList->DrawView();
}

void TChDirDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.What != evCommand) return;
    std::string dir;
    switch (event.Message.Command) {
    case cmRevert: dir = DosMachine.GetDir(0); break;
    case cmChDir: {
        const TDirEntry* entry = DirList->FocusedEntry();
        // Without a focused entry the command is left uncleared.
        if (entry == nullptr) return;
        // Copied, because ShowDirectory gives the list that holds the entry new contents.
        dir = entry->Directory;
        break;
    }
    default: return;
    }
    ShowDirectory(dir);
    DirList->Select();
    ClearEvent(event);
}

bool TChDirDialog::Valid(uint16_t command) {
    // Other commands, Cancel among them, pass without a look at the input.
    if (command != cmOK) return true;
    if (!TDialog::Valid(command)) return false;
    // A relative name is completed against the current directory before the change is tried.
    const std::string dir = WithoutTrailingBackslash(DosMachine.FExpand(Trim(DirInput->Data)));
    // The check is the change itself: when this returns true, the machine is already in the new
    // directory.
    if (DosMachine.ChDir(dir)) return true;
    MessageBox(InvalidDirectory, ErrorBox);
    // Brings the user back to the name that failed.
    DirInput->Select();
    return false;
}

}  // namespace tv
