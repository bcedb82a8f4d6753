#pragma once

// The colour dialog's data: named items, each naming one entry of the palette the dialog
// edits, collected in named groups. The builders make the item lists of the framework's
// own views; a program adds lists of its own with ColorItem and ColorGroup:
//
//   ColorGroup("Desktop", DesktopColorItems(),
//       ColorGroup("Menus", MenuColorItems()))
//
// Also the broadcasts the parts of the dialog exchange.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tv/events.h"

namespace tv {

// Broadcasts inside the colour dialog.
constexpr uint16_t cmColorForegroundChanged = 71;  // InfoLong: the foreground, 0 .. 15
constexpr uint16_t cmColorBackgroundChanged = 72;  // InfoLong: the background, 0 .. 15
constexpr uint16_t cmColorSet = 73;                // InfoLong: the attribute now edited
constexpr uint16_t cmNewColorItem = 74;            // InfoPtr: the TColorGroup now shown
constexpr uint16_t cmNewColorIndex = 75;           // InfoLong: the palette entry now edited
constexpr uint16_t cmSaveColorIndex = 76;          // InfoLong: the item focused in the group

struct TColorItem {
    std::string Name;
    uint8_t Index = 0;  // the palette entry, from 1
    std::unique_ptr<TColorItem> Next;
};

struct TColorGroup {
    std::string Name;
    uint8_t Index = 0;  // the item last focused in this group
    std::unique_ptr<TColorItem> Items;
    std::unique_ptr<TColorGroup> Next;
};

// The group a cmNewColorItem broadcast shows (null for none).
inline const TColorGroup* NewColorGroupOf(const TEvent& event) {
    return static_cast<const TColorGroup*>(event.Message.InfoPtr);
}

std::unique_ptr<TColorItem> ColorItem(std::string_view name, uint8_t index, std::unique_ptr<TColorItem> next = nullptr);
std::unique_ptr<TColorGroup> ColorGroup(std::string_view name, std::unique_ptr<TColorItem> items,
                                        std::unique_ptr<TColorGroup> next = nullptr);

// Number of items in a list (0 for none).
int ColorItemCount(const TColorItem* items);
// The item at a position of a list, nullptr past its end.
const TColorItem* ColorItemAt(const TColorItem* items, int index);

// The desktop background: entry 1.
std::unique_ptr<TColorItem> DesktopColorItems(std::unique_ptr<TColorItem> next = nullptr);
// Menus and the status line: entries 2 to 7.
std::unique_ptr<TColorItem> MenuColorItems(std::unique_ptr<TColorItem> next = nullptr);
// The dialog palette of a selector (dpBlueDialog, dpCyanDialog, dpGrayDialog).
std::unique_ptr<TColorItem> DialogColorItems(int palette, std::unique_ptr<TColorItem> next = nullptr);
// The window palette of a selector (wpBlueWindow, wpCyanWindow, wpGrayWindow).
std::unique_ptr<TColorItem> WindowColorItems(int palette, std::unique_ptr<TColorItem> next = nullptr);

}  // namespace tv
