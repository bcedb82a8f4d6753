// The configuration list window: layout, stream form, events, refresh and details.

#include "listui/config_list_dialog.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "commands/commands.h"
#include "editor/memo.h"
#include "listui/config_commands.h"
#include "store/config_list.h"
#include "store/config_ops.h"
#include "store/list_commands.h"
#include "store/store_host.h"
#include "tv/button.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/stream.h"
#include "tv/string_collection.h"

namespace listui {

using namespace commands;

namespace {

constexpr int NameLength = static_cast<int>(store::MaxConfigName);
// DD/MM/YYYY , HH:MM:SS
constexpr int LastChangesLength = 21;

// Also guards against a missing list, so code behind this test may use store::ConfigList directly.
bool ListHasConfigurations() { return store::ConfigList != nullptr && store::ConfigList->Count() > 0; }

// A display field: the user can neither focus it nor change it with the mouse.
template <class T>
std::unique_ptr<T> DisplayOnly(std::unique_ptr<T> view) {
    // Without ofSelectable the Tab key and SelectNext pass over the view. The complement is
    // computed as int, hence the cast back to 16 bits.
    view->Options &= static_cast<uint16_t>(~tv::ofSelectable);
    view->EventMask &= static_cast<uint16_t>(~(tv::evMouse | tv::evMouseWheel));
    return view;
}

// Needs an existing list; both callers test ListHasConfigurations first. The collection is handed
// to the list box through NewList, which in Turbo Vision disposes of the one it held before.
tv::TStringCollection* CollectNames() {
    auto* names = new tv::TStringCollection(1, 1);
    store::ConfigList->CollectNames(*names);
    return names;
}

void SetField(tv::TInputLine& line, std::string_view text) {
    // UpdateDetails comes through here after events while the window is selected, so an unchanged
    // text must not cause a redraw.
    if (line.Data == text) return;
    line.SetText(text);
    line.DrawView();
}

// Loads the text through the memo's data record: a 16-bit length, low byte first, then the
// characters. A text of 300 characters starts with the bytes 0x2C and 0x01, as 300 is 1 * 256 +
// 44.
void SetMemoText(editor::TMemo& memo, std::string_view text) {
    if (memo.Text() == text) return;
    std::string record(memo.DataSize(), '\0');
    // Cut to the memo's capacity, so the replacement below stays inside the record.
    const auto length = static_cast<uint16_t>(std::min<std::size_t>(text.size(), memo.BufSize));
    record[0] = static_cast<char>(length & 0xFF);
    record[1] = static_cast<char>(length >> 8);
    record.replace(2, length, text.substr(0, length));
    memo.SetData(record.data());
}

void InsertButton(tv::TDialog& dialog, int top, std::string_view title, uint16_t command, uint8_t flags,
                  uint16_t helpCtx) {
    auto* button = dialog.Insert(std::make_unique<tv::TButton>(tv::TRect(28, top, 40, top + 2), title, command, flags));
    button->HelpCtx = helpCtx;
}

}  // namespace

TConfigListDialog::TConfigListDialog(store::TStoreHost& host)
    : tv::TDialog(tv::TRect(0, 0, 43, 22), "Display Configurationlist"), host_(&host) {
    Options |= tv::ofCentered;

    Actual = Insert(DisplayOnly(std::make_unique<tv::TInputLine>(tv::TRect(3, 3, 26, 4), NameLength)));
    Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 2, 36, 3), "Actual Configuration", Actual));

    // Made before the list box, which takes the pointer in its constructor.
    auto* scrollBar = Insert(std::make_unique<tv::TScrollBar>(tv::TRect(25, 6, 26, 11)));
    List = Insert(std::make_unique<tv::TListBox>(tv::TRect(3, 6, 25, 11), 1, scrollBar));
    List->HelpCtx = hcListBox;
    Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 5, 29, 6), "~C~onfigurations", List));

    LastChanges = Insert(DisplayOnly(std::make_unique<tv::TInputLine>(tv::TRect(3, 13, 26, 14), LastChangesLength)));
    Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 12, 28, 13), "Last Changes", LastChanges));

    Comment = Insert(DisplayOnly(std::make_unique<editor::TMemo>(tv::TRect(3, 16, 40, 20), nullptr, nullptr, nullptr,
                                                                 static_cast<uint16_t>(store::MaxConfigComment))));
    Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 15, 17, 16), "Comment", Comment));

    InsertButton(*this, 3, "~B~oot", commands::cmBootSwap, tv::bfDefault, hcListBoot);
    InsertButton(*this, 6, "~E~dit", commands::cmEditConfig, tv::bfNormal, hcListEdit);
    InsertButton(*this, 8, "~A~dd", commands::cmAddConfig, tv::bfNormal, hcListAdd);
    InsertButton(*this, 10, "~R~emove", commands::cmRemoveConfig, tv::bfNormal, hcListRemove);
    InsertButton(*this, 12, "Re~n~ame", commands::cmRenameConfig, tv::bfNormal, hcListRename);
    InsertButton(*this, 14, "~C~ancel", tv::cmCancel, tv::bfNormal, hcListClose);

    // Moves the focus on from the last inserted button to the first selectable view. The display
    // field and the scroll bar do not qualify, so it lands on the list.
    SelectNext(false);

    if (ListHasConfigurations()) {
        Names = CollectNames();
        // Must come before UpdateDetails, which finds its configuration through the highlighted
        // line of the list box.
        List->NewList(Names);
        ShowActual();
        // The details of the first name show at once, not only after the next event.
        UpdateDetails();
    }
}

// The base constructor has to load the subviews first, because the four links are resolved among
// them. HandleEvent tests host_ before each use, as it comes from the stream's context here.
TConfigListDialog::TConfigListDialog(tv::TStream& s) : tv::TDialog(s), host_(store::StoreHostOf(s)) {
    // The links are read in the order in which Store writes them; a change to one side must be
    // made to the other, and it breaks streams already written.
    GetSubViewPtr(s, Actual);
    GetSubViewPtr(s, LastChanges);
    GetSubViewPtr(s, List);
    GetSubViewPtr(s, Comment);
    if (tv::DeskTop != nullptr) tv::message(tv::DeskTop, tv::evBroadcast, commands::cmConfigListChanged, nullptr);
}

uint16_t TConfigListDialog::StreamType() const { return otConfigListDialog; }

void TConfigListDialog::Store(tv::TStream& s) const {
    // The group goes out first, since the links that follow refer to its subviews.
    tv::TDialog::Store(s);
    PutSubViewPtr(s, Actual);
    PutSubViewPtr(s, LastChanges);
    PutSubViewPtr(s, List);
    PutSubViewPtr(s, Comment);
}

std::unique_ptr<tv::TStreamable> TConfigListDialog::Build(tv::TStream& s) {
    return std::make_unique<TConfigListDialog>(s);
}

// Handles the window's own broadcasts and commands, then passes the event to the framework dialog,
// and last brings the details into line with the highlight. Events dealt with here are cleared, so
// the dialog receives them as nothing.
void TConfigListDialog::HandleEvent(tv::TEvent& event) {
    // Expires when the window is destroyed, which lets the code below notice that without touching
    // a member.
    const std::weak_ptr<int> life = lifeToken_;
    if (event.What == tv::evBroadcast) {
        switch (event.Message.Command) {
        case tv::cmListItemSelected:
            ChooseHighlighted();
            ClearEvent(event);
            break;
        // Clearing the event is the whole answer: the sender gets this view back, which is how
        // DisplayConfigList finds an open window.
        case commands::cmFindConfigList: ClearEvent(event); break;
        case commands::cmConfigListChanged:
            Refresh();
            ClearEvent(event);
            break;
        default: break;
        }
    } else if (event.What == tv::evCommand) {
        switch (event.Message.Command) {
        // Taken here because the framework's dialog acts on cmCancel only when it is modal. Esc
        // arrives this way too, as the dialog turns it into cmCancel.
        case tv::cmCancel:
            ClearEvent(event);
            Close();  // destroys this window when it may go: nothing of it is touched after
            return;
        case commands::cmRemoveConfig:
            // Cleared before the operation starts, so the request is already used up whatever the
            // operation does to this window.
            ClearEvent(event);
            if (store::TConfiguration* config = Highlighted(); config != nullptr && host_ != nullptr)
                RemoveConfiguration(*host_, *config);
            break;
        case commands::cmEditConfig:
            ClearEvent(event);
            if (store::TConfiguration* config = Highlighted(); config != nullptr && host_ != nullptr)
                store::OpenConfigWindows(*host_, *config, true);
            break;
        case commands::cmRenameConfig:
            ClearEvent(event);
            if (store::TConfiguration* config = Highlighted(); config != nullptr && host_ != nullptr)
                RenameConfiguration(*host_, *config);
            break;
        // Swallowed without any action, so no view after this one receives it.
        case tv::cmSave: ClearEvent(event); break;
        default: break;
        }
    }
    // A command above may have led to the end of this window, and the base call would then use a
    // destroyed object.
    if (life.expired()) return;
    tv::TDialog::HandleEvent(event);
    // The frame's close icon closes the window inside the framework's handling.
    if (life.expired()) return;
    // Has to follow the base call, because that is where keys and mouse move the highlight in the
    // list.
    if (GetState(tv::sfSelected)) UpdateDetails();
}

// Goes from the highlighted text to the configuration by name, not by position, so the list box
// and the store need not have the same order. Gives null for an empty list box or a name the store
// does not know.
store::TConfiguration* TConfigListDialog::Highlighted() const {
    if (List == nullptr || store::ConfigList == nullptr || List->Range == 0) return nullptr;
    return store::ConfigList->FindConfiguration(List->GetText(List->Focused, NameLength));
}

void TConfigListDialog::ChooseHighlighted() {
    // A name the list no longer has (a window restored with an older list) chooses nothing.
    store::TConfiguration* config = Highlighted();
    if (config == nullptr) return;
    // The pointer refers to an entry owned elsewhere; nothing is copied.
    store::CurrentConfig = config;
    // Choosing another current configuration counts as a change of the list, even though no entry
    // was altered.
    store::ConfigList->Modified = true;
    if (!tv::TView::CommandEnabled(commands::cmBootSwap)) tv::TView::EnableCommand(commands::cmBootSwap);
    ShowActual();
}

void TConfigListDialog::ShowActual() {
    if (Actual == nullptr) return;
    SetField(*Actual, store::CurrentConfig != nullptr ? std::string_view(store::CurrentConfig->Name)
                                                      : std::string_view(NoConfigurationText));
}

// Rebuilds the names from the store and keeps the highlight on the same name if it is still there,
// otherwise near its old position. Does nothing when one of the four links is missing.
void TConfigListDialog::Refresh() {
    if (Actual == nullptr || LastChanges == nullptr || List == nullptr || Comment == nullptr) return;
    int focus = 0;
    tv::TStringCollection* names = nullptr;
    if (ListHasConfigurations()) {
        names = CollectNames();
        // Read before NewList replaces the collection from which this text comes.
        const std::string highlighted = List->GetText(List->Focused, NameLength);
        const int oldFocus = List->Focused;
        tv::ccIndex index = 0;
        if (names->Search(&highlighted, index)) {
            focus = index;
        } else if (oldFocus <= names->Count() - 1) {
            focus = oldFocus;
        } else if (oldFocus > 0) {
            focus = oldFocus - 1;
        }
        // A list that lost more than one name at once (a new list loaded) keeps the
        // highlight on its last name.
        focus = std::min(focus, names->Count() - 1);
        ShowActual();
    } else {
        // With no configurations names stays null, which empties the list box below, and the
        // highlight goes to 0.
        SetField(*Actual, "");
    }
    Names = names;
    List->NewList(Names);
    // Blanked first, because UpdateDetails leaves the fields alone when nothing is highlighted and
    // old details would remain.
    SetField(*LastChanges, "");
    SetMemoText(*Comment, "");
    // After NewList, which puts the highlight back on the first line.
    List->FocusItem(focus);
    UpdateDetails();
}

// Shows date, time and comment of the highlighted configuration, which need not be the current one
// shown by ShowActual. Without a match the fields keep what they hold.
void TConfigListDialog::UpdateDetails() {
    if (!ListHasConfigurations() || LastChanges == nullptr || Comment == nullptr) return;
    const store::TConfiguration* config = Highlighted();
    if (config == nullptr) return;
    SetField(*LastChanges, config->Date + " , " + config->Time);
    SetMemoText(*Comment, config->Comment);
}

void RegisterListWindows() { tv::RegisterType(otConfigListDialog, &TConfigListDialog::Build); }

// Keeps the list window single: one already on the desktop answers the broadcast and is brought to
// the front, and only without an answer is a new one made.
void DisplayConfigList(store::TStoreHost& host) {
    tv::TDeskTop* desktop = host.DeskTop();
    if (desktop == nullptr) return;
    if (tv::TView* open = tv::message(desktop, tv::evBroadcast, commands::cmFindConfigList, nullptr)) {
        open->Select();
        return;
    }
    host.InsertWindow(std::make_unique<TConfigListDialog>(host));
}

}  // namespace listui
