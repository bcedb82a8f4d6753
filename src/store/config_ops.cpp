/*
 * Creates, fills and deletes configurations together with their two desktop windows, AUTOEXEC and
 * CONFIG. Adding has a fixed order: the configuration enters the list, becomes CurrentConfig, gets
 * its windows, and only then are boot files read into the editors of those windows. Deleting asks
 * first, then clears what refers to the configuration before the list frees it. Windows are found
 * by title, either by a walk over the desktop or, for many lookups, through a hash table built
 * once from it.
 */
#include "store/config_ops.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "commands/commands.h"
#include "dos/machine.h"
#include "editor/config_edit_window.h"
#include "editor/config_editor.h"
#include "editor/edit_window.h"
#include "editor/editor.h"
#include "editor/indicator.h"
#include "store/config_list.h"
#include "store/file_location.h"
#include "store/list_commands.h"
#include "store/program_files.h"
#include "store/store_host.h"
#include "tv/cached_cast.h"
#include "tv/desk_top.h"
#include "tv/events.h"
#include "tv/message_box.h"
#include "tv/window.h"

namespace store {

using namespace commands;

namespace {

constexpr int MaxTitleCompared = 80;

// The remainder keeps the text at two digits: 7 gives "07" and 123 gives "23".
std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

// Returns the pointer member by reference, so MakeConfigWindow can store a new window through it.
editor::TConfigEditWindow*& WindowSlot(TConfiguration& config, bool autoexec) {
    return autoexec ? config.AutoexecWindow : config.ConfigWindow;
}

void BringUp(editor::TConfigEditWindow& window) {
    if (!window.GetState(tv::sfVisible)) window.Show();
    window.Select();
}

}  // namespace

std::string CurrentDate(dos::Machine& machine) {
    const dos::DateTime now = machine.GetDate();
    return TwoDigits(now.Day) + "/" + TwoDigits(now.Month) + "/" + std::to_string(now.Year);
}

std::string CurrentTime(dos::Machine& machine) {
    const dos::DateTime now = machine.GetTime();
    return TwoDigits(now.Hour) + ":" + TwoDigits(now.Min) + ":" + TwoDigits(now.Sec);
}

tv::TView* FindWindowByTitle(TStoreHost& host, std::string_view title) {
    tv::TDeskTop* desktop = host.DeskTop();
    if (desktop == nullptr) return nullptr;
    const std::string_view wanted = title.substr(0, MaxTitleCompared);
    return desktop->FirstThat([&](tv::TView* view) {
        if (view == desktop->Background) return false;
        auto* window = dynamic_cast<tv::TWindow*>(view);
        return window != nullptr && window->GetTitle(MaxTitleCompared) == wanted;
    });
}

TWindowsByTitle::TWindowsByTitle(TStoreHost& host) {
    tv::TDeskTop* desktop = host.DeskTop();
    if (desktop == nullptr) return;
    const std::size_t count = desktop->SubviewCount();
    entries_.reserve(count);
    // A power of two lets SlotOf wrap with a mask, and at least twice as many slots as subviews
    // leaves free ones, which its probing needs to come to an end. Ten subviews give 32 slots: 16
    // is less than 20, so the size doubles once.
    std::size_t size = 16;
    while (size < 2 * count) size *= 2;
    slots_.assign(size, NoEntry);
    for (tv::TView* view : desktop->Subviews()) {
        if (view == desktop->Background) continue;
        auto* window = tv::CachedCast<tv::TWindow>(view);
        if (window == nullptr) continue;
        const std::string_view title = TitleOf(*window);
        uint32_t& slot = slots_[SlotOf(title)];
        // The front-most of a title stays: a later one finds its slot taken.
        if (slot != NoEntry) continue;
        slot = static_cast<uint32_t>(entries_.size());
        entries_.push_back({title, view});
    }
}

std::string_view TWindowsByTitle::TitleOf(tv::TWindow& window) {
    // A configuration window shows its Title as it is; other kinds may compose theirs.
    if (typeid(window) == typeid(editor::TConfigEditWindow)) return window.Title;
    // The caller gets only a view, so the composed string is kept in the object instead of dying
    // with this call.
    return composedTitles_.emplace_back(window.GetTitle(MaxTitleCompared));
}

// Linear probing: starts at the low bits of the hash and steps on until it meets the title or an
// empty slot. The result is thus either the title's own slot or the place to enter it. With 16
// slots, a start at 15 that holds another title goes on to 0.
std::size_t TWindowsByTitle::SlotOf(std::string_view title) const {
    const std::size_t mask = slots_.size() - 1;
    const std::size_t hash = std::hash<std::string_view>{}(title);
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const uint32_t entry = slots_[slot];
        if (entry == NoEntry || entries_[entry].Title == title) return slot;
    }
}

tv::TView* TWindowsByTitle::Take(std::string_view title) {
    // Without a desktop the table was never sized, and SlotOf would index into an empty vector.
    if (slots_.empty()) return nullptr;
    const uint32_t entry = slots_[SlotOf(title.substr(0, MaxTitleCompared))];
    if (entry == NoEntry) return nullptr;
    // The entry stays in its slot with a null view: a second Take of the title gives null, and
    // probing for other titles can still pass through the slot.
    return std::exchange(entries_[entry].View, nullptr);
}

void MakeConfigWindow(TStoreHost& host, TConfiguration& config, bool autoexec, bool show) {
    tv::TDeskTop* desktop = host.DeskTop();
    if (desktop == nullptr) return;
    const tv::TRect extent = desktop->GetExtent();
    // The two windows split the desktop without overlapping. With an extent of 80 by 23, middle is
    // 11: AUTOEXEC gets rows 0 to 10 and CONFIG rows 11 to 22.
    const int middle = extent.B.Y / 2;
    const tv::TRect bounds =
        autoexec ? tv::TRect(0, 0, extent.B.X, middle) : tv::TRect(0, middle, extent.B.X, extent.B.Y);
    auto window = std::make_unique<editor::TConfigEditWindow>(bounds, editor::ConfigWindowTitle(config.Name, autoexec));
    window->Editor->AutoIndent = editor::DefAutoIndent;
    window->Editor->CanUndo = editor::DefCanUndo;
    if (!show) window->Hide();
    // Ownership moves to the host; the configuration keeps just the pointer that comes back, which
    // AddConfiguration tests before importing.
    WindowSlot(config, autoexec) = host.InsertWindow(std::move(window));
}

// The show flag counts only for windows made here; one that already exists is shown and selected
// whatever its value.
void OpenConfigWindows(TStoreHost& host, TConfiguration& config, bool show) {
    for (bool autoexec : {true, false}) {
        editor::TConfigEditWindow* window = WindowSlot(config, autoexec);
        if (window != nullptr) {
            BringUp(*window);
        } else {
            MakeConfigWindow(host, config, autoexec, show);
        }
    }
}

void ImportBootFile(TStoreHost& host, const TSetupOptions& options, std::string_view fileName,
                    editor::TConfigEditor& editor) {
    const std::string path = FilePath(FileDir(host, options, fileName, true), fileName).substr(0, MaxPathLength);
    dos::Machine& machine = host.Machine();
    // A folder or device of that name is reported as a file that cannot be opened.
    if (!EntryExists(machine, path)) return;

    // The whole file is read, however long: a boot file cut short would be booted cut short.
    std::vector<char> text;
    // Stays false after a failed open, a negative or too large size, or a short read, so these
    // share one message and leave the editor untouched. An empty file succeeds without a read.
    bool ok = false;
    const dos::FileHandle file = machine.Open(path, dos::OpenMode::Read);
    if (file != dos::InvalidHandle) {
        const int64_t size = machine.FileSize(file);
        if (size >= 0 && size <= static_cast<int64_t>(editor::MaxBufLength)) {
            text.resize(static_cast<std::size_t>(size));
            ok = size == 0 || machine.Read(file, text.data(), static_cast<uint32_t>(size)) == size;
        }
        machine.Close(file);
    }
    if (!ok) {
        host.ErrorBox("Error opening " + std::string(fileName) + ".");
        return;
    }
    editor.InsertText(text.data(), static_cast<uint32_t>(text.size()), false);
    // The imported text is the starting point, so TextModified reports only later edits. The need
    // to save it is recorded by AddConfiguration in list.Modified.
    editor.Modified = false;
    if (editor.Indicator != nullptr) {
        editor.Indicator->SetValue(editor.CurPos, false);
    }
}

TConfiguration* AddConfiguration(TStoreHost& host, const TSetupOptions& options, std::string_view name,
                                 std::string_view comment, bool useCurrentFiles, TConfigList& list) {
    dos::Machine& machine = host.Machine();
    auto owned = std::make_unique<TConfiguration>(name, comment, CurrentDate(machine), CurrentTime(machine));
    // Taken before ownership moves into the list, since owned is empty afterwards.
    TConfiguration* config = owned.get();
    if (!list.Insert(std::move(owned))) return nullptr;
    CurrentConfig = config;
    OpenConfigWindows(host, *config, false);
    if (useCurrentFiles) {
        if (config->AutoexecWindow != nullptr)
            ImportBootFile(host, options, "AUTOEXEC.BAT", *config->AutoexecWindow->Editor);
        if (config->ConfigWindow != nullptr) ImportBootFile(host, options, "CONFIG.SYS", *config->ConfigWindow->Editor);
    }
    list.Modified = true;
    return config;
}

bool DeleteConfiguration(TStoreHost& host, TConfiguration* config, TConfigList& list) {
    if (config == nullptr) return false;
    const std::string question = "Delete the configuration named\n\"" + config->Name + "\"\nfrom list ?";
    if (tv::MessageBox(question, tv::mfConfirmation | tv::mfOKCancel) != tv::cmOK) return false;
    // Has to come before the list frees the configuration, or CurrentConfig would point at a
    // destroyed object. Boot/Swap then has no target, so its command is disabled.
    if (config == CurrentConfig) {
        CurrentConfig = nullptr;
        tv::TView::DisableCommand(cmBootSwap);
    }
    list.Free(config);
    // Sent after the removal, so that a receiver rereading the list no longer meets the deleted
    // configuration.
    if (tv::TDeskTop* desktop = host.DeskTop()) tv::message(desktop, tv::evBroadcast, cmConfigListChanged, nullptr);
    list.Modified = true;
    return true;
}

}  // namespace store
