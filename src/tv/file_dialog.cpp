/*
 * Lets the user choose a file by typing a name or picking from a list, and checks the answer
 * before the dialog may close. GetFileName turns the typed text into a full path, filling gaps
 * from Directory and WildCard. Valid then decides: a pattern or a directory moves the dialog there
 * and keeps it open, while a usable file name is accepted. Directory and WildCard are simply
 * joined to form a search, so Directory must end in a backslash once it is set.
 */
#include "tv/file_dialog.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dos/machine.h"
#include "dos/path.h"
#include "dos/wildcard.h"
#include "tv/button.h"
#include "tv/file_info_pane.h"
#include "tv/history.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/scroll_bar.h"

namespace tv {

namespace {

constexpr const char* InvalidDirectory = "Invalid drive or directory.";
constexpr const char* InvalidFileName = "Invalid file name.";
constexpr uint16_t ErrorBox = mfError | mfOKButton | mfLeftAlign;
constexpr const char* AllFiles = "*.*";

// Layout.
constexpr TRect DialogBounds{15, 1, 64, 20};
constexpr TRect NameLineBounds{3, 3, 31, 4};
constexpr TRect NameHistoryBounds{31, 3, 34, 4};
constexpr TRect ListBarBounds{3, 14, 34, 15};
constexpr TRect ListBounds{3, 6, 34, 14};
constexpr TRect ListLabelBounds{2, 5, 8, 6};
constexpr TRect InfoPaneBounds{1, 16, 48, 18};
constexpr TRect FirstButtonBounds{35, 3, 46, 5};
// The buttons stand three rows apart, or two when more than four must fit above the pane.
constexpr int ButtonStep = 3;
constexpr int TightButtonStep = 2;
constexpr size_t ButtonsAtFullStep = 4;

constexpr const char* FilesLabel = "~F~iles";

// Characters a DOS name may not hold (wildcards are patterns, not names).
constexpr std::string_view IllegalNameChars = ";,=+<>|\"[]*?:\\/";
// The same set without colon and slashes, which belong in a directory part.
constexpr std::string_view IllegalDirChars = ";,=+<>|\"[]*?";

struct TButtonChoice {
    uint16_t Option;
    const char* Title;
    uint16_t Command;
};
// The buttons appear in this order, and the first one inserted becomes the default.
constexpr std::array<TButtonChoice, 4> ChosenButtons = {{
    {fdOpenButton, "~O~pen", cmFileOpen},
    {fdOKButton, "O~K~", cmFileOpen},
    {fdReplaceButton, "~R~eplace", cmFileReplace},
    {fdClearButton, "~C~lear", cmFileClear},
}};

bool HasControlChar(std::string_view text) {
    // Without the cast, CP437 characters above 127 would be negative where char is signed and
    // would count as control characters.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

bool HasAnyOf(std::string_view text, std::string_view chars) {
    return text.find_first_of(chars) != std::string_view::npos;
}

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string NoWildChars(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '*' && c != '?') out += c;
    return out;
}

bool HasPath(std::string_view text) { return HasAnyOf(text, ":\\/"); }

}  // namespace

std::string TFileNameRec::Get() const {
    // The stored length is capped, since a record copied in from outside may claim more than Text
    // holds.
    return std::string(Text.data(), std::min<size_t>(Length, static_cast<size_t>(MaxFileNameLen)));
}

// Cuts text that is too long and clears the rest, so no bytes of an earlier name remain in the
// record.
void TFileNameRec::Set(std::string_view text) {
    Text.fill(0);
    const size_t length = std::min(text.size(), static_cast<size_t>(MaxFileNameLen));
    std::memcpy(Text.data(), text.data(), length);
    Length = static_cast<uint8_t>(length);
}

// Tests a directory by searching in it: finding something, or simply running out of files, proves
// it exists, while another DOS error means it does not.
bool PathValid(dos::Machine& machine, std::string_view dir) {
    const std::string full = machine.FExpand(dir);
    if (full.empty()) return false;
    dos::SearchRec rec;
    if (machine.FindFirst(dos::JoinPath(full, AllFiles), dos::faAnyFile, rec)) return true;
    // An empty root has nothing to find and still exists.
    return machine.DosError() == dos::deNoMoreFiles;
}

bool IsDir(dos::Machine& machine, std::string_view path) {
    if (dos::HasWildcards(path)) return false;
    const std::string full = machine.FExpand(path);
    // A root or a path with a trailing backslash has no last name to search for, so it is not
    // reported as a directory here.
    if (full.empty() || full.back() == '\\') return false;
    dos::SearchRec rec;
    // The search can return plain files too, so it goes on until an entry has the directory bit.
    for (bool more = machine.FindFirst(full, dos::faDirectory | dos::faHidden, rec); more;
         more = machine.FindNext(rec)) {
        if (rec.Attr & dos::faDirectory) return true;
    }
    return false;
}

// Checks the form of the name and that its directory exists; the file itself need not exist.
bool ValidFileName(dos::Machine& machine, std::string_view path) {
    if (path.empty() || path.size() > static_cast<size_t>(MaxFileNameLen) || HasControlChar(path)) return false;
    const dos::SplitPath parts = dos::FSplit(path);
    if (parts.Name.empty() || HasAnyOf(parts.Name + parts.Ext, IllegalNameChars)) return false;
    if (HasAnyOf(parts.Dir, IllegalDirChars)) return false;
    return parts.Dir.empty() || PathValid(machine, parts.Dir);
}

TFileDialog::TFileDialog(const TRect& bounds, std::string_view title, dos::Machine& machine)
    : TDialog(bounds, title), DosMachine(machine) {
    Options |= ofCentered;
}

TFileDialog::TFileDialog(std::string_view wildCard, std::string_view title, std::string_view inputName,
                         uint16_t options, uint8_t historyId, dos::Machine& machine)
    : TFileDialog(DialogBounds, title, machine) {
    if (HasPath(wildCard)) {
        // A wildcard with a path sets the starting directory. Without one Directory stays empty
        // until ReadDirectory fills in the current one.
        const dos::SplitPath parts = dos::FSplit(DosMachine.FExpand(wildCard));
        Directory = parts.Dir;
        WildCard = parts.Name + parts.Ext;
    } else {
        WildCard = std::string(wildCard);
    }

    auto fileName = std::make_unique<TFileInputLine>(NameLineBounds, MaxFileNameLen);
    fileName->SetText(WildCard);
    FileName = Insert(std::move(fileName));
    // CStrLen leaves out the tildes, so the label is sized by its visible text plus one column.
    Insert(std::make_unique<TLabel>(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, FileName));
    Insert(std::make_unique<THistory>(NameHistoryBounds, FileName, historyId));
    auto* bar = Insert(std::make_unique<TScrollBar>(ListBarBounds));
    FileList = Insert(std::make_unique<TFileList>(ListBounds, bar, DosMachine));
    Insert(std::make_unique<TLabel>(ListLabelBounds, FilesLabel, FileList));
    InsertButtons(options);
    Insert(std::make_unique<TFileInfoPane>(InfoPaneBounds));
    // Moves the focus from the view inserted last to the next one in the tab order.
    SelectNext(false);
    if ((options & fdNoLoadDir) == 0) ReadDirectory();
}

// Cancel is added whatever the options say. Three chosen buttons plus Cancel stand at rows 3, 6, 9
// and 12; Help as a fifth switches to the tight step and rows 3, 5, 7, 9 and 11.
void TFileDialog::InsertButtons(uint16_t options) {
    std::vector<TButtonChoice> buttons;
    for (const TButtonChoice& choice : ChosenButtons)
        if (options & choice.Option) buttons.push_back(choice);
    buttons.push_back({0, "Cancel", cmCancel});
    if (options & fdHelpButton) buttons.push_back({fdHelpButton, "Help", cmHelp});
    const int step = buttons.size() > ButtonsAtFullStep ? TightButtonStep : ButtonStep;
    TRect r = FirstButtonBounds;
    bool first = true;
    for (const TButtonChoice& button : buttons) {
        // Only the first button can be the default, and not if it is Cancel, so Enter never
        // cancels by default.
        const bool isDefault = first && button.Command != cmCancel;
        Insert(std::make_unique<TButton>(r, button.Title, button.Command, isDefault ? bfDefault : bfNormal));
        first = false;
        r.Move(0, step);
    }
}

void TFileDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.What == evCommand) {
        switch (event.Message.Command) {
        case cmFileOpen:
        case cmFileReplace:
        case cmFileClear:
            // TDialog does not know these commands, so they end the modal state here, with the
            // command itself as the result.
            if (GetState(sfModal)) {
                EndModal(event.Message.Command);
                ClearEvent(event);
            }
            break;
        default: break;
        }
    } else if (event.What == evBroadcast && event.Message.Command == cmFileDoubleClicked) {
        // A double click in the list is posted as cmOK, which TDialog turns into the end of the
        // modal state.
        PutEvent(TEvent::Command(cmOK));
        ClearEvent(event);
    }
}

// Returns the typed text as a full path. The result may still hold wildcards or name a directory,
// and Valid sorts out those cases.
std::string TFileDialog::GetFileName() {
    const std::string text = FileName != nullptr ? Trim(FileName->Data) : std::string();
    // A leading slash or a drive letter means the text stands on its own; otherwise it is taken
    // relative to Directory.
    const bool absolute = !text.empty() && (text[0] == '\\' || text[0] == '/' || (text.size() > 1 && text[1] == ':'));
    std::string name = DosMachine.FExpand(absolute ? text : Directory + text);
    const dos::SplitPath parts = dos::FSplit(name);
    // An existing directory is left as it is, since adding an extension would turn it into a file
    // name.
    if ((parts.Name.empty() || parts.Ext.empty()) && !IsDir(DosMachine, name)) {
        // What the text leaves out comes from the wildcard: "NOTES" in "*.TXT" is NOTES.TXT.
        const dos::SplitPath wild = dos::FSplit(WildCard);
        // With "*.TXT", an empty line gives "*.TXT" and "N*" gives "N*.TXT", both still patterns.
        // A plain name takes the extension without its wildcards, so with "*.*" NOTES first
        // becomes "NOTES." and then loses the dot.
        if (parts.Name.empty() && parts.Ext.empty())
            name = parts.Dir + wild.Name + wild.Ext;
        else if (parts.Name.empty())
            name = parts.Dir + wild.Name + parts.Ext;
        else if (dos::HasWildcards(parts.Name))
            name = parts.Dir + parts.Name + wild.Ext;
        else
            name = parts.Dir + parts.Name + NoWildChars(wild.Ext);
    }
    // A bare dot left by "*.*" is no extension.
    if (dos::FSplit(name).Ext == ".") name.pop_back();
    return name;
}

void TFileDialog::ReadDirectory() {
    if (Directory.empty()) {
        Directory = DosMachine.GetDir(0);
        // The backslash is needed because the wildcard and typed names are appended directly.
        if (!Directory.empty() && Directory.back() != '\\') Directory += '\\';
    }
    if (FileList != nullptr) FileList->ReadDirectory(Directory + WildCard);
}

// Reports a bad directory to the user and puts the focus back on the name line for correction.
bool TFileDialog::CheckDirectory(std::string_view dir) {
    if (PathValid(DosMachine, dir)) return true;
    MessageBox(InvalidDirectory, ErrorBox);
    if (FileName != nullptr) FileName->Select();
    return false;
}

// Besides checking, this carries out navigation: for a pattern or a directory it updates
// Directory, reloads the list and returns false so that the dialog stays open.
bool TFileDialog::Valid(uint16_t command) {
    // The cmValid query is answered before the text is looked at, so it causes no message and no
    // directory change.
    if (command == cmValid) return true;
    if (!TDialog::Valid(command)) return false;
    // Neither command uses the file name, so whatever is typed there may be wrong.
    if (command == cmCancel || command == cmFileClear) return true;
    const std::string name = GetFileName();
    // A listed file whose own name contains a wildcard character is taken as that file, not as a
    // pattern.
    if (dos::HasWildcards(name) && ShowsListedFile()) return true;
    if (dos::HasWildcards(name)) {
        const dos::SplitPath parts = dos::FSplit(name);
        if (CheckDirectory(parts.Dir)) {
            Directory = parts.Dir;
            WildCard = parts.Name + parts.Ext;
            // For cmFileInit, sent by SetData, the focus stays out of the list.
            if (command != cmFileInit && FileList != nullptr) FileList->Select();
            if (FileList != nullptr) FileList->ReadDirectory(Directory + WildCard);
        }
        return false;
    }
    if (IsDir(DosMachine, name)) {
        if (CheckDirectory(name)) {
            // IsDir accepts only names without a trailing backslash, so exactly one is added.
            Directory = name + '\\';
            if (command != cmFileInit && FileList != nullptr) FileList->Select();
            if (FileList != nullptr) FileList->ReadDirectory(Directory + WildCard);
        }
        return false;
    }
    if (ValidFileName(DosMachine, name)) return true;
    MessageBox(InvalidFileName, ErrorBox);
    return false;
}

// True if the name line shows exactly the focused file, so the text came from the list or matches
// it in every character, case included.
bool TFileDialog::ShowsListedFile() const {
    const TSearchRec* rec = FileList != nullptr ? FileList->FocusedRec() : nullptr;
    return rec != nullptr && !rec->IsDirectory() && FileName != nullptr && Trim(FileName->Data) == rec->Name;
}

// Must match the size that GetData and SetData copy, since the caller's record is an untyped block
// of memory.
uint16_t TFileDialog::DataSize() { return sizeof(TFileNameRec); }

void TFileDialog::GetData(void* rec) {
    TFileNameRec data;
    // Hands out the completed full path, not the text as typed.
    data.Set(GetFileName());
    std::memcpy(rec, &data, sizeof data);
}

void TFileDialog::SetData(const void* rec) {
    TFileNameRec data;
    std::memcpy(&data, rec, sizeof data);
    const std::string text = data.Get();
    if (FileName != nullptr) FileName->SetText(text);
    if (!text.empty() && dos::HasWildcards(text)) {
        // Called for its effect, not its result: the pattern's directory and wildcard are taken
        // over and the list is read again.
        Valid(cmFileInit);
        if (FileName != nullptr) FileName->Select();
    }
}

}  // namespace tv
