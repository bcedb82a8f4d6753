/*
 * Holds one configuration's name, date, time and comment, with pointers to its two editor windows.
 * Only the four texts are stored here, not the editors' contents. Destroying a configuration
 * destroys its windows too.
 */
#include "store/configuration.h"

#include "editor/config_edit_window.h"
#include "editor/config_editor.h"
#include "tv/group.h"
#include "tv/stream.h"

namespace store {

namespace {

std::string Cut(std::string_view text, std::size_t limit) { return std::string(text.substr(0, limit)); }

void DisposeWindow(editor::TConfigEditWindow*& window) {
    if (window == nullptr) return;
    editor::TConfigEditWindow* doomed = window;
    // Cleared before the window is destroyed, so nothing that runs meanwhile can reach it through
    // the configuration.
    window = nullptr;
    if (doomed->Owner != nullptr) {
        // An inserted window belongs to its group, which has to unlink it; a plain delete is for
        // windows without an owner.
        doomed->Owner->Delete(doomed);
    } else {
        delete doomed;
    }
}

bool EditorModified(const editor::TConfigEditWindow* window) {
    return window != nullptr && window->Editor != nullptr && window->Editor->Modified;
}

}  // namespace

TConfiguration::TConfiguration(std::string_view name, std::string_view comment, std::string_view date,
                               std::string_view time)
    : Name(Cut(name, MaxConfigName)),
      Date(Cut(date, MaxConfigDate)),
      Time(Cut(time, MaxConfigTime)),
      Comment(Cut(comment, MaxConfigComment)) {}

// Members are initialized in the order of their declaration, not of this list, so they must be
// declared in the order Store writes them.
TConfiguration::TConfiguration(tv::TStream& s)
    : Name(s.ReadStr(MaxConfigName)),
      Date(s.ReadFixedStr(MaxConfigDate)),
      Time(s.ReadFixedStr(MaxConfigTime)),
      Comment(s.ReadStr(MaxConfigComment)) {}

TConfiguration::~TConfiguration() { DisposeWindows(); }

std::unique_ptr<tv::TStreamable> TConfiguration::Build(tv::TStream& s) { return std::make_unique<TConfiguration>(s); }

uint16_t TConfiguration::StreamType() const { return otConfiguration; }

void TConfiguration::Store(tv::TStream& s) const {
    s.WriteStr(Cut(Name, MaxConfigName));
    s.WriteFixedStr(Date, MaxConfigDate);
    s.WriteFixedStr(Time, MaxConfigTime);
    s.WriteStr(Cut(Comment, MaxConfigComment));
}

void TConfiguration::DisposeWindows() {
    DisposeWindow(AutoexecWindow);
    DisposeWindow(ConfigWindow);
}

bool TConfiguration::TextModified() const { return EditorModified(AutoexecWindow) || EditorModified(ConfigWindow); }

}  // namespace store
