#pragma once

// The configuration list window: a modeless dialog on the desktop that shows the current
// configuration, every configuration's name (sorted), and the last-change stamp and comment
// of the highlighted one, with buttons for Boot, Edit, Add, Remove, Rename and Cancel. At
// most one exists; it answers cmFindConfigList and rebuilds itself on cmConfigListChanged.
//
// The list module (listui) knows the store, the editors and the framework; it knows
// nothing of the application, which calls the entry points below and in
// config_commands.h.
//
// Stream form (type 1006): the dialog, then four subview links (Actual, LastChanges,
// List, Comment). Loading broadcasts cmConfigListChanged to the desktop.

#include <cstdint>
#include <memory>

#include "tv/dialog.h"

namespace tv {
class TInputLine;
class TListBox;
class TStringCollection;
}  // namespace tv

namespace editor {
class TMemo;
}

namespace store {
class TConfiguration;
class TStoreHost;
}  // namespace store

namespace listui {

constexpr uint16_t otConfigListDialog = 1006;

// What the Actual field shows while the list has configurations but none is current.
constexpr const char* NoConfigurationText = "NOConfiguration";

class TConfigListDialog : public tv::TDialog {
public:
    // Bounds (0,0)-(43,22), centred, "Display Configurationlist"; filled from ConfigList.
    // Edit and Rename run through host.
    explicit TConfigListDialog(store::TStoreHost& host);
    // Read for the stream's host (its Context); without one, Edit, Remove and Rename do
    // nothing.
    explicit TConfigListDialog(tv::TStream& s);

    uint16_t StreamType() const override;
    void Store(tv::TStream& s) const override;
    static std::unique_ptr<tv::TStreamable> Build(tv::TStream& s);

    // Broadcasts: cmListItemSelected makes the highlighted configuration current,
    // cmFindConfigList answers, cmConfigListChanged refreshes. Commands: Cancel closes,
    // Remove, Edit and Rename act on the highlighted configuration, Save is swallowed.
    // Boot and Add pass on to the application. While the window is selected the detail
    // fields follow the highlight after every event.
    void HandleEvent(tv::TEvent& event) override;

    // Rebuilds the names from ConfigList, keeping the highlight where it can (by name,
    // else by position), and shows the current configuration and the details again.
    void Refresh();
    // Last Changes and Comment for the highlighted configuration; unchanged when there is
    // none.
    void UpdateDetails();
    // The configuration whose name is highlighted in List; null when none has that name.
    store::TConfiguration* Highlighted() const;

    tv::TInputLine* Actual = nullptr;
    tv::TInputLine* LastChanges = nullptr;
    tv::TListBox* List = nullptr;
    editor::TMemo* Comment = nullptr;
    // The collection last handed to List (List owns it); null after loading.
    tv::TStringCollection* Names = nullptr;

private:
    void ChooseHighlighted();
    void ShowActual();

    store::TStoreHost* host_ = nullptr;
    // Expires when the window is destroyed, so HandleEvent knows when a close took it.
    std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
};

// Registers TConfigListDialog for streams.
void RegisterListWindows();

// cmDisplayList: brings the open list window to the front, or makes one for host and
// inserts it into the desktop.
void DisplayConfigList(store::TStoreHost& host);

}  // namespace listui
