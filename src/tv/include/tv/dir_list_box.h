#pragma once

// The directory tree of the change-directory dialog: "Drives", the path from the root down
// to a directory, and that directory's subdirectories, drawn with tree lines. Choosing an
// entry (Enter through the Chdir button, a double click, Space) asks the owner to show it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "tv/list_box.h"
#include "tv/typed_collection.h"

namespace dos {
class Machine;
}

namespace tv {

// The first entry of every tree; as a directory it lists the drives.
constexpr std::string_view DrivesEntry = "Drives";

// Command of the Chdir button and of a chosen tree entry (InfoPtr: the TDirEntry).
constexpr uint16_t cmChDir = 804;

struct TDirEntry {
    std::string DisplayText;
    std::string Directory;
};

// The tree's entries, in the order shown.
class TDirCollection : public TTypedCollection<TDirEntry> {
public:
    using TTypedCollection::TTypedCollection;

    void Add(std::string displayText, std::string directory) {
        Insert(std::make_unique<TDirEntry>(TDirEntry{std::move(displayText), std::move(directory)}));
    }
};

class TDirListBox : public TListBox {
public:
    TDirListBox(const TRect& bounds, TScrollBar* scrollBar, dos::Machine& machine);

    // Builds the tree for a full directory path ("C:\\WORK"), or the drive list for
    // DrivesEntry, and focuses the directory itself.
    virtual void NewDirectory(std::string_view dir);

    std::string GetText(int item, int maxLen) const override;
    // The directory the tree was built for stays marked while the focus moves.
    bool IsSelected(int item) const override;
    void SelectItem(int item) override;
    // While the tree has the focus, Enter presses the owner's Chdir button.
    void SetState(uint16_t aState, bool enable) override;

    // The entries come from the disk and are not stored: the image is an empty list box's.
    void Store(TStream& s) const override;

    uint16_t DataSize() override { return 0; }
    void GetData(void*) override {}
    void SetData(const void*) override {}

    const TDirCollection* Entries() const { return static_cast<const TDirCollection*>(List()); }
    const TDirEntry* FocusedEntry() const;

    // The directory shown and the index of its entry.
    std::string Dir;
    int Cur = 0;

protected:
    dos::Machine& DosMachine;

private:
    void ShowDrives(TDirCollection& dirs);
    void ShowPath(TDirCollection& dirs, std::string_view dir);
};

}  // namespace tv
