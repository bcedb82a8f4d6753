/*
 * Builds the linked lists of named palette entries that the colour dialog offers. Each table gives
 * names with entry numbers in a view's own palette; ItemList shifts them to application entries
 * and chains them in front of an existing list. The public functions take that tail as next and
 * return the new head, so calls can be nested to join lists, with ownership passing along the
 * chain.
 */
#include "tv/color_items.h"

#include <array>
#include <span>

#include "tv/app_palettes.h"
#include "tv/dialog.h"

namespace tv {

namespace {

// Name points at a literal; ColorItem makes the copy that the list keeps.
struct TItemEntry {
    std::string_view Name;
    uint8_t Entry;  // in the view's own palette, from 1
};

// Used with first = 1, so these numbers come out of ItemList unchanged.
constexpr std::array<TItemEntry, 6> MenuItems = {{
    {"Normal", 2},
    {"Disabled", 3},
    {"Shortcut", 4},
    {"Selected", 5},
    {"Selected disabled", 6},
    {"Shortcut selected", 7},
}};

// Entry 1 of a dialog (frame passive) has no item: a dialog is always drawn active.
constexpr std::array<TItemEntry, 29> DialogItems = {{
    {"Frame/background", 2},  {"Frame icons", 3},     {"Scroll bar page", 4},   {"Scroll bar icons", 5},
    {"Static text", 6},       {"Label normal", 7},    {"Label selected", 8},    {"Label shortcut", 9},
    {"Button normal", 10},    {"Button default", 11}, {"Button selected", 12},  {"Button disabled", 13},
    {"Button shortcut", 14},  {"Button shadow", 15},  {"Cluster normal", 16},   {"Cluster selected", 17},
    {"Cluster shortcut", 18}, {"Input normal", 19},   {"Input selected", 20},   {"Input arrow", 21},
    {"History button", 22},   {"History sides", 23},  {"History bar page", 24}, {"History bar icons", 25},
    {"List normal", 26},      {"List focused", 27},   {"List selected", 28},    {"List divider", 29},
    {"Information pane", 30},
}};

constexpr std::array<TItemEntry, 6> WindowItems = {{
    {"Frame passive", 1},
    {"Frame active", 2},
    {"Frame icons", 3},
    {"Scroll bar page", 4},
    {"Scroll bar icons", 5},
    {"Normal text", 6},
}};

// Entries of a view palette whose entry 1 is application entry first, in table order,
// followed by next. Built from the back so each item links to the rest.
std::unique_ptr<TColorItem> ItemList(std::span<const TItemEntry> table, int first, std::unique_ptr<TColorItem> next) {
    // Both numberings start at 1, hence the - 1: with first 32, table entry 6 becomes 32 + 6 - 1 =
    // 37. This relies on a view's entries being consecutive in the application palette.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        next = ColorItem(it->Name, static_cast<uint8_t>(first + it->Entry - 1), std::move(next));
    return next;
}

// The first byte of a view palette is the application entry for its entry 1, which is what
// ItemList needs as first. An unknown number falls back to the gray dialog.
int DialogOffset(int palette) {
    switch (palette) {
    case dpBlueDialog: return cpBlueDialog[0];
    case dpCyanDialog: return cpCyanDialog[0];
    default: return cpGrayDialog[0];
    }
}

// Works like DialogOffset, but falls back to the blue window.
int WindowOffset(int palette) {
    switch (palette) {
    case wpCyanWindow: return cpCyanWindow[0];
    case wpGrayWindow: return cpGrayWindow[0];
    default: return cpBlueWindow[0];
    }
}

}  // namespace

std::unique_ptr<TColorItem> ColorItem(std::string_view name, uint8_t index, std::unique_ptr<TColorItem> next) {
    auto item = std::make_unique<TColorItem>();
    item->Name = std::string(name);
    item->Index = index;
    item->Next = std::move(next);
    return item;
}

// Takes over both the items and the following groups.
std::unique_ptr<TColorGroup> ColorGroup(std::string_view name, std::unique_ptr<TColorItem> items,
                                        std::unique_ptr<TColorGroup> next) {
    auto group = std::make_unique<TColorGroup>();
    group->Name = std::string(name);
    group->Items = std::move(items);
    group->Next = std::move(next);
    return group;
}

int ColorItemCount(const TColorItem* items) {
    int count = 0;
    for (; items != nullptr; items = items->Next.get()) ++count;
    return count;
}

// Counts from 0 and returns null for a negative index or one past the end, so callers can pass a
// list position unchecked.
const TColorItem* ColorItemAt(const TColorItem* items, int index) {
    if (index < 0) return nullptr;
    for (; items != nullptr && index > 0; --index) items = items->Next.get();
    return items;
}

// The desktop is a single application entry, so it needs no table.
std::unique_ptr<TColorItem> DesktopColorItems(std::unique_ptr<TColorItem> next) {
    return ColorItem("Color", 1, std::move(next));
}

std::unique_ptr<TColorItem> MenuColorItems(std::unique_ptr<TColorItem> next) {
    return ItemList(MenuItems, 1, std::move(next));
}

std::unique_ptr<TColorItem> DialogColorItems(int palette, std::unique_ptr<TColorItem> next) {
    return ItemList(DialogItems, DialogOffset(palette), std::move(next));
}

std::unique_ptr<TColorItem> WindowColorItems(int palette, std::unique_ptr<TColorItem> next) {
    return ItemList(WindowItems, WindowOffset(palette), std::move(next));
}

}  // namespace tv
