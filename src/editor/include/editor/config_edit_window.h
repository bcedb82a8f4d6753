#pragma once

// The window of one boot-file text of a configuration. It lives as long as its
// configuration: closing it only hides it, so the text, the cursor and the undo state stay.
//
// Title convention: a double quote, the configuration name, a double quote, then
// "(Autoexec)" or "(Config)". The list finds its windows by that title.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "editor/config_editor.h"
#include "tv/window.h"

namespace editor {

// Stream type of TConfigEditWindow.
constexpr uint16_t otConfigEditWindow = 1001;

// The title of a configuration's AUTOEXEC or CONFIG window.
std::string ConfigWindowTitle(std::string_view configName, bool autoexec);
// The same title written over `title`, whose block is reused: reading a list looks up two
// titles for each of thousands of configurations.
void AssignConfigWindowTitle(std::string& title, std::string_view configName, bool autoexec);

class TConfigEditWindow : public tv::TWindow {
public:
    // A tileable window without a number around an empty configuration editor. The
    // creator sets the editor's AutoIndent and CanUndo.
    TConfigEditWindow(const tv::TRect& bounds, std::string_view title);
    // The window image (with the title), then the link to the editor; the text comes from
    // the list file.
    explicit TConfigEditWindow(tv::TStream& s);

    uint16_t StreamType() const override;
    static std::unique_ptr<tv::TStreamable> Build(tv::TStream& s);

    // cmUpdateTitle redraws the frame; an Esc nobody took hides the window.
    void HandleEvent(tv::TEvent& event) override;
    void SizeLimits(tv::TPoint& min, tv::TPoint& max) override;
    // Hides the window, and only when some part of it can be seen.
    void Close() override;
    // Of its views only the editor may refuse, so only the editor is asked (but for
    // cmReleasedFocus, which the current view answers as in any group).
    bool Valid(uint16_t command) override;
    // The window image, then the link to the editor.
    void Store(tv::TStream& s) const override;

    TConfigEditor* Editor = nullptr;

protected:
    // Only the editor acts on broadcasts, and only on its scroll bars' changes and the
    // editor options: with thousands of these windows on the desktop, most of them hidden,
    // every other broadcast stops at the window.
    void DeliverBroadcast(tv::TEvent& event) override;
};

}  // namespace editor
