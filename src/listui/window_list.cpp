/*
 * Lets the user pick a visible desktop window by its title, then brings that window to the front
 * or closes it. WindowList collects the titles, runs the dialog on them, and turns the chosen row
 * back into a title and the title back into a window. The title is the only link between the two
 * passes, so CollectWindowTitles and FindListedWindow walk the windows through the same filter and
 * ask for titles of the same length.
 */
#include "listui/window_list.h"

#include <string>
#include <vector>

#include "commands/commands.h"
#include "store/store_host.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"

namespace listui {

using namespace commands;

namespace {

constexpr tv::TRect DialogBounds{0, 0, 58, 15};
constexpr tv::TRect ScrollBarBounds{40, 3, 41, 13};
constexpr tv::TRect ListBoxBounds{3, 3, 40, 13};
constexpr tv::TRect LabelBounds{2, 2, 40, 3};
constexpr tv::TRect OkBounds{43, 3, 55, 5};
constexpr tv::TRect DeleteBounds{43, 6, 55, 8};
constexpr tv::TRect CancelBounds{43, 9, 55, 11};

// The visible windows of the desktop, front to back; the background is not one.
template <class Action>
void ForEachListedWindow(const tv::TDeskTop& desk, Action action) {
    // The walk stops as soon as action returns false. The actions used here only read titles;
    // selecting or closing waits until the walk is over, so that neither happens in the middle of
    // the loop.
    for (tv::TView* view : desk.Subviews()) {
        if (view == desk.Background || !view->GetState(tv::sfVisible)) continue;
        if (auto* window = dynamic_cast<tv::TWindow*>(view)) {
            if (!action(*window)) return;
        }
    }
}

// Ok and Delete mean nothing in an empty list; they are switched off while it shows and
// back on afterwards.
class TDisabledChoices {
public:
    explicit TDisabledChoices(bool disable) {
        for (uint16_t command : Choices) {
            // Only a command that was enabled is noted, so the destructor does not switch on one
            // that was already off before the dialog.
            if (disable && tv::TView::CommandEnabled(command)) {
                tv::TView::DisableCommand(command);
                disabled_.push_back(command);
            }
        }
    }
    ~TDisabledChoices() {
        for (uint16_t command : disabled_) tv::TView::EnableCommand(command);
    }
    TDisabledChoices(const TDisabledChoices&) = delete;
    TDisabledChoices& operator=(const TDisabledChoices&) = delete;

private:
    static constexpr uint16_t Choices[] = {tv::cmOK, tv::cmNo};
    std::vector<uint16_t> disabled_;
};

}  // namespace

std::unique_ptr<tv::TStringCollection> CollectWindowTitles(const tv::TDeskTop& desk) {
    auto titles = std::make_unique<tv::TStringCollection>(1, 1);
    ForEachListedWindow(desk, [&](tv::TWindow& window) {
        titles->InsertString(window.GetTitle(MaxWindowListTitle));
        return true;
    });
    return titles;
}

tv::TWindow* FindListedWindow(const tv::TDeskTop& desk, std::string_view title) {
    tv::TWindow* found = nullptr;
    ForEachListedWindow(desk, [&](tv::TWindow& window) {
        // Windows that share a title have one row in the list, and the first match ends the walk:
        // with two windows titled A, choosing A acts on the one in front.
        if (window.GetTitle(MaxWindowListTitle) != title) return true;
        found = &window;
        return false;
    });
    return found;
}

std::unique_ptr<tv::TDialog> NewWindowListDialog() {
    auto dialog = std::make_unique<tv::TDialog>(DialogBounds, "Windowlist");
    dialog->Options |= tv::ofCentered;
    dialog->HelpCtx = hcWindowList;

    // The scroll bar goes in before the list box, and the list box before its label, because each
    // constructor takes a pointer to the view made earlier.
    auto* scrollBar = dialog->Insert(std::make_unique<tv::TScrollBar>(ScrollBarBounds));
    auto* listBox = dialog->Insert(std::make_unique<tv::TListBox>(ListBoxBounds, 1, scrollBar));
    listBox->HelpCtx = hcWindowListBox;
    dialog->Insert(std::make_unique<tv::TLabel>(LabelBounds, "~W~indows", listBox));
    dialog->Insert(std::make_unique<tv::TButton>(OkBounds, "~O~k", tv::cmOK, tv::bfDefault));
    dialog->Insert(std::make_unique<tv::TButton>(DeleteBounds, "~D~elete", tv::cmNo, tv::bfNormal));
    dialog->Insert(std::make_unique<tv::TButton>(CancelBounds, "~C~ancel", tv::cmCancel, tv::bfNormal));
    listBox->Select();
    return dialog;
}

void WindowList(store::TStoreHost& host) {
    tv::TDeskTop* desktop = host.DeskTop();
    if (desktop == nullptr) return;
    const std::unique_ptr<tv::TStringCollection> titles = CollectWindowTitles(*desktop);
    uint16_t ended = tv::cmCancel;
    tv::TListBoxRec rec{titles.get(), 0};
    {
        // The block covers both building and running the dialog, so the commands are already off
        // when the buttons are made, and they are restored before the result is acted on.
        const TDisabledChoices choices(titles->Count() == 0);
        ended = host.ExecuteDialog(NewWindowListDialog(), &rec);
    }
    if (ended != tv::cmOK && ended != tv::cmNo) return;
    // This points into titles, which therefore has to live until the window has been looked up.
    const std::string* title = titles->At(rec.Selection);
    // The desktop may have changed while the dialog ran.
    desktop = host.DeskTop();
    tv::TWindow* window = title != nullptr && desktop != nullptr ? FindListedWindow(*desktop, *title) : nullptr;
    if (window == nullptr) return;
    if (ended == tv::cmOK) {
        window->Select();
    } else {
        window->Close();
    }
}

}  // namespace listui
