#pragma once

// The colour dialog: the user picks a group and an item of it, then the item's foreground
// and background colour (on a monochrome screen one of the four monochrome attributes),
// and sees the result in a sample. The dialog edits its own copy of a palette; every
// choice changes the palette entry of the focused item at once, so items naming the same
// entry change together.
//
// Data record: a TPalette. SetData copies the caller's palette in whole, GetData copies the
// edited entries back (at most the caller's length), so a cancelled ExecuteDialog leaves
// the caller's palette as it was. DataSize is the length of the palette edited.
//
//   auto d = std::make_unique<TColorDialog>(TPalette(), ColorGroup("Desktop", DesktopColorItems(), ...));
//   d->HelpCtx = helpContext;
//   d->Remembered = &indexes;                 // kept by the program, stored with StoreIndexes
//   if (Application->ExecuteDialog(std::move(d), &palette) != cmCancel) ...   // palette: a TPalette

#include <memory>

#include "tv/color_indexes.h"
#include "tv/color_items.h"
#include "tv/dialog.h"

namespace tv {

class TColorGroupList;
class TColorItemList;
class TColorSelector;
class TMonoSelector;
class TColorDisplay;
class TLabel;

// The dialog's size in cells.
constexpr int ColorDialogWidth = 61;
constexpr int ColorDialogHeight = 18;

class TColorDialog : public TDialog {
public:
    // "Colors", centred. The monochrome selector replaces the two colour selectors when the
    // program runs on its monochrome palette.
    TColorDialog(const TPalette& palette, std::unique_ptr<TColorGroup> groups);
    // Stream constructor: the dialog part, the palette (length word, then the entries), then
    // the links to the group list, item list, foreground, background and monochrome
    // selectors and the sample (see TWindow::PutSubViewPtr).
    explicit TColorDialog(TStream& s);

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);
    void HandleEvent(TEvent& event) override;
    // cmValid fails for a dialog read from a stream without its lists or sample.
    bool Valid(uint16_t command) override;

    uint16_t DataSize() override;
    // rec is a TPalette* (see the top of this header).
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    // The focused group and each group's focused item.
    TColorIndexes GetIndexes() const;
    // Focuses the remembered group and items; a selection made for another number of
    // groups is ignored (false). Items past a group's end fall back to its last one.
    bool SetIndexes(const TColorIndexes& indexes);

    // Where the selection is remembered between runs (not owned; may be null): SetData
    // starts from it, GetData stores into it.
    TColorIndexes* Remembered = nullptr;

    TPalette Pal;
    TColorGroupList* Groups = nullptr;
    TColorItemList* Items = nullptr;
    TColorSelector* ForSel = nullptr;  // null on a monochrome screen
    TColorSelector* BakSel = nullptr;  // null on a monochrome screen
    TMonoSelector* MonoSel = nullptr;  // null on a colour screen
    TColorDisplay* Display = nullptr;

private:
    void InsertColorSelectors();
    void InsertMonoSelector();
    // Shows the focused group's items again and the colour of the focused item.
    void Refocus();
};

// Registers the colour dialog and its parts for streams.
void RegisterColorDialogs();

}  // namespace tv
