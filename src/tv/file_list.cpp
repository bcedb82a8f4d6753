/*
 * Fills a two-column list box with the files that match a wildcard and with the directories beside
 * them, and lets the user find an entry by typing its first letters. ReadDirectory builds a sorted
 * collection and hands it to the list box; from then on changes of focus and double clicks go to
 * the owner as broadcasts that carry the record. The letters typed so far are kept in searchText_,
 * which is emptied when the focus moves in another way or a new directory is read.
 */
#include "tv/file_list.h"

#include <memory>

#include "dos/machine.h"
#include "dos/path.h"
#include "tv/group.h"
#include "tv/message_box.h"
#include "tv/stream.h"

namespace tv {

namespace {

constexpr const char* ParentDir = "..";
constexpr const char* AllFiles = "*.*";
constexpr const char* TooManyFiles = "Too many files.";
constexpr int FileListColumns = 2;
// "C:\" is three characters; anything longer lies below a root.
constexpr size_t RootLength = 3;

TSearchRec MakeRec(const dos::SearchRec& found) { return TSearchRec{found.Attr, found.Time, found.Size, found.Name}; }

}  // namespace

bool TSearchRec::IsDirectory() const { return (Attr & dos::faDirectory) != 0; }

std::string FileListText(const TSearchRec& rec) { return rec.IsDirectory() ? rec.Name + '\\' : rec.Name; }

TFileCollection::TFileCollection(ccIndex aLimit, ccIndex aDelta) : TTypedSortedCollection(aLimit, aDelta) {}

// Sorts files before directories and puts ".." last. Within a kind, names compare without regard
// to case; names that differ in case alone are then ordered by their bytes, so 0 is returned for
// identical names and for no others.
int TFileCollection::CompareItems(const TSearchRec* a, const TSearchRec* b) const {
    if (a->Name == b->Name) return 0;
    if (a->Name == ParentDir) return 1;
    if (b->Name == ParentDir) return -1;
    if (a->IsDirectory() != b->IsDirectory()) return a->IsDirectory() ? 1 : -1;
    const int folded = dos::UpperCase(a->Name).compare(dos::UpperCase(b->Name));
    if (folded != 0) return folded < 0 ? -1 : 1;
    return a->Name < b->Name ? -1 : 1;
}

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar, dos::Machine& machine)
    : TListBox(bounds, FileListColumns, scrollBar), DosMachine(machine) {
    State |= sfCursorVis;
}

void TFileList::ReadDirectory(std::string_view wildCard) {
    const std::string pattern = DosMachine.FExpand(wildCard);
    const dos::SplitPath parts = dos::FSplit(pattern);
    auto files = std::make_unique<TFileCollection>(16, 16);
    bool full = false;
    auto add = [&](const TSearchRec& rec) {
        if (files->Count() >= MaxCollectionSize) {
            full = true;
            return;
        }
        files->Insert(std::make_unique<TSearchRec>(rec));
    };

    dos::SearchRec found;
    for (bool more = DosMachine.FindFirst(pattern, dos::faReadOnly | dos::faArchive, found); more && !full;
         more = DosMachine.FindNext(found)) {
        if ((found.Attr & dos::faDirectory) == 0) add(MakeRec(found));
    }
    // Stands in for the parent entry, with an empty date, when the search below does not find
    // "..".
    TSearchRec parent{dos::faDirectory, dos::PackTime(dos::DateTime{}), 0, ParentDir};
    // Directories are searched with *.* and not with the pattern, so that with *.TXT one can still
    // move to a directory without that extension.
    for (bool more = DosMachine.FindFirst(parts.Dir + AllFiles, dos::faDirectory, found); more && !full;
         more = DosMachine.FindNext(found)) {
        if ((found.Attr & dos::faDirectory) == 0 || found.Name.empty()) continue;
        if (found.Name == ParentDir) parent = MakeRec(found);
        // Skipping names with a leading dot keeps "." out, and ".." too, which is added once after
        // the loop.
        if (found.Name.front() != '.') add(MakeRec(found));
    }
    if (parts.Dir.size() > RootLength && !full) add(parent);

    searchText_.clear();
    // The collection passes to the list box here, so files is empty afterwards and must not be
    // used.
    NewList(files.release());
    if (full) MessageBox(TooManyFiles, mfWarning | mfOKButton | mfLeftAlign);
    // With no entry there is nothing to focus, so a null record tells listeners such as the info
    // pane to drop the old one.
    if (Range == 0) message(Owner, evBroadcast, cmFileFocused, static_cast<void*>(nullptr));
}

void TFileList::Store(TStream& s) const {
    TListViewer::Store(s);
    // A null object is written in place of the collection, so the entries themselves are not
    // stored.
    s.Put(nullptr);
}

const TSearchRec* TFileList::FocusedRec() const {
    const TFileCollection* files = Files();
    return files != nullptr && Range > 0 ? files->At(Focused) : nullptr;
}

std::string TFileList::GetText(int item, int maxLen) const {
    const TFileCollection* files = Files();
    const TSearchRec* rec = files != nullptr ? files->At(item) : nullptr;
    if (rec == nullptr || maxLen <= 0) return {};
    return FileListText(*rec).substr(0, static_cast<size_t>(maxLen));
}

void TFileList::Draw() {
    TListBox::Draw();
    if (searchText_.empty() || Range == 0 || Size.Y <= 0) return;
    // The cursor stands after what has been typed, in the focused entry.
    const int shown = Focused - TopItem;
    if (shown < 0 || shown >= Size.Y * NumCols) return;
    const int columnWidth = Size.X / NumCols + 1;
    // Entries run down the columns: with 10 rows, entry 12 counted from the top one is in the
    // second column, third row.
    SetCursor((shown / Size.Y) * columnWidth + 1 + static_cast<int>(searchText_.size()), shown % Size.Y);
}

void TFileList::FocusItem(int item) {
    TListBox::FocusItem(item);
    const TFileCollection* files = Files();
    if (files != nullptr) message(Owner, evBroadcast, cmFileFocused, files->At(item));
}

void TFileList::SelectItem(int item) {
    const TFileCollection* files = Files();
    if (files != nullptr) message(Owner, evBroadcast, cmFileDoubleClicked, files->At(item));
}

int TFileList::FindPrefix(std::string_view prefix, bool wantDirectory) const {
    const TFileCollection* files = Files();
    if (files == nullptr) return -1;
    const std::string key = dos::UpperCase(prefix);
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass looks at the wanted kind and the second at the other, so a file is still
        // found when no directory matches.
        const bool directories = (pass == 0) == wantDirectory;
        for (ccIndex i = 0; i < files->Count(); ++i) {
            const TSearchRec* rec = files->At(i);
            if (rec->IsDirectory() == directories && dos::UpperCase(rec->Name).starts_with(key)) return i;
        }
    }
    return -1;
}

bool TFileList::HandleSearchKey(const TEvent& event) {
    if (event.KeyDown.KeyCode == kbBack) {
        // With nothing typed, Backspace is left unhandled for others to use.
        if (searchText_.empty()) return false;
        searchText_.pop_back();
        if (!searchText_.empty()) {
            const int found = FindPrefix(searchText_, searchText_.front() == '.');
            if (found >= 0) FocusItemNum(found);
        }
        DrawView();
        return true;
    }
    const uint8_t c = event.KeyDown.CharCode();
    if (c < ' ' || c == 0x7F) return false;
    // Shift (an upper-case letter) looks among the directories first, as does a dot.
    const std::string candidate = searchText_ + static_cast<char>(c);
    const bool wantDirectory = (event.KeyDown.ShiftState & kbShift) != 0 || candidate.front() == '.';
    const int found = FindPrefix(candidate, wantDirectory);
    // A letter that leads to no entry is dropped from the search text, but the key still counts as
    // handled.
    if (found >= 0) {
        searchText_ = candidate;
        FocusItemNum(found);
    }
    DrawView();
    return true;
}

void TFileList::HandleEvent(TEvent& event) {
    const int before = Focused;
    TListBox::HandleEvent(event);
    // This check must come before HandleSearchKey, which moves the focus itself; the other way
    // round each letter found would wipe the search text.
    if (Focused != before) {
        searchText_.clear();
        DrawView();
    }
    if (event.What == evKeyDown && HandleSearchKey(event)) ClearEvent(event);
}

}  // namespace tv
