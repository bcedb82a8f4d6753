#pragma once

// The window list (cmWindowList): a modal dialog of the titles of every visible desktop
// window, from which the user brings one to the front (Ok) or closes it (Delete). Each
// window closes in its own way: a configuration window only hides, a modified file window
// asks about saving first. Built for each use; nothing carries over.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tv/string_collection.h"

namespace tv {
class TDeskTop;
class TDialog;
class TWindow;
}  // namespace tv

namespace store {
class TStoreHost;
}

namespace listui {

// The longest title the list shows.
constexpr int MaxWindowListTitle = 40;

// The titles of the visible windows of desk (background excepted), each as the window
// gives it for at most MaxWindowListTitle characters, sorted by character code, one entry
// for titles that repeat.
std::unique_ptr<tv::TStringCollection> CollectWindowTitles(const tv::TDeskTop& desk);

// The front-most visible window of desk listed under title; null when there is none.
tv::TWindow* FindListedWindow(const tv::TDeskTop& desk, std::string_view title);

// "Windowlist", centred: the list box (with the focus), its label and scroll bar, and the
// buttons Ok (cmOK, default), Delete (cmNo) and Cancel. Data record: tv::TListBoxRec.
std::unique_ptr<tv::TDialog> NewWindowListDialog();

// cmWindowList: lists the desktop's visible windows and selects (Ok) or closes (Delete)
// the one chosen. With no window to list, Ok and Delete are disabled while the dialog
// runs. Nothing happens when the chosen window has gone meanwhile.
void WindowList(store::TStoreHost& host);

}  // namespace listui
