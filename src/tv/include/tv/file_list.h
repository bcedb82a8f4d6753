#pragma once

// The file list of a file dialog: the files of a directory that match a wildcard, then its
// subdirectories (with a trailing backslash) and "..", in two columns. Typing a name moves
// to the first entry that starts with it; the focused entry is broadcast to the owner.

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/events.h"
#include "tv/list_box.h"
#include "tv/typed_collection.h"

namespace dos {
class Machine;
}

namespace tv {

// Broadcasts of a file list to its owner about one of its entries (FileEntryOf).
constexpr uint16_t cmFileFocused = 806;
constexpr uint16_t cmFileDoubleClicked = 807;

// One entry of a file list: a directory entry as the directory search reports it.
struct TSearchRec {
    uint8_t Attr = 0;
    uint32_t Time = 0;  // packed date and time of the last change
    uint32_t Size = 0;
    std::string Name;  // as the machine spells it (code page 437)

    bool IsDirectory() const;
};

// The entry a cmFileFocused or cmFileDoubleClicked broadcast is about; null when the list
// is empty.
inline const TSearchRec* FileEntryOf(const TEvent& event) {
    return static_cast<const TSearchRec*>(event.Message.InfoPtr);
}

// The entries of a file list: files before directories, ".." last, names in order without
// regard to case (the host's spelling breaks ties, so names differing only in case stay).
class TFileCollection : public TTypedSortedCollection<TSearchRec> {
public:
    TFileCollection(ccIndex aLimit, ccIndex aDelta);

    int CompareItems(const TSearchRec* a, const TSearchRec* b) const override;
};

// The text shown for an entry: its name, with a backslash for a directory.
std::string FileListText(const TSearchRec& rec);

class TFileList : public TListBox {
public:
    // The scroll bar, usually horizontal, moves through the items.
    TFileList(const TRect& bounds, TScrollBar* scrollBar, dos::Machine& machine);

    // Reads the directory of the pattern (relative names against the current directory of
    // the machine): the matching files, the subdirectories, and ".." below a root. Shows
    // "Too many files." when they do not all fit.
    virtual void ReadDirectory(std::string_view wildCard);

    std::string GetText(int item, int maxLen) const override;
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    // Tells the owner about the newly focused entry (cmFileFocused).
    void FocusItem(int item) override;
    // A double click or Space: cmFileDoubleClicked to the owner.
    void SelectItem(int item) override;

    // The entries come from the disk and are not stored: the image is an empty list box's.
    void Store(TStream& s) const override;

    // The list is not part of the dialog's data record.
    uint16_t DataSize() override { return 0; }
    void GetData(void*) override {}
    void SetData(const void*) override {}

    const TFileCollection* Files() const { return static_cast<const TFileCollection*>(List()); }
    // The focused entry, or null when the list is empty.
    const TSearchRec* FocusedRec() const;
    // What has been typed for the incremental search.
    const std::string& SearchText() const { return searchText_; }

protected:
    dos::Machine& DosMachine;

private:
    // Finds the first entry starting with prefix, directories first when wantDirectory.
    int FindPrefix(std::string_view prefix, bool wantDirectory) const;
    bool HandleSearchKey(const TEvent& event);

    std::string searchText_;
};

}  // namespace tv
