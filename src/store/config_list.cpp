#include "store/config_list.h"

#include <optional>

#include "editor/config_edit_window.h"
#include "editor/config_editor.h"
#include "store/config_ops.h"
#include "store/store_host.h"
#include "tv/cached_cast.h"
#include "tv/stream.h"

namespace store {

namespace {

// A text record whose window could not be made is read past, so the next configuration
// is still found.
void SkipTextRecord(tv::TStream& s) {
    const uint16_t length = s.ReadWord();
    s.Skip(length);
    s.Skip(3 * sizeof(uint16_t));
}

void LoadTextInto(tv::TStream& s, editor::TConfigEditWindow* window) {
    if (window != nullptr && window->Editor != nullptr) {
        window->Editor->LoadText(s);
    } else {
        SkipTextRecord(s);
    }
}

// Writes an empty record for a configuration that has no window, so the file stays
// readable.
void StoreTextOf(tv::TStream& s, editor::TConfigEditWindow* window) {
    if (window != nullptr && window->Editor != nullptr) {
        window->Editor->StoreText(s);
        return;
    }
    for (int word = 0; word < 4; ++word) s.WriteWord(0);
}

}  // namespace

struct TConfigList::TWaitingWindows {
    explicit TWaitingWindows(TStoreHost* host) : Host(host) {
        if (host != nullptr) Windows.emplace(*host);
    }
    // The host the list is read for; without one no window is found or made.
    TStoreHost* Host;
    std::optional<TWindowsByTitle> Windows;
    // The title looked for, its block kept from one configuration to the next.
    std::string Title;
};

// A window that a configuration read before already owns (a list holding one name twice)
// is not shared: each configuration destroys its own windows, so a title is taken once.
// Windows made while reading are not looked for: only a configuration of the same name
// could want them, and it may not.
editor::TConfigEditWindow* TConfigList::UnclaimedWindow(std::string_view configName, bool autoexec) {
    if (waiting_ == nullptr || !waiting_->Windows) return nullptr;
    editor::AssignConfigWindowTitle(waiting_->Title, configName, autoexec);
    return tv::CachedCast<editor::TConfigEditWindow>(waiting_->Windows->Take(waiting_->Title));
}

TConfigList::TConfigList() : TTypedCollection(5, 1) { CurrentConfig = nullptr; }

TConfigList::TConfigList(tv::TStream& s) : TTypedCollection(s, tv::deferItems) {
    CurrentConfig = nullptr;
    waiting_ = std::make_unique<TWaitingWindows>(StoreHostOf(s));
    LoadItems(s);
    waiting_.reset();
    const int16_t current = s.ReadInteger();
    if (s.Ok() && current >= 0 && current < Count()) CurrentConfig = At(current);
}

TConfigList::~TConfigList() {
    // The windows go with their configurations; nothing may point at them afterwards.
    if (CurrentConfig != nullptr && IndexOf(CurrentConfig) >= 0) CurrentConfig = nullptr;
}

std::unique_ptr<TConfiguration> TConfigList::LoadItem(tv::TStream& s) {
    std::unique_ptr<TConfiguration> config = s.GetAs<TConfiguration>();
    if (config == nullptr) {
        if (s.Ok()) s.Error(tv::stReadError, 0);
        return nullptr;
    }
    config->AutoexecWindow = UnclaimedWindow(config->Name, true);
    config->ConfigWindow = UnclaimedWindow(config->Name, false);
    // A desktop holding only one of the two windows gets the other made as well, hidden;
    // the one found stays as the desktop left it.
    if (TStoreHost* host = waiting_ != nullptr ? waiting_->Host : nullptr) {
        if (config->AutoexecWindow == nullptr) MakeConfigWindow(*host, *config, true, false);
        if (config->ConfigWindow == nullptr) MakeConfigWindow(*host, *config, false, false);
    }
    LoadTextInto(s, config->AutoexecWindow);
    LoadTextInto(s, config->ConfigWindow);
    return config;
}

void TConfigList::StoreItem(tv::TStream& s, const TConfiguration* config) const {
    s.Put(config);
    StoreTextOf(s, config->AutoexecWindow);
    StoreTextOf(s, config->ConfigWindow);
}

std::unique_ptr<tv::TStreamable> TConfigList::Build(tv::TStream& s) { return std::make_unique<TConfigList>(s); }

uint16_t TConfigList::StreamType() const { return otConfigList; }

void TConfigList::Store(tv::TStream& s) const {
    TTypedCollection::Store(s);
    const tv::ccIndex current = CurrentConfig != nullptr ? IndexOf(CurrentConfig) : -1;
    s.WriteInteger(static_cast<int16_t>(current));
}

bool TConfigList::NeedsSave() const {
    if (Modified) return true;
    // The texts are looked at again only after some editor's modified flag changed.
    if (!textsChecked_ || checkedAtChange_ != editor::TModifiedFlag::Changes || checkedCount_ != Count()) {
        anyTextModified_ = FirstThat([](TConfiguration* config) { return config->TextModified(); }) != nullptr;
        textsChecked_ = true;
        checkedAtChange_ = editor::TModifiedFlag::Changes;
        checkedCount_ = Count();
    }
    return anyTextModified_;
}

void TConfigList::StampChanged(std::string_view date, std::string_view time) {
    ForEach([&](TConfiguration* config) {
        if (!config->TextModified()) return;
        config->Date = std::string(date.substr(0, MaxConfigDate));
        config->Time = std::string(time.substr(0, MaxConfigTime));
    });
}

void TConfigList::CollectNames(tv::TStringCollection& target) const {
    ForEach([&](const TConfiguration* config) { target.InsertString(config->Name); });
}

TConfiguration* TConfigList::FindConfiguration(std::string_view name) const {
    const std::string_view key = name.substr(0, MaxConfigName);
    return FirstThat([&](const TConfiguration* config) { return config->Name == key; });
}

void RegisterConfigurations() {
    tv::RegisterType(otConfiguration, &TConfiguration::Build);
    tv::RegisterType(otConfigList, &TConfigList::Build);
}

}  // namespace store
