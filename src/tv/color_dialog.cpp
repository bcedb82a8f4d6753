/*
 * Lets the user edit a palette by choosing a group, then an item, then its colours. Focusing a
 * group makes the item list show that group's items; focusing an item broadcasts its palette
 * entry, which HandleEvent passes to the display together with the address of Pal. The display
 * edits Pal in place, so GetData only has to copy it out. Refocus starts this chain and has to run
 * after the views exist and whenever Pal or the chosen positions are replaced.
 */
#include "tv/color_dialog.h"

#include <algorithm>
#include <span>
#include <vector>

#include "tv/button.h"
#include "tv/color_display.h"
#include "tv/color_lists.h"
#include "tv/color_selector.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

// Layout (dialog coordinates): the group list with its bar on the left, the item list
// with its bar beside it, the selectors on the right, the sample below them, the buttons
// at the bottom right.
constexpr TRect GroupBarBounds{18, 3, 19, 14};
// List and bar share an edge: the list ends before column 18, where the bar begins.
constexpr TRect GroupListBounds{3, 3, 18, 14};
constexpr TRect GroupLabelBounds{2, 2, 8, 3};
constexpr TRect ItemBarBounds{41, 3, 42, 14};
constexpr TRect ItemListBounds{21, 3, 41, 14};
constexpr TRect ItemLabelBounds{20, 2, 25, 3};
constexpr TRect ForSelBounds{45, 3, 57, 7};
constexpr TRect ForLabelBounds{45, 2, 57, 3};
constexpr TRect BakSelBounds{45, 9, 57, 11};
constexpr TRect BakLabelBounds{45, 8, 57, 9};
// Occupies the same area as the colour selectors, as only one kind is inserted.
constexpr TRect MonoSelBounds{44, 3, 59, 7};
constexpr TRect MonoLabelBounds{43, 2, 49, 3};
constexpr TRect DisplayBounds{44, 12, 58, 14};
constexpr TRect OkBounds{36, 15, 46, 17};
constexpr TRect CancelBounds{48, 15, 58, 17};

bool OnMonochromeScreen() { return Application != nullptr && Application->AppPalette == apMonochrome; }

}  // namespace

TColorDialog::TColorDialog(const TPalette& palette, std::unique_ptr<TColorGroup> groups)
    : TDialog(TRect(0, 0, ColorDialogWidth, ColorDialogHeight), "Colors"), Pal(palette) {
    Options |= ofCentered;
    // Taken before groups is moved from. The nodes themselves do not move, so the pointer stays
    // valid while the group list owns them.
    const TColorItem* firstItems = groups != nullptr ? groups->Items.get() : nullptr;

    auto* groupBar = Insert(std::make_unique<TScrollBar>(GroupBarBounds));
    Groups = Insert(std::make_unique<TColorGroupList>(GroupListBounds, groupBar, std::move(groups)));
    Insert(std::make_unique<TLabel>(GroupLabelBounds, "~G~roup", Groups));

    auto* itemBar = Insert(std::make_unique<TScrollBar>(ItemBarBounds));
    Items = Insert(std::make_unique<TColorItemList>(ItemListBounds, itemBar, firstItems));
    Insert(std::make_unique<TLabel>(ItemLabelBounds, "~I~tem", Items));

    if (OnMonochromeScreen())
        InsertMonoSelector();
    else
        InsertColorSelectors();

    Display = Insert(std::make_unique<TColorDisplay>(DisplayBounds, "Text "));

    Insert(std::make_unique<TButton>(OkBounds, "O~K~", cmOK, bfDefault));
    Insert(std::make_unique<TButton>(CancelBounds, "Cancel", cmCancel, bfNormal));
    // From the last button round to the first control: the group list.
    SelectNext(false);
    // Comes last because the broadcasts it causes need both lists, the selectors and the display
    // in place.
    Refocus();
}

void TColorDialog::InsertColorSelectors() {
    ForSel = Insert(std::make_unique<TColorSelector>(ForSelBounds, TColorSelector::csForeground));
    Insert(std::make_unique<TLabel>(ForLabelBounds, "~F~oreground", ForSel));
    BakSel = Insert(std::make_unique<TColorSelector>(BakSelBounds, TColorSelector::csBackground));
    Insert(std::make_unique<TLabel>(BakLabelBounds, "~B~ackground", BakSel));
}

void TColorDialog::InsertMonoSelector() {
    MonoSel = Insert(std::make_unique<TMonoSelector>(MonoSelBounds));
    Insert(std::make_unique<TLabel>(MonoLabelBounds, "~C~olor", MonoSel));
}

TColorDialog::TColorDialog(TStream& s) : TDialog(s) {
    const std::size_t length = s.ReadWord();
    // Checked before allocating, so a damaged length cannot ask for more bytes than the stream has
    // left.
    if (length <= s.Remaining()) {
        std::vector<uint8_t> entries(length);
        if (length > 0) s.Read(entries.data(), length);
        Pal = TPalette(std::span<const uint8_t>(entries));
    } else {
        s.Error(stReadError, 0);
    }
    // Same order as in Store; a change in one must be made in the other.
    GetSubViewPtr(s, Groups);
    GetSubViewPtr(s, Items);
    GetSubViewPtr(s, ForSel);
    GetSubViewPtr(s, BakSel);
    GetSubViewPtr(s, MonoSel);
    GetSubViewPtr(s, Display);
    // The item list loads without items and the display without a palette, so both are filled
    // again from the focused group.
    Refocus();
}

uint16_t TColorDialog::StreamType() const { return otColorDialog; }

void TColorDialog::Store(TStream& s) const {
    TDialog::Store(s);
    s.WriteWord(static_cast<uint16_t>(Pal.Size()));
    if (Pal.Size() > 0) s.Write(Pal.Data(), static_cast<std::size_t>(Pal.Size()));
    PutSubViewPtr(s, Groups);
    PutSubViewPtr(s, Items);
    PutSubViewPtr(s, ForSel);
    PutSubViewPtr(s, BakSel);
    PutSubViewPtr(s, MonoSel);
    PutSubViewPtr(s, Display);
}

std::unique_ptr<TStreamable> TColorDialog::Build(TStream& s) { return std::make_unique<TColorDialog>(s); }

bool TColorDialog::Valid(uint16_t command) {
    // The selectors are not required, since either the colour pair or the mono one is absent by
    // design.
    if (command == cmValid && (Groups == nullptr || Items == nullptr || Display == nullptr)) return false;
    return TDialog::Valid(command);
}

// Must run before a stream holding these views is read, as loading finds the Build functions by
// type number.
void RegisterColorDialogs() {
    RegisterType(otColorDialog, &TColorDialog::Build);
    RegisterType(otColorSelector, &TColorSelector::Build);
    RegisterType(otMonoSelector, &TMonoSelector::Build);
    RegisterType(otColorDisplay, &TColorDisplay::Build);
    RegisterType(otColorGroupList, &TColorGroupList::Build);
    RegisterType(otColorItemList, &TColorItemList::Build);
}

// FocusItem broadcasts even when the focus does not change, which is what refreshes the item list
// and the display. Without groups the display is pointed at entry 0.
void TColorDialog::Refocus() {
    if (Groups == nullptr || Display == nullptr) return;
    if (Groups->GroupCount() > 0)
        Groups->FocusItem(std::clamp(Groups->Focused, 0, Groups->GroupCount() - 1));
    else
        Display->SetColor(&Pal, 0);
}

void TColorDialog::HandleEvent(TEvent& event) {
    // The base passes the event to the subviews first; the dialog then acts on the broadcast that
    // the item list sent.
    TDialog::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmNewColorIndex && Display != nullptr)
        Display->SetColor(&Pal, event.Message.InfoLong);
}

uint16_t TColorDialog::DataSize() { return static_cast<uint16_t>(Pal.Size()); }

// The record is a TPalette object, not raw bytes. It may be null, in which case only the list
// positions are saved to Remembered.
void TColorDialog::GetData(void* rec) {
    if (rec != nullptr) {
        auto* target = static_cast<TPalette*>(rec);
        target->Assign(std::span<const uint8_t>(Pal.Data(), static_cast<std::size_t>(Pal.Size())));
    }
    if (Remembered != nullptr) *Remembered = GetIndexes();
}

void TColorDialog::SetData(const void* rec) {
    if (rec != nullptr) Pal = *static_cast<const TPalette*>(rec);
    // SetIndexes refocuses by itself when it succeeds, so Refocus is needed here only when there
    // are no positions or they do not fit.
    if (Remembered == nullptr || !SetIndexes(*Remembered)) Refocus();
}

// Collects the focused group and, in list order, the item last focused in each group.
TColorIndexes TColorDialog::GetIndexes() const {
    TColorIndexes indexes;
    if (Groups == nullptr) return indexes;
    indexes.GroupIndex = static_cast<uint8_t>(std::max(0, Groups->Focused));
    for (const TColorGroup* g = Groups->Groups(); g != nullptr; g = g->Next.get())
        indexes.ColorIndex.push_back(g->Index);
    return indexes;
}

// Checks everything before changing anything, so false means the lists are untouched and the
// caller must refocus.
bool TColorDialog::SetIndexes(const TColorIndexes& indexes) {
    const int count = Groups != nullptr ? Groups->GroupCount() : 0;
    if (count == 0 || static_cast<int>(indexes.ColorIndex.size()) != count || indexes.GroupIndex >= count) return false;
    for (int i = 0; i < count; ++i) {
        TColorGroup* group = Groups->Group(i);
        const int last = std::max(0, ColorItemCount(group->Items.get()) - 1);
        // Limits a position to the group's items: 9 in a group of 6 becomes 5, and an empty group
        // gets 0.
        group->Index = static_cast<uint8_t>(std::min<int>(indexes.ColorIndex[static_cast<std::size_t>(i)], last));
    }
    // Set directly, since Refocus below does the focusing and the broadcasts.
    Groups->Focused = indexes.GroupIndex;
    Refocus();
    return true;
}

}  // namespace tv
