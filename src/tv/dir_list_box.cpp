/*
 * Shows a directory tree as a flat list, either the drives or one path with its subdirectories.
 * NewDirectory rebuilds the whole collection, and each entry pairs the drawn line with the full
 * path it leads to. Cur marks the entry of the current directory and is set while the collection
 * is filled, so focusing comes last. Selecting an item sends its entry to the owner with cmChDir;
 * the list does not change directory itself.
 */
#include "tv/dir_list_box.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "dos/machine.h"
#include "dos/path.h"
#include "tv/button.h"
#include "tv/chdir_dialog.h"
#include "tv/group.h"
#include "tv/stream.h"

namespace tv {

namespace {

// Tree lines in CP437: a path step that goes on below, the last entry of a level, one
// with more entries after it.
constexpr std::string_view PathStep = "\xC0\xC4\xC2";
constexpr std::string_view LastEntry = "\xC0\xC4\xC4";
constexpr std::string_view MiddleEntry = "\xC3\xC4\xC4";
// Each level of the path is drawn this many columns further right.
constexpr int LevelIndent = 2;
constexpr int FirstIndent = 1;
// "C:\" is three characters.
constexpr size_t RootLength = 3;

// Ignores case first and breaks ties on the exact text, so names that differ only in case still
// sort in a fixed order.
bool NameBefore(const std::string& a, const std::string& b) {
    const std::string left = dos::UpperCase(a);
    const std::string right = dos::UpperCase(b);
    return left != right ? left < right : a < b;
}

// A negative count would become a huge size_t, so it is raised to zero.
std::string Spaces(int count) { return std::string(static_cast<size_t>(std::max(0, count)), ' '); }

}  // namespace

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* scrollBar, dos::Machine& machine)
    : TListBox(bounds, 1, scrollBar), DosMachine(machine) {}

void TDirListBox::ShowDrives(TDirCollection& dirs) {
    const std::string letters = DosMachine.ValidDrives();
    const char current = DosMachine.GetCurDrive();
    for (size_t i = 0; i < letters.size(); ++i) {
        const char letter = letters[i];
        const std::string_view line = i + 1 == letters.size() ? LastEntry : MiddleEntry;
        // A drive stands for its current directory, as "C:" does at the prompt.
        std::string dir = DosMachine.GetDir(letter);
        if (dir.empty()) dir = std::string{letter, ':', '\\'};
        // The count before Add is the index the new entry will get.
        if (letter == current) Cur = dirs.Count();
        dirs.Add(Spaces(FirstIndent) + std::string(line) + letter + ':', dir);
    }
}

// Adds the root, then one line for each step of the path, then the sorted subdirectories. For
// "C:\DOS\BIN" that is "C:\", DOS and BIN, each step two columns further right than the one
// before, with the children of BIN below.
void TDirListBox::ShowPath(TDirCollection& dirs, std::string_view dir) {
    const std::string full(dir);
    const std::string root = full.substr(0, std::min(RootLength, full.size()));
    dirs.Add(Spaces(FirstIndent) + root, root);

    std::vector<std::string> steps;
    for (size_t start = RootLength; start < full.size();) {
        size_t end = full.find('\\', start);
        if (end == std::string::npos) end = full.size();
        // Empty steps, as from a doubled backslash, are skipped.
        if (end > start) steps.push_back(full.substr(start, end - start));
        start = end + 1;
    }

    std::vector<std::string> children;
    dos::SearchRec found;
    for (bool more = DosMachine.FindFirst(dos::JoinPath(full, "*.*"), dos::faDirectory, found); more;
         more = DosMachine.FindNext(found)) {
        // The attribute is tested because a DOS search for directories also returns ordinary
        // files. The leading dot drops "." and "..", along with other names that start with one.
        if ((found.Attr & dos::faDirectory) != 0 && !found.Name.empty() && found.Name.front() != '.')
            children.push_back(found.Name);
    }
    std::sort(children.begin(), children.end(), NameBefore);

    int indent = FirstIndent;
    std::string path = root;
    for (size_t i = 0; i < steps.size(); ++i) {
        path = dos::JoinPath(path, steps[i]);
        // The last step gets the branch downwards only if subdirectories follow it.
        const bool goesOn = i + 1 < steps.size() || !children.empty();
        dirs.Add(Spaces(indent) + std::string(goesOn ? PathStep : LastEntry) + steps[i], path);
        indent += LevelIndent;
    }
    // The entry added last is the directory itself, or the root if the path has no steps; the
    // children come after it.
    Cur = dirs.Count() - 1;
    for (size_t i = 0; i < children.size(); ++i) {
        const std::string_view line = i + 1 == children.size() ? LastEntry : MiddleEntry;
        dirs.Add(Spaces(indent) + std::string(line) + children[i], dos::JoinPath(full, children[i]));
    }
}

void TDirListBox::NewDirectory(std::string_view dir) {
    Dir = std::string(dir);
    Cur = 0;
    auto dirs = std::make_unique<TDirCollection>(8, 8);
    dirs->Add(std::string(DrivesEntry), std::string(DrivesEntry));
    if (dir == DrivesEntry)
        ShowDrives(*dirs);
    else
        ShowPath(*dirs, dir);
    // The list takes the collection as a raw pointer, so the unique_ptr must let go of it here.
    NewList(dirs.release());
    FocusItemNum(Cur);
}

// Calls TListViewer directly, past TListBox, and puts a null where a list would go, so the entries
// do not reach the stream.
void TDirListBox::Store(TStream& s) const {
    TListViewer::Store(s);
    s.Put(nullptr);
}

const TDirEntry* TDirListBox::FocusedEntry() const {
    const TDirCollection* entries = Entries();
    // The range test keeps an empty list from being asked for an item.
    return entries != nullptr && Range > 0 ? entries->At(Focused) : nullptr;
}

std::string TDirListBox::GetText(int item, int maxLen) const {
    const TDirCollection* entries = Entries();
    const TDirEntry* entry = entries != nullptr ? entries->At(item) : nullptr;
    if (entry == nullptr || maxLen <= 0) return {};
    return entry->DisplayText.substr(0, static_cast<size_t>(maxLen));
}

// Selected means the current directory, not the focused line, which may be elsewhere.
bool TDirListBox::IsSelected(int item) const { return item == Cur; }

void TDirListBox::SelectItem(int item) {
    const TDirCollection* entries = Entries();
    if (entries != nullptr) message(Owner, evCommand, cmChDir, entries->At(item));
}

void TDirListBox::SetState(uint16_t aState, bool enable) {
    TListBox::SetState(aState, enable);
    // Other state changes must not touch the button, since enable then says nothing about the
    // focus.
    if ((aState & sfFocused) == 0) return;
    auto* dialog = dynamic_cast<TChDirDialog*>(Owner);
    // While the list has the focus, Enter presses the change-directory button; losing the focus
    // takes that role away again.
    if (dialog != nullptr && dialog->ChDirButton != nullptr) dialog->ChDirButton->MakeDefault(enable);
}

}  // namespace tv
