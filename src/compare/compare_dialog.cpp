/*
 * Lets the user pick two names to compare, from the titles of open windows or from a directory
 * listing. Both lists feed the two input lines: a take command copies over the entry CurrentEntry
 * finds. The compare command asks to end the modal run, and Valid then either lets the dialog
 * close or sends the file list to another directory through OpenDirectory. Directory, WildCard and
 * the focused list are the state these methods share.
 */
#include "compare/compare_dialog.h"

#include <typeinfo>

#include "commands/commands.h"
#include "dos/machine.h"
#include "dos/path.h"
#include "dos/wildcard.h"
#include "editor/config_edit_window.h"
#include "tv/button.h"
#include "tv/desk_top.h"
#include "tv/file_info_pane.h"
#include "tv/file_list.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/string_collection.h"

namespace compare {

using namespace commands;

namespace {

constexpr tv::TRect DialogBounds{0, 0, 72, 22};
constexpr const char* DialogTitle = "Compare Files";
constexpr const char* AllFiles = "*.*";
constexpr uint16_t ErrorBox = tv::mfError | tv::mfOKButton | tv::mfLeftAlign;

// Right and bottom edges are exclusive: the list below covers columns 3 to 32 and this bar column
// 33, both on rows 3 to 8.
constexpr tv::TRect ConfigBarBounds{33, 3, 34, 9};
constexpr tv::TRect ConfigListBounds{3, 3, 33, 9};
constexpr tv::TRect ConfigLabelBounds{2, 2, 23, 3};
constexpr tv::TRect FileBarBounds{3, 17, 34, 18};
constexpr tv::TRect FileListBounds{3, 11, 34, 17};
constexpr tv::TRect FileLabelBounds{2, 10, 8, 11};
constexpr tv::TRect InfoPaneBounds{1, 19, 48, 21};
constexpr tv::TRect FirstLineBounds{37, 3, 66, 4};
constexpr tv::TRect FirstLabelBounds{37, 2, 66, 3};
constexpr tv::TRect FirstHistoryBounds{66, 3, 69, 4};
constexpr tv::TRect SecondLineBounds{37, 6, 66, 7};
constexpr tv::TRect SecondLabelBounds{37, 5, 66, 6};
constexpr tv::TRect SecondHistoryBounds{66, 6, 69, 7};
constexpr tv::TRect TakeFirstBounds{37, 9, 49, 11};
constexpr tv::TRect TakeSecondBounds{56, 9, 68, 11};
constexpr tv::TRect StartCompareBounds{37, 12, 49, 14};
constexpr tv::TRect CancelBounds{37, 15, 49, 17};

// The empty test must come first, as back() on an empty view is undefined.
bool EndsWithBackslash(std::string_view text) { return !text.empty() && text.back() == '\\'; }

std::string Cut(std::string_view text, std::size_t length) { return std::string(text.substr(0, length)); }

}  // namespace

// Matches the exact class: a window of a type derived from it is not recognised.
bool IsConfigEditWindow(const tv::TView& view) { return typeid(view) == typeid(editor::TConfigEditWindow); }

TCompareDialog::TCompareDialog(dos::Machine& machine, const TIsConfigWindow& isConfigWindow)
    : tv::TFileDialog(DialogBounds, DialogTitle, machine) {
    WildCard = AllFiles;

    ConfigNames = new tv::TStringCollection(1, 1);
    // The names are gathered before NewList hands the collection to the list box.
    CollectConfigNames(isConfigWindow);

    auto* configBar = Insert(std::make_unique<tv::TScrollBar>(ConfigBarBounds));
    auto configList = std::make_unique<tv::TListBox>(ConfigListBounds, 1, configBar);
    configList->NewList(ConfigNames);
    ConfigListBox = Insert(std::move(configList));
    Insert(std::make_unique<tv::TLabel>(ConfigLabelBounds, "C~o~nfigurations", ConfigListBox));

    auto* fileBar = Insert(std::make_unique<tv::TScrollBar>(FileBarBounds));
    FileList = Insert(std::make_unique<tv::TFileList>(FileListBounds, fileBar, DosMachine));
    Insert(std::make_unique<tv::TLabel>(FileLabelBounds, "F~i~les", FileList));
    Insert(std::make_unique<tv::TFileInfoPane>(InfoPaneBounds));
    // Directory is still empty: this lists the current directory and remembers it.
    ReadDirectory();

    FirstLine = Insert(std::make_unique<tv::TInputLine>(FirstLineBounds, MaxCompareLineLen));
    Insert(std::make_unique<tv::TLabel>(FirstLabelBounds, "Fi~r~st File", FirstLine));
    Insert(std::make_unique<tv::THistory>(FirstHistoryBounds, FirstLine, hlFirstFile));
    SecondLine = Insert(std::make_unique<tv::TInputLine>(SecondLineBounds, MaxCompareLineLen));
    Insert(std::make_unique<tv::TLabel>(SecondLabelBounds, "S~e~cond File", SecondLine));
    Insert(std::make_unique<tv::THistory>(SecondHistoryBounds, SecondLine, hlSecondFile));

    Insert(std::make_unique<tv::TButton>(TakeFirstBounds, "~F~irst", cmTakeFirst, tv::bfNormal));
    Insert(std::make_unique<tv::TButton>(TakeSecondBounds, "~S~econd", cmTakeSecond, tv::bfNormal));
    Insert(std::make_unique<tv::TButton>(StartCompareBounds, "~C~ompare", cmStartCompare, tv::bfDefault));
    Insert(std::make_unique<tv::TButton>(CancelBounds, "C~a~ncel", tv::cmCancel, tv::bfNormal));

    // The dialog starts on the configurations, so FileListSelected is false until the user moves
    // to the file list.
    ConfigListBox->Select();
    HelpCtx = hcCompare;
}

// Leaves the list empty without a desktop or a predicate. The background is skipped before the
// predicate sees it, and an accepted view that is no TWindow has no title to add.
void TCompareDialog::CollectConfigNames(const TIsConfigWindow& isConfigWindow) {
    if (tv::DeskTop == nullptr || !isConfigWindow) return;
    for (tv::TView* view : tv::DeskTop->Subviews()) {
        if (view == tv::DeskTop->Background || !isConfigWindow(*view)) continue;
        if (const auto* window = dynamic_cast<const tv::TWindow*>(view))
            ConfigNames->InsertString(Cut(window->Title, MaxConfigTitleLen));
    }
}

uint16_t TCompareDialog::DataSize() { return sizeof(TCompareDialogRec); }

// The pointer is cast unchecked, so rec must point to a live TCompareDialogRec. Names are cut to
// the record's own limit, MaxCompareRecName, not the lines' MaxCompareLineLen.
void TCompareDialog::GetData(void* rec) {
    auto& data = *static_cast<TCompareDialogRec*>(rec);
    data.First = Cut(FirstLine->Data, MaxCompareRecName);
    data.Second = Cut(SecondLine->Data, MaxCompareRecName);
}

void TCompareDialog::SetData(const void* rec) {
    const auto& data = *static_cast<const TCompareDialogRec*>(rec);
    FirstLine->SetText(data.First);
    SecondLine->SetText(data.Second);
    DrawView();
}

// Without the null test, a null Current would equal a null FileList and callers would ask a
// missing list for its focused record.
bool TCompareDialog::FileListSelected() const { return FileList != nullptr && Current == FileList; }

// With Directory "C:\DOS\" and "EDIT.COM" focused the result is "C:\DOS\EDIT.COM". A focused
// directory returns the line's own text, and focus outside both lists returns an empty name;
// either way the line keeps what it holds.
std::string TCompareDialog::CurrentEntry(const tv::TInputLine& line) const {
    std::string name;
    const tv::TSearchRec* focused = FileListSelected() ? FileList->FocusedRec() : nullptr;
    if (focused != nullptr) {
        name = Directory + tv::FileListText(*focused);
        // A directory is never a name to compare.
        if (EndsWithBackslash(name)) name = line.Data;
    }
    // The Range test keeps At from being asked for an item of an empty list.
    if (Current == ConfigListBox && ConfigListBox->Range > 0) {
        if (const std::string* title = ConfigNames->At(ConfigListBox->Focused)) name = *title;
    }
    return Cut(name, MaxCompareLineLen);
}

void TCompareDialog::HandleEvent(tv::TEvent& event) {
    // The base class goes first; an event it has cleared is no longer a command and stops at the
    // next line.
    tv::TFileDialog::HandleEvent(event);
    if (event.What != tv::evCommand) return;
    switch (event.Message.Command) {
    case cmTakeFirst:
    case cmTakeSecond: {
        tv::TInputLine* line = event.Message.Command == cmTakeFirst ? FirstLine : SecondLine;
        const std::string name = CurrentEntry(*line);
        if (!name.empty()) line->SetText(name);
        break;
    }
    case cmStartCompare:
        // This only requests the end: the modal loop then calls Valid with the same command, and a
        // false answer keeps the dialog open.
        if (GetState(tv::sfModal)) EndModal(cmStartCompare);
        break;
    default: break;
    }
    ClearEvent(event);
}

// Past cmValid and cmCancel, only cmStartCompare can return true; other commands at most change
// the directory shown. It calls TDialog::Valid directly, bypassing TFileDialog's own check.
bool TCompareDialog::Valid(uint16_t command) {
    if (command == tv::cmValid) return true;
    if (!tv::TDialog::Valid(command)) return false;
    if (command == tv::cmCancel) return true;

    std::string path;
    const tv::TSearchRec* focused = FileListSelected() ? FileList->FocusedRec() : nullptr;
    if (focused != nullptr) {
        path = Directory + tv::FileListText(*focused);
        // The pattern sends the path into OpenDirectory's wildcard branch: "C:\DOS\" and "..\"
        // become "C:\DOS\..\*.*", which FExpand turns into "C:\*.*".
        if (EndsWithBackslash(path)) path += WildCard;
    }
    // An empty path stands for the current directory, named without a trailing backslash
    // so that it opens like a directory of the list (a drive root does not).
    path = path.empty() ? DosMachine.GetDir(0) : DosMachine.FExpand(path);

    // A focused directory is opened even when both lines are filled. Otherwise both need text;
    // after the message a focused file's path changes nothing in OpenDirectory.
    if (command == cmStartCompare && (focused == nullptr || !focused->IsDirectory())) {
        if (!FirstLine->Data.empty() && !SecondLine->Data.empty()) return true;
        tv::MessageBox(msgInvalidCompareFiles, ErrorBox);
    }
    OpenDirectory(path);
    return false;
}

void TCompareDialog::OpenDirectory(const std::string& path) {
    if (path.empty()) return;
    if (dos::HasWildcards(path)) {
        // "C:\DOS\*.*" splits into Dir "C:\DOS\", Name "*" and Ext ".*". Directory and WildCard
        // change only after the check, so a refused path leaves the old listing valid.
        const dos::SplitPath parts = dos::FSplit(path);
        if (!CheckDirectory(parts.Dir)) return;
        Directory = parts.Dir;
        WildCard = parts.Name + parts.Ext;
    } else if (tv::IsDir(DosMachine, path)) {
        if (!CheckDirectory(path)) return;
        // Directory must end in a backslash, because names and patterns are appended to it
        // directly.
        Directory = path + '\\';
    } else {
        return;
    }
    FileList->Select();
    FileList->ReadDirectory(Directory + WildCard);
}

}  // namespace compare
